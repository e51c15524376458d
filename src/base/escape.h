#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace pesavia {

// `text` with each character that `escapes` names written as the text given for it there; every other
// character as it is.
inline std::string Escaped(std::string_view text,
                           std::initializer_list<std::pair<char, std::string_view>> escapes) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto* e = escapes.begin();
        while (e != escapes.end() && e->first != c)
            ++e;
        if (e != escapes.end())
            out += e->second;
        else
            out += c;
    }
    return out;
}

} // namespace pesavia

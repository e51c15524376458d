/*
 * Works out folder paths from their text alone, using a machine's delimiter and root length;
 * CombinePath builds on ParentFolder and the two trailing-delimiter helpers.
 */
#include "install/paths.h"

namespace pesavia {

std::string IncludeTrailingDelimiter(const PathRules& rules, std::string path) {
    // An empty path becomes the delimiter alone, a root.
    if (path.empty() || path.back() != rules.delimiter) path += rules.delimiter;
    return path;
}

std::string ExcludeTrailingDelimiter(const PathRules& rules, std::string path) {
    if (!path.empty() && path.back() == rules.delimiter) path.pop_back();
    return path;
}

std::string ParentFolder(const PathRules& rules, std::string path) {
    // Measured before trimming, so a bare root such as "C:\" (3, not longer than 3) only loses its
    // delimiter instead of being cut further.
    const bool longerThanRoot = path.size() > rules.rootLength;
    path = ExcludeTrailingDelimiter(rules, std::move(path));
    if (longerThanRoot) {
        const auto last = path.rfind(rules.delimiter);
        if (last != std::string::npos) path.resize(last);
    }
    return path;
}

std::string CombinePath(const PathRules& rules, const std::string& base, std::string relative,
                        bool trailingDelimiter) {
    std::string result = IncludeTrailingDelimiter(rules, base);
    const std::string up = std::string("..") + rules.delimiter;
    // Only the first "../" is resolved: base "/opt/a", relative "../b" gives "/opt/b".
    if (relative.size() >= 3 && relative.compare(0, 3, up) == 0) {
        result = IncludeTrailingDelimiter(rules, ParentFolder(rules, result));
        relative.erase(0, 3);
    }
    result += relative;
    return trailingDelimiter ? IncludeTrailingDelimiter(rules, result)
                             : ExcludeTrailingDelimiter(rules, result);
}

} // namespace pesavia

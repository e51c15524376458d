#pragma once
#include "controls/headless_desktop.h"

#include <cstdio>
#include <string>

namespace pesavia {

// The desktop of a command: its messages go to standard error, one line for each line of the message.
class ConsoleDesktop : public HeadlessDesktop {
public:
    void ShowMessage(const std::string& text, MessageKind) override {
        std::string line = text;
        for (char& c : line)
            if (c == '\r') c = '\n';
        std::fprintf(stderr, "%s\n", line.c_str());
    }
};

} // namespace pesavia

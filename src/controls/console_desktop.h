#pragma once
#include "controls/headless_desktop.h"

#include <cstdio>
#include <string>
#include <utility>

namespace pesavia {

// The desktop of a program run from a terminal: information goes to standard output, every other message
// to standard error, one line for each line of the message; a question is answered on standard input
// ("o" or "oui"). Standard output stays free for what a command prints.
class ConsoleDesktop : public HeadlessDesktop {
  public:
    // `shortDatePattern`: the user's regional pattern, as the store reads it.
    explicit ConsoleDesktop(std::string shortDatePattern = "dd/MM/yyyy", std::FILE* in = stdin,
                            std::FILE* out = stdout, std::FILE* err = stderr)
        : pattern_(std::move(shortDatePattern)), in_(in), out_(out), err_(err) {}

    void ShowMessage(const std::string& text, MessageKind kind) override;
    bool Confirm(const std::string& question) override;
    std::string ShortDatePattern() override { return pattern_; }
    // The folder of the running program, from /proc/self/exe.
    std::string ExecutableDir() override;

  private:
    std::string pattern_;
    std::FILE *in_, *out_, *err_;
};

} // namespace pesavia

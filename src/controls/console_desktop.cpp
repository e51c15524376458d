/*
 * Writes messages and reads yes/no answers through the three streams given at construction. It
 * finds the running program's folder from the /proc/self/exe link.
 */
#include "controls/console_desktop.h"

#include <unistd.h>

#include <climits>

namespace pesavia {

void ConsoleDesktop::ShowMessage(const std::string& text, MessageKind kind) {
    // Lines of a message are separated by carriage returns.
    std::string lines = text;
    // Each carriage return becomes its own printed line.
    for (char& c : lines)
        if (c == '\r') c = '\n';
    std::fprintf(kind == MessageKind::Information ? out_ : err_, "%s\n", lines.c_str());
}

bool ConsoleDesktop::Confirm(const std::string& question) {
    std::fprintf(out_, "%s (o/n) ", question.c_str());
    std::fflush(out_);
    std::string answer;
    for (int c = std::fgetc(in_); c != EOF && c != '\n'; c = std::fgetc(in_))
        answer += static_cast<char>(c);
    // Only these five exact answers mean yes; an empty line, any other word or end of input means
    // no.
    return answer == "o" || answer == "O" || answer == "oui" || answer == "Oui" || answer == "OUI";
}

std::string ConsoleDesktop::ExecutableDir() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // On failure or an empty link the current folder is used.
    if (length <= 0) return "./";
    const std::string program(path, static_cast<size_t>(length));
    // Keeps the trailing slash; a link without any slash yields an empty string, since npos plus
    // one is zero.
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace pesavia

/*
 * Runs a program as administrator through pkexec found on PATH, and maps pkexec's exit status onto
 * an outcome. It also builds the sudo command line a user can type instead. findInPath scans the
 * PATH folders in order and answers the first executable match. The run forks, execs pkexec in the
 * child, and waits, retrying waits that a signal interrupted.
 */
#include "install/elevation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pesavia {

namespace {

// The first executable `name` in the folders of PATH; empty when there is none.
std::string findInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset or empty PATH falls back to the usual system folders.
    const std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // Empty and relative entries are skipped, so a found path is always absolute. For example,
        // "bin::/usr/bin" tries only /usr/bin.
        if (folder.empty() || folder.front() != '/') continue;
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

} // namespace

ElevatedRun RunAsAdministrator(const std::string& program, const std::vector<std::string>& arguments) {
    const std::string pkexec = findInPath("pkexec");
    // With no pkexec, the default ElevatedRun, Unavailable, is returned, as it is for a failed
    // fork.
    if (pkexec.empty()) return {};
    std::vector<std::string> words{"pkexec", program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return {};
    // In the child, a failed exec exits with 127, which the parent reads as Unavailable, like
    // pkexec's own 127.
    if (child == 0) {
        ::execv(pkexec.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A pkexec ended by a signal counts as a run that exited with status 1.
    if (!WIFEXITED(status)) return {ElevatedRun::Ran, 1};
    // pkexec's own answers: 126 the dialog was dismissed, 127 no authorisation could be had.
    switch (WEXITSTATUS(status)) {
    case 126:
        return {ElevatedRun::Dismissed, 126};
    case 127:
        return {ElevatedRun::Unavailable, 127};
    default:
        return {ElevatedRun::Ran, WEXITSTATUS(status)};
    }
}

std::string AdministratorCommand(const std::string& program) {
    // Only letters, digits and / . _ - + may stay unquoted.
    const bool plain =
        program.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
        std::string::npos;
    if (plain) return "sudo " + program;
    // Anything else is wrapped in single quotes, with each ' written as '\''. For example, /opt/my
    // app gives sudo '/opt/my app'.
    std::string quoted = "'";
    for (char c : program)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "sudo " + quoted + "'";
}

} // namespace pesavia

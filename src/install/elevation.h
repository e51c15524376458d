#pragma once
#include <string>
#include <vector>

namespace pesavia {

// How a run as administrator through pkexec went.
struct ElevatedRun {
    enum Outcome {
        Ran,         // the program ran as administrator; `status` is its exit status
        Dismissed,   // the user closed the password dialog
        Unavailable, // no pkexec, no polkit agent to ask with, or the authorisation was refused
    } outcome = Unavailable;
    int status = 0;
};

// Runs `program` with `arguments` as administrator, the password asked the desktop's way (pkexec and the
// session's polkit agent), and waits for it.
ElevatedRun RunAsAdministrator(const std::string& program, const std::vector<std::string>& arguments);

// The command an administrator types in a terminal to run `program`, quoted for the shell when needed.
std::string AdministratorCommand(const std::string& program);

} // namespace pesavia

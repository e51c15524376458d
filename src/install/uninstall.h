#pragma once
#include "install/linux_machine.h"

#include <string>
#include <vector>

namespace pesavia {

// What an uninstallation did: the paths removed, those that could not be (with the reason), and whether any
// trace of an installation was found at all.
struct UninstallReport {
    std::vector<std::string> removed;
    std::vector<std::string> failures;
    bool found = false;
};

// Removes what the installer wrote on this machine and nothing else: the files of its table in every
// folder an installation recorded, or that the menu entry starts Pesavia from (then each folder if it is
// left empty), the menu entries of the "Pesavia" group (then the group if empty), the uninstaller, its
// polkit action, and the store entries of the installations. The user's regional settings and Pesavia's
// data stay. When a program file cannot be removed, the rest stays too, so that the uninstaller can be run
// again once the cause is mended; a recorded folder that no longer exists is a failure, told.
UninstallReport Uninstall(const LinuxLayout& layout);

// Whether this user may uninstall: the machine-wide store and the program folders can be written.
bool MayUninstall(const LinuxLayout& layout);

// The INI text without the sections named (compared without case).
std::string WithoutSections(const std::string& text, const std::vector<std::string>& sections);

} // namespace pesavia

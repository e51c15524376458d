#pragma once
#include "install/linux_machine.h"

#include <string>
#include <vector>

namespace pesavia {

// What an uninstallation did: the paths removed, and those that could not be (with the reason).
struct UninstallReport {
    std::vector<std::string> removed;
    std::vector<std::string> failures;
};

// Removes what the installer wrote on this machine and nothing else: the files of its table in the install
// folder named by the store (then the folder if it is left empty), the menu entries of the "Pesavia" group
// (then the group if empty), the uninstaller, and the store entries of the installation. The user's regional
// settings and Pesavia's data stay.
UninstallReport Uninstall(const LinuxLayout& layout);

// Whether this user may uninstall: the machine-wide store and the program folders can be written.
bool MayUninstall(const LinuxLayout& layout);

// The INI text without the sections named (compared without case).
std::string WithoutSections(const std::string& text, const std::vector<std::string>& sections);

} // namespace pesavia

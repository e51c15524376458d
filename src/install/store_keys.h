#pragma once

namespace pesavia::keys {

// The store keys the installer reads and writes.
inline constexpr const char* CurrentVersion = "\\Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* SharedDlls = "\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDlls";
inline constexpr const char* Uninstall = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pesavia";
inline constexpr const char* InstallDir = "\\Software\\Pesavia";
// Every folder an installation copied into, numbered from 1, so that one uninstallation removes them all.
inline constexpr const char* Installations = "\\Software\\Pesavia\\Installations";
inline constexpr const char* International = "\\CONTROL PANEL\\INTERNATIONAL";

} // namespace pesavia::keys

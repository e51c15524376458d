#pragma once
#include "machine.h"

#include <sys/types.h>

#include <optional>
#include <string>

namespace pesavia {

// Where the Linux machine keeps what the installer reads and writes.
struct LinuxLayout {
    std::string machineStore;  // machine-wide store file
    std::string userStore;     // the user's store file
    std::string programFiles;  // default parent of the install folder
    std::string windowsDir;    // receives the uninstaller
    std::string programsMenu;  // parent of the menu groups
    std::string startup;       // the user's autostart folder
    std::string documents;     // the user's documents folder
    std::string mounts = "/proc/self/mounts";
    std::string userHome;      // what lies below it belongs to the user
    // The user who started the installer through sudo: what is written in the home folder is given to them.
    struct Owner {
        uid_t uid;
        gid_t gid;
    };
    std::optional<Owner> owner;
};

// The layout of this machine: machine-wide folders under $PESAVIA_INSTALL_ROOT when it is set (a trial
// installation into a scratch folder), per-user ones for the user who ran sudo, else the current user.
LinuxLayout LinuxLayoutFromEnvironment();

// The stores are INI files (Windows-1252) with one section per key path: the path without its leading "\".
std::string StoreSection(const std::string& key);

class LinuxMachine : public Machine {
  public:
    explicit LinuxMachine(LinuxLayout layout) : layout_(std::move(layout)) {}
    const LinuxLayout& layout() const { return layout_; }

    PathRules Paths() const override { return {'/', 1}; }
    std::string PersonalFolder() override { return layout_.documents; }
    std::string ProgramsFolder() override { return layout_.programsMenu; }
    std::string StartupFolder() override { return layout_.startup; }
    // Linux reports no version that the installer's table knows.
    std::optional<OsVersion> Version() override { return std::nullopt; }
    std::optional<std::string> WindowsDirectory() override { return layout_.windowsDir; }
    std::vector<std::string> Drives() override;

    std::optional<std::string> ReadValue(Hive hive, const std::string& key, const std::string& name) override;
    bool OpenExistingKey(Hive hive, const std::string& key) override;
    bool EditKey(Hive hive, const std::string& key, const std::function<void(StoreKey&)>& edit) override;

    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    bool CreateFolders(const std::string& path) override;
    CopyResult CopyFile(const std::string& source, const std::string& destination) override;
    void MakeNormal(const std::string& path) override;
    void SaveShortcut(const std::string& folder, const std::string& name, const Shortcut& shortcut) override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;

  private:
    const std::string& storeFile(Hive hive) const;
    // Gives a path in the user's home folder to the user who ran sudo.
    void giveToUser(const std::string& path) const;

    LinuxLayout layout_;
};

// The text of a desktop entry starting `shortcut`, named `name`.
std::string DesktopEntry(const std::string& name, const Shortcut& shortcut);

// The mount points listed in a mounts table (/proc/self/mounts) that hold files a user may install into,
// "/" first.
std::vector<std::string> MountPoints(const std::string& table);

} // namespace pesavia

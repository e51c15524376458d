#pragma once
#include "machine.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace pesavia {

// Where the Linux machine keeps what the installer reads and writes.
struct LinuxLayout {
    std::string machineStore; // machine-wide store file
    std::string userStore;    // the user's store file
    std::string programFiles; // default parent of the install folder
    std::string windowsDir;   // receives the uninstaller
    std::string programsMenu; // parent of the menu groups
    std::string startup;      // the user's autostart folder
    std::string documents;    // the user's documents folder
    std::string policies;     // the administrator's authorisations (polkit actions)
    std::string mounts = "/proc/self/mounts";
    std::string userHome; // what lies below it belongs to the user
    // The user who started the installer through sudo: what lies in their home folder is read and written
    // with their identity, never root's.
    struct Owner {
        uid_t uid;
        gid_t gid;
        std::vector<gid_t> groups;
    };
    std::optional<Owner> owner;
};

// The layout of this machine: machine-wide folders under $PESAVIA_INSTALL_ROOT when it is set (a trial
// installation into a scratch folder), per-user ones for the user who ran sudo, else the current user.
LinuxLayout LinuxLayoutFromEnvironment();

// The user's documents folder: XDG_DOCUMENTS_DIR of the user-dirs.dirs file in `configHome` when it lies
// inside `home` (and is not `home` itself), else `home`/Documents.
std::string DocumentsFolder(const std::string& configHome, const std::string& home);

// A path with its "." and ".." components resolved and its repeated "/" removed, without looking at the disk.
std::string LexicalPath(const std::string& path);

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
    // The entry's name also carries its group's when the menu, which shows no groups, would not tell it.
    bool SaveShortcut(const std::string& folder, const std::string& name, const Shortcut& shortcut) override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;
    // A polkit action for `program`, when polkit is there.
    bool AllowElevation(const std::string& program) override;

  private:
    const std::string& storeFile(Hive hive) const;
    // Runs `work` with the identity of the user who ran sudo when `path` lies in their home folder (where
    // they control every link and folder), else in this process; answers what `work` answers, nothing when
    // that identity cannot be taken.
    std::optional<std::string> asOwnerOf(const std::string& path,
                                         const std::function<std::optional<std::string>()>& work) const;

    LinuxLayout layout_;
};

// The mode of an installed file: programs (".exe") 0755, other files 0644.
mode_t InstalledFileMode(const std::string& path);

// The polkit action that lets a user start the uninstaller as administrator, its policy for `program`, and
// the policy's file.
inline constexpr const char* ElevationAction = "fr.pesavia.pesavia.desinstaller";
std::string ElevationPolicy(const std::string& program);
std::string ElevationPolicyFile(const LinuxLayout& layout);

// The text of a desktop entry starting `shortcut`, named `name`.
std::string DesktopEntry(const std::string& name, const Shortcut& shortcut);

// The mount points listed in a mounts table (/proc/self/mounts) that hold files a user may install into,
// "/" first.
std::vector<std::string> MountPoints(const std::string& table);

} // namespace pesavia

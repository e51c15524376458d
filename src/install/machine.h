#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pesavia {

// How paths are written on a machine: the delimiter and the length of a root ("C:\" is 3, "/" is 1).
struct PathRules {
    char delimiter = '/';
    std::size_t rootLength = 1;
};

// The two stores of installation facts: machine-wide, and the current user's.
enum class Hive { LocalMachine, CurrentUser };

// An operating system's version as it reports it; a machine that has none reports nothing.
struct OsVersion {
    unsigned major = 0, minor = 0, platformId = 0;
};

// One opened key of a store.
class StoreKey {
  public:
    virtual ~StoreKey() = default;
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    virtual void Write(const std::string& name, const std::string& value) = 0;
};

// What a menu entry (shortcut) starts.
struct Shortcut {
    std::string target, workingDir, icon;
};

// The result of copying one file: an errno-style code (0 on success), or aborted without an error.
struct CopyResult {
    int error = 0;
    bool aborted = false;
};

// Everything the installer asks of the machine it installs on. The Linux machine is one implementation;
// tests run it inside a temporary root and may override single operations to inject failures.
class Machine {
  public:
    virtual ~Machine() = default;

    virtual PathRules Paths() const = 0;
    virtual std::string PersonalFolder() = 0; // the user's documents
    virtual std::string ProgramsFolder() = 0; // parent of the menu groups
    virtual std::string StartupFolder() = 0;  // started at the user's log-in
    virtual std::optional<OsVersion> Version() = 0;
    // The system folder that receives the uninstaller; nothing when it cannot be found.
    virtual std::optional<std::string> WindowsDirectory() = 0;
    // The mounted file systems offered as drives.
    virtual std::vector<std::string> Drives() = 0;

    // A value read with query-only access; nothing when the key or value is absent.
    virtual std::optional<std::string> ReadValue(Hive hive, const std::string& key,
                                                 const std::string& name) = 0;
    // Whether an existing key could be opened with full access (the administrator check).
    virtual bool OpenExistingKey(Hive hive, const std::string& key) = 0;
    // Opens a key (creating it) with full access and lets `edit` read and write it; the writes are kept
    // together. False when the key cannot be opened: nothing is written then. `edit` may run in another
    // process (with the user's identity): it touches the key and nothing else.
    virtual bool EditKey(Hive hive, const std::string& key, const std::function<void(StoreKey&)>& edit) = 0;

    virtual bool FileExists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
    // Creates the folder with all its missing parents; false when it does not exist afterwards.
    virtual bool CreateFolders(const std::string& path) = 0;
    // Copies one file over any existing one, without asking.
    virtual CopyResult CopyFile(const std::string& source, const std::string& destination) = 0;
    // Makes an installed file an ordinary one: writable by its owner.
    virtual void MakeNormal(const std::string& path) = 0;
    // Writes (or replaces) the shortcut `name` in `folder`; the machine adds its own file extension. False
    // when it cannot be written.
    virtual bool SaveShortcut(const std::string& folder, const std::string& name,
                              const Shortcut& shortcut) = 0;
    // Writes a whole file (replacing it); false when it cannot be written.
    virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Lets the desktop ask for the administrator's password when a user starts `program`; false when that
    // cannot be recorded.
    virtual bool AllowElevation(const std::string& program) = 0;
};

} // namespace pesavia

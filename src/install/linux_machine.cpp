#include "install/linux_machine.h"

#include "controls/error.h"
#include "install/store_keys.h"
#include "store/atomic_file.h"
#include "store/file_path.h"
#include "store/ini.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>

namespace pesavia {

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_DOCUMENTS_DIR of the user's user-dirs.dirs ("$HOME/Documents" form), else ~/Documents.
std::string documentsFolder(const std::string& configHome, const std::string& home) {
    const FileContent dirs = ReadWholeFile(configHome + "/user-dirs.dirs");
    if (dirs.bytes) {
        std::size_t start = 0;
        const std::string& text = *dirs.bytes;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            start = end + 1;
            const std::string key = "XDG_DOCUMENTS_DIR=";
            if (line.rfind(key, 0) != 0) continue;
            std::string value = line.substr(key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
            if (!value.empty() && value.front() == '/' && value != home && value != home + "/") return value;
        }
    }
    return home + "/Documents";
}

class IniKey : public StoreKey {
  public:
    IniKey(IniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
    std::optional<std::string> Read(const std::string& name) const override { return ini_.value(section_, name); }
    void Write(const std::string& name, const std::string& value) override {
        ini_.writeString(section_, name, value);
        written = true;
    }
    bool written = false;

  private:
    IniFile& ini_;
    std::string section_;
};

bool writableFolder(std::string folder) {
    // A folder still to be created can be if its nearest existing parent can be written.
    struct stat st {};
    while (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT || folder == "/") return false;
        folder = FolderOf(folder);
    }
    return S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A desktop entry's string: backslashes and line breaks escaped.
std::string entryString(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// One argument of an Exec line: quoted, with the characters the desktop entry format reserves escaped.
std::string execArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // "%" introduces field codes.
    std::string out;
    for (char c : quoted) {
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

} // namespace

LinuxLayout LinuxLayoutFromEnvironment() {
    LinuxLayout layout;
    const std::string root = env("PESAVIA_INSTALL_ROOT");

    std::string configDirs = env("XDG_CONFIG_DIRS");
    std::string systemConfig = configDirs.substr(0, configDirs.find(':'));
    if (systemConfig.empty() || systemConfig.front() != '/') systemConfig = "/etc/xdg";
    layout.machineStore = root + systemConfig + "/Pesavia/registre.ini";
    layout.programFiles = root + "/opt";
    layout.windowsDir = root + "/usr/local/libexec";
    layout.programsMenu = root + "/usr/local/share/applications";

    // What is kept per user goes to the user who ran sudo, so that Pesavia run by them reads it.
    std::string home, configHome;
    const std::string sudoUser = env("SUDO_USER");
    const passwd* pw = nullptr;
    if (::geteuid() == 0 && !sudoUser.empty() && sudoUser != "root") pw = ::getpwnam(sudoUser.c_str());
    if (pw) {
        home = pw->pw_dir;
        configHome = home + "/.config";
        layout.owner = LinuxLayout::Owner{pw->pw_uid, pw->pw_gid};
    } else {
        home = env("HOME");
        if (home.empty())
            if (const passwd* me = ::getpwuid(::getuid())) home = me->pw_dir;
        configHome = env("XDG_CONFIG_HOME");
        if (configHome.empty() || configHome.front() != '/') configHome = home + "/.config";
    }
    layout.userHome = home;
    layout.userStore = configHome + "/Pesavia/registre.ini";
    layout.startup = configHome + "/autostart";
    layout.documents = documentsFolder(configHome, home);
    return layout;
}

std::string StoreSection(const std::string& key) {
    return !key.empty() && key.front() == '\\' ? key.substr(1) : key;
}

std::vector<std::string> MountPoints(const std::string& table) {
    static const std::set<std::string> fileSystems = {"ext2", "ext3", "ext4", "xfs", "btrfs", "vfat", "exfat",
                                                      "ntfs", "ntfs3", "fuseblk", "f2fs", "zfs", "overlay",
                                                      "nfs", "nfs4", "cifs", "9p"};
    std::set<std::string> found;
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        if (end == std::string::npos) end = table.size();
        const std::string line = table.substr(start, end - start);
        start = end + 1;
        const auto a = line.find(' ');
        const auto b = a == std::string::npos ? a : line.find(' ', a + 1);
        const auto c = b == std::string::npos ? b : line.find(' ', b + 1);
        if (c == std::string::npos) continue;
        const std::string device = line.substr(0, a), type = line.substr(b + 1, c - b - 1);
        const std::string escaped = line.substr(a + 1, b - a - 1);
        if (!(device.rfind("/dev/", 0) == 0 || fileSystems.count(type))) continue;
        // Blanks and other special characters are written as three octal digits after "\".
        std::string point;
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 3 < escaped.size() &&
                std::all_of(escaped.begin() + i + 1, escaped.begin() + i + 4,
                            [](char d) { return d >= '0' && d <= '7'; })) {
                point += static_cast<char>((escaped[i + 1] - '0') * 64 + (escaped[i + 2] - '0') * 8 +
                                           (escaped[i + 3] - '0'));
                i += 3;
            } else {
                point += escaped[i];
            }
        }
        if (!point.empty() && point.front() == '/' && point != "/" && point.rfind("/proc", 0) != 0 &&
            point.rfind("/sys", 0) != 0 && point.rfind("/dev", 0) != 0 && point.rfind("/run", 0) != 0 &&
            point.rfind("/boot", 0) != 0)
            found.insert(point);
    }
    std::vector<std::string> points{"/"};
    points.insert(points.end(), found.begin(), found.end());
    return points;
}

std::vector<std::string> LinuxMachine::Drives() {
    const FileContent table = ReadWholeFile(layout_.mounts);
    return MountPoints(table.bytes.value_or(std::string()));
}

const std::string& LinuxMachine::storeFile(Hive hive) const {
    return hive == Hive::LocalMachine ? layout_.machineStore : layout_.userStore;
}

void LinuxMachine::giveToUser(const std::string& path) const {
    if (!layout_.owner || layout_.userHome.empty()) return;
    const std::string home = layout_.userHome.back() == '/' ? layout_.userHome : layout_.userHome + "/";
    if (path.rfind(home, 0) != 0) return;
    // Best effort: the file is still usable by root when it cannot be given away.
    [[maybe_unused]] const int ignored = ::lchown(path.c_str(), layout_.owner->uid, layout_.owner->gid);
}

std::optional<std::string> LinuxMachine::ReadValue(Hive hive, const std::string& key, const std::string& name) {
    auto value = ReadIniFile(storeFile(hive)).value(StoreSection(key), name);
    // Without a value of its own, the machine's program folder is /opt.
    if (!value && hive == Hive::LocalMachine && StoreSection(key) == StoreSection(keys::CurrentVersion) &&
        name == "ProgramFilesDir")
        value = layout_.programFiles;
    return value;
}

bool LinuxMachine::OpenExistingKey(Hive hive, const std::string&) {
    return writableFolder(FolderOf(storeFile(hive)));
}

bool LinuxMachine::EditKey(Hive hive, const std::string& key, const std::function<void(StoreKey&)>& edit) {
    const std::string& file = storeFile(hive);
    if (!CreateFolders(FolderOf(file))) return false;
    try {
        UpdateIniFile(file, [&](IniFile& ini) {
            IniKey opened(ini, StoreSection(key));
            edit(opened);
            return opened.written;
        });
    } catch (const Error&) {
        return false;
    }
    giveToUser(file);
    giveToUser(FolderOf(file) + "/" + std::string(kFolderLockName));
    return true;
}

bool LinuxMachine::FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool LinuxMachine::FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool LinuxMachine::CreateFolders(const std::string& path) {
    if (path.empty()) return false;
    std::size_t next = 0;
    while (next != std::string::npos) {
        next = path.find('/', next + 1);
        const std::string folder = path.substr(0, next);
        if (folder.empty() || FolderExists(folder)) continue;
        if (::mkdir(folder.c_str(), 0755) == 0) giveToUser(folder);
        else if (errno != EEXIST) return false;
    }
    return FolderExists(path);
}

CopyResult LinuxMachine::CopyFile(const std::string& source, const std::string& destination) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return {errno};
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno ? errno : EINVAL;
        ::close(in);
        return {S_ISDIR(st.st_mode) ? EISDIR : error};
    }
    // Copied beside the destination, then renamed over it: an existing file is replaced whole, even a
    // read-only one, and a failed copy leaves it as it was.
    std::string temporary = destination + ".XXXXXX";
    const int out = ::mkstemp(temporary.data());
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return {error};
    }
    int error = ::fchmod(out, st.st_mode & 07777) == 0 ? 0 : errno;
    char buffer[1 << 16];
    while (error == 0) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (got == 0) break;
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) error = errno;
            if (put > 0) done += put;
        }
    }
    if (error == 0 && ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && error == 0) error = errno;
    ::close(in);
    if (error == 0 && ::rename(temporary.c_str(), destination.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    else giveToUser(destination);
    return {error};
}

void LinuxMachine::MakeNormal(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

std::string DesktopEntry(const std::string& name, const Shortcut& shortcut) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + entryString(name) + "\n"
           "Exec=" + entryString(execArgument(shortcut.target)) + "\n"
           "Path=" + entryString(shortcut.workingDir) + "\n"
           "Icon=" + entryString(shortcut.icon) + "\n"
           "Terminal=false\n"
           "Categories=Utility;\n";
}

void LinuxMachine::SaveShortcut(const std::string& folder, const std::string& name, const Shortcut& shortcut) {
    const std::string path = folder + "/" + name + ".desktop";
    if (WriteFileAtomically(path, DesktopEntry(name, shortcut)) != 0) return;
    giveToUser(path);
}

bool LinuxMachine::WriteFile(const std::string& path, const std::string& bytes) {
    if (WriteFileAtomically(path, bytes) != 0) return false;
    giveToUser(path);
    return true;
}

} // namespace pesavia

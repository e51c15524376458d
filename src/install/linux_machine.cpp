/*
 * Carries out the installer's machine operations on Linux: a key-value store kept as INI files,
 * checks on files and folders, copies, menu entries and a polkit policy.
 * LinuxLayoutFromEnvironment derives every location from an optional install root and, under sudo,
 * from the invoking user's account. Most operations go through asOwnerOf, which runs work on a
 * path under that user's home in a forked child with the user's identity, and passes the result
 * back through a pipe as a string; done, number and numberIn encode those answers. Paths are
 * compared after LexicalPath resolves them without the file system.
 */
#include "install/linux_machine.h"

#include "base/error.h"
#include "base/escape.h"
#include "base/text_case.h"
#include "install/store_keys.h"
#include "store/atomic_file.h"
#include "store/file_path.h"
#include "store/ini.h"
#include "store/settings.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

namespace pesavia {

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether `path` is `folder` or lies below it, once both are resolved on paper.
bool isWithin(const std::string& path, const std::string& folder) {
    const std::string inner = LexicalPath(path), outer = LexicalPath(folder);
    // Every path lies within the root. Otherwise the prefix is matched with a trailing "/", so
    // /home/a does not contain /home/ab.
    if (outer == "/") return true;
    return inner == outer || inner.rfind(outer + "/", 0) == 0;
}

// A StoreKey over one section of an opened INI file. written records whether any Write happened,
// and EditKey returns it from its update callback.
class IniKey : public StoreKey {
  public:
    IniKey(IniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
    std::optional<std::string> Read(const std::string& name) const override {
        return ini_.value(section_, name);
    }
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
    // Walks up from the folder until something exists. Any error other than a missing component,
    // or reaching "/", answers no. The first existing ancestor must be a folder the caller can
    // write to and enter.
    while (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT || folder == "/") return false;
        folder = FolderOf(folder);
    }
    return S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A desktop entry's string: backslashes and line breaks escaped.
std::string entryString(const std::string& text) {
    // For example, a line break in a name becomes the two characters \n, keeping the entry on one
    // line.
    return Escaped(text, {{'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}});
}

// One argument of an Exec line: quoted, with the characters the desktop entry format reserves escaped.
std::string execArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        // Inside the double quotes, the desktop entry format reserves ", `, $ and \, so each is
        // preceded by a backslash.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // "%" introduces field codes.
    std::string out;
    // Every % is doubled after quoting; for example, /opt/a%b becomes "/opt/a%%b".
    for (char c : quoted) {
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

// Copies one file beside the destination, then renames it over it: an existing file is replaced whole, even
// a read-only one, and a failed copy leaves it as it was. Answers the errno of the failure, 0 on success.
int copyFile(const std::string& source, const std::string& destination) {
    // O_CLOEXEC keeps the descriptor out of any program started later.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st {};
    // Only regular files are copied; a folder as the source answers EISDIR.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno ? errno : EINVAL;
        ::close(in);
        return S_ISDIR(st.st_mode) ? EISDIR : error;
    }
    // The temporary sits in the destination's folder, so the final rename stays on one file system
    // and replaces the name in one step. mkstemp fills in the XXXXXX.
    std::string temporary = destination + ".XXXXXX";
    const int out = ::mkstemp(temporary.data());
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    // The mode of what it is, not of the disk it came from.
    int error = ::fchmod(out, InstalledFileMode(destination)) == 0 ? 0 : errno;
    char buffer[1 << 16];
    // Reads in 64 KiB blocks and retries reads and writes that a signal interrupted. A short write
    // continues from where it stopped.
    while (error == 0) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (got == 0) break;
        for (ssize_t written = 0; written < got && error == 0;) {
            const ssize_t put = ::write(out, buffer + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno != EINTR) error = errno;
            if (put > 0) written += put;
        }
    }
    // fsync runs before the rename, so the new content is on disk before it takes the old name.
    if (error == 0 && ::fsync(out) != 0) error = errno;
    // The first error is kept; a failed close counts only when nothing failed before it.
    if (::close(out) != 0 && error == 0) error = errno;
    ::close(in);
    if (error == 0 && ::rename(temporary.c_str(), destination.c_str()) != 0) error = errno;
    // On any failure the temporary is removed, and the destination is left untouched.
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// A text as an XML attribute or element holds it.
std::string xmlText(const std::string& text) {
    return Escaped(text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}});
}

} // namespace

LinuxLayout LinuxLayoutFromEnvironment() {
    LinuxLayout layout;
    // The root is prefixed to every system path; when it is unset, the paths start at "/".
    const std::string root = env("PESAVIA_INSTALL_ROOT");

    // One place, whatever the session's XDG_CONFIG_DIRS: an uninstallation from any shell finds it.
    layout.machineStore = root + "/etc/xdg/Pesavia/registre.ini";
    layout.policies = root + "/usr/share/polkit-1/actions";
    layout.programFiles = root + "/opt";
    layout.windowsDir = root + "/usr/local/libexec";
    layout.programsMenu = root + "/usr/local/share/applications";

    // What is kept per user goes to the user who ran sudo, so that Pesavia run by them reads it.
    std::string home, configHome;
    const std::string sudoUser = env("SUDO_USER");
    const passwd* pw = nullptr;
    // Per-user data goes to another account only when running as root through sudo for a user
    // other than root. Otherwise the current account is used.
    if (::geteuid() == 0 && !sudoUser.empty() && sudoUser != "root") pw = ::getpwnam(sudoUser.c_str());
    if (pw) {
        home = pw->pw_dir;
        configHome = home + "/.config";
        // Owner carries the uid, the primary gid and the supplementary groups that the child in
        // asOwnerOf takes on.
        LinuxLayout::Owner owner{pw->pw_uid, pw->pw_gid, {}};
        int count = 0;
        ::getgrouplist(pw->pw_name, pw->pw_gid, nullptr, &count);
        owner.groups.resize(static_cast<std::size_t>(std::max(count, 1)));
        if (::getgrouplist(pw->pw_name, pw->pw_gid, owner.groups.data(), &count) < 0) count = 0;
        owner.groups.resize(static_cast<std::size_t>(count));
        if (owner.groups.empty()) owner.groups.push_back(pw->pw_gid);
        layout.owner = std::move(owner);
    } else {
        // HOME comes first, then the password database entry for the real uid.
        home = env("HOME");
        if (home.empty())
            if (const passwd* me = ::getpwuid(::getuid())) home = me->pw_dir;
        configHome = DossierXdg("XDG_CONFIG_HOME", home, ".config");
    }
    layout.userHome = home;
    layout.userStore = configHome + "/Pesavia/registre.ini";
    layout.startup = configHome + "/autostart";
    layout.documents = DocumentsFolder(configHome, home);
    return layout;
}

std::string DocumentsFolder(const std::string& configHome, const std::string& home) {
    // A missing or unreadable user-dirs.dirs reads as empty and leads straight to the fallback.
    const FileContent dirs = ReadWholeFile(configHome + "/user-dirs.dirs");
    const std::string& text = dirs.bytes ? *dirs.bytes : std::string();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::string key = "XDG_DOCUMENTS_DIR=";
        // Only lines that start exactly with the key count, and the first acceptable one wins.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // A leading $HOME is replaced by the home folder. For example, "$HOME/Docs", once
        // unquoted, becomes /home/u/Docs.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A folder outside the home folder is not the user's to name.
        if (!value.empty() && value.front() == '/' && isWithin(value, home) &&
            LexicalPath(value) != LexicalPath(home))
            return value;
    }
    // Used when no line names a folder strictly inside the home folder; the home folder itself is
    // refused.
    return home + "/Documents";
}

// Resolves ".", ".." and repeated slashes without touching the disk, so links are not followed,
// and ".." above the root stays at the root. For example, "a/./b//../c" gives "/a/c"; a relative
// path comes out absolute.
std::string LexicalPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}

std::string StoreSection(const std::string& key) {
    // Strips one leading backslash, so a key written \Software\X and one written Software\X name
    // the same section.
    return !key.empty() && key.front() == '\\' ? key.substr(1) : key;
}

// The system's own trees, which hold no folder to install into ("/devel" is not one of them).
constexpr std::array<std::string_view, 5> kSystemTrees = {"/proc", "/sys", "/dev", "/run", "/boot"};

// Reads mount table lines of the form "device point type ...". A line counts when its device lies
// under /dev/ or its type is one of the listed file systems. The answer holds "/" first, then the
// other points, sorted and without duplicates, leaving out the system trees.
std::vector<std::string> MountPoints(const std::string& table) {
    static const std::set<std::string> fileSystems = {"ext2",    "ext3", "ext4",  "xfs",     "btrfs", "vfat",
                                                      "exfat",   "ntfs", "ntfs3", "fuseblk", "f2fs",  "zfs",
                                                      "overlay", "nfs",  "nfs4",  "cifs",    "9p"};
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
        // Lines with fewer than four fields are skipped.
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
                // Three octal digits give one byte: "\040" is 4 × 8 = 32, a space, so
                // /media/my\040disk becomes /media/my disk.
                point += static_cast<char>((escaped[i + 1] - '0') * 64 + (escaped[i + 2] - '0') * 8 +
                                           (escaped[i + 3] - '0'));
                i += 3;
            } else {
                point += escaped[i];
            }
        }
        // A point is a system one when it equals a tree or lies below it: /devel does not match
        // /dev, but /dev/shm does.
        const auto system = [&](std::string_view tree) {
            return point.rfind(tree, 0) == 0 && (point.size() == tree.size() || point[tree.size()] == '/');
        };
        if (!point.empty() && point.front() == '/' && point != "/" &&
            !std::any_of(kSystemTrees.begin(), kSystemTrees.end(), system))
            found.insert(point);
    }
    // The root always comes first, even when the table is empty or unreadable.
    std::vector<std::string> points{"/"};
    points.insert(points.end(), found.begin(), found.end());
    return points;
}

std::vector<std::string> LinuxMachine::Drives() {
    const FileContent table = ReadWholeFile(layout_.mounts);
    // An unreadable table still gives "/".
    return MountPoints(table.bytes.value_or(std::string()));
}

const std::string& LinuxMachine::storeFile(Hive hive) const {
    // LocalMachine uses the machine-wide file, and every other hive uses the user's file.
    return hive == Hive::LocalMachine ? layout_.machineStore : layout_.userStore;
}

std::optional<std::string>
LinuxMachine::asOwnerOf(const std::string& path,
                        const std::function<std::optional<std::string>()>& work) const {
    // Work runs in this process unless a sudo user is known and the path lies in that user's home.
    // The check is lexical, so a path under the home folder goes to the child even when a link in
    // it points elsewhere.
    if (!layout_.owner || layout_.userHome.empty() || !isWithin(path, layout_.userHome)) return work();
    // A child takes the user's identity before it touches anything: a link the user planted then leads
    // only where the user may write anyway. Its answer comes back through a pipe.
    int channel[2];
    // A failed pipe or fork answers nullopt, the same as a failed work.
    if (::pipe2(channel, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        const LinuxLayout::Owner& owner = *layout_.owner;
        // The groups go first, then the gid, then the uid, since after setuid only the user's
        // rights remain. If setuid(0) succeeds, root could be regained, so the child stops with
        // exit status 2.
        if (::setgroups(owner.groups.size(), owner.groups.data()) != 0 || ::setgid(owner.gid) != 0 ||
            ::setuid(owner.uid) != 0 || ::setuid(0) == 0)
            ::_exit(2);
        const std::optional<std::string> answer = work();
        // A failed work exits with 1. An empty answer writes nothing and exits with 0, which the
        // parent reads as an empty success.
        if (!answer) ::_exit(1);
        for (std::size_t done = 0; done < answer->size();) {
            const ssize_t put = ::write(channel[1], answer->data() + done, answer->size() - done);
            if (put < 0 && errno != EINTR) ::_exit(1);
            if (put > 0) done += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    // The write end was closed above, so read reaches end-of-file once the child exits; without
    // that close the loop would not end.
    std::string answer;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Any failure in the child gives nullopt: dropping identity (exit 2), the work (exit 1), or a
    // signal. Only exit 0 returns what it wrote.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

namespace {

// Answers of work done in asOwnerOf: a success with nothing to say, or a number.
std::optional<std::string> done(bool ok) {
    // Success is an empty string, which differs from nullopt, so has_value() carries the yes or
    // no.
    return ok ? std::optional<std::string>(std::string()) : std::nullopt;
}
std::string number(int value) {
    // The int travels through the pipe as raw bytes; parent and child are the same program, so the
    // layout matches on both ends.
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}
int numberIn(const std::optional<std::string>& answer, int failure) {
    int value = failure;
    // An answer of the wrong size, or no answer, gives `failure`. CopyFile passes EPERM, so a
    // child that could not answer reports EPERM.
    if (answer && answer->size() == sizeof value) std::memcpy(&value, answer->data(), sizeof value);
    return value;
}

} // namespace

std::optional<std::string> LinuxMachine::ReadValue(Hive hive, const std::string& key,
                                                   const std::string& name) {
    const std::string& file = storeFile(hive);
    auto value = asOwnerOf(file, [&]() -> std::optional<std::string> {
        // A present value comes back after a "1", an absent one as "0".
        const auto found = ReadIniFile(file).value(StoreSection(key), name);
        return found ? "1" + *found : "0";
    });
    std::optional<std::string> result;
    // Anything else, including a failed child, reads as an absent value.
    if (value && !value->empty() && value->front() == '1') result = value->substr(1);
    // Without a value of its own, the machine's program folder is /opt.
    if (!result && hive == Hive::LocalMachine && StoreSection(key) == StoreSection(keys::CurrentVersion) &&
        name == "ProgramFilesDir")
        result = layout_.programFiles;
    return result;
}

bool LinuxMachine::OpenExistingKey(Hive hive, const std::string&) {
    const std::string folder = FolderOf(storeFile(hive));
    // Only whether the store's folder can be written, or created, is checked; the key name is not
    // used.
    return asOwnerOf(folder, [&] { return done(writableFolder(folder)); }).has_value();
}

bool LinuxMachine::EditKey(Hive hive, const std::string& key, const std::function<void(StoreKey&)>& edit) {
    const std::string& file = storeFile(hive);
    // The folder is made first, through its own asOwnerOf, so the update only has the file to
    // write.
    if (!CreateFolders(FolderOf(file))) return false;
    return asOwnerOf(file,
                     [&] {
                         try {
                             UpdateIniFile(file, [&](IniFile& ini) {
                                 IniKey opened(ini, StoreSection(key));
                                 edit(opened);
                                 // The callback returns whether edit wrote anything.
                                 return opened.written;
                             });
                         } catch (const Error&) {
                             // An Error from reading or writing the store becomes a failure, so
                             // the in-process run and the child run answer alike.
                             return done(false);
                         }
                         // The machine's store is read by every user's tools; the mode the umask gave it does
                         // not count.
                         if (hive == Hive::LocalMachine) ::chmod(file.c_str(), 0644);
                         return done(true);
                     })
        .has_value();
}

bool LinuxMachine::FileExists(const std::string& path) {
    return asOwnerOf(path,
                     [&] {
                         struct stat st {};
                         // stat follows links: a link to a folder is not a file, and a dangling
                         // link reads as missing.
                         return done(::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode));
                     })
        .has_value();
}

bool LinuxMachine::FolderExists(const std::string& path) {
    return asOwnerOf(path,
                     [&] {
                         struct stat st {};
                         return done(::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
                     })
        .has_value();
}

bool LinuxMachine::CreateFolders(const std::string& path) {
    if (path.empty()) return false;
    return asOwnerOf(path,
                     [&] {
                         std::size_t next = 0;
                         struct stat st {};
                         while (next != std::string::npos) {
                             // Walks the path prefix by prefix. For "/opt/a/b" it checks "/opt",
                             // then "/opt/a", then "/opt/a/b", and creates each one that is
                             // missing.
                             next = path.find('/', next + 1);
                             const std::string folder = path.substr(0, next);
                             // Existing folders are passed over. A folder that appears meanwhile
                             // (EEXIST) is accepted, and the final stat decides.
                             if (folder.empty() || (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
                                 continue;
                             // Every user may open what is installed, whatever the umask.
                             if (::mkdir(folder.c_str(), 0755) == 0)
                                 ::chmod(folder.c_str(), 0755);
                             else if (errno != EEXIST)
                                 return done(false);
                         }
                         return done(::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
                     })
        .has_value();
}

mode_t InstalledFileMode(const std::string& path) {
    // Only a name ending in .exe, in any case, becomes executable: "SETUP.EXE" gives 0755, and
    // "notes.txt" gives 0644.
    const bool program = path.size() >= 4 && EqualsNoCase(path.substr(path.size() - 4), ".exe");
    return program ? 0755 : 0644;
}

CopyResult LinuxMachine::CopyFile(const std::string& source, const std::string& destination) {
    // copyFile's errno crosses the pipe as raw bytes; a child that never answered gives EPERM.
    return {numberIn(
        asOwnerOf(destination,
                  [&]() -> std::optional<std::string> { return number(copyFile(source, destination)); }),
        EPERM)};
}

void LinuxMachine::MakeNormal(const std::string& path) {
    // The result is dropped, so a file whose mode cannot be set is left as it is.
    asOwnerOf(path, [&] { return done(::chmod(path.c_str(), InstalledFileMode(path)) == 0); });
}

std::string DesktopEntry(const std::string& name, const Shortcut& shortcut) {
    std::string entry = "[Desktop Entry]\nType=Application\n";
    entry += "Name=" + entryString(name) + "\n";
    // The quoted argument is escaped again as a string value, which doubles each backslash it
    // added. For example, target a$b becomes Exec="a\\$b".
    entry += "Exec=" + entryString(execArgument(shortcut.target)) + "\n";
    entry += "Path=" + entryString(shortcut.workingDir) + "\n";
    entry += "Icon=" + entryString(shortcut.icon) + "\n";
    entry += "Terminal=false\nCategories=Utility;\n";
    return entry;
}

bool LinuxMachine::SaveShortcut(const std::string& folder, const std::string& name,
                                const Shortcut& shortcut) {
    // Menus list the entries of every group together: "Désinstaller" alone would not say what it removes.
    std::string title = name;
    // group is the folder's name past its parent. inGroup holds when that parent is the programs
    // menu, meaning the entry sits in a subfolder of it.
    const std::string group = LexicalPath(folder).substr(FolderOf(LexicalPath(folder)).size() + 1);
    const bool inGroup = FolderOf(LexicalPath(folder)) == LexicalPath(layout_.programsMenu);
    // For example, "Désinstaller" in group "Balance" becomes "Désinstaller Balance", while a name
    // that already contains the group is kept.
    if (inGroup && name.find(group) == std::string::npos) title += " " + group;
    // The file keeps the plain name; only the Name= line carries the group.
    const std::string path = folder + "/" + name + ".desktop";
    return asOwnerOf(path,
                     [&] {
                         // Written atomically, then made readable by all. The group folder's mode
                         // is set as well, but only inside the programs menu.
                         if (WriteFileAtomically(path, DesktopEntry(title, shortcut)) != 0)
                             return done(false);
                         // Every user's menu reads the group and its entries, whatever the umask of an
                         // earlier run.
                         return done(::chmod(path.c_str(), 0644) == 0 &&
                                     (!inGroup || ::chmod(folder.c_str(), 0755) == 0));
                     })
        .has_value();
}

bool LinuxMachine::WriteFile(const std::string& path, const std::string& bytes) {
    return asOwnerOf(path, [&] { return done(WriteFileAtomically(path, bytes) == 0); }).has_value();
}

std::string ElevationPolicy(const std::string& program) {
    // Only the program path is variable text, and it is XML-escaped. exec.path ties the action to
    // that program, and auth_admin asks for the administrator's password whether the session is
    // active, inactive or any other.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE policyconfig PUBLIC \"-//freedesktop//DTD PolicyKit Policy Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/PolicyKit/1/policyconfig.dtd\">\n"
           "<policyconfig>\n"
           "  <vendor>Pesavia</vendor>\n"
           "  <action id=\"" +
           std::string(ElevationAction) +
           "\">\n"
           "    <description>Uninstall Pesavia</description>\n"
           "    <description xml:lang=\"fr\">Désinstaller Pesavia</description>\n"
           "    <message>Uninstalling Pesavia requires the administrator's password.</message>\n"
           "    <message xml:lang=\"fr\">La désinstallation de Pesavia demande le mot de passe de "
           "l'administrateur.</message>\n"
           "    <defaults>\n"
           "      <allow_any>auth_admin</allow_any>\n"
           "      <allow_inactive>auth_admin</allow_inactive>\n"
           "      <allow_active>auth_admin</allow_active>\n"
           "    </defaults>\n"
           "    <annotate key=\"org.freedesktop.policykit.exec.path\">" +
           xmlText(program) +
           "</annotate>\n"
           "    <annotate key=\"org.freedesktop.policykit.exec.allow_gui\">true</annotate>\n"
           "  </action>\n"
           "</policyconfig>\n";
}

std::string ElevationPolicyFile(const LinuxLayout& layout) {
    return layout.policies + "/" + ElevationAction + ".policy";
}

bool LinuxMachine::AllowElevation(const std::string& program) {
    // Without polkit there is nothing to record: the uninstaller then says which command to run.
    if (!FolderExists(layout_.policies)) return true;
    // The policy is named after its action id, and is made readable by every user whatever the
    // umask.
    const std::string file = ElevationPolicyFile(layout_);
    return WriteFileAtomically(file, ElevationPolicy(program)) == 0 && ::chmod(file.c_str(), 0644) == 0;
}

} // namespace pesavia

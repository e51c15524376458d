#include "folder_lock.h"

#include "aircraft_files.h"
#include "atomic_file.h"
#include "file_calls.h"
#include "file_path.h"
#include "name_index.h"
#include "waiting.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace pesavia {

namespace {

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

std::mutex& memoryMutex() {
    static std::mutex m;
    return m;
}

struct FolderId {
    dev_t device;
    ino_t inode;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};

struct KnownFolder {
    FolderId id;
    bool local; // on a disk of this PC, whose names no other PC changes behind its back
};

// What this process has seen of its folders and files, by path.
std::map<std::string, KnownFolder>& knownFolders() {
    static std::map<std::string, KnownFolder> known;
    return known;
}

bool onLocalDisk(const std::string& folder) {
    struct statfs fs {};
    if (files::statfs(folder.c_str(), &fs) < 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0x2FC12FC1: // zfs
    case 0xF2F52010: // f2fs
    case 0x794C7630: // overlayfs
        return true;
    default:
        return false;
    }
}

std::set<std::string>& seenFiles() {
    static std::set<std::string> seen;
    return seen;
}

void rememberFolder(const std::string& folder, FolderId id) {
    const bool local = onLocalDisk(folder);
    const std::lock_guard guard(memoryMutex());
    knownFolders()[folder] = {id, local};
}

} // namespace

std::optional<std::string> CheckFolder(const std::string& folder) {
    std::optional<FolderId> known;
    {
        const std::lock_guard guard(memoryMutex());
        if (const auto it = knownFolders().find(folder); it != knownFolders().end()) known = it->second.id;
    }
    const std::string advice = " Rien n'y a été écrit. Vérifiez la connexion au serveur de fichiers, puis "
                               "relancez Pesavia.";
    struct stat st {};
    if (files::statFresh(folder.c_str(), &st) < 0) {
        // The caller's own call reports any other failure.
        if (!known || (errno != ENOENT && errno != ENOTDIR)) return std::nullopt;
        return "Le dossier " + EntreGuillemets(folder) +
               " a disparu : le partage du serveur a peut-être été "
               "déconnecté." +
               advice;
    }
    if (known && FolderId{st.st_dev, st.st_ino} == *known) return std::nullopt;
    // A folder made again on the same file system is the operator's doing. On another one, it is the
    // share mounted again, which still holds the lock file that every write left there, or what lies
    // beneath a share that went away.
    struct stat lock {};
    if (known && st.st_dev != known->device &&
        !(files::stat((folder + "/" + std::string(kFolderLockName)).c_str(), &lock, true) == 0 &&
          S_ISREG(lock.st_mode)))
        return "Le dossier " + EntreGuillemets(folder) +
               " n'est plus celui où Pesavia a trouvé ses données : le partage "
               "du serveur a peut-être été déconnecté, laissant à sa place un dossier vide." +
               advice;
    rememberFolder(folder, {st.st_dev, st.st_ino});
    return std::nullopt;
}

bool FolderOnLocalDisk(const std::string& folder) {
    const std::lock_guard guard(memoryMutex());
    const auto it = knownFolders().find(folder);
    return it != knownFolders().end() && it->second.local;
}

void RememberFile(const std::string& path) {
    const std::lock_guard guard(memoryMutex());
    seenFiles().insert(path);
}

bool FileWasSeen(const std::string& path) {
    const std::lock_guard guard(memoryMutex());
    return seenFiles().count(path) != 0;
}

std::string ReadableDuration(long long seconds) {
    seconds = std::max(0LL, seconds);
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (seconds < 60) return std::to_string(seconds) + " s";
    if (seconds < 3600) return std::to_string(seconds / 60) + " min " + two(seconds % 60) + " s";
    if (seconds < 86400) return std::to_string(seconds / 3600) + " h " + two(seconds / 60 % 60) + " min";
    return std::to_string(seconds / 86400) + " j " + std::to_string(seconds / 3600 % 24) + " h";
}

namespace {

bool alnum(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool isTempName(std::string_view name) {
    return name.size() == kTempNameLength && name.substr(0, kTempPrefix.size()) == kTempPrefix &&
           name.substr(name.size() - kTempSuffix.size()) == kTempSuffix &&
           alnum(name.substr(kTempPrefix.size(), 6));
}

// Earlier versions named a temporary file after its target, "<file>.tmpXXXXXX": such a file is ours only
// when it belongs to one of the program's files.
bool isOldTempName(std::string_view name) {
    constexpr std::string_view kTmp = ".tmp";
    if (name.size() < kTmp.size() + 6) return false;
    const std::string_view target = name.substr(0, name.size() - kTmp.size() - 6);
    if (name.substr(target.size(), kTmp.size()) != kTmp || !alnum(name.substr(name.size() - 6))) return false;
    if (target == "pesavia.ini" || target == "param.ini") return true;
    for (const std::string_view suffix : kFichiersDePesee)
        if (target.size() > suffix.size() && target.substr(target.size() - suffix.size()) == suffix)
            return true;
    return false;
}
// A temporary file is taken for one that a killed copy left only once nobody has touched it for an hour,
// far longer than any write takes: another PC whose lock this one cannot see (or an earlier version, which
// wrote without the lock) may be writing it now.
constexpr time_t kStaleTempAge = 3600;

// Earlier versions also left a lock file beside each settings and register file. One that no copy holds
// is removed. An exclusive lock needs a file open for writing on NFSv4.
void removeOldLock(int folder, const char* name) {
    const Descriptor fd(files::openat(folder, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) return;
    struct stat st {};
    if (::fstat(fd.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
        ::flock(fd.fd, LOCK_EX | LOCK_NB) == 0)
        files::unlinkat(folder, name);
}

// Removes the temporary files that killed copies left in the folder. Called under the folder's lock.
void removeStaleTemps(int folder) {
    const int fd = ::dup(folder);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempName(entry->d_name) && !isOldTempName(entry->d_name)) continue;
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime > kStaleTempAge)
            files::unlinkat(folder, entry->d_name);
    }
    ::closedir(dir);
    removeOldLock(folder, "pesavia.ini.lock");
    removeOldLock(folder, "param.ini.lock");
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) < 0 || !name[0]) return "?";
    return name;
}

// Who holds a folder's lock, as its holder file says.
struct Holder {
    std::string host, program;
    std::optional<size_t> pid, since;
};

std::string holderText() {
    return "PC=" + hostName() + "\nPROGRAMME=" + program_invocation_short_name +
           "\nPROCESSUS=" + std::to_string(::getpid()) + "\nDEPUIS=" + std::to_string(::time(nullptr)) + "\n";
}

// The holder file's content; nothing when it cannot be read (gone meanwhile, or not a plain file).
std::optional<Holder> readHolder(int folder) {
    const Descriptor fd(files::openat(folder, std::string(kHolderFileName).c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.fd < 0 || files::fstat(fd.fd, &st) < 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    char buffer[1024];
    const ssize_t n = files::read(fd.fd, buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    Holder h;
    std::string_view text(buffer, static_cast<size_t>(n));
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "PC")
            h.host = value;
        else if (key == "PROGRAMME")
            h.program = value;
        else if (key == "PROCESSUS")
            h.pid = PlainNumber(value);
        else if (key == "DEPUIS")
            h.since = PlainNumber(value);
    }
    return h;
}

// A holder file is left over only when its holder is provably dead: a process of this PC that no longer
// runs. The lock of another PC is never taken over: that PC may only be slow.
bool deadHolder(const Holder& h) {
    if (h.host != hostName() || !h.pid || *h.pid == 0 || *h.pid > 0x7fffffff) return false;
    const auto pid = static_cast<pid_t>(*h.pid);
    return pid != ::getpid() && ::kill(pid, 0) < 0 && errno == ESRCH;
}

std::string lockedText(const std::string& folder, const std::optional<Holder>& holder) {
    const std::string holderPath = folder + "/" + std::string(kHolderFileName);
    if (!holder || holder->host.empty())
        return "Le dossier " + EntreGuillemets(folder) +
               " est verrouillé par une autre copie de Pesavia, sur ce PC ou "
               "sur un autre qui partage le dossier. Réessayez quand elle aura fini d'enregistrer" +
               (holder ? " ; si aucune autre copie ne tourne, supprimez le fichier " +
                             EntreGuillemets(holderPath) + "."
                       : std::string("."));
    std::string who = holder->host;
    if (!holder->program.empty() || holder->pid) {
        who += " (" + holder->program;
        if (holder->pid)
            who += (holder->program.empty() ? "" : ", ") + std::string("processus ") +
                   std::to_string(*holder->pid);
        who += ")";
    }
    const std::string since = holder->since
                                  ? " depuis " + ReadableDuration(static_cast<long long>(::time(nullptr)) -
                                                                  static_cast<long long>(*holder->since))
                                  : "";
    return "Le dossier " + EntreGuillemets(folder) + " est verrouillé par " + who + since +
           ". Réessayez quand ce PC aura fini d'enregistrer ; s'il n'utilise plus Pesavia, supprimez le "
           "fichier " +
           EntreGuillemets(holderPath) + ".";
}

} // namespace

// One folder's lock as this process holds it.
struct FolderLock::Held {
    FolderId id;
    int folder; // the folder, where the holder file is removed at the end
    int lock;   // the flocked lock file
    int count;
};

namespace {

// The locks this process holds, by device and inode: two paths to one folder must find the same lock, or
// the second would wait on the first for ever.
std::vector<FolderLock::Held*>& heldLocks() {
    static std::vector<FolderLock::Held*> held;
    return held;
}
// The folders already cleaned. A folder removed and made again may get the same inode: its path is part of
// what was cleaned.
std::set<std::tuple<dev_t, ino_t, std::string>>& cleanedFolders() {
    static std::set<std::tuple<dev_t, ino_t, std::string>> cleaned;
    return cleaned;
}

// Whether flock answered that another holder has the lock: EWOULDBLOCK, or EACCES on an SMB share.
bool lockBusy(int error) {
    return error == EWOULDBLOCK || error == EACCES;
}

} // namespace

void FolderLock::fail(int error, std::string reason) {
    error_ = error;
    reason_ = std::move(reason);
}

FolderLock::FolderLock(const std::string& filePath) {
    take(filePath);
}

void FolderLock::take(const std::string& filePath) {
    const std::string folderPath = FolderOf(filePath);
    if (auto replaced = CheckFolder(folderPath)) return fail(ESTALE, std::move(*replaced));
    Wait wait(StoreWaitLimits().lock);
    const std::string awaitingServer = "le serveur du dossier " + EntreGuillemets(folderPath);
    const std::string awaitingLock = "le verrou du dossier " + EntreGuillemets(folderPath);
    const auto failed = [&](int error) {
        fail(error, "Le dossier " + EntreGuillemets(folderPath) +
                        " ne peut pas être verrouillé : " + SystemErrorText(error) + ".");
    };
    Descriptor folder;
    for (;;) {
        folder.fd = files::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder.fd >= 0) break;
        const int error = errno;
        if (IsPassingError(error) && wait.next(awaitingServer)) continue;
        return fail(error, SystemErrorText(error));
    }
    struct stat fs {};
    if (files::fstat(folder.fd, &fs) < 0) return fail(errno, SystemErrorText(errno));
    const FolderId id{fs.st_dev, fs.st_ino};
    {
        const std::lock_guard guard(registryMutex());
        for (Held* h : heldLocks()) {
            if (h->id == id) {
                ++h->count;
                held_ = h;
                return;
            }
        }
    }
    const std::string lockPath = folderPath + "/" + std::string(kFolderLockName);
    Descriptor lock;
    // A descriptor that an SMB client's reconnection to a restarted server left stale (EBADF, ESTALE) is
    // opened again.
    for (bool locked = false; !locked;) {
        if (lock.fd < 0) {
            lock.fd = files::openat(folder.fd, std::string(kFolderLockName).c_str(),
                                    O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
            const int error = errno;
            if (lock.fd < 0 && IsPassingError(error) && wait.next(awaitingServer)) continue;
            if (lock.fd < 0 && error == ELOOP)
                return fail(error, "Le fichier de verrou " + EntreGuillemets(lockPath) +
                                       " est un lien, pas un fichier "
                                       "ordinaire : rien n'a été écrit. Supprimez-le, puis réessayez.");
            if (lock.fd < 0) return failed(error);
            struct stat ls {};
            if (files::fstat(lock.fd, &ls) < 0) return failed(errno);
            if (!S_ISREG(ls.st_mode))
                return fail(EACCES, "Le fichier de verrou " + EntreGuillemets(lockPath) +
                                        " n'est pas un fichier ordinaire : "
                                        "rien n'a été écrit. Supprimez-le, puis réessayez.");
        }
        if (files::flock(lock.fd, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
            continue;
        }
        const int error = errno;
        if (error == EINTR) continue;
        const bool busy = lockBusy(error), stale = error == EBADF || error == ESTALE;
        if (stale) Descriptor gone(lock.release());
        if ((busy || stale || IsPassingError(error)) && wait.next(busy ? awaitingLock : awaitingServer))
            continue;
        if (busy) return fail(EWOULDBLOCK, lockedText(folderPath, readHolder(folder.fd)));
        return fail(error, "Le dossier " + EntreGuillemets(folderPath) +
                               " ne peut pas être verrouillé : " + SystemErrorText(error) +
                               ". Rien n'y a été écrit : sans verrou, l'enregistrement "
                               "pourrait effacer ce qu'un autre PC y enregistre au même moment.");
    }
    const std::string holderName(kHolderFileName);
    for (;;) {
        Descriptor holder(files::createExclusive(folder.fd, holderName.c_str(), 0666));
        if (holder.fd >= 0) {
            // The file made is the lock; what it says of its holder is for the message of a copy that waits,
            // which does without it if it could not be written.
            const std::string text = holderText();
            const iovec piece{const_cast<char*>(text.data()), text.size()};
            files::writev(holder.fd, &piece, 1);
            break;
        }
        const int error = errno;
        if (error == EEXIST) {
            // Under the flock, no other copy of this PC holds the lock: a holder file is another PC's, one
            // whose lock this PC cannot see, or left by a copy that died.
            const std::optional<Holder> h = readHolder(folder.fd);
            if (h && deadHolder(*h)) {
                files::unlinkat(folder.fd, holderName.c_str());
                continue;
            }
            if (wait.next(awaitingLock)) continue;
            return fail(EWOULDBLOCK, lockedText(folderPath, h));
        }
        if (IsPassingError(error) && wait.next(awaitingServer)) continue;
        return failed(error);
    }
    held_ = new Held{id, folder.release(), lock.release(), 1};
    bool clean = false;
    {
        const std::lock_guard guard(registryMutex());
        heldLocks().push_back(held_);
        clean = cleanedFolders().insert({id.device, id.inode, folderPath}).second;
    }
    if (clean) files::inTurn([folder = held_->folder] { removeStaleTemps(folder); });
}

FolderLock::~FolderLock() {
    if (!held_) return;
    {
        const std::lock_guard guard(registryMutex());
        if (--held_->count > 0) return;
        auto& held = heldLocks();
        held.erase(std::find(held.begin(), held.end(), held_));
    }
    // The holder file first: once the flock is let go another copy of this PC may make its own. Closing
    // lets go of the flock.
    files::inTurn([folder = held_->folder, lock = held_->lock] {
        files::unlinkat(folder, std::string(kHolderFileName).c_str());
        ::close(lock);
        ::close(folder);
    });
    delete held_;
}

} // namespace pesavia

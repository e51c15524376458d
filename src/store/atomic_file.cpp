#include "atomic_file.h"
#include "file_path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace pesavia {

namespace {

// Closes a descriptor when the scope ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

int writeAll(int fd, std::span<const std::string_view> pieces) {
    // As many pieces at a time as the system takes; a write that stops inside a piece goes on from there.
    size_t skip = 0; // the bytes of pieces[0] already written
    std::vector<iovec> vectors;
    while (!pieces.empty()) {
        vectors.clear();
        for (size_t i = 0; i < pieces.size() && vectors.size() < IOV_MAX; ++i) {
            const std::string_view piece = i == 0 ? pieces[0].substr(skip) : pieces[i];
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
        }
        const ssize_t n = ::writev(fd, vectors.data(), static_cast<int>(vectors.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        size_t done = skip + static_cast<size_t>(n);
        while (!pieces.empty() && done >= pieces[0].size()) {
            done -= pieces[0].size();
            pieces = pieces.subspan(1);
        }
        skip = done;
    }
    return 0;
}

} // namespace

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

// Earlier versions named a temporary file after its target, "<file>.tmpXXXXXX", and wrote without the
// folder's lock: such a file is taken for stale only when it belongs to one of the program's files and
// has not been touched for an hour, far longer than any write takes.
bool isOldTempName(std::string_view name) {
    constexpr std::string_view kTmp = ".tmp";
    if (name.size() < kTmp.size() + 6) return false;
    const std::string_view target = name.substr(0, name.size() - kTmp.size() - 6);
    if (name.substr(target.size(), kTmp.size()) != kTmp || !alnum(name.substr(name.size() - 6))) return false;
    if (target == "pesavia.ini" || target == "param.ini") return true;
    for (const std::string_view suffix :
         {"_pesee.bin", "_corect.bin", "_enveloppe.bin", "_exemple.bin", "_inventaire.bin"})
        if (target.size() > suffix.size() && target.substr(target.size() - suffix.size()) == suffix)
            return true;
    return false;
}
constexpr time_t kOldTempAge = 3600;

// Earlier versions also left a lock file beside each settings and register file. One that no copy holds
// is removed.
void removeOldLock(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

// Removes the temporary files that a killed copy left in the folder. Called under the folder's lock, which
// every copy holds from the creation of its temporary file to its rename: none of them is being written.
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
        const bool ours = isTempName(entry->d_name);
        if (!ours && !isOldTempName(entry->d_name)) continue;
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            (ours || now - st.st_mtime > kOldTempAge))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
    removeOldLock(folder, "pesavia.ini.lock");
    removeOldLock(folder, "param.ini.lock");
}

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

} // namespace

// One folder's lock as this process holds it.
struct FolderLock::Held {
    dev_t device;
    ino_t inode;
    int fd;
    int count;
};

namespace {

// The locks this process holds, and the folders it has already cleaned, by device and inode: two paths to
// one folder must find the same lock, or the second flock would wait on the first forever.
std::vector<FolderLock::Held*>& heldLocks() {
    static std::vector<FolderLock::Held*> held;
    return held;
}
// A folder removed and made again may get the same inode: its path is part of what was cleaned.
std::set<std::tuple<dev_t, ino_t, std::string>>& cleanedFolders() {
    static std::set<std::tuple<dev_t, ino_t, std::string>> cleaned;
    return cleaned;
}

} // namespace

FolderLock::FolderLock(const std::string& filePath) {
    const std::string folderPath = FolderOf(filePath);
    Descriptor folder{::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    struct stat fs {};
    if (folder.fd < 0 || ::fstat(folder.fd, &fs) < 0) return;
    {
        const std::lock_guard guard(registryMutex());
        for (Held* h : heldLocks()) {
            if (h->device == fs.st_dev && h->inode == fs.st_ino) {
                ++h->count;
                held_ = h;
                return;
            }
        }
    }
    const std::string name(kFolderLockName);
    Descriptor lock{
        ::openat(folder.fd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666)};
    struct stat ls {};
    if (lock.fd < 0 || ::fstat(lock.fd, &ls) < 0 || !S_ISREG(ls.st_mode)) return;
    for (;;) {
        if (::flock(lock.fd, LOCK_EX) == 0) break;
        if (errno != EINTR) return;
    }
    held_ = new Held{fs.st_dev, fs.st_ino, lock.fd, 1};
    lock.fd = -1;
    bool clean = false;
    {
        const std::lock_guard guard(registryMutex());
        heldLocks().push_back(held_);
        clean = cleanedFolders().insert({fs.st_dev, fs.st_ino, folderPath}).second;
    }
    if (clean) removeStaleTemps(folder.fd);
}

FolderLock::~FolderLock() {
    if (!held_) return;
    const std::lock_guard guard(registryMutex());
    if (--held_->count > 0) return;
    auto& held = heldLocks();
    held.erase(std::find(held.begin(), held.end(), held_));
    ::close(held_->fd); // closing releases the lock
    delete held_;
}

FileContent ReadWholeFile(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return {std::nullopt, errno};
    struct stat st {};
    if (::fstat(in.fd, &st) < 0) return {std::nullopt, errno};
    if (S_ISDIR(st.st_mode)) return {std::nullopt, EISDIR};
    if (!S_ISREG(st.st_mode)) return {std::nullopt, EACCES};
    // Read straight into a string of the file's size and one byte more, so that the end of the file is
    // seen without growing the string; a file that grows meanwhile is read to its end.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(got + std::max<size_t>(65536, got / 2));
        const ssize_t n = ::read(in.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, errno};
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return {std::move(bytes), 0};
}

void WriteChain::append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() >= kReferred) {
        pieces_.push_back(bytes);
        return;
    }
    if (copies_.empty() || copies_.back().capacity() - copies_.back().size() < bytes.size()) {
        copies_.emplace_back().reserve(kCopyBlock);
        pieces_.emplace_back(copies_.back().data(), 0);
    } else if (pieces_.back().data() + pieces_.back().size() !=
               copies_.back().data() + copies_.back().size()) {
        pieces_.emplace_back(copies_.back().data() + copies_.back().size(), 0);
    }
    // The block never grows past its reserve, so the views into it stay valid.
    copies_.back().append(bytes);
    pieces_.back() = std::string_view(pieces_.back().data(), pieces_.back().size() + bytes.size());
}

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    WriteChain chain;
    chain.append(bytes);
    return WriteFileAtomically(path, chain);
}

int WriteFileAtomically(const std::string& path, const WriteChain& bytes) {
    const FolderLock lock(path);
    std::string temp = FolderOf(path) + "/" + std::string(kTempPrefix) + "XXXXXX" + std::string(kTempSuffix);
    Descriptor out{::mkostemps(temp.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC)};
    if (out.fd < 0) return errno;
    // The new file keeps the mode of the one it replaces; a new one gets the usual mode for the umask.
    struct stat st {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = writeAll(out.fd, bytes.pieces());
    if (error == 0 && ::fchmod(out.fd, mode) < 0) error = errno;
    if (error == 0 && ::fsync(out.fd) < 0) error = errno;
    const int fd = out.fd;
    out.fd = -1;
    if (::close(fd) < 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) < 0) error = errno;
    if (error != 0) ::unlink(temp.c_str());
    return error;
}

std::string SystemErrorText(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "Le chemin d'accès spécifié est introuvable";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "Accès refusé";
    case ENOSPC:
    case EDQUOT:
        return "Espace insuffisant sur le disque";
    case EFBIG:
        return "Le fichier est trop volumineux";
    case EROFS:
        return "Le support est protégé en écriture";
    case EMFILE:
    case ENFILE:
        return "Le système ne peut pas ouvrir le fichier";
    case EBUSY:
    case ETXTBSY:
        return "Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre "
               "processus";
    case ENAMETOOLONG:
        return "Le nom de fichier ou l'extension est trop long";
    case EIO:
        return "Erreur de lecture ou d'écriture sur le périphérique";
    default:
        return std::strerror(error);
    }
}

} // namespace pesavia

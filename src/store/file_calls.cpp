#include "file_calls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pesavia {

namespace {

FaultInjection* active = nullptr;

} // namespace

FaultInjection::FaultInjection(Fault fault) : fault_(std::move(fault)), previous_(active) {
    active = this;
}

FaultInjection::~FaultInjection() {
    active = previous_;
}

Descriptor::~Descriptor() {
    if (fd >= 0) ::close(fd);
}

namespace files {

namespace {

// The errno a test wants this call to fail with, or 0.
int injected(FileCall call, std::string_view path = {}) {
    if (!active) return 0;
    if (const int error = (*active)(call, path); error != 0) {
        errno = error;
        return error;
    }
    return 0;
}

} // namespace

int open(const char* path, int flags, mode_t mode) {
    if (injected(FileCall::Open, path)) return -1;
    return ::open(path, flags, mode);
}

int openat(int folder, const char* name, int flags, mode_t mode) {
    if (injected(FileCall::Open, name)) return -1;
    return ::openat(folder, name, flags, mode);
}

int makeTemp(char* pattern, int suffixLength) {
    if (injected(FileCall::Open, pattern)) return -1;
    return ::mkostemps(pattern, suffixLength, O_CLOEXEC);
}

ssize_t read(int fd, void* buffer, size_t size) {
    if (injected(FileCall::Read)) return -1;
    return ::read(fd, buffer, size);
}

ssize_t writev(int fd, const iovec* vectors, int count) {
    if (injected(FileCall::Write)) return -1;
    return ::writev(fd, vectors, count);
}

int fsync(int fd) {
    if (injected(FileCall::Sync)) return -1;
    return ::fsync(fd);
}

int close(int fd) {
    if (const int error = injected(FileCall::Close)) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

int rename(const char* from, const char* to) {
    if (injected(FileCall::Rename, to)) return -1;
    return ::rename(from, to);
}

int flock(int fd, int operation) {
    if (injected(FileCall::Lock)) return -1;
    return ::flock(fd, operation);
}

int fstat(int fd, struct stat* st) {
    if (injected(FileCall::Stat)) return -1;
    return ::fstat(fd, st);
}

int statFresh(const char* path, struct stat* st) {
    if (injected(FileCall::Stat, path)) return -1;
    // AT_STATX_FORCE_SYNC makes an NFS or SMB client ask the server, and asking for a folder's attributes
    // drops the names it remembers in it once the folder has changed.
    struct statx sx {};
    if (::statx(AT_FDCWD, path, AT_STATX_FORCE_SYNC, STATX_TYPE | STATX_INO | STATX_MODE, &sx) < 0) return -1;
    *st = {};
    st->st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    st->st_ino = sx.stx_ino;
    st->st_mode = sx.stx_mode;
    return 0;
}

int unlinkat(int folder, const char* name) {
    if (injected(FileCall::Remove, name)) return -1;
    return ::unlinkat(folder, name, 0);
}

} // namespace files

} // namespace pesavia

namespace pesavia {

bool IsPassingError(int error) {
    switch (error) {
    case EINTR:
    case ESTALE:
    case EAGAIN:
    case EIO:
    case ETIMEDOUT:
    case ENOLCK:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
    case ENOTCONN:
        return true;
    default:
        return false;
    }
}

} // namespace pesavia

#pragma once
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <sys/uio.h>

namespace pesavia {

// The system calls of the store's file layer that a file server may fail.
enum class FileCall { Open, Read, Write, Sync, Close, Rename, Lock, Stat, Remove };

// A seam for tests: while one lives, each of those calls first asks `fault` with the call and the path or
// name it is given (empty for a call on a descriptor); an answer other than 0 is the errno the call then
// fails with, as a file server would make it fail (ESTALE, EAGAIN, ENOLCK...), without being made. A
// failed close still closes. `fault` may also take its time, as a server that does not answer.
class FaultInjection {
  public:
    using Fault = std::function<int(FileCall, std::string_view path)>;
    explicit FaultInjection(Fault fault);
    ~FaultInjection();
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;

    int operator()(FileCall call, std::string_view path) const { return fault_(call, path); }

  private:
    Fault fault_;
    FaultInjection* previous_;
};

// Closes a descriptor when the scope ends, in its turn among the calls (files::inTurn).
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Hands the descriptor over; this one no longer closes it.
    int release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// The calls themselves, as their namesakes answer (−1 with errno set on failure).
//
// While someone is told of the store's waits (StoreWaitListener(): the program's windows are shown), they
// are made one after the other on a helper thread, and the caller waits for each, telling the listener
// after a moment: a call stuck on a server that does not answer (a "hard" NFS mount whose server is away)
// leaves the windows alive, and after StoreWaitLimits().server it is given up with ETIMEDOUT. A call given
// up before it started is not made; one given up on its way ends in the background, and what it made (a
// descriptor, a file) is undone then. Letting go of a lock or a descriptor is always done, in its turn
// (inTurn): a lock let go after a call given up is let go only once that call has ended, so a save that
// lands late never lands outside its lock.
namespace files {
int open(const char* path, int flags, mode_t mode = 0);
int openat(int folder, const char* name, int flags, mode_t mode = 0);
// openat with O_CREAT|O_EXCL: made only if it did not exist. Given up, a file made late is removed.
int createExclusive(int folder, const char* name, mode_t mode);
// mkostemps: a new file named after the pattern, its X's made unique. Given up, a file made late is removed.
int makeTemp(char* pattern, int suffixLength);
ssize_t read(int fd, void* buffer, size_t size);
ssize_t writev(int fd, const iovec* vectors, int count);
int fsync(int fd);
int fchmod(int fd, mode_t mode);
int close(int fd);
int rename(const char* from, const char* to);
int flock(int fd, int operation);
int fstat(int fd, struct stat* st);
// stat (fstatat with AT_SYMLINK_NOFOLLOW when `link` is true).
int stat(const char* path, struct stat* st, bool link = false);
// The file's attributes as the server has them now, not as this PC remembers them.
int statFresh(const char* path, struct stat* st);
int statfs(const char* path, struct statfs* st);
int unlinkat(int folder, const char* name);
int unlink(const char* path);
// Runs `work` (letting go of a lock or a descriptor, removing a file) as one of these calls, in its turn
// after those asked for before it, and always; it is waited for unless a call given up is still under way.
// The calls it makes are made at once.
void inTurn(std::function<void()> work);
} // namespace files

// Whether a file server may answer otherwise a moment later: a file replaced under the reader (ESTALE), a
// server busy, restarting or briefly out of reach. Such a failure is tried again before it is reported; a
// server that did not answer in time (ETIMEDOUT) has already been waited for.
bool IsPassingError(int error);

} // namespace pesavia

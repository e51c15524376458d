#pragma once
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>

namespace pesavia {

// The system calls of the store's file layer that a file server may fail.
enum class FileCall { Open, Read, Write, Sync, Close, Rename, Lock, Stat, Remove };

// A seam for tests: while one lives, each of those calls first asks `fault` with the call and the path or
// name it is given (empty for a call on a descriptor); an answer other than 0 is the errno the call then
// fails with, as a file server would make it fail (ESTALE, EAGAIN, ENOLCK, EIO...), without being made. A
// failed close still closes.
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

// Closes a descriptor when the scope ends.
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
namespace files {
int open(const char* path, int flags, mode_t mode = 0);
int openat(int folder, const char* name, int flags, mode_t mode = 0);
// mkostemps: a new file named after the pattern, its X's made unique.
int makeTemp(char* pattern, int suffixLength);
ssize_t read(int fd, void* buffer, size_t size);
ssize_t writev(int fd, const iovec* vectors, int count);
int fsync(int fd);
int close(int fd);
int rename(const char* from, const char* to);
int flock(int fd, int operation);
int fstat(int fd, struct stat* st);
// The file's attributes as the server has them now, not as this PC remembers them.
int statFresh(const char* path, struct stat* st);
int unlinkat(int folder, const char* name);
} // namespace files

} // namespace pesavia

namespace pesavia {

// Whether a file server may answer otherwise a moment later: a file replaced under the reader (ESTALE), a
// server busy, restarting or briefly out of reach. Such a failure is tried again before it is reported.
bool IsPassingError(int error);

} // namespace pesavia

/*
 * Wraps each file system call the store makes, so that a test can make it fail and so that, while
 * a wait listener is set, the call runs on a single helper thread. The caller can then give up
 * after StoreWaitLimits().server instead of hanging on a file server that no longer answers. Each
 * wrapper copies what it hands over (names, read buffers, stat structures) into storage the job
 * owns, because a call that was given up may still finish later; an undo then closes or removes
 * what it produced. Jobs run one at a time in queue order, and jobs marked always (close, unlink,
 * inTurn work) run even when given up before they start.
 */
#include "file_calls.h"

#include "file_path.h"
#include "waiting.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pesavia {

namespace {

// The innermost FaultInjection in force, or none. Each one keeps the one it hides, so they nest
// and must end in reverse order.
FaultInjection* active = nullptr;

} // namespace

FaultInjection::FaultInjection(Fault fault) : fault_(std::move(fault)), previous_(active) {
    active = this;
}

FaultInjection::~FaultInjection() {
    active = previous_;
}

Descriptor::~Descriptor() {
    // The close is queued behind the helper's pending jobs, so a call still using this descriptor
    // there ends before the descriptor is closed.
    if (fd >= 0) files::inTurn([f = fd] { ::close(f); });
}

namespace {

// The errno a test wants this call to fail with, or 0.
int injected(FileCall call, std::string_view path = {}) {
    if (!active) return 0;
    // The injected error is also left in errno, so the wrapper can answer -1 the way the system
    // call would.
    if (const int error = (*active)(call, path); error != 0) {
        errno = error;
        return error;
    }
    return 0;
}

// One call for the helper thread.
struct Job {
    std::function<long()> call;     // answers the call's result, with errno set
    std::function<void(long)> undo; // what to undo of a result that came after the call was given up
    bool always = false;            // made even when given up before it started
    // result and error are written by the helper under the mutex and read by run only once done is
    // set.
    long result = -1;
    int error = 0;
    bool done = false, givenUp = false;
};

// Set on the helper thread, whose own calls (those of work run in its turn) are made at once.
thread_local bool onHelperThread = false;

// The helper thread and its queue. A process made by fork() has no helper thread: it gets its own.
class HelperThread {
  public:
    static HelperThread& instance() {
        static HelperThread* helper = nullptr;
        static pid_t owner = 0;
        // A forked child sees a getpid() different from the recorded owner and makes its own
        // helper, since the parent's thread did not come with it.
        if (!helper || owner != ::getpid()) {
            // Never deleted: a call stuck in the kernel may outlive everything else.
            helper = new HelperThread;
            owner = ::getpid();
        }
        return *helper;
    }

    long run(std::shared_ptr<Job> job, std::string_view what) {
        std::unique_lock lock(mutex_);
        queue_.push_back(job);
        changed_.notify_all();
        const auto start = std::chrono::steady_clock::now();
        WaitListener* listener = StoreWaitListener();
        bool told = false;
        const auto over = [&] {
            if (told && listener) listener->WaitOver();
        };
        for (;;) {
            // Waits in 50 ms slices, so the time limit and the listener are checked while the
            // helper is busy.
            changed_.wait_for(lock, std::chrono::milliseconds(50), [&] { return job->done; });
            if (job->done) break;
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            // Past the server limit the job is marked given up and counted in givenUp_. The helper
            // still ends or skips it later, and the caller gets -1 with ETIMEDOUT.
            if (elapsed >= StoreWaitLimits().server) {
                job->givenUp = true;
                ++givenUp_;
                lock.unlock();
                over();
                errno = ETIMEDOUT;
                return -1;
            }
            // From 100 ms on, the listener is told again at every slice with the elapsed time; the
            // mutex is released meanwhile so the helper can finish the job.
            if (elapsed >= std::chrono::milliseconds(100) && listener) {
                lock.unlock();
                told = true;
                listener->Waiting(what.empty()
                                      ? std::string("le serveur de fichiers")
                                      : "le serveur du fichier " + EntreGuillemets(std::string(what)),
                                  elapsed);
                lock.lock();
            }
        }
        const long result = job->result;
        const int error = job->error;
        lock.unlock();
        over();
        // errno is set last, after WaitOver, so nothing the listener does can change what the
        // caller reads.
        errno = error;
        return result;
    }

    // Runs the job in its turn: waits for it, unless a call given up is still under way, behind which it
    // may wait long.
    void inTurn(std::shared_ptr<Job> job) {
        std::unique_lock lock(mutex_);
        queue_.push_back(job);
        changed_.notify_all();
        // While givenUp_ is not zero the caller returns at once, and the job runs whenever the
        // helper reaches it.
        if (givenUp_ == 0) changed_.wait(lock, [&] { return job->done; });
    }

  private:
    HelperThread() {
        std::thread([this] { work(); }).detach();
    }

    void work() {
        // Lets perform and inTurn run work that comes from this thread directly, instead of
        // queueing it behind itself, where it would wait forever.
        onHelperThread = true;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return !queue_.empty(); });
            const std::shared_ptr<Job> job = queue_.front();
            queue_.pop_front();
            // A job given up before it started is dropped unless it is marked always; its givenUp_
            // count ends here.
            if (job->givenUp && !job->always) {
                job->done = true;
                --givenUp_;
                changed_.notify_all();
                continue;
            }
            // The call runs without the mutex, so other callers can keep queueing and timing out
            // meanwhile.
            lock.unlock();
            const long result = job->call();
            // errno is read right after the call, before locking or notifying can set it.
            const int error = errno;
            lock.lock();
            job->result = result;
            job->error = error;
            job->done = true;
            // A job that ended after its caller left has its givenUp_ count dropped, and its
            // result is undone outside the mutex.
            const bool late = job->givenUp;
            if (late) --givenUp_;
            changed_.notify_all();
            if (late && job->undo) {
                lock.unlock();
                job->undo(result);
                lock.lock();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> queue_;
    int givenUp_ = 0; // calls given up and not yet ended
};

// Makes the call here, or on the helper thread while waits are shown (see the header).
long perform(std::function<long()> call, std::string_view what = {}, std::function<void(long)> undo = {},
             bool always = false) {
    // With no listener, no wait is shown, so the call is made on the caller's thread; on the
    // helper thread, queueing would deadlock.
    if (!StoreWaitListener() || onHelperThread) return call();
    auto job = std::make_shared<Job>();
    job->call = std::move(call);
    job->undo = std::move(undo);
    job->always = always;
    return HelperThread::instance().run(std::move(job), what);
}

// A descriptor opened after its call was given up is closed.
void closeLate(long fd) {
    // The undo used by the open wrappers.
    if (fd >= 0) ::close(static_cast<int>(fd));
}

} // namespace

namespace files {

int open(const char* path, int flags, mode_t mode) {
    // The name is copied into the job, since the caller's buffer may be gone when a given-up call
    // finally runs.
    const std::string p = path;
    return static_cast<int>(perform(
        [=] { return injected(FileCall::Open, p) ? -1L : static_cast<long>(::open(p.c_str(), flags, mode)); },
        p, closeLate));
}

int openat(int folder, const char* name, int flags, mode_t mode) {
    const std::string n = name;
    return static_cast<int>(perform(
        [=] {
            return injected(FileCall::Open, n) ? -1L
                                               : static_cast<long>(::openat(folder, n.c_str(), flags, mode));
        },
        n, closeLate));
}

int createExclusive(int folder, const char* name, mode_t mode) {
    const std::string n = name;
    return static_cast<int>(perform(
        [=] {
            return injected(FileCall::Open, n)
                       ? -1L
                       : static_cast<long>(::openat(
                             folder, n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        },
        n,
        [=](long fd) {
            // An exclusive create that completes after being given up leaves nothing behind: the
            // descriptor is closed and the new file removed.
            if (fd < 0) return;
            ::close(static_cast<int>(fd));
            ::unlinkat(folder, n.c_str(), 0);
        }));
}

int makeTemp(char* pattern, int suffixLength) {
    // mkostemps fills in the X's of a shared copy of the pattern. The caller's buffer gets the
    // chosen name only on success, at the same length, so its terminator stays in place.
    auto name = std::make_shared<std::string>(pattern);
    const int fd = static_cast<int>(perform(
        [=] {
            return injected(FileCall::Open, *name)
                       ? -1L
                       : static_cast<long>(::mkostemps(name->data(), suffixLength, O_CLOEXEC));
        },
        {},
        [=](long fd) {
            if (fd < 0) return;
            ::close(static_cast<int>(fd));
            ::unlink(name->c_str());
        }));
    if (fd >= 0) std::memcpy(pattern, name->data(), name->size());
    return fd;
}

ssize_t read(int fd, void* buffer, size_t size) {
    // Without the helper, the caller's buffer is filled directly.
    if (!StoreWaitListener() || onHelperThread)
        return injected(FileCall::Read) ? -1 : ::read(fd, buffer, size);
    // Into a buffer of the call's own, which a call given up may still fill.
    auto own = std::make_shared<std::vector<char>>(size);
    const long n = perform(
        [=] { return injected(FileCall::Read) ? -1L : static_cast<long>(::read(fd, own->data(), size)); });
    // Only the bytes read are copied out; an error or end of file copies nothing.
    if (n > 0) std::memcpy(buffer, own->data(), static_cast<size_t>(n));
    return n;
}

ssize_t writev(int fd, const iovec* vectors, int count) {
    return perform(
        [=] { return injected(FileCall::Write) ? -1L : static_cast<long>(::writev(fd, vectors, count)); });
}

int fsync(int fd) {
    return static_cast<int>(
        perform([=] { return injected(FileCall::Sync) ? -1L : static_cast<long>(::fsync(fd)); }));
}

int fchmod(int fd, mode_t mode) {
    return static_cast<int>(perform([=] { return static_cast<long>(::fchmod(fd, mode)); }));
}

int close(int fd) {
    // Marked always: a descriptor handed to close is closed even if the caller gave up before the
    // helper reached it.
    return static_cast<int>(perform(
        [=] {
            // An injected failure still closes the descriptor, so a test of a failed close leaks
            // none.
            if (const int error = injected(FileCall::Close)) {
                ::close(fd);
                errno = error;
                return -1L;
            }
            return static_cast<long>(::close(fd));
        },
        {}, {}, true));
}

int rename(const char* from, const char* to) {
    const std::string f = from, t = to;
    return static_cast<int>(perform(
        [=] {
            // The injection sees the target name, the file being replaced.
            return injected(FileCall::Rename, t) ? -1L : static_cast<long>(::rename(f.c_str(), t.c_str()));
        },
        t));
}

int flock(int fd, int operation) {
    return static_cast<int>(
        perform([=] { return injected(FileCall::Lock) ? -1L : static_cast<long>(::flock(fd, operation)); }));
}

int fstat(int fd, struct stat* st) {
    // The stat structure lives in the job and is copied to the caller's only on success.
    auto own = std::make_shared<struct stat>();
    const long r =
        perform([=] { return injected(FileCall::Stat) ? -1L : static_cast<long>(::fstat(fd, own.get())); });
    if (r == 0) *st = *own;
    return static_cast<int>(r);
}

int stat(const char* path, struct stat* st, bool link) {
    const std::string p = path;
    auto own = std::make_shared<struct stat>();
    const long r = perform(
        [=] {
            // With link set, a symbolic link is described itself rather than followed.
            return injected(FileCall::Stat, p) ? -1L
                                               : static_cast<long>(::fstatat(AT_FDCWD, p.c_str(), own.get(),
                                                                             link ? AT_SYMLINK_NOFOLLOW : 0));
        },
        p);
    if (r == 0) *st = *own;
    return static_cast<int>(r);
}

int statFresh(const char* path, struct stat* st) {
    const std::string p = path;
    auto own = std::make_shared<struct statx>();
    // AT_STATX_FORCE_SYNC makes an NFS or SMB client ask the server, and asking for a folder's attributes
    // drops the names it remembers in it once the folder has changed.
    const long r = perform(
        [=] {
            return injected(FileCall::Stat, p)
                       ? -1L
                       : static_cast<long>(::statx(AT_FDCWD, p.c_str(), AT_STATX_FORCE_SYNC,
                                                   STATX_TYPE | STATX_INO | STATX_MODE, own.get()));
        },
        p);
    // Only the device, inode, type and mode are filled; every other field of st is left zero.
    if (r < 0) return -1;
    *st = {};
    st->st_dev = makedev(own->stx_dev_major, own->stx_dev_minor);
    st->st_ino = own->stx_ino;
    st->st_mode = own->stx_mode;
    return 0;
}

int statfs(const char* path, struct statfs* st) {
    const std::string p = path;
    auto own = std::make_shared<struct statfs>();
    const long r = perform(
        [=] { return injected(FileCall::Stat, p) ? -1L : static_cast<long>(::statfs(p.c_str(), own.get())); },
        p);
    if (r == 0) *st = *own;
    return static_cast<int>(r);
}

int unlinkat(int folder, const char* name) {
    const std::string n = name;
    return static_cast<int>(perform(
        [=] {
            // Marked always, like unlink: a removal that was given up still happens when the
            // helper reaches it.
            return injected(FileCall::Remove, n) ? -1L : static_cast<long>(::unlinkat(folder, n.c_str(), 0));
        },
        n, {}, true));
}

int unlink(const char* path) {
    const std::string p = path;
    return static_cast<int>(
        perform([=] { return injected(FileCall::Remove, p) ? -1L : static_cast<long>(::unlink(p.c_str())); },
                p, {}, true));
}

void inTurn(std::function<void()> work) {
    // Work from the helper thread, or with no listener, runs at once.
    if (!StoreWaitListener() || onHelperThread) return work();
    auto job = std::make_shared<Job>();
    job->call = [work = std::move(work)] {
        work();
        return 0L;
    };
    // always: the work runs even when inTurn returns without waiting for it.
    job->always = true;
    HelperThread::instance().inTurn(std::move(job));
}

} // namespace files

// Errors a file server can give for a moment, which callers such as ReadSharedFile and replaceWith
// wait on and retry. ETIMEDOUT is not among them: it is what run answers once the server limit is
// spent.
bool IsPassingError(int error) {
    switch (error) {
    case EINTR:
    case ESTALE:
    case EAGAIN:
    case EIO:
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

/*
 * Forks a child that takes the FolderLock of path, reports over a pipe whether it got it, sleeps
 * for duration and exits. The parent blocks on that one byte, and join reaps the child once.
 */
#include "support/other_copy.h"

#include "store/folder_lock.h"

#include <sys/wait.h>
#include <unistd.h>

namespace pesavia::test {

OtherCopySaving::OtherCopySaving(const std::string& path, std::chrono::milliseconds duration) {
    int ready[2];
    if (::pipe(ready) < 0) return;
    child_ = ::fork();
    if (child_ == 0) {
        {
            const FolderLock lock(path);
            ::write(ready[1], lock.held() ? "1" : "0", 1);
            ::usleep(static_cast<useconds_t>(duration.count()) * 1000);
        }
        ::_exit(0);
    }
    char c = 0;
    // A failed pipe or fork, or a child without the lock, leaves held_ false.
    held_ = child_ > 0 && ::read(ready[0], &c, 1) == 1 && c == '1';
    ::close(ready[0]);
    ::close(ready[1]);
}

void OtherCopySaving::join() {
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
    child_ = -1;
}

OtherCopySaving::~OtherCopySaving() {
    join();
}

} // namespace pesavia::test

#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>

namespace pesavia::test {

// Another copy of Pesavia in the middle of a save: a child process that holds the lock of the folder of
// `path` for `duration`. The constructor returns once the lock is held; the destructor waits for the child.
class OtherCopySaving {
  public:
    OtherCopySaving(const std::string& path, std::chrono::milliseconds duration);
    ~OtherCopySaving();
    OtherCopySaving(const OtherCopySaving&) = delete;
    OtherCopySaving& operator=(const OtherCopySaving&) = delete;

    // Whether the child got the lock.
    bool held() const { return held_; }
    // Waits for the child to let go and end.
    void join();

  private:
    pid_t child_ = -1;
    bool held_ = false;
};

} // namespace pesavia::test

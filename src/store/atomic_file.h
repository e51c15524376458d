#pragma once
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pesavia {

// The name of the lock file in each folder where Pesavia writes.
inline constexpr std::string_view kFolderLockName = "pesavia-verrou.lock";
// Temporary files are "pesavia-temp-XXXXXX.tmp" in the folder of the file they will replace.
inline constexpr std::string_view kTempPrefix = "pesavia-temp-";
inline constexpr std::string_view kTempSuffix = ".tmp";
// The longest name a temporary file gets: the prefix, six random characters and the suffix.
inline constexpr size_t kTempNameLength = 13 + 6 + 4;

// The lock of the folder that holds `filePath`: an exclusive flock on "pesavia-verrou.lock" in that folder,
// held while this object lives, so that two copies of the program never write in the folder at once. A
// copy that already holds it (an outer read-modify-write) takes it again without waiting. The lock file is
// opened without following a link and must be a plain file; a lock that cannot be taken (folder missing or
// read-only, a link or something odd in the lock file's place) is simply not held, and the write that
// follows fails on its own with the proper error. The first time a copy locks a folder it removes the
// temporary files that copies killed in the middle of a write left there: under the lock, no other copy
// can be writing one. Those of earlier versions, named after their target, go once an hour old, and
// their lock files once no copy holds them.
class FolderLock {
  public:
    explicit FolderLock(const std::string& filePath);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    struct Held; // the process's hold on one folder's lock

  private:
    Held* held_ = nullptr;
};

// The whole file, or the errno of the failure. Only a plain file is read: a named pipe, a device or a
// folder is refused (EACCES, EISDIR) without being waited on.
struct FileContent {
    std::optional<std::string> bytes;
    int error = 0;
};
FileContent ReadWholeFile(const std::string& path);

// Bytes to write, in pieces: long runs of bytes are referred to where they lie (they must outlive the
// chain), short ones are copied together, so that a text of many short lines still goes in a few calls.
class WriteChain {
  public:
    WriteChain() = default;
    // The pieces point into the chain's own copies.
    WriteChain(const WriteChain&) = delete;
    WriteChain& operator=(const WriteChain&) = delete;

    void append(std::string_view bytes);
    std::span<const std::string_view> pieces() const { return pieces_; }

  private:
    static constexpr size_t kReferred = 4096;
    static constexpr size_t kCopyBlock = 65536;
    std::vector<std::string_view> pieces_;
    std::deque<std::string> copies_;
};

// Under the folder's lock, writes a temporary file in the same folder, flushes it to disk, then renames it
// over `path`: either the new content is in place or the old file is untouched. Answers the errno of the
// failure, 0 on success.
int WriteFileAtomically(const std::string& path, std::string_view bytes);
int WriteFileAtomically(const std::string& path, const WriteChain& bytes);

// The description of an errno value as the operator reads it, in French.
std::string SystemErrorText(int error);

} // namespace pesavia

#pragma once
#include "folder_lock.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pesavia {

// Temporary files are "pesavia-temp-XXXXXX.tmp" in the folder of the file they will replace.
inline constexpr std::string_view kTempPrefix = "pesavia-temp-";
inline constexpr std::string_view kTempSuffix = ".tmp";
// The longest name a temporary file gets: the prefix, six random characters and the suffix.
inline constexpr size_t kTempNameLength = 13 + 6 + 4;

// The whole file, or the errno of the failure and what the operator is told of it, in French. Only a plain
// file is read: a named pipe, a device or a folder is refused (EACCES, EISDIR) without being waited on.
struct FileContent {
    std::optional<std::string> bytes;
    int error = 0;
    std::string reason;
};
FileContent ReadWholeFile(const std::string& path);

// The same, read as the file server has the file now, for the files that several PCs share: the folder's
// attributes are asked of the server first (CheckFolder), and the file opened must be the one its name
// gives once it is open, so that a PC's memory of names never serves a file another PC has replaced since.
// A passing failure (ESTALE, EAGAIN, EIO...) is tried again for StoreWaitLimits().retry, then reported. A
// file missing where this process read or wrote it before, or in a folder that is no longer the one it
// knew, is gone (ESTALE with its reason), which is never the same as a file not made yet (ENOENT).
FileContent ReadSharedFile(const std::string& path);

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
// over `path`: either the new content is in place or the old file is untouched. Nothing is written without
// the lock. Answers the errno of the failure, 0 on success; `reason`, when given, receives what the
// operator is told of a failure, in French.
int WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* reason = nullptr);
int WriteFileAtomically(const std::string& path, const WriteChain& bytes, std::string* reason = nullptr);

// The description of an errno value as the operator reads it, in French, with what to do where a file
// server is the cause.
std::string SystemErrorText(int error);

} // namespace pesavia

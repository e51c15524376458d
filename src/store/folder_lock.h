#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pesavia {

// The name of the lock file in each folder where Pesavia writes.
inline constexpr std::string_view kFolderLockName = "pesavia-verrou.lock";
// Made exclusively (O_CREAT|O_EXCL, atomic on NFSv3 and later and on SMB servers) by the copy that holds a
// folder's lock, removed when it lets go: it keeps out the other PCs even where a share's flock reaches
// only the PC that takes it (NFS "nolock", some SMB clients), and it says who holds the lock.
inline constexpr std::string_view kHolderFileName = "pesavia-verrou-tenu.txt";

// The lock of the folder that holds `filePath`, held while this object lives, so that two copies of the
// program, on this PC or on others sharing the folder, never write in it at once: an exclusive flock on
// "pesavia-verrou.lock", then the holder file. A copy that already holds it (an outer read-modify-write)
// takes it again without waiting. A lock held by another copy is waited for, up to StoreWaitLimits().lock,
// and then refused with the holder's name; a holder file left by a dead copy of this PC is taken over.
// A lock that cannot be taken is never taken for held: error() and reason() say why, and nothing may be
// written. The first time a copy locks a folder it removes the temporary files that copies killed in the
// middle of a write left there an hour ago or more, and the lock files that earlier versions left.
class FolderLock {
  public:
    explicit FolderLock(const std::string& filePath);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_ != nullptr; }
    // The errno of the failure (0 when held), and what the operator is told of it, in French.
    int error() const { return error_; }
    const std::string& reason() const { return reason_; }

    struct Held; // the process's hold on one folder's lock

  private:
    void take(const std::string& filePath);
    void fail(int error, std::string reason);

    Held* held_ = nullptr;
    int error_ = 0;
    std::string reason_;
};

// Asks the server for the folder's attributes, which also makes an NFS client forget the names it
// remembers in it if it has changed since, and answers why `folder` is not the folder this process found
// its files in, when it is not: it has gone, or a folder of another file system stands at its path without
// the lock file every write leaves (a share unmounted beneath it leaves the empty local folder). Writing
// there would start a new register. Otherwise nothing, and the folder is remembered as it is now.
std::optional<std::string> CheckFolder(const std::string& folder);
// Whether CheckFolder found `folder` on a disk of this PC (ext4, xfs, btrfs, tmpfs...), whose names no other
// PC changes: a file opened there by name is the one the name gives.
bool FolderOnLocalDisk(const std::string& folder);
// Records that a file was read or written at `path`: if it goes missing afterwards, it is gone, not new.
void RememberFile(const std::string& path);
bool FileWasSeen(const std::string& path);

// "45 s", "3 min 05 s", "2 h 10 min": how long a lock has been held, as the operator reads it.
std::string ReadableDuration(long long seconds);

} // namespace pesavia

/*
 * Tests how the store writes files into a data folder: the whole byte chain in order, a temporary
 * file renamed over the target, and one lock file per folder named kFolderLockName that shuts out
 * other processes. They check that stale temporaries and old locks are removed and that
 * permissions are kept. They check that each failure reports a system error number or a French
 * message, and that files that are not plain files are refused. Child processes made with fork,
 * with pipes to order their steps against the parent, play the other copy of the program.
 * HangGuard makes a deadlock kill the test instead of stalling it.
 */
#include "store/atomic_file.h"

#include "base/error.h"
#include "controls/grid.h"
#include "store/grid_file.h"
#include "store/register.h"
#include "store/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Lists only the direct entries of the folder. A set makes the listing order of the file system
// irrelevant, so tests can compare whole folder contents, lock file and any leftover temporary
// included.
std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A hang is a failure: the test process ends instead of waiting for ever.
struct HangGuard {
    // SIGALRM is not caught here, so after 20 seconds its default action ends the whole test
    // process; the destructor cancels the pending alarm so a passing test leaves nothing armed.
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

// 1100 rounds of three appends make 3300 pieces, 1100 of them empty. The long pieces run from 4096
// to 4098 bytes and cycle through 'a' to 'z', so a dropped, repeated or swapped piece changes the
// result and cannot match the expected string.
TEST(DataFolder, aChainOfPiecesIsWrittenWholeAndInOrder) {
    // Long pieces referred to, short ones copied together: more pieces than one system call takes.
    std::vector<std::string> longPieces;
    for (int i = 0; i < 1100; ++i)
        longPieces.emplace_back(4096 + i % 3, static_cast<char>('a' + i % 26));
    WriteChain chain;
    std::string expected;
    for (int i = 0; i < 1100; ++i) {
        const std::string shortPiece = "|" + std::to_string(i) + "|";
        // The empty view between the short and long pieces checks that a zero-length append
        // neither ends the chain nor shifts what follows.
        for (const std::string_view piece : {std::string_view(shortPiece), std::string_view(),
                                             std::string_view(longPieces[static_cast<size_t>(i)])}) {
            chain.append(piece);
            expected += piece;
        }
    }
    TempDir dir;
    const std::string path = dir.file("chain.ini");
    // WriteFileAtomically answers 0 on success and an errno value otherwise, as the failure test
    // further on shows.
    ASSERT_EQ(WriteFileAtomically(path, chain), 0);
    EXPECT_EQ(ReadAll(path), expected);
}

// Three different writers (register, grid, settings) into one folder must leave only their targets
// and a single lock file. The home entry belongs to the temporary folder itself and is listed in
// every expected set.
TEST(DataFolder, oneLockFileWithAPlainNameAndNoTemporaryFileLeft) {
    TempDir dir;
    Grid grid(2, 2);
    grid.setCell(1, 1, "x");
    EnregistreIdentite(dir.file("pesavia.ini"), {"F-JABC", "Savannah", "Muret", "450", "0"});
    SauveGrille(grid, dir.file("F-JABC_pesee.bin"));
    SauveParam(dir.file("param.ini"), tparam{});
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"home", "pesavia.ini", "F-JABC_pesee.bin",
                                                          "param.ini", std::string(kFolderLockName)}));
}

// Writes a file whose last change was `hoursAgo` hours ago.
void writeAged(const std::string& path, const std::string& bytes, int hoursAgo) {
    // Both the access and the modification time are moved back by hoursAgo * 3600 seconds, for
    // example 7200 seconds for 2 hours, which is what the cleanup judges age by.
    WriteAll(path, bytes);
    const timespec times[2] = {{::time(nullptr) - hoursAgo * 3600, 0},
                               {::time(nullptr) - hoursAgo * 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Only pesavia-temp- followed by six letters or digits (as in a1B2c3) and .tmp, as a plain file
// and two hours old, is removed. Five characters, a dash, another prefix or a longer suffix all
// keep the file, and so do a fresh file and a folder. The cleanup is triggered just by saving a
// grid into that folder.
TEST(DataFolder, temporaryFilesLeftByAKilledCopyAnHourAgoAreRemovedButNotOthers) {
    TempDir dir;
    const std::string folder = dir.file("data");
    std::filesystem::create_directory(folder);
    const std::set<std::string> kept = {"pesavia-temp-ABC12.tmp", "pesavia-temp-ABC123.tmpx",
                                        "notes-ABC123.tmp", "pesavia-temp-ABC-23.tmp"};
    for (const auto& name : kept)
        writeAged(folder + "/" + name, "not ours", 2);
    writeAged(folder + "/pesavia-temp-a1B2c3.tmp", std::string(1000, 'x'), 2);
    // Another PC, whose lock this one may not see, may be writing this one now.
    writeAged(folder + "/pesavia-temp-NEW123.tmp", "being written", 0);
    std::filesystem::create_directory(folder + "/pesavia-temp-FOLDER.tmp"); // not a file: left alone
    Grid grid(2, 2);
    SauveGrille(grid, folder + "/F-JABC_pesee.bin");
    std::set<std::string> expected = kept;
    expected.insert({"pesavia-temp-FOLDER.tmp", "pesavia-temp-NEW123.tmp", "F-JABC_pesee.bin",
                     std::string(kFolderLockName)});
    EXPECT_EQ(filesIn(folder), expected);
}

// Leftovers are a program file name with .tmp and six letters or digits, or with .lock. The kept
// names each miss one condition: tmpRecent has six letters but is new, notes.txt is no program
// file, a dash or a seventh character breaks the suffix, and _pesee.bin lacks the part before the
// underscore.
TEST(DataFolder, whatEarlierVersionsLeftIsRemovedOnceNoCopyCanBeUsingIt) {
    TempDir dir;
    const std::string folder = dir.file("data/");
    std::filesystem::create_directory(folder);
    const auto make = [&](const std::string& name, int hoursAgo) {
        writeAged(folder + name, name.find(".lock") == std::string::npos ? "half-written" : "", hoursAgo);
    };
    for (const char* old : {"pesavia.ini.tmpAb12Cd", "param.ini.tmp000000", "F-JABC_pesee.bin.tmpXyZ123",
                            "F-J_inventaire.bin.tmpqwerty", "pesavia.ini.lock", "param.ini.lock"})
        make(old, 2);
    const std::set<std::string> kept = {"pesavia.ini.tmpRecent", "notes.txt.tmpAbCdEf",
                                        "pesavia.ini.tmpAb-2Cd", "pesavia.ini.tmpAb12Cde",
                                        "_pesee.bin.tmpAb12Cd"};
    for (const auto& name : kept)
        make(name, name == "pesavia.ini.tmpRecent" ? 0 : 2);
    SauveGrille(Grid(2, 2), folder + "F-JABC_pesee.bin");
    std::set<std::string> expected = kept;
    expected.insert({"F-JABC_pesee.bin", std::string(kFolderLockName)});
    EXPECT_EQ(filesIn(folder), expected);
}

// The ready pipe makes the parent write only once the child holds the lock. The child sleeps 0.3 s
// and exits 0 only if the file never appeared, and its exit drops its flock, which is when the
// parent's write may go on.
TEST(DataFolder, aWriteWaitsWhileAnotherCopyHoldsTheFolderLock) {
    TempDir dir;
    const std::string path = dir.file("F-JABC_pesee.bin");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The lock file is created with O_CREAT if absent, so the child does not depend on any earlier
    // write in this folder.
    if (child == 0) {
        // The other copy: takes the folder's lock, and while it holds it the file must not appear.
        const int fd = ::open((dir.path() + std::string(kFolderLockName)).c_str(), O_RDWR | O_CREAT, 0666);
        ::flock(fd, LOCK_EX);
        ::write(ready[1], "1", 1);
        ::usleep(300'000);
        const bool untouched = !std::filesystem::exists(path);
        ::_exit(untouched ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    SauveGrille(Grid(2, 2), path);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    ::close(ready[0]);
    ::close(ready[1]);
}

// Keeps the permission bits, setuid, setgid and sticky included, and answers 0 when stat fails,
// which never equals an expected mode here.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The probe skips the test where chmod is ignored. Under umask 022, modes 0664 and 0660 could not
// come from the umask (0666 & ~022 is 0644), so keeping them proves the replaced file's mode is
// carried over to its successor.
TEST(DataFolder, aReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    TempDir dir;
    WriteAll(dir.file("probe"), "");
    if (::chmod(dir.file("probe").c_str(), 0600) < 0 || modeOf(dir.file("probe")) != 0600)
        GTEST_SKIP() << "this file system keeps no modes (an SMB share)";
    const std::function<void(const std::string&)> writers[] = {
        [](const std::string& path) { ASSERT_EQ(WriteFileAtomically(path, "new"), 0); },
        [](const std::string& path) { SauveGrille(Grid(2, 2), path); },
        [](const std::string& path) { SauveParam(path, tparam{}); },
        [](const std::string& path) {
            EnregistreIdentite(path, {"F-JABC", "Savannah", "Muret", "450", "0"});
        },
    };
    const mode_t oldMask = ::umask(022);
    for (const mode_t mode : {0600, 0640, 0604, 0664, 0660}) {
        for (size_t w = 0; w < std::size(writers); ++w) {
            SCOPED_TRACE(::testing::Message() << "mode " << std::oct << mode << ", writer " << w);
            const std::string path = dir.file("file" + std::to_string(w));
            WriteAll(path, "[OLD]\r\nk=v\r\n");
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
            writers[w](path);
            EXPECT_EQ(modeOf(path), mode);
            // The changed content shows each writer really replaced the file instead of leaving it
            // and its mode untouched.
            EXPECT_NE(ReadAll(path), "[OLD]\r\nk=v\r\n");
            std::filesystem::remove(path);
        }
    }
    // A file created anew takes 0666 less the umask: 022 gives 0644, 027 gives 0640, 077 gives
    // 0600.
    for (const mode_t mask : {022, 027, 077}) {
        ::umask(mask);
        const std::string path = dir.file("created");
        EXPECT_EQ(WriteFileAtomically(path, "new"), 0);
        EXPECT_EQ(modeOf(path), 0666 & ~mask) << "umask " << std::oct << mask;
        std::filesystem::remove(path);
    }
    ::umask(oldMask);
}

// The lock file opened anew: its own open file description, which the process's hold does not cover.
bool lockFileIsFree(const std::string& folder) {
    // flock locks belong to an open file description, so a fresh open conflicts even with a lock
    // this same process holds. A missing lock file counts as not free.
    const int fd = ::open((folder + std::string(kFolderLockName)).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// The directory link "same" reaches the folder by a second path, so the test checks that locking
// goes by the folder and not by the path text.
TEST(DataFolder, theFolderLockExcludesEveryOtherHolderUntilItsLastRelease) {
    TempDir dir;
    const HangGuard guard;
    const std::string folder = dir.file("data/");
    std::filesystem::create_directory(folder);
    std::error_code noLinks;
    // The error_code overload reports a failure instead of throwing, so file systems without links
    // skip the test.
    std::filesystem::create_directory_symlink(folder, dir.file("same"), noLinks);
    if (noLinks) GTEST_SKIP() << noLinks.message(); // an SMB share
    const std::string written = folder + "F-JABC_pesee.bin";

    // Another process, started before the lock is taken: it tries the lock file itself, then writes as
    // the program does.
    int go[2], refused[2], done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(refused), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        // With the parent's ends closed, a child whose parent has died reads end of file and exits
        // with code 2 instead of waiting.
        for (const int fd : {go[1], refused[0], done[0]})
            ::close(fd); // so that the end of the parent is seen
        char c = 0;
        if (::read(go[0], &c, 1) != 1) ::_exit(2);
        ::write(refused[1], lockFileIsFree(folder) ? "0" : "1", 1);
        // The child's exit code is the write's error number, so the parent's check of exit status
        // 0 also checks the write succeeded once the lock was free.
        const int error = WriteFileAtomically(written, "child");
        ::write(done[1], "1", 1);
        ::_exit(error);
    }
    ::close(go[0]);
    ::close(refused[1]);
    ::close(done[1]);

    // An optional lets reset() release the outer lock at a chosen point instead of at the end of
    // the scope.
    auto outer = std::make_optional<FolderLock>(folder + "pesavia.ini");
    EXPECT_FALSE(lockFileIsFree(folder));
    {
        // The same process takes it again at once, by another path to the same folder too.
        const FolderLock again(dir.file("same/param.ini"));
        // Taking the lock a second time and writing under it in the same process must not block;
        // HangGuard turns a deadlock into a failure.
        EXPECT_EQ(WriteFileAtomically(folder + "param.ini", "x"), 0);
    }
    EXPECT_FALSE(lockFileIsFree(folder)) << "an inner release freed the lock";

    ASSERT_EQ(::write(go[1], "1", 1), 1);
    char c = 0;
    ASSERT_EQ(::read(refused[0], &c, 1), 1);
    EXPECT_EQ(c, '1') << "another process took the lock";
    // A poll of 300 ms that sees nothing on done shows the child's write is still waiting on the
    // lock held here.
    pollfd waiting{done[0], POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 300), 0) << "another process wrote while the lock was held";
    EXPECT_FALSE(std::filesystem::exists(written));

    // Releasing the last hold lets the child's blocked write finish; waitpid then collects its
    // result.
    outer.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadAll(written), "child");
    EXPECT_TRUE(lockFileIsFree(folder));
    for (const int fd : {go[1], refused[0], done[0]})
        ::close(fd);
}

// The lock file is a symbolic link to another file: the write must throw an Error naming both
// paths, leave the link's target and the link itself unchanged, and create nothing.
TEST(DataFolder, aLinkInPlaceOfTheLockFileIsNotFollowedAndNothingIsWrittenUnlocked) {
    TempDir dir;
    const std::string folder = dir.file("data/");
    std::filesystem::create_directory(folder);
    const std::string elsewhere = dir.file("elsewhere.txt");
    WriteAll(elsewhere, "precious");
    const std::string lock = folder + std::string(kFolderLockName);
    std::error_code noLinks;
    std::filesystem::create_symlink(elsewhere, lock, noLinks);
    if (noLinks) GTEST_SKIP() << noLinks.message(); // an SMB share
    try {
        SauveGrille(Grid(2, 2), folder + "F-JABC_pesee.bin");
        ADD_FAILURE() << "written without the lock";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Impossible de créer le fichier \"" + folder +
                                             "F-JABC_pesee.bin\". "
                                             "Le fichier de verrou « " +
                                             lock +
                                             " » est un lien, pas un fichier "
                                             "ordinaire : rien n'a été écrit. Supprimez-le, puis réessayez.");
    }
    EXPECT_EQ(ReadAll(elsewhere), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(lock));
    EXPECT_FALSE(std::filesystem::exists(folder + "F-JABC_pesee.bin"));
}

// A write that fails at any step answers the system's error, leaves the file it was to replace as it was,
// and leaves no temporary file behind.
TEST(DataFolder, aFailedWriteAnswersItsErrorAndLeavesTheOldFileAlone) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    WriteAll(path, "ancien");
    std::filesystem::create_directories(dir.file("dossier/plein"));
    const std::string big(100'000, 'x');

    // A missing parent folder gives ENOENT, a regular file used as a folder gives ENOTDIR, and a
    // folder as the target fails only at the rename, with EISDIR.
    EXPECT_EQ(WriteFileAtomically(dir.file("absent/pesavia.ini"), "x"), ENOENT);
    EXPECT_EQ(WriteFileAtomically(path + "/pesavia.ini", "x"), ENOTDIR);
    EXPECT_EQ(WriteFileAtomically(dir.file("dossier"), "x"), EISDIR); // the rename, last step
    {
        // The file size limit stops the write half way (the process is told by an error, not a signal).
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // SIGXFSZ would otherwise kill the process when the size limit is passed; ignored, the
        // write answers EFBIG instead.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 4096;
        // A 4096-byte limit lets the 100000-byte write start and stop part way, past the first
        // block.
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const int error = WriteFileAtomically(path, big);
        ::setrlimit(RLIMIT_FSIZE, &old);
        // Limit and signal are put back before the assertion so a failure leaves the rest of the
        // process unrestricted.
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(error, EFBIG);
    }
    // After the failures the old content, the folder in the way and its contents are unchanged,
    // and the exact listing shows no temporary file was left by any failed step.
    EXPECT_EQ(ReadAll(path), "ancien");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("dossier/plein")));
    EXPECT_EQ(filesIn(dir.path()),
              (std::set<std::string>{"home", "pesavia.ini", "dossier", std::string(kFolderLockName)}));

    // The same write succeeds without the limit, so the limit and nothing else caused EFBIG.
    EXPECT_EQ(WriteFileAtomically(path, big), 0);
    EXPECT_EQ(ReadAll(path), big);
}

// The operator reads each failure in French; an error without its own text is told by its number.
TEST(DataFolder, eachSystemErrorHasItsFrenchText) {
    // Several error numbers share one text: ENOENT and ENOTDIR, the three access cases, the two
    // file table limits, EBUSY and ETXTBSY. E2BIG, 7 on Linux, has no text of its own.
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "Le chemin d'accès spécifié est introuvable"},
        {ENOTDIR, "Le chemin d'accès spécifié est introuvable"},
        {EACCES, "Accès refusé"},
        {EPERM, "Accès refusé"},
        {EISDIR, "Accès refusé"},
        {ENOSPC, "Espace insuffisant sur le disque"},
        {EDQUOT, "Espace insuffisant sur le disque : le quota de cet utilisateur sur le serveur est atteint"},
        {EFBIG, "Le fichier est trop volumineux"},
        {EROFS, "Le support est protégé en écriture"},
        {EMFILE, "Le système ne peut pas ouvrir le fichier"},
        {ENFILE, "Le système ne peut pas ouvrir le fichier"},
        {EBUSY,
         "Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre processus"},
        {ETXTBSY,
         "Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre processus"},
        {ENAMETOOLONG, "Le nom de fichier ou l'extension est trop long"},
        {EIO, "Erreur de lecture ou d'écriture sur le périphérique ; si le dossier est sur un serveur, il ne "
              "répond peut-être plus : vérifiez la connexion et réessayez"},
        {ELOOP, "Le chemin passe par trop de liens symboliques"},
        {E2BIG, "Erreur système 7"},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(SystemErrorText(error), text) << error;
}

// A named pipe would block an open or read, and a link to /dev/zero would read without end, so
// each must be refused as not a plain file and HangGuard catches any wait.
TEST(DataFolder, filesThatAreNotPlainFilesAreRefusedWithoutWaiting) {
    TempDir dir;
    const HangGuard guard;
    const std::string fifo = dir.file("pipe");
    if (::mkfifo(fifo.c_str(), 0600) < 0) GTEST_SKIP() << "no named pipes here (an SMB share)";
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    for (const std::string& path : {fifo, dir.file("zero")}) {
        SCOPED_TRACE(path);
        const FileContent content = ReadWholeFile(path);
        EXPECT_FALSE(content.bytes);
        EXPECT_EQ(SystemErrorText(content.error), "Accès refusé");

        // The register is refused, never shown empty, and not replaced; the settings read as their
        // defaults.
        try {
            ChargeAvions(path);
            ADD_FAILURE() << "read as empty";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Impossible de lire " + path + " : Accès refusé");
        }
        EXPECT_THROW(EnregistreIdentite(path, {"F-JABC", "Savannah", "Muret", "450", "0"}), Error);
        // The settings reader falls back to defaults, here an empty TypeBalance, instead of
        // throwing.
        EXPECT_EQ(ChargeParam(path).TypeBalance, "");
        // A grid file (the inventory) is refused with the platform's message.
        Grid grid(5, 30);
        try {
            ChargeGrille(grid, path);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Impossible d'ouvrir le fichier \"" + path + "\". Accès refusé");
        }
    }
    // lstat shows the pipe is still a pipe, so the refused register write did not replace it.
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
} // namespace pesavia

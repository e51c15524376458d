#include "store/atomic_file.h"

#include "controls/error.h"
#include "controls/grid.h"
#include "store/grid_file.h"
#include "store/register.h"
#include "store/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A hang is a failure: the test process ends instead of waiting for ever.
struct HangGuard {
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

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

TEST(DataFolder, temporaryFilesLeftByAKilledCopyAreRemovedButNotOthers) {
    TempDir dir;
    const std::string folder = dir.file("data");
    std::filesystem::create_directory(folder);
    const std::set<std::string> kept = {"pesavia-temp-ABC12.tmp", "pesavia-temp-ABC123.tmpx",
                                        "notes-ABC123.tmp", "pesavia-temp-ABC-23.tmp"};
    for (const auto& name : kept)
        WriteAll(folder + "/" + name, "not ours");
    WriteAll(folder + "/pesavia-temp-a1B2c3.tmp", std::string(1000, 'x'));
    std::filesystem::create_directory(folder + "/pesavia-temp-FOLDER.tmp"); // not a file: left alone
    Grid grid(2, 2);
    SauveGrille(grid, folder + "/F-JABC_pesee.bin");
    std::set<std::string> expected = kept;
    expected.insert({"pesavia-temp-FOLDER.tmp", "F-JABC_pesee.bin", std::string(kFolderLockName)});
    EXPECT_EQ(filesIn(folder), expected);
}

TEST(DataFolder, whatEarlierVersionsLeftIsRemovedOnceNoCopyCanBeUsingIt) {
    TempDir dir;
    const std::string folder = dir.file("data/");
    std::filesystem::create_directory(folder);
    const auto make = [&](const std::string& name, int hoursAgo) {
        WriteAll(folder + name, name.find(".lock") == std::string::npos ? "half-written" : "");
        const timespec times[2] = {{::time(nullptr) - hoursAgo * 3600, 0},
                                   {::time(nullptr) - hoursAgo * 3600, 0}};
        ::utimensat(AT_FDCWD, (folder + name).c_str(), times, 0);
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

TEST(DataFolder, aWriteWaitsWhileAnotherCopyHoldsTheFolderLock) {
    TempDir dir;
    const std::string path = dir.file("F-JABC_pesee.bin");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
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

TEST(DataFolder, aLinkInPlaceOfTheLockFileIsNotFollowed) {
    TempDir dir;
    const std::string folder = dir.file("data/");
    std::filesystem::create_directory(folder);
    const std::string elsewhere = dir.file("elsewhere.txt");
    WriteAll(elsewhere, "precious");
    std::filesystem::create_symlink(elsewhere, folder + std::string(kFolderLockName));
    SauveGrille(Grid(2, 2), folder + "F-JABC_pesee.bin");
    EXPECT_EQ(ReadAll(elsewhere), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(folder + std::string(kFolderLockName)));
    EXPECT_TRUE(std::filesystem::exists(folder + "F-JABC_pesee.bin"));
}

TEST(DataFolder, filesThatAreNotPlainFilesAreRefusedWithoutWaiting) {
    TempDir dir;
    const HangGuard guard;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    for (const std::string& path : {fifo, dir.file("zero")}) {
        SCOPED_TRACE(path);
        const FileContent content = ReadWholeFile(path);
        EXPECT_FALSE(content.bytes);
        EXPECT_EQ(SystemErrorText(content.error), "Accès refusé");

        // The register reads as empty and is not replaced; the settings read as their defaults.
        EXPECT_TRUE(ChargeAvions(path).empty());
        EXPECT_THROW(EnregistreIdentite(path, {"F-JABC", "Savannah", "Muret", "450", "0"}), Error);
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
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
} // namespace pesavia

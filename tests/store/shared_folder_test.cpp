// A data folder on a file server shared by several PCs: faults that NFS and SMB give are injected in the
// store's file layer, and other PCs are played by files and processes.
#include "base/error.h"
#include "controls/grid.h"
#include "store/atomic_file.h"
#include "store/file_calls.h"
#include "store/grid_file.h"
#include "store/ini.h"
#include "store/register.h"
#include "store/waiting.h"
#include "support/fake_desktop.h"
#include "support/other_copy.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;
using namespace std::chrono_literals;

IdentiteAvion identity(const std::string& immat) {
    return {immat, "Savannah", "Muret", "450", "0"};
}

// Short waits, so that a refusal comes at once.
struct ShortWaits {
    WaitLimits saved = StoreWaitLimits();
    ShortWaits() { StoreWaitLimits() = {100ms, 30ms}; }
    ~ShortWaits() { StoreWaitLimits() = saved; }
};

// Fails the next `times` calls of one kind with `error` (every one when times < 0).
FaultInjection::Fault failing(FileCall which, int error, int times) {
    auto left = std::make_shared<int>(times);
    return [=](FileCall call, std::string_view) {
        if (call != which || *left == 0) return 0;
        if (*left > 0) --*left;
        return error;
    };
}

std::string holderFile(const TempDir& dir) {
    return dir.file(std::string(kHolderFileName));
}

std::string thisHost() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// What the operator reads when `call` keeps failing with `error`, and whether a passing failure is tried
// again until it goes.
TEST(SharedFolder, aLockThatCannotBeTakenIsNeverAWriteWithoutIt) {
    const ShortWaits waits;
    struct Case {
        int error, times;
        bool saved;
        std::string reason;
    } cases[] = {
        {ENOLCK, 2, true, ""},
        {EINTR, 3, true, ""},
        {ENOLCK, -1, false,
         "Le serveur de fichiers ne permet pas de verrouiller le fichier (service de verrouillage arrêté ou "
         "injoignable) ; vérifiez le serveur et réessayez"},
        {EBADF, 2, true, ""}, // left stale by an SMB client's reconnection: opened again
        {EINVAL, 1, false, "Paramètre incorrect"},
        {EOPNOTSUPP, 1, false,
         "Le système de fichiers du dossier ne permet pas cette opération (verrouillage non pris en charge)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error) + std::string(" x") + std::to_string(c.times));
        TempDir dir;
        const std::string path = dir.file("pesavia.ini");
        EnregistreIdentite(path, identity("F-JAAA"));
        const std::string before = ReadAll(path);
        const FaultInjection fault(failing(FileCall::Lock, c.error, c.times));
        try {
            EnregistreIdentite(path, identity("F-JBBB"));
            EXPECT_TRUE(c.saved);
            EXPECT_EQ(ChargeAvions(path).size(), 2u);
        } catch (const Error& e) {
            EXPECT_FALSE(c.saved) << e.what();
            EXPECT_EQ(std::string(e.what()), "Impossible d'écrire dans " + path + " : Le dossier « " +
                                                 dir.path().substr(0, dir.path().size() - 1) +
                                                 " » ne peut pas être verrouillé : " + c.reason +
                                                 ". Rien n'y a été écrit : sans verrou, l'enregistrement "
                                                 "pourrait effacer ce qu'un autre PC "
                                                 "y enregistre au même moment.");
            EXPECT_EQ(ReadAll(path), before);
        }
        EXPECT_FALSE(std::filesystem::exists(holderFile(dir)));
    }
}

TEST(SharedFolder, theHolderFileSaysWhoWritesAndGoesWithTheLock) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    std::string during;
    UpdateIniFile(path, [&](IniFile& ini) {
        during = ReadAll(holderFile(dir));
        ini.writeString("A", "k", "v");
        return true;
    });
    EXPECT_EQ(during.rfind("PC=" + thisHost() + "\nPROGRAMME=", 0), 0u) << during;
    EXPECT_NE(during.find("\nPROCESSUS=" + std::to_string(::getpid()) + "\nDEPUIS="), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(holderFile(dir)));
}

// Another PC whose flock this one cannot see (NFS "nolock", some SMB clients) holds the lock: only its
// holder file shows it. One left by a dead copy of this PC is taken over.
TEST(SharedFolder, aHolderFileIsWaitedForThenNamedUnlessItsCopyIsDeadOnThisPc) {
    const ShortWaits waits;
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    const long long now = ::time(nullptr);
    struct Case {
        std::string holder;
        bool saved;
        std::string lockedBy;
    } cases[] = {
        {"PC=atelier\nPROGRAMME=pesavia\nPROCESSUS=4242\nDEPUIS=" + std::to_string(now - 7260) + "\n", false,
         "atelier (pesavia, processus 4242) depuis 2 h 01 min"},
        {"PC=" + thisHost() + "\nPROGRAMME=pesavia\nPROCESSUS=" + std::to_string(alive) +
             "\nDEPUIS=" + std::to_string(now - 3600) + "\n",
         false, thisHost() + " (pesavia, processus " + std::to_string(alive) + ") depuis 1 h 00 min"},
        {"PC=" + thisHost() + "\nPROGRAMME=pesavia\nPROCESSUS=" + std::to_string(dead) +
             "\nDEPUIS=" + std::to_string(now - 7200) + "\n",
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        TempDir dir;
        const std::string path = dir.file("pesavia.ini");
        EnregistreIdentite(path, identity("F-JAAA"));
        WriteAll(holderFile(dir), c.holder);
        test::FakeDesktop desktop;
        try {
            EnregistreIdentite(path, identity("F-JBBB"));
            EXPECT_TRUE(c.saved);
            EXPECT_EQ(ChargeAvions(path).size(), 2u);
            EXPECT_FALSE(std::filesystem::exists(holderFile(dir)));
        } catch (const Error& e) {
            EXPECT_FALSE(c.saved) << e.what();
            const std::string folder = dir.path().substr(0, dir.path().size() - 1);
            EXPECT_EQ(std::string(e.what()),
                      "Impossible d'écrire dans " + path + " : Le dossier « " + folder +
                          " » est verrouillé par " + c.lockedBy +
                          ". Réessayez quand ce PC aura fini d'enregistrer ; s'il n'utilise plus "
                          "Pesavia, supprimez le fichier « " +
                          folder + "/" + std::string(kHolderFileName) + " ».");
            EXPECT_EQ(ReadAll(holderFile(dir)), c.holder);
            EXPECT_EQ(ChargeAvions(path).size(), 1u);
            EXPECT_EQ(desktop.waits, std::vector<std::string>{"le verrou du dossier « " + folder + " »"});
            EXPECT_EQ(desktop.waitsEnded, 1);
        }
    }
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
}

TEST(SharedFolder, aSaveWaitsForAnotherCopyAndTheOperatorSeesOnWhat) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    EnregistreIdentite(path, identity("F-JAAA"));
    test::OtherCopySaving other(path, 300ms);
    ASSERT_TRUE(other.held());
    test::FakeDesktop desktop;
    EnregistreIdentite(path, identity("F-JBBB"));
    other.join();
    EXPECT_EQ(ChargeAvions(path).size(), 2u);
    EXPECT_EQ(desktop.waits, std::vector<std::string>{"le verrou du dossier « " +
                                                      dir.path().substr(0, dir.path().size() - 1) + " »"});
    EXPECT_EQ(desktop.waitsEnded, 1);
}

// A "hard" NFS mount whose server is away: a call does not come back. While the windows are shown it is
// given up after a while with a message; the lock is let go only once that call has ended, so that a save
// landing late never lands outside it and another copy's save that waited is not lost.
TEST(SharedFolder, aCallTheServerDoesNotAnswerIsGivenUpButItsLockHeldUntilItEnds) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    EnregistreIdentite(path, identity("F-JAAA"));
    test::FakeDesktop desktop;
    const WaitLimits saved = StoreWaitLimits();
    StoreWaitLimits().server = 300ms;
    bool holderThereAfterwards = false;
    {
        const FaultInjection fault([](FileCall call, std::string_view) {
            if (call == FileCall::Rename) std::this_thread::sleep_for(900ms);
            return 0;
        });
        try {
            EnregistreIdentite(path, identity("F-JBBB"));
            ADD_FAILURE() << "the stuck save was not given up";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Impossible d'écrire dans " + path + " : " + SystemErrorText(ETIMEDOUT));
        }
        holderThereAfterwards = std::filesystem::exists(holderFile(dir));
    }
    EXPECT_TRUE(holderThereAfterwards) << "the lock was let go while the save could still land";
    EXPECT_EQ(desktop.waits, std::vector<std::string>{"le serveur du fichier « " + path + " »"});
    EXPECT_EQ(desktop.waitsEnded, 1);
    // Another copy saves meanwhile: it waits for the late save to land, then adds its aircraft to it.
    const pid_t child = ::fork();
    if (child == 0) {
        // Another PC shares nothing with this process: not the descriptor of its lock either.
        ::close_range(3, ~0U, 0);
        StoreWaitLimits() = saved;
        try {
            EnregistreIdentite(path, identity("F-JCCC"));
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    StoreWaitLimits() = saved;
    std::vector<std::string> immats;
    for (const TAvion& a : ChargeAvions(path))
        immats.push_back(a.Immat);
    EXPECT_EQ(immats, (std::vector<std::string>{"F-JAAA", "F-JBBB", "F-JCCC"}));
}

// ESTALE while another PC renames a new register over the old one, a server restarting: a read is tried
// again, and one that keeps failing is reported, never an empty register, never the start of a save.
TEST(SharedFolder, aFailedReadIsTriedAgainThenReportedButNeverEmpty) {
    for (const int error : {ESTALE, EAGAIN, EIO}) {
        for (const FileCall call : {FileCall::Open, FileCall::Read}) {
            SCOPED_TRACE(std::strerror(error));
            TempDir dir;
            const std::string path = dir.file("pesavia.ini");
            EnregistreIdentite(path, identity("F-JAAA"));
            const std::string before = ReadAll(path);
            {
                const FaultInjection fault(failing(call, error, 3));
                EXPECT_EQ(ChargeAvions(path).size(), 1u);
            }
            const ShortWaits waits;
            const FaultInjection fault(failing(call, error, -1));
            const std::string reason = SystemErrorText(error);
            try {
                ChargeAvions(path);
                ADD_FAILURE() << "read as empty";
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), "Impossible de lire " + path + " : " + reason);
            }
            try {
                EnregistreIdentite(path, identity("F-JBBB"));
                ADD_FAILURE() << "saved over a register it could not read";
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), "Impossible d'écrire dans " + path + " : " + reason);
            }
            EXPECT_EQ(ReadAll(path), before);
        }
    }
}

// The name gives another file than the one opened: another PC renamed its save over it in between.
TEST(SharedFolder, aRegisterReplacedWhileItIsOpenedIsReadAgain) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    EnregistreIdentite(path, identity("F-JAAA"));
    const std::string other = dir.file("other.ini");
    EnregistreIdentite(other, identity("F-JAAA"));
    EnregistreIdentite(other, identity("F-JBBB"));
    bool replaced = false;
    std::error_code refused;
    {
        const FaultInjection fault([&](FileCall call, std::string_view name) {
            if (call == FileCall::Stat && name == path && !replaced) {
                replaced = true;
                std::filesystem::rename(other, path, refused);
            }
            return 0;
        });
        EnregistreIdentite(path, identity("F-JCCC"));
    }
    // On a disk of this PC no other PC renames behind its back: the name is not checked again (this runs
    // on NFS with scripts/test-shared-folder.sh). An SMB server never replaces a file that is open.
    if (FolderOnLocalDisk(dir.path().substr(0, dir.path().size() - 1))) GTEST_SKIP() << "local disk";
    if (refused) GTEST_SKIP() << refused.message();
    EXPECT_TRUE(replaced);
    const ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 3u);
    EXPECT_EQ(avions[1].Immat, "F-JBBB");
}

TEST(SharedFolder, aRenameWhoseAnswerWasLostIsDoneAndOneThatFailedLeavesTheOldFile) {
    const ShortWaits waits;
    TempDir dir;
    const std::string path = dir.file("F-JABC_pesee.bin");
    Grid grid(2, 2);
    grid.setCell(1, 1, "1");
    SauveGrille(grid, path);
    const std::string before = ReadAll(path);
    {
        // The server renamed, then its answer was lost: the client says EIO.
        const FaultInjection fault([](FileCall call, std::string_view to) {
            if (call != FileCall::Rename) return 0;
            for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(to).parent_path()))
                if (e.path().filename().string().rfind(std::string(kTempPrefix), 0) == 0)
                    std::filesystem::rename(e.path(), to);
            return EIO;
        });
        grid.setCell(1, 1, "2");
        SauveGrille(grid, path);
    }
    Grid back(2, 2);
    ChargeGrille(back, path);
    EXPECT_EQ(back.cell(1, 1), "2");
    const std::string done = ReadAll(path);
    const FaultInjection fault(failing(FileCall::Rename, EIO, -1));
    grid.setCell(1, 1, "3");
    EXPECT_THROW(SauveGrille(grid, path), Error);
    EXPECT_EQ(ReadAll(path), done);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().rfind(std::string(kTempPrefix), 0), std::string::npos);
    EXPECT_NE(done, before);
}

// `umount -l` of the share leaves the empty local folder under the mount point at the data folder's
// path; a register deleted under the program is gone too. Neither becomes a new register. Here the data
// folder's path is a link, and the share and the local disk are two file systems.
TEST(SharedFolder, aRegisterOrAFolderThatHasGoneIsAnErrorNeverANewRegister) {
    TempDir dir, local("/dev/shm");
    struct stat a {
    }, b{};
    if (::stat(dir.path().c_str(), &a) < 0 || ::stat(local.path().c_str(), &b) < 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    const std::string share = dir.file("share"), data = dir.file("club/"), path = data + "pesavia.ini";
    const std::string folder = data.substr(0, data.size() - 1);
    std::filesystem::create_directory(share);
    const auto mount = [&](const std::string& target) {
        std::filesystem::remove(folder);
        std::filesystem::create_directory_symlink(target, folder);
    };
    std::error_code noLinks;
    std::filesystem::create_directory_symlink(share, folder, noLinks);
    if (noLinks) GTEST_SKIP() << noLinks.message(); // an SMB share
    mount(share);
    EnregistreIdentite(path, identity("F-JAAA"));
    ASSERT_EQ(ChargeAvions(path).size(), 1u);

    // The share is unmounted beneath the program.
    std::filesystem::create_directory(local.file("mount-point"));
    mount(local.file("mount-point"));
    const std::string replaced =
        "Le dossier « " + folder +
        " » n'est plus celui où Pesavia a trouvé ses données : "
        "le partage du serveur a peut-être été déconnecté, laissant à sa place un dossier "
        "vide. Rien n'y a été écrit. Vérifiez la connexion au serveur de fichiers, puis "
        "relancez Pesavia.";
    for (const auto& save : std::vector<std::function<void()>>{
             [&] { EnregistreIdentite(path, identity("F-JBBB")); },
             [&] { ChargeAvions(path); },
             [&] { SauveGrille(Grid(2, 2), data + "F-JBBB_pesee.bin"); },
         }) {
        try {
            save();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(replaced), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(local.file("mount-point")));

    // Mounted again: another device, the same files.
    std::filesystem::copy(share, local.file("mounted-again"));
    mount(local.file("mounted-again"));
    EnregistreIdentite(path, identity("F-JBBB"));
    EXPECT_EQ(ChargeAvions(path).size(), 2u);

    // Deleted under the program.
    std::filesystem::remove(path);
    const std::string gone = "Le fichier « " + path +
                             " » a disparu du dossier de données depuis que Pesavia l'a "
                             "lu. Il n'est pas recréé vide, pour ne rien perdre : vérifiez le dossier et la "
                             "connexion au serveur de fichiers, puis relancez Pesavia.";
    {
        const ShortWaits waits;
        EXPECT_THROW(
            try { EnregistreIdentite(path, identity("F-JCCC")); } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), "Impossible d'écrire dans " + path + " : " + gone);
                throw;
            },
            Error);
        EXPECT_THROW(ChargeAvions(path), Error);
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    // A folder this process never knew: the first aircraft makes the register.
    const std::string fresh = dir.file("nouveau/");
    std::filesystem::create_directory(fresh);
    EXPECT_TRUE(ChargeAvions(fresh + "pesavia.ini").empty());
    EXPECT_EQ(EnregistreIdentite(fresh + "pesavia.ini", identity("F-JAAA")), 0);
}

TEST(SharedFolder, everyErrorOfAFileServerIsToldInFrench) {
    for (const int error : {ESTALE, EAGAIN, ENOLCK, EIO, ETIMEDOUT, EACCES, EROFS, EDQUOT, ENOSPC, EHOSTDOWN,
                            ECONNRESET, ENOTCONN, ECONNREFUSED, EHOSTUNREACH, EOPNOTSUPP, EREMOTEIO, EBADF}) {
        SCOPED_TRACE(std::strerror(error));
        const std::string text = SystemErrorText(error);
        EXPECT_EQ(text.find(std::strerror(error)), std::string::npos);
        EXPECT_EQ(text.rfind("Erreur système", 0), std::string::npos) << text;
    }
    EXPECT_EQ(SystemErrorText(EMLINK), "Erreur système " + std::to_string(EMLINK));
}

} // namespace
} // namespace pesavia

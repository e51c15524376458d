/*
 * Runs the installer against the real installation disk named by PESAVIA_INSTALL_DISK, then runs
 * what it installed as separate processes through a shell and reads their combined output and exit
 * status. Each test skips when the variable is unset. Otherwise it points the fake desktop's
 * executableDir at that folder, so the installer takes its sources from there, and calls the
 * fixture's Install, which installs into the fixture's temporary root. The first test compares the
 * installed files with the disk and starts the program; the second runs the uninstaller twice; the
 * third runs it as an unprivileged user, with a scripted pkexec placed first on PATH.
 */
#include "install_fixture.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace pesavia::test {
namespace {

// What a command printed (both streams) and its exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    // popen hands back only the command's stdout, so appending 2>&1 folds stderr into the same
    // pipe and said holds both streams in the order they were written.
    FILE* run = ::popen((command + " 2>&1").c_str(), "r");
    // A shell that cannot be started reads as empty output with status -1, which no test here
    // expects, so the assertion fails.
    if (!run) return {"", -1};
    std::string said;
    char buffer[256];
    // fgets reads at most 255 bytes or up to one newline at a time, so long lines arrive in pieces
    // that the loop joins.
    while (std::fgets(buffer, sizeof buffer, run))
        said += buffer;
    const int status = ::pclose(run);
    // pclose returns a wait status, and only a normal exit yields its code; a process killed by a
    // signal maps to -1.
    return {said, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// An installation from the installation disk the build assembled (its folder in PESAVIA_INSTALL_DISK).
class InstallationDisk : public InstallTest {};

TEST_F(InstallationDisk, installsTheBuiltProgramsRunnable) {
    const char* built = std::getenv("PESAVIA_INSTALL_DISK");
    if (!built) GTEST_SKIP() << "PESAVIA_INSTALL_DISK names no installation disk";
    desktop.executableDir = built;
    Install();
    // Exactly one message is expected, the completion notice; on any other count every message
    // text is printed.
    ASSERT_EQ(desktop.texts().size(), 1u) << testing::PrintToString(desktop.texts());
    // rfind with position 0 returns 0 only when the text starts with the prefix, so a suffix such
    // as a restart reminder still passes.
    EXPECT_EQ(desktop.texts()[0].rfind("Installation terminée", 0), 0u);
    const std::string folder = root + "/opt/Pesavia/";
    for (const char* file : {"pesavia.exe", "pesavia.ico", "qclassique.jpg", "qtricycle.jpg"})
        EXPECT_EQ(ReadAll(folder + file), ReadAll(std::string(built) + "/" + file)) << file;
    // No version is set on the trial machine, and in that case the graphics library is expected to
    // stay out of the installed folder.
    EXPECT_FALSE(Exists(folder + "gdiplus.dll"));
    EXPECT_EQ(::access((folder + "pesavia.exe").c_str(), X_OK), 0);
    EXPECT_EQ(::access((root + "/usr/local/libexec/uninstall.exe").c_str(), X_OK), 0);

    // The installed program starts (and, without a display, says so and stops).
    const auto [said, status] =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + folder + "pesavia.exe'");
    // Clearing DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM leaves the program no display to use,
    // so it is expected to print its message and exit with status 2.
    EXPECT_EQ(status, 2) << said;
    EXPECT_NE(said.find("Pesavia a besoin d'un affichage graphique"), std::string::npos) << said;
}

TEST_F(InstallationDisk, theUninstallerSaysWhatItDidAndFailsWhenThereWasNothing) {
    const char* built = std::getenv("PESAVIA_INSTALL_DISK");
    if (!built) GTEST_SKIP() << "PESAVIA_INSTALL_DISK names no installation disk";
    desktop.executableDir = built;
    Install();
    const std::string uninstaller = root + "/usr/local/libexec/uninstall.exe";
    const std::string run =
        "echo o | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PESAVIA_INSTALL_ROOT='" + root +
        "' '" + uninstaller + "'";
    // The uninstaller reads its confirmation from stdin (the echoed answer) and works on the tree
    // under PESAVIA_INSTALL_ROOT rather than on the real root.
    auto [said, status] = RunCommand(run);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("Pesavia a été désinstallé."), std::string::npos) << said;
    EXPECT_FALSE(Exists(root + "/opt/Pesavia/pesavia.exe"));
    // Run again (from a copy), it finds nothing, and says so with a failure status.
    std::filesystem::copy_file(std::string(built) + "/uninstall.exe", tmp.path() + "uninstall.exe");
    std::tie(said, status) =
        RunCommand("echo o | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PESAVIA_INSTALL_ROOT='" +
                   root + "' '" + tmp.path() + "uninstall.exe'");
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("Aucune installation de Pesavia n'a été trouvée"), std::string::npos) << said;
}

TEST_F(InstallationDisk, aUserAsksForThePasswordAndWithoutAnAgentIsToldTheCommand) {
    const char* built = std::getenv("PESAVIA_INSTALL_DISK");
    if (!built) GTEST_SKIP() << "PESAVIA_INSTALL_DISK names no installation disk";
    // setpriv can switch to another uid only when it is started by root.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run the uninstaller as a user without rights";
    const passwd* pw = ::getpwnam("nobody");
    // A missing nobody, or one mapped to uid 0, would not exercise the unprivileged path.
    if (!pw || pw->pw_uid == 0) GTEST_SKIP() << "no unprivileged user \"nobody\" to act as";
    desktop.executableDir = built;
    Install();
    ::chmod(tmp.path().c_str(), 0755);
    const std::string uninstaller = root + "/usr/local/libexec/uninstall.exe";
    // pkexec as the tests play it: 127 when no polkit agent can ask, else it records what it was asked.
    const std::string bin = tmp.path() + "bin";
    std::filesystem::create_directories(bin);
    // Writes a shell script named pkexec into bin and makes it executable; bin comes first on PATH
    // in asUser, so the uninstaller finds this script before any system pkexec.
    const auto fakePkexec = [&](const std::string& body) {
        WriteAll(bin + "/pkexec", "#!/bin/sh\n" + body + "\n");
        ::chmod((bin + "/pkexec").c_str(), 0755);
    };
    // setpriv switches to nobody's uid and gid and clears supplementary groups before starting the
    // uninstaller, so the uninstaller runs without administrator rights.
    const std::string asUser =
        "echo o | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH='" + bin +
        ":/usr/bin:/bin' PESAVIA_INSTALL_ROOT='" + root + "' setpriv --reuid=" + std::to_string(pw->pw_uid) +
        " --regid=" + std::to_string(pw->pw_gid) + " --clear-groups '" + uninstaller + "'";
    // Exit 127 plays the case where no agent can ask for the password: the uninstaller is expected
    // to fail with status 1, print the sudo command line and leave the installation in place.
    fakePkexec("exit 127");
    auto [said, status] = RunCommand(asUser);
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("La désinstallation de Pesavia demande les droits d'administrateur : lancez « sudo " +
                        uninstaller + " » dans un terminal."),
              std::string::npos)
        << said;
    EXPECT_TRUE(Exists(root + "/opt/Pesavia/pesavia.exe"));

    // This script writes its arguments to the file demande and succeeds; mode 0777 on the
    // temporary folder lets nobody create that file.
    fakePkexec("echo \"$@\" > " + tmp.path() + "demande; exit 0");
    ::chmod(tmp.path().c_str(), 0777);
    std::tie(said, status) = RunCommand(asUser);
    EXPECT_EQ(status, 0) << said;
    // The uninstaller is expected to call pkexec with its own full path followed by --confirme.
    EXPECT_EQ(ReadAll(tmp.path() + "demande"), uninstaller + " --confirme\n");
}

} // namespace
} // namespace pesavia::test

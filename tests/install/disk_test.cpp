#include "install_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace pesavia::test {
namespace {

// An installation from the installation disk the build assembled (its folder in PESAVIA_INSTALL_DISK).
class InstallationDisk : public InstallTest {};

TEST_F(InstallationDisk, installsTheBuiltProgramsRunnable) {
    const char* built = std::getenv("PESAVIA_INSTALL_DISK");
    if (!built) GTEST_SKIP() << "PESAVIA_INSTALL_DISK names no installation disk";
    desktop.executableDir = built;
    Install();
    ASSERT_EQ(desktop.texts().size(), 1u) << testing::PrintToString(desktop.texts());
    EXPECT_EQ(desktop.texts()[0].rfind("Installation terminée", 0), 0u);
    const std::string folder = root + "/opt/Pesavia/";
    for (const char* file : {"pesavia.exe", "pesavia.ico", "qclassique.jpg", "qtricycle.jpg"})
        EXPECT_EQ(ReadAll(folder + file), ReadAll(std::string(built) + "/" + file)) << file;
    EXPECT_FALSE(Exists(folder + "gdiplus.dll"));
    EXPECT_EQ(::access((folder + "pesavia.exe").c_str(), X_OK), 0);
    EXPECT_EQ(::access((root + "/usr/local/libexec/uninstall.exe").c_str(), X_OK), 0);

    // The installed program starts (and, without a display, says so and stops).
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + folder +
                                "pesavia.exe' 2>&1";
    FILE* run = ::popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, run)) said += buffer;
    const int status = ::pclose(run);
    EXPECT_EQ(WEXITSTATUS(status), 2) << said;
    EXPECT_NE(said.find("Pesavia a besoin d'un affichage graphique"), std::string::npos) << said;
}

} // namespace
} // namespace pesavia::test

#include "install_fixture.h"

#include "install/store_keys.h"
#include "install/uninstall.h"

namespace pesavia::test {
namespace {

class UninstallTest : public InstallTest {};

TEST_F(UninstallTest, removesWhatTheInstallerWroteAndNothingElse) {
    // What was there before, and what others put beside the installation, stays.
    machine.EditKey(Hive::LocalMachine, keys::CurrentVersion,
                    [&](StoreKey& key) { key.Write("ProgramFilesDir", root + "/opt"); });
    std::filesystem::create_directories(root + "/usr/local/share/applications/Pesavia");
    WriteAll(root + "/usr/local/share/applications/Pesavia/Autre.desktop", "[Desktop Entry]\n");
    std::filesystem::create_directories(root + "/usr/local/libexec");
    WriteAll(root + "/usr/local/libexec/autre-outil", "");
    Install();
    ASSERT_TRUE(Exists(root + "/opt/Pesavia/pesavia.exe"));
    WriteAll(root + "/opt/Pesavia/notes.txt", "mes notes");

    const UninstallReport report = Uninstall(machine.layout());
    EXPECT_TRUE(report.failures.empty()) << testing::PrintToString(report.failures);
    for (const char* f : {"pesavia.ico", "pesavia.exe", "qclassique.jpg", "qtricycle.jpg"})
        EXPECT_FALSE(Exists(root + "/opt/Pesavia/" + f)) << f;
    EXPECT_EQ(ReadAll(root + "/opt/Pesavia/notes.txt"), "mes notes");
    EXPECT_FALSE(Exists(root + "/usr/local/share/applications/Pesavia/Pesavia.desktop"));
    EXPECT_FALSE(Exists(root + "/usr/local/share/applications/Pesavia/Désinstaller.desktop"));
    EXPECT_TRUE(Exists(root + "/usr/local/share/applications/Pesavia/Autre.desktop"));
    EXPECT_FALSE(Exists(root + "/usr/local/libexec/uninstall.exe"));
    EXPECT_TRUE(Exists(root + "/usr/local/libexec/autre-outil"));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), std::nullopt);
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::Uninstall, "displayname"), std::nullopt);
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::CurrentVersion, "ProgramFilesDir"), root + "/opt");
    // The user's settings and the log are the user's.
    EXPECT_EQ(Stored(Hive::CurrentUser, keys::International, "sShortDate"), "dd/MM/yyyy");
    EXPECT_TRUE(Exists(home + "/Documents/log_Pesavia_install.txt"));
}

TEST_F(UninstallTest, aCleanInstallationLeavesNoTrace) {
    std::filesystem::create_directories(root + "/opt");
    std::filesystem::create_directories(root + "/usr/local/libexec");
    std::filesystem::create_directories(root + "/usr/local/share/applications");
    std::filesystem::create_directories(root + "/etc/xdg");
    Install();
    const UninstallReport report = Uninstall(machine.layout());
    EXPECT_TRUE(report.failures.empty());
    for (const char* folder : {"/opt", "/usr/local/libexec", "/usr/local/share/applications", "/etc/xdg"})
        EXPECT_TRUE(std::filesystem::is_empty(root + folder)) << folder;
    // A second run finds nothing to do and fails on nothing.
    const UninstallReport again = Uninstall(machine.layout());
    EXPECT_TRUE(again.removed.empty());
    EXPECT_TRUE(again.failures.empty());
}

TEST(WithoutSections, dropsTheNamedSectionsWhateverTheirCase) {
    const std::string text = "[Garder]\r\na=1\r\n[software\\PESAVIA]\r\ninstalldir=/opt\r\n\r\n[Autre]\r\nb=2\r\n";
    EXPECT_EQ(WithoutSections(text, {"Software\\Pesavia"}), "[Garder]\r\na=1\r\n[Autre]\r\nb=2\r\n");
    EXPECT_EQ(WithoutSections(text, {"Rien"}), text);
}

} // namespace
} // namespace pesavia::test

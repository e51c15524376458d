/*
 * Checks Uninstall against installations made through the fixture. It must remove the program
 * files, menu entries, uninstaller and machine-store values the installer wrote, and keep other
 * files, earlier store values, the user's settings and the log. Uninstall takes the machine's
 * layout and returns a report of removed paths, failure messages, and whether an installation was
 * found. Further cases cover two install folders, a folder recorded with lost characters, a file
 * that cannot be removed, and dropping sections from the store text.
 */
#include "install_fixture.h"

#include "install/store_keys.h"
#include "install/uninstall.h"

#include <algorithm>

namespace pesavia::test {
namespace {

class UninstallTest : public InstallTest {};

// Before installing, the test puts in place a store value, a sibling menu entry, another tool in
// the system folder and an empty policy folder. A notes file is added beside the program after
// installing.
TEST_F(UninstallTest, removesWhatTheInstallerWroteAndNothingElse) {
    // What was there before, and what others put beside the installation, stays.
    machine.EditKey(Hive::LocalMachine, keys::CurrentVersion,
                    [&](StoreKey& key) { key.Write("ProgramFilesDir", root + "/opt"); });
    std::filesystem::create_directories(root + "/usr/local/share/applications/Pesavia");
    WriteAll(root + "/usr/local/share/applications/Pesavia/Autre.desktop", "[Desktop Entry]\n");
    std::filesystem::create_directories(root + "/usr/local/libexec");
    WriteAll(root + "/usr/local/libexec/autre-outil", "");
    std::filesystem::create_directories(root + "/usr/share/polkit-1/actions");
    Install();
    ASSERT_TRUE(Exists(root + "/opt/Pesavia/pesavia.exe"));
    WriteAll(root + "/opt/Pesavia/notes.txt", "mes notes");

    const UninstallReport report = Uninstall(machine.layout());
    EXPECT_TRUE(report.failures.empty()) << testing::PrintToString(report.failures);
    EXPECT_TRUE(report.found);
    // The policy folder must end empty while the folder itself stays.
    EXPECT_TRUE(std::filesystem::is_empty(root + "/usr/share/polkit-1/actions"));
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
    // ProgramFilesDir was there before the install and must survive.
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::CurrentVersion, "ProgramFilesDir"), root + "/opt");
    // The user's settings and the log are the user's.
    EXPECT_EQ(Stored(Hive::CurrentUser, keys::International, "sShortDate"), "dd/MM/yyyy");
    EXPECT_TRUE(Exists(home + "/Documents/log_Pesavia_install.txt"));
}

// Every top-level folder exists empty beforehand, so the uninstall must bring each back to empty,
// the store folder included.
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
    // The report names each file and folder that went, once.
    for (const std::string& path : {root + "/opt/Pesavia", root + "/opt/Pesavia/pesavia.exe"})
        EXPECT_EQ(std::count(report.removed.begin(), report.removed.end(), path), 1) << path;
    for (const std::string& path : report.removed)
        EXPECT_FALSE(Exists(path)) << path;
    // A second run finds nothing to do and fails on nothing.
    const UninstallReport again = Uninstall(machine.layout());
    EXPECT_TRUE(again.removed.empty());
    EXPECT_TRUE(again.failures.empty());
    EXPECT_FALSE(again.found);
}

// A second install into "/srv" leaves two program folders. Both must go, along with the machine
// store file.
TEST_F(UninstallTest, everyFolderPesaviaWasInstalledIntoIsRemoved) {
    Install();
    RunInstaller([&](TFormInstall& form) {
        form.DirectoryListBox1.choose(root + "/srv");
        form.NextButton.click();
    });
    ASSERT_TRUE(Exists(root + "/opt/Pesavia/pesavia.exe"));
    ASSERT_TRUE(Exists(root + "/srv/Pesavia/pesavia.exe"));
    const UninstallReport report = Uninstall(machine.layout());
    EXPECT_TRUE(report.failures.empty()) << testing::PrintToString(report.failures);
    EXPECT_FALSE(Exists(root + "/opt/Pesavia"));
    EXPECT_FALSE(Exists(root + "/srv/Pesavia"));
    EXPECT_FALSE(Exists(root + "/etc/xdg/Pesavia/registre.ini"));
}

// The record holds "?" in place of characters the store cannot encode, so it points nowhere. The
// real folder is still reached through the Path line of the menu entry and removed.
TEST_F(UninstallTest, aFolderTheStoreCouldNotHoldIsFoundThroughTheMenuAndTheRecordIsToldMissing) {
    // An installation recorded before such folders were refused: the store holds "?" for "Ł" and "ź".
    RunInstaller([&](TFormInstall& form) {
        form.DirectoryListBox1.choose(root + "/srv");
        form.NextButton.click();
    });
    const std::string real = root + "/Łódź/Pesavia";
    std::filesystem::create_directories(root + "/Łódź");
    std::filesystem::rename(root + "/srv/Pesavia", real);
    // Writing the real name through the store turns it into the "?" form.
    machine.EditKey(Hive::LocalMachine, keys::InstallDir,
                    [&](StoreKey& key) { key.Write("installdir", real); });
    const std::string entry = root + "/usr/local/share/applications/Pesavia/Pesavia.desktop";
    std::string text = ReadAll(entry);
    // Only the Path value's folder is swapped, by replacing exactly the old folder's length after
    // "Path=".
    text.replace(text.find("Path=") + 5, (root + "/srv/Pesavia/").size(), real + "/");
    WriteAll(entry, text);

    // Each record that names an absent folder gives one failure: first the "?" folder, then the
    // earlier "/srv" one.
    const UninstallReport report = Uninstall(machine.layout());
    EXPECT_FALSE(Exists(real + "/pesavia.exe"));
    EXPECT_FALSE(Exists(real));
    // Neither the mangled record nor the first one names a folder that is there.
    EXPECT_EQ(
        report.failures,
        (std::vector<std::string>{
            root +
                "/?ód?/Pesavia : dossier d'installation introuvable, ses fichiers n'ont pas pu être retirés",
            root + "/srv/Pesavia : dossier d'installation introuvable, ses fichiers n'ont pas pu être "
                   "retirés"}));
}

// A directory in place of a program file cannot be unlinked, so that file fails. The other program
// files go, but the uninstaller, its menu entry and the install record stay, so the uninstall can
// run again.
TEST_F(UninstallTest, aProgramFileThatStaysKeepsTheMeansToRemoveIt) {
    Install();
    // Something that cannot be unlinked in the place of a program file.
    std::filesystem::remove(root + "/opt/Pesavia/qtricycle.jpg");
    std::filesystem::create_directories(root + "/opt/Pesavia/qtricycle.jpg/dedans");
    const UninstallReport report = Uninstall(machine.layout());
    ASSERT_EQ(report.failures.size(), 1u);
    // The failure message starts with the path and " : ".
    EXPECT_EQ(report.failures[0].rfind(root + "/opt/Pesavia/qtricycle.jpg : ", 0), 0u) << report.failures[0];
    EXPECT_FALSE(Exists(root + "/opt/Pesavia/pesavia.exe"));
    EXPECT_TRUE(Exists(root + "/usr/local/libexec/uninstall.exe"));
    EXPECT_TRUE(Exists(root + "/usr/local/share/applications/Pesavia/Désinstaller.desktop"));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), root + "/opt/Pesavia");
    // Once mended, a second run removes the rest.
    std::filesystem::remove_all(root + "/opt/Pesavia/qtricycle.jpg");
    // With the blocking directory removed, the second run finishes and takes the uninstaller too.
    const UninstallReport again = Uninstall(machine.layout());
    EXPECT_TRUE(again.failures.empty()) << testing::PrintToString(again.failures);
    EXPECT_FALSE(Exists(root + "/usr/local/libexec/uninstall.exe"));
}

// Sections are matched by name regardless of case. A dropped section takes its values and the
// blank line after it with it, and an unknown name leaves the text unchanged.
TEST(WithoutSections, dropsTheNamedSectionsWhateverTheirCase) {
    const std::string text =
        "[Garder]\r\na=1\r\n[software\\PESAVIA]\r\ninstalldir=/opt\r\n\r\n[Autre]\r\nb=2\r\n";
    EXPECT_EQ(WithoutSections(text, {"Software\\Pesavia"}), "[Garder]\r\na=1\r\n[Autre]\r\nb=2\r\n");
    EXPECT_EQ(WithoutSections(text, {"Rien"}), text);
}

} // namespace
} // namespace pesavia::test

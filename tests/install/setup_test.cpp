/*
 * Drives the installer's main window, TForm1, against the fixture's trial machine and fake
 * desktop. It checks what the constructor gathers, where the installer stops on a missing
 * prerequisite, and each step the window exposes: copying, shortcuts, the uninstaller and regional
 * settings. Every message shown lands in desktop.messages with its kind, and terminateCalls counts
 * requests to end the program. Some fatal steps show their error and then throw InstallerEnded,
 * and Ended and Failed report the outcome afterwards.
 */
#include "install_fixture.h"

#include "install/store_keys.h"

namespace pesavia::test {
namespace {

using Messages = std::vector<std::string>;

// Gives these tests InstallTest's folders, machine and desktop under their own suite name.
class SetupTest : public InstallTest {};

// On this machine the Windows folder names map to places under the test root. Program files go to
// "/opt", the system folder to "/usr/local/libexec", and the programs menu to the applications
// folder. No OS version is reported, so its name is the fallback.
TEST_F(SetupTest, startUpGathersTheMachineFacts) {
    TForm1 setup(machine, desktop);
    EXPECT_FALSE(setup.Ended());
    EXPECT_FALSE(setup.Failed());
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(setup.MyDocumentsDir, home + "/Documents");
    EXPECT_EQ(setup.WindowsVersionName, "version inconnue");
    EXPECT_EQ(setup.ProgramFilesDir, root + "/opt");
    EXPECT_EQ(setup.ProgramFilesDrive, "/");
    EXPECT_EQ(setup.WindowsDir, root + "/usr/local/libexec");
    EXPECT_EQ(setup.ProgramsMenuDir, root + "/usr/local/share/applications");
    // The source folder is where the running installer lives, which the fixture sets to the disk.
    EXPECT_EQ(setup.SourceDir, disk);
    // Six files are planned, and the first goes to the system folder; the uninstaller tests below
    // treat it as the "uninst" entry.
    ASSERT_EQ(setup.InstallFile.size(), 6u);
    EXPECT_EQ(setup.InstallFile[0].TargetDir, setup.WindowsDir);
    for (const TInstallFile& file : setup.InstallFile)
        EXPECT_EQ(file.SourceDir, disk);
    // The "&" marks the caption's accelerator letter.
    EXPECT_EQ(setup.Closebutton.caption(), "&Quitter");
    EXPECT_EQ(setup.NextButton.caption(), "Installer");
}

// A ProgramFilesDir value in the machine store replaces the default program folder, and the drive
// is still the root.
TEST_F(SetupTest, theStoreNamesTheProgramFolder) {
    machine.EditKey(Hive::LocalMachine, keys::CurrentVersion,
                    [](StoreKey& key) { key.Write("ProgramFilesDir", "/srv/logiciels"); });
    TForm1 setup(machine, desktop);
    EXPECT_EQ(setup.ProgramFilesDir, "/srv/logiciels");
    EXPECT_EQ(setup.ProgramFilesDrive, "/");
}

// The system folder is checked before the disk, so the removed file is never reported. Exactly one
// error is shown before termination.
TEST_F(SetupTest, withoutTheSystemFolderTheInstallerStopsAtOnce) {
    machine.noWindowsDir = true;
    std::filesystem::remove(disk + "pesavia.exe"); // not reached
    TForm1 setup(machine, desktop);
    EXPECT_TRUE(setup.Ended());
    EXPECT_TRUE(setup.Failed());
    EXPECT_EQ(desktop.terminateCalls, 1);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Erreur à l'appel de l'API windows 'GetWindowsDirectory'");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
}

// Each disk file is moved away in turn, with a fresh desktop each time so only that file's run is
// seen. The message uses "\r" as its line break and names the full path.
TEST_F(SetupTest, everyFileOfTheDiskMustBeThereAndTheFirstMissingIsNamed) {
    // "gdiplus.dll" too, although this machine never copies it.
    for (const char* missing : DiskFiles) {
        std::filesystem::rename(disk + missing, disk + "ailleurs");
        FakeDesktop seen;
        seen.executableDir = disk;
        TForm1 setup(machine, seen);
        EXPECT_TRUE(setup.Ended()) << missing;
        EXPECT_TRUE(setup.Failed()) << missing;
        EXPECT_EQ(seen.terminateCalls, 1);
        ASSERT_EQ(seen.messages.size(), 1u);
        EXPECT_EQ(seen.messages[0].text, "Il manque sur le disque d'installation, le fichier : \r" + disk +
                                             missing + ".\rLe programme d'installation va se terminer");
        EXPECT_EQ(seen.messages[0].kind, MessageKind::Error);
        // Putting the file back gives later iterations and the rest of the test a complete disk.
        std::filesystem::rename(disk + "ailleurs", disk + missing);
    }
    // With two files gone only one is named, pesavia.ico, so it is checked before qtricycle.jpg.
    std::filesystem::remove(disk + "qtricycle.jpg");
    std::filesystem::remove(disk + "pesavia.ico");
    TForm1 setup(machine, desktop);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find(disk + "pesavia.ico."), std::string::npos);
}

// The rights check runs when Next is clicked, not at start-up, and no folder window opens when it
// fails. The message is a warning, yet the run counts as failed.
TEST_F(SetupTest, withoutAdministratorRightsTheInstallerEndsWithTheWarning) {
    machine.notAdministrator = true;
    TForm1 setup(machine, desktop);
    setup.NextButton.click();
    EXPECT_TRUE(setup.Ended());
    EXPECT_TRUE(setup.Failed());
    EXPECT_TRUE(desktop.modalShown.empty());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Windows a refusé l'accès à la racine HKEY_LOCAL_MACHINE au programme d'installation.\r"
              "Vous devriez relancer le programme avec les droits d'administrateur.\r"
              "(sous vista, Seven : clic droit sur \"install.exe\" et choisissez : \"Exécuter en tant "
              "qu'administrateur\")");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Warning);
}

// An unwritable machine store counts as missing administrator rights and gives the same warning.
TEST_F(SetupTest, aMachineStoreThatCannotBeWrittenFailsTheAdministratorCheck) {
    // A file where the store's folder should be: nothing can be written there.
    std::filesystem::create_directories(root + "/etc");
    WriteAll(root + "/etc/xdg", "");
    TForm1 setup(machine, desktop);
    setup.NextButton.click();
    EXPECT_TRUE(setup.Ended());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Warning);
}

// The modal callback runs while the folder window is up, so it sees the main window hidden.
// Closing that window brings back a visible main window with nothing installed and nothing failed.
TEST_F(SetupTest, theFolderWindowOpensOverTheHiddenMainWindowAndClosingItComesBack) {
    TForm1 setup(machine, desktop);
    bool hiddenMeanwhile = false;
    desktop.onNextModal<TFormInstall>([&](TFormInstall& form) {
        hiddenMeanwhile = !setup.visible();
        form.Closebutton.click();
    });
    setup.NextButton.click();
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(setup.visible());
    EXPECT_FALSE(setup.Ended());
    EXPECT_FALSE(setup.Failed());
    EXPECT_EQ(desktop.modalShown.size(), 1u);
    // "Fermer" before installing writes no log.
    EXPECT_FALSE(Exists(home + "/Documents/log_Pesavia_install.txt"));
    EXPECT_TRUE(desktop.messages.empty());
}

// Each click on Quit emits closeRequested once.
TEST_F(SetupTest, quitClosesTheMainWindow) {
    TForm1 setup(machine, desktop);
    int closes = 0;
    setup.closeRequested.connect([&] { ++closes; });
    setup.Closebutton.click();
    EXPECT_EQ(closes, 1);
}

// The result is the 1-based first and last positions of the first consecutive run of a kind, or
// (0, 0) when the kind is absent. Kinds are compared case-sensitively. Erasing the uninstaller
// entry shifts the "pgm" run from 2..6 down to 1..5.
TEST_F(SetupTest, findFileKindRangeGivesTheRunOfAKind) {
    TForm1 setup(machine, desktop);
    EXPECT_EQ(setup.FindFileKindRange("uninst"), std::make_pair(1, 1));
    EXPECT_EQ(setup.FindFileKindRange("pgm"), std::make_pair(2, 6));
    EXPECT_EQ(setup.FindFileKindRange("autre"), std::make_pair(0, 0));
    EXPECT_EQ(setup.FindFileKindRange("PGM"), std::make_pair(0, 0));
    setup.InstallFile.erase(setup.InstallFile.begin());
    EXPECT_EQ(setup.FindFileKindRange("uninst"), std::make_pair(0, 0));
    EXPECT_EQ(setup.FindFileKindRange("pgm"), std::make_pair(1, 5));
    // A second run of the same kind is not part of the first.
    setup.InstallFile[2].Kind = "uninst";
    EXPECT_EQ(setup.FindFileKindRange("pgm"), std::make_pair(1, 2));
}

// copyFailures makes the trial machine fail that file's copy with the given number. A failure that
// is not an abort shows the number and throws InstallerEnded.
TEST_F(SetupTest, aFailedCopyEndsTheInstallerWithItsNumber) {
    TForm1 setup(machine, desktop);
    machine.copyFailures["pesavia.exe"] = {13, false};
    EXPECT_THROW(setup.ShellCopyFile(disk + "pesavia.exe", tmp.path() + "p.exe"), InstallerEnded);
    EXPECT_TRUE(setup.Ended());
    EXPECT_TRUE(setup.Failed());
    EXPECT_EQ(desktop.texts(), Messages{"Erreur n°13 dans SH_Copy_File"});
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
}

// An aborted copy returns false without ending the installer. It still marks the run failed and
// shows a plain "Error".
TEST_F(SetupTest, anAbortedCopyCountsAsFailedWithAPlainMessage) {
    TForm1 setup(machine, desktop);
    machine.copyFailures["pesavia.exe"] = {0, true};
    EXPECT_FALSE(setup.ShellCopyFile(disk + "pesavia.exe", tmp.path() + "p.exe"));
    EXPECT_FALSE(setup.Ended());
    EXPECT_TRUE(setup.Failed());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Error");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Plain);
}

// With no injected failure, copying into a missing folder puts the system's ENOENT into the
// message.
TEST_F(SetupTest, aRealCopyFailureGivesTheSystemErrorNumber) {
    TForm1 setup(machine, desktop);
    EXPECT_THROW(setup.ShellCopyFile(disk + "pesavia.exe", tmp.path() + "absent/p.exe"), InstallerEnded);
    EXPECT_EQ(desktop.texts(), Messages{"Erreur n°" + std::to_string(ENOENT) + " dans SH_Copy_File"});
}

// A group name puts the entry under that menu subfolder, while "startup" sends it to the user's
// autostart folder. Exec joins the folder and the file, adding a separator when the folder lacks
// one.
TEST_F(SetupTest, shortcutsGoIntoTheirMenuGroupOrTheStartupFolder) {
    TForm1 setup(machine, desktop);
    setup.CreateShortcut("pesavia.exe", "/opt/Pesavia/", "Pesavia", "Pesavia", "pesavia.ico");
    const std::string entry = ReadAll(root + "/usr/local/share/applications/Pesavia/Pesavia.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/Pesavia/pesavia.exe\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Path=/opt/Pesavia/\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=/opt/Pesavia/pesavia.ico\n"), std::string::npos);
    // Without an icon file the target is its own icon.
    setup.CreateShortcut("outil", "/opt/Outils", "Outil", "startup", "");
    const std::string started = ReadAll(home + "/.config/autostart/Outil.desktop");
    EXPECT_NE(started.find("Exec=\"/opt/Outils/outil\"\n"), std::string::npos) << started;
    EXPECT_NE(started.find("Icon=/opt/Outils/outil\n"), std::string::npos);
}

// Without an "uninst" entry this step shows an error, copies nothing and returns. Unlike the fatal
// steps above, it does not end the installer.
TEST_F(SetupTest, withoutAnUninstallerEntryTheRestGoesOn) {
    TForm1 setup(machine, desktop);
    setup.InstallFile.erase(setup.InstallFile.begin());
    setup.InstallUninstaller();
    EXPECT_FALSE(setup.Ended());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Impossible de retrouver les fichiers sources de l'installation du désinstallateur ");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(Exists(root + "/usr/local/libexec/uninstall.exe"));
}

// The uninstaller is copied to the system folder and gets a "Désinstaller" entry in the menu
// group. Its uninstall values are then written into the machine store.
TEST_F(SetupTest, theUninstallerIsCopiedGivenAShortcutAndRegistered) {
    TForm1 setup(machine, desktop);
    setup.InstallUninstaller();
    EXPECT_TRUE(desktop.messages.empty());
    const std::string folder = root + "/usr/local/libexec/";
    EXPECT_EQ(ReadAll(folder + "uninstall.exe"), "contenu de uninstall.exe");
    const std::string entry = ReadAll(root + "/usr/local/share/applications/Pesavia/Désinstaller.desktop");
    EXPECT_NE(entry.find("Exec=\"" + folder + "uninstall.exe\"\n"), std::string::npos) << entry;
    // Value names are lower case, and displayicon is the program path followed by ",0".
    const std::map<std::string, std::string> expected = {{"displayicon", folder + "uninstall.exe,0"},
                                                         {"displayname", "Pesavia"},
                                                         {"displayversion", "2010"},
                                                         {"installlocation", folder},
                                                         {"uninstallstring", folder + "uninstall.exe"},
                                                         {"urlinfoabout", "https://www.ffplum.fr/"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Stored(Hive::LocalMachine, keys::Uninstall, name), value);
    // The values in the order they are written, in the section of their key path.
    const std::string store = ReadAll(root + "/etc/xdg/Pesavia/registre.ini");
    EXPECT_EQ(store.rfind("[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pesavia]\r\n"
                          "displayicon=",
                          0),
              0u)
        << store;
}

// When the machine key cannot be opened, registration is skipped with no message, but the copy
// itself still happens.
TEST_F(SetupTest, anUninstallKeyThatCannotBeOpenedRegistersNothingSilently) {
    TForm1 setup(machine, desktop);
    machine.keyRefused[Hive::LocalMachine] = true;
    setup.InstallUninstaller();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(Exists(root + "/usr/local/libexec/uninstall.exe"));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::Uninstall, "displayname"), std::nullopt);
}

// The first call writes the short-date pattern and the currency and returns true. A second call
// finds both already set and returns false.
TEST_F(SetupTest, regionalSettingsAreSetOnceAndReportedAsAChange) {
    TForm1 setup(machine, desktop);
    EXPECT_TRUE(setup.SetRegionalSettings());
    EXPECT_EQ(Stored(Hive::CurrentUser, keys::International, "sShortDate"), "dd/MM/yyyy");
    EXPECT_EQ(Stored(Hive::CurrentUser, keys::International, "sCurrency"), "€");
    // The euro sign is byte 0x80 of the file's code page.
    EXPECT_NE(ReadAll(home + "/.config/Pesavia/registre.ini").find("sCurrency=\x80\r\n"), std::string::npos);
    EXPECT_FALSE(setup.SetRegionalSettings());
    // The comparison is exact: a pattern differing only by case is replaced.
    machine.EditKey(Hive::CurrentUser, keys::International,
                    [](StoreKey& key) { key.Write("sShortDate", "dd/mm/yyyy"); });
    EXPECT_TRUE(setup.SetRegionalSettings());
    EXPECT_EQ(Stored(Hive::CurrentUser, keys::International, "sShortDate"), "dd/MM/yyyy");
    EXPECT_TRUE(desktop.messages.empty());
}

// On version 5.2 nothing is written. The step only shows a warning and returns false, and the user
// store is never created.
TEST_F(SetupTest, onWindows2003TheRegionalSettingsAreOnlyRecommended) {
    machine.version = OsVersion{5, 2, 2};
    TForm1 setup(machine, desktop);
    EXPECT_FALSE(setup.SetRegionalSettings());
    EXPECT_FALSE(setup.Ended());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "N'oubliez pas de configurer votre Windows de sorte\r"
              "qu'il utilise l'euro comme symbole monétaire\r"
              "ainsi que des dates au format \"jj/MM/yyyy\",\r"
              "pour cela, il suffit d'aler dans le panneau de configuration/paramètres internationaux.");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Warning);
    EXPECT_FALSE(Exists(home + "/.config/Pesavia/registre.ini"));
}

// A file where the store folder should be makes the key unopenable. The error names the key in
// upper case, and the step throws.
TEST_F(SetupTest, regionalSettingsThatCannotBeOpenedEndTheInstaller) {
    TForm1 setup(machine, desktop);
    // A file where the user's store folder should be.
    std::filesystem::create_directories(home + "/.config");
    WriteAll(home + "/.config/Pesavia", "");
    EXPECT_THROW(setup.SetRegionalSettings(), InstallerEnded);
    EXPECT_TRUE(setup.Ended());
    EXPECT_EQ(desktop.texts(),
              Messages{"Erreur à la modification de 'HKEY_CURRENT_USER\\CONTROL PANEL\\INTERNATIONAL\\"});
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
}

} // namespace
} // namespace pesavia::test

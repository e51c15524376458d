/*
 * Exercises the installer's folder window and the whole installation sequence against the
 * fixture's temporary root. The tests check the log file, the messages shown, the copied files and
 * their modes, the menu entries, the policy file and the values in the stores. FolderWindowTest
 * adds ExpectedLog and Joined, which rebuild the exact bytes the log file should hold from a
 * folder and the list of files copied. Each test first prepares the disk or the trial machine,
 * then runs Install or RunInstaller. Failure tests inject errors through TrialMachine's fields and
 * check which steps ran before the installer ended.
 */
#include "install_fixture.h"

#include "install/store_keys.h"
#include "install/uninstall.h"
#include "store/text_encoding.h"

namespace pesavia::test {
namespace {

using Lines = std::vector<std::string>;

class FolderWindowTest : public InstallTest {
  protected:
    // The log lines of a whole installation into `folder` (with its trailing "/").
    Lines ExpectedLog(const std::string& folder, bool created, const std::vector<std::string>& files) {
        // The uninstaller's own copy never appears here, and copies are listed in the order given,
        // each as the disk file followed by the file of the same name in folder.
        Lines lines{"Copie des fichiers"};
        if (created) lines.push_back("Création de : " + folder);
        for (const std::string& f : files)
            lines.push_back("Copie de : " + disk + f + " vers " + folder + f);
        return lines;
    }
    // The log file's bytes: CR LF line ends, Windows-1252.
    static std::string Joined(const Lines& lines) {
        std::string text;
        for (const auto& l : lines)
            text += l + "\r\n";
        // Every line, the last one included, ends in CR LF, and the whole text is converted from
        // UTF-8 so that each accented letter takes one byte.
        return Utf8ToCp1252(text);
    }
    // Listed in the order the installer copies them, which the log comparisons rely on.
    const std::vector<std::string> FourFiles{"pesavia.ico", "pesavia.exe", "qclassique.jpg", "qtricycle.jpg"};
};

TEST_F(FolderWindowTest, opensOnTheProgramFolderAndProposesItsPesaviaSubFolder) {
    TForm1 setup(machine, desktop);
    TFormInstall form(setup);
    EXPECT_EQ(form.DriveComboBox1.drive(), "/");
    EXPECT_EQ(form.DirectoryListBox1.directory(), root + "/opt");
    EXPECT_EQ(form.LabelChemin.text(), root + "/opt/Pesavia/");
    EXPECT_TRUE(form.Memo1.lines().empty());
    // Picking the drive already chosen is no change.
    form.DriveComboBox1.choose("/");
    EXPECT_EQ(form.LabelChemin.text(), root + "/opt/Pesavia/");
    // A drive root gets no second delimiter; any other folder gets one.
    form.DirectoryListBox1.choose("/");
    EXPECT_EQ(form.LabelChemin.text(), "/Pesavia/");
    form.DirectoryListBox1.choose("/srv/Logiciels");
    EXPECT_EQ(form.LabelChemin.text(), "/srv/Logiciels/Pesavia/");
    // Choosing a drive moves the folder list to it.
    form.DriveComboBox1.choose("/media/clé");
    EXPECT_EQ(form.DirectoryListBox1.directory(), "/media/clé");
    EXPECT_EQ(form.LabelChemin.text(), "/media/clé/Pesavia/");
    EXPECT_EQ(form.Closebutton.caption(), "Fermer");
    EXPECT_EQ(form.NextButton.caption(), "Installer");
}

TEST_F(FolderWindowTest, aWholeInstallationLogsCopiesAndRecordsEverything) {
    // Install returns the failure flag, so false means the installer noted no failure.
    EXPECT_FALSE(Install());
    const std::string folder = root + "/opt/Pesavia/";
    const Lines expected = ExpectedLog(folder, true, FourFiles);
    EXPECT_EQ(Log(), Joined(expected));
    EXPECT_EQ(desktop.texts(), Lines{"Installation terminée\rVous devez redémarrer votre ordinateur pour que "
                                     "toutes les modifications soient prises en compte"});
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(desktop.terminateCalls, 1);

    for (const std::string& f : FourFiles)
        EXPECT_EQ(ReadAll(folder + f), "contenu de " + f);
    EXPECT_FALSE(Exists(folder + "gdiplus.dll"));
    // The stored folder has no trailing slash, while the label and the log use one.
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), root + "/opt/Pesavia");
    const std::string entry = ReadAll(root + "/usr/local/share/applications/Pesavia/Pesavia.desktop");
    // The Exec path is quoted, as desktop entries require for paths that may hold spaces.
    EXPECT_NE(entry.find("Exec=\"" + folder + "pesavia.exe\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=" + folder + "pesavia.ico\n"), std::string::npos);
    // The uninstaller is installed and registered, and its copy is not in the log.
    EXPECT_TRUE(Exists(root + "/usr/local/libexec/uninstall.exe"));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::Uninstall, "uninstallstring"),
              root + "/usr/local/libexec/uninstall.exe");
    // The regional short date format ends up in the user's store, while the folders go to the
    // machine store.
    EXPECT_EQ(Stored(Hive::CurrentUser, keys::International, "sShortDate"), "dd/MM/yyyy");
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::Installations, "1"), root + "/opt/Pesavia");
}

TEST_F(FolderWindowTest, theVersionDecidesWhetherTheGraphicsLibraryIsCopied) {
    struct Case {
        OsVersion version;
        bool gdiplus;
    } cases[] = {
        {{5, 1, 2}, false}, {{5, 0, 2}, true}, {{4, 0, 2}, true}, {{4, 0, 1}, false}, {{6, 1, 2}, false}};
    for (const Case& c : cases) {
        // Root and home are wiped between cases, so each installation creates the folder again and
        // writes a fresh log.
        std::filesystem::remove_all(root);
        std::filesystem::remove_all(home);
        machine.version = c.version;
        Install();
        std::vector<std::string> files = FourFiles;
        if (c.gdiplus) files.push_back("gdiplus.dll");
        EXPECT_EQ(Log(), Joined(ExpectedLog(root + "/opt/Pesavia/", true, files))) << VersionName(c.version);
        EXPECT_EQ(Exists(root + "/opt/Pesavia/gdiplus.dll"), c.gdiplus);
    }
}

TEST_F(FolderWindowTest, theProgressBarCountsStepsOutOfFifteenThenFills) {
    std::vector<int> positions;
    RunInstaller([&](TFormInstall& form) {
        // Records every position the bar takes, including the intermediate ones that checking only
        // the end would miss.
        form.ProgressBar1.changed.connect([&] { positions.push_back(form.ProgressBar1.position()); });
        form.NextButton.click();
        EXPECT_EQ(form.ProgressBar1.max(), 15);
        EXPECT_EQ(form.ProgressBar1.min(), 0);
    });
    // One at the start, one for the created folder, one per logged copy, two at the end, then full.
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 15);
    // With one created folder and four logged copies the steps reach 1 + 1 + 4 + 2 = 8, and
    // nothing between 8 and 15 may follow, so the bar jumps straight to full.
    EXPECT_NE(std::find(positions.begin(), positions.end(), 8), positions.end());
    EXPECT_EQ(std::count_if(positions.begin(), positions.end(), [](int p) { return p > 8 && p < 15; }), 0);
}

TEST_F(FolderWindowTest, anExistingFolderIsNotCreatedAgain) {
    // Because the folder exists beforehand, the log must have no creation line.
    std::filesystem::create_directories(root + "/opt/Pesavia");
    Install();
    EXPECT_EQ(Log(), Joined(ExpectedLog(root + "/opt/Pesavia/", false, FourFiles)));
}

TEST_F(FolderWindowTest, allParentsOfAChosenFolderAreCreated) {
    RunInstaller([&](TFormInstall& form) {
        // Neither /srv nor /srv/Logiciels exists under root yet.
        form.DirectoryListBox1.choose(root + "/srv/Logiciels");
        form.NextButton.click();
    });
    EXPECT_EQ(Log(), Joined(ExpectedLog(root + "/srv/Logiciels/Pesavia/", true, FourFiles)));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), root + "/srv/Logiciels/Pesavia");
}

TEST_F(FolderWindowTest, settingsAlreadyRightGiveTheFinalMessageAlone) {
    // Writing both regional values beforehand leaves the installer nothing to change, so no
    // restart reminder follows the message and the user store stays byte for byte the same.
    machine.EditKey(Hive::CurrentUser, keys::International, [](StoreKey& key) {
        key.Write("sShortDate", "dd/MM/yyyy");
        key.Write("sCurrency", "€");
    });
    const std::string before = ReadAll(home + "/.config/Pesavia/registre.ini");
    Install();
    EXPECT_EQ(desktop.texts(), Lines{"Installation terminée"});
    EXPECT_EQ(ReadAll(home + "/.config/Pesavia/registre.ini"), before);
}

TEST_F(FolderWindowTest, onWindows2003TheReminderComesBeforeTheFinalMessageAlone) {
    // With version 5.2.2 a warning is expected first and the plain completion message second.
    machine.version = OsVersion{5, 2, 2};
    Install();
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(desktop.messages[1].text, "Installation terminée");
}

TEST_F(FolderWindowTest, aReadOnlySourceFileIsInstalledWritableKeepingItsExecuteBits) {
    ::chmod((disk + "qtricycle.jpg").c_str(), 0444);
    ::chmod((disk + "pesavia.exe").c_str(), 0555);
    // The sources are 0444 and 0555; the installed copies are expected to gain owner write (0644
    // and 0755) while keeping their execute bits.
    Install();
    struct stat st {};
    ASSERT_EQ(::stat((root + "/opt/Pesavia/qtricycle.jpg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat((root + "/opt/Pesavia/pesavia.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(FolderWindowTest, installingTwiceReplacesFilesShortcutsAndValuesWithoutAsking) {
    Install();
    // A read-only installed file is replaced all the same.
    ::chmod((root + "/opt/Pesavia/pesavia.exe").c_str(), 0444);
    // The installed exe was made 0444 just above, and the next installation must replace it all
    // the same.
    WriteAll(disk + "pesavia.exe", "version suivante");
    WriteAll(root + "/usr/local/share/applications/Pesavia/Pesavia.desktop", "abîmé");
    // A separate FakeDesktop for each run keeps each run's messages apart.
    FakeDesktop second;
    second.executableDir = disk;
    TForm1 setup(machine, second);
    second.onNextModal<TFormInstall>([&](TFormInstall& form) {
        form.DirectoryListBox1.choose(root + "/srv");
        form.NextButton.click();
    });
    setup.NextButton.click();
    EXPECT_EQ(second.texts(), Lines{"Installation terminée"});
    EXPECT_EQ(ReadAll(root + "/srv/Pesavia/pesavia.exe"), "version suivante");
    EXPECT_NE(ReadAll(root + "/usr/local/share/applications/Pesavia/Pesavia.desktop")
                  .find("Exec=\"" + root + "/srv/Pesavia/pesavia.exe\""),
              std::string::npos);
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), root + "/srv/Pesavia");
    // One value per name: replaced in place, not added.
    const std::string store = ReadAll(root + "/etc/xdg/Pesavia/registre.ini");
    // find equals rfind only when the key occurs at most once.
    EXPECT_EQ(store.find("installdir="), store.rfind("installdir="));
    EXPECT_EQ(store.find("displayname="), store.rfind("displayname="));
    // Installing into the same folder again replaces the files there too.
    WriteAll(disk + "qclassique.jpg", "nouvelle image");
    FakeDesktop third;
    third.executableDir = disk;
    TForm1 again(machine, third);
    third.onNextModal<TFormInstall>([&](TFormInstall& form) { form.NextButton.click(); });
    again.NextButton.click();
    EXPECT_EQ(ReadAll(root + "/opt/Pesavia/qclassique.jpg"), "nouvelle image");
    // The disk's exe was changed before the second run, so the third run also brings that new
    // content into /opt.
    EXPECT_EQ(ReadAll(root + "/opt/Pesavia/pesavia.exe"), "version suivante");
    EXPECT_EQ(third.texts(), Lines{"Installation terminée"});
}

TEST_F(FolderWindowTest, withoutProgramEntriesNothingIsCopiedButTheSequenceGoesOn) {
    TForm1 setup(machine, desktop);
    // Shrinking InstallFile to one entry leaves no program files to copy: the sources are reported
    // missing, yet the completion message still follows and a failure is noted.
    setup.InstallFile.resize(1);
    desktop.onNextModal<TFormInstall>([](TFormInstall& form) { form.NextButton.click(); });
    setup.NextButton.click();
    EXPECT_TRUE(setup.Failed());
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].text, "Impossible de retrouver les fichiers sources de l'installation");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(desktop.messages[1].text.rfind("Installation terminée", 0), 0u);
    EXPECT_FALSE(Exists(root + "/opt/Pesavia"));
    EXPECT_FALSE(Exists(root + "/usr/local/libexec/uninstall.exe"));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), std::nullopt);
    // A log of one line is not saved.
    EXPECT_FALSE(Exists(home + "/Documents/log_Pesavia_install.txt"));
}

TEST_F(FolderWindowTest, anInstallFolderThatCannotBeCreatedCopiesNothing) {
    std::filesystem::create_directories(root);
    // A plain file at /opt makes creating /opt/Pesavia fail.
    WriteAll(root + "/opt", "un fichier, pas un dossier");
    EXPECT_TRUE(Install());
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].text, "Impossible de créer " + root + "/opt/Pesavia/");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(desktop.messages[1].kind, MessageKind::Information);
    // The creation line is logged before the attempt, so it is there even though the creation
    // failed.
    EXPECT_EQ(Log(), Joined({"Copie des fichiers", "Création de : " + root + "/opt/Pesavia/"}));
    EXPECT_FALSE(Exists(root + "/usr/local/libexec/uninstall.exe"));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), std::nullopt);
}

TEST_F(FolderWindowTest, aVanishedSourceFileEndsTheInstallerAndKeepsTheLog) {
    EXPECT_TRUE(RunInstaller([&](TFormInstall& form) {
        // Removing the file after the window opens but before Next is clicked makes it vanish
        // during copying, and its copy line is still logged before the copy is tried.
        std::filesystem::remove(disk + "qclassique.jpg");
        form.NextButton.click();
    }));
    EXPECT_EQ(desktop.texts(), Lines{"Fichier " + disk + "qclassique.jpg Absent"});
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(desktop.terminateCalls, 1);
    Lines expected =
        ExpectedLog(root + "/opt/Pesavia/", true, {"pesavia.ico", "pesavia.exe", "qclassique.jpg"});
    EXPECT_EQ(Log(), Joined(expected));
    // No further step ran.
    EXPECT_FALSE(Exists(root + "/opt/Pesavia/qtricycle.jpg"));
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), std::nullopt);
    EXPECT_FALSE(Exists(home + "/.config/Pesavia/registre.ini"));
}

TEST_F(FolderWindowTest, aFailedCopyEndsTheInstallerAndLeavesWhatItCopiedRemovable) {
    // Error 28 is injected for pesavia.exe, the second file copied, and the message is expected to
    // carry that number.
    machine.copyFailures["pesavia.exe"] = {28, false};
    EXPECT_TRUE(Install());
    EXPECT_EQ(desktop.texts(), Lines{"Erreur n°28 dans SH_Copy_File"});
    EXPECT_EQ(Log(), Joined(ExpectedLog(root + "/opt/Pesavia/", true, {"pesavia.ico", "pesavia.exe"})));
    EXPECT_FALSE(Exists(root + "/opt/Pesavia/qclassique.jpg"));
    // The uninstaller came first, and the folder was recorded before the first copy into it.
    EXPECT_TRUE(Exists(root + "/usr/local/libexec/uninstall.exe"));
    EXPECT_TRUE(Exists(root + "/usr/local/share/applications/Pesavia/Désinstaller.desktop"));
    // Running Uninstall on the same layout is expected to remove everything without failures,
    // which needs the folder to have been recorded before the copy failed.
    const UninstallReport report = Uninstall(machine.layout());
    EXPECT_TRUE(report.failures.empty()) << testing::PrintToString(report.failures);
    EXPECT_FALSE(Exists(root + "/opt/Pesavia"));
    EXPECT_FALSE(Exists(root + "/usr/local/libexec/uninstall.exe"));
}

TEST_F(FolderWindowTest, anInstallDirKeyThatCannotBeOpenedIsSilentButAFailure) {
    // With the machine hive refused, writing the install folder fails: the completion message
    // still shows alone, but Install reports a failure.
    machine.keyRefused[Hive::LocalMachine] = true;
    EXPECT_TRUE(Install());
    EXPECT_EQ(desktop.texts().size(), 1u);
    EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), std::nullopt);
    EXPECT_TRUE(Exists(root + "/opt/Pesavia/pesavia.exe"));
}

TEST_F(FolderWindowTest, regionalSettingsThatCannotBeOpenedEndBeforeTheFinalMessage) {
    machine.keyRefused[Hive::CurrentUser] = true;
    EXPECT_TRUE(Install());
    EXPECT_EQ(desktop.texts(),
              Lines{"Erreur à la modification de 'HKEY_CURRENT_USER\\CONTROL PANEL\\INTERNATIONAL\\"});
    EXPECT_EQ(desktop.terminateCalls, 1);
    EXPECT_EQ(Log(), Joined(ExpectedLog(root + "/opt/Pesavia/", true, FourFiles)));
}

TEST_F(FolderWindowTest, theLogIsWrittenInTheFilesCodePageAndReplacesAnOldOne) {
    std::filesystem::create_directories(home + "/Documents");
    // The old log is longer than the new one, so any tail left over would show if the file were
    // not truncated.
    WriteAll(home + "/Documents/log_Pesavia_install.txt",
             "ancien journal bien plus long que le nouveau......");
    RunInstaller([&](TFormInstall& form) {
        // The accented folder name checks that é is written to the log as the single byte 0xE9.
        form.DirectoryListBox1.choose(root + "/Vidéos");
        form.NextButton.click();
    });
    const std::string log = Log();
    EXPECT_EQ(log.rfind("Copie des fichiers\r\nCr\xe9"
                        "ation de : " +
                            root + "/Vid\xe9os/Pesavia/\r\n",
                        0),
              0u)
        << log;
    EXPECT_EQ(log.find("ancien"), std::string::npos);
}

TEST_F(FolderWindowTest, aFolderTheStoreCannotHoldIsRefusedNamingItsCharacter) {
    struct Case {
        std::string folder, named;
    } cases[] = {{root + "/Łódź", "le caractère « Ł »"},
                 {root + "/a\nb", "le caractère de contrôle n°10"},
                 // Characters of two, three and four bytes that the store holds, then one it cannot.
                 {root + "/Prix é€ 😀", "le caractère « 😀 »"},
                 {root + "/€Ж", "le caractère « Ж »"},
                 {root + "/€ЖЖ", "le caractère « Ж »"},
                 {root + "/€€ж", "le caractère « ж »"}};
    // In each case the message names the first character the store refuses; é and € pass wherever
    // they stand, so the scan must step correctly over characters of two, three and four bytes.
    for (const Case& c : cases) {
        // Cleared so that each case expects exactly its own two messages.
        desktop.messages.clear();
        EXPECT_FALSE(RunInstaller([&](TFormInstall& form) {
            form.DirectoryListBox1.choose(c.folder);
            form.NextButton.click();
            // Refused before anything is done: the operator picks another folder in the same window.
            EXPECT_TRUE(form.Memo1.lines().empty());
            // After the refusal the same window stays open, and choosing an accepted folder lets
            // the installation finish.
            form.DirectoryListBox1.choose(root + "/srv");
            form.NextButton.click();
        }));
        ASSERT_EQ(desktop.messages.size(), 2u);
        EXPECT_EQ(desktop.messages[0].text, "Pesavia ne peut pas être installé dans « " + c.folder +
                                                "/Pesavia/ » : " + c.named +
                                                " de ce chemin ne peut pas être enregistré. Choisissez un "
                                                "autre dossier.");
        EXPECT_EQ(desktop.messages[0].kind, MessageKind::Warning);
        // A refused folder must never be created.
        EXPECT_FALSE(Exists(c.folder));
        EXPECT_EQ(Stored(Hive::LocalMachine, keys::InstallDir, "installdir"), root + "/srv/Pesavia");
    }
}

TEST_F(FolderWindowTest, whatIsInstalledIsEveryUsersWhateverTheUmaskAndTheDisk) {
    ::chmod((disk + "pesavia.exe").c_str(), 0700);
    ::chmod((disk + "uninstall.exe").c_str(), 0600);
    ::chmod((disk + "qtricycle.jpg").c_str(), 0777);
    // The menu group and an entry that a previous installation left unreadable are mended too.
    std::filesystem::create_directories(root + "/usr/local/share/applications/Pesavia");
    // An empty entry at 0600 inside a 0700 group, both expected to come out readable by every
    // user.
    WriteAll(root + "/usr/local/share/applications/Pesavia/Pesavia.desktop", "");
    ::chmod((root + "/usr/local/share/applications/Pesavia/Pesavia.desktop").c_str(), 0600);
    ::chmod((root + "/usr/local/share/applications/Pesavia").c_str(), 0700);
    // umask 077 would strip group and other bits from anything created with default modes, so the
    // expected 0755 and 0644 require the installer to set modes itself; the old umask is restored
    // at once for later tests.
    const mode_t before = ::umask(077);
    const bool failed = Install();
    ::umask(before);
    EXPECT_FALSE(failed);
    const std::string menu = root + "/usr/local/share/applications";
    // Disk modes 0700, 0600 and 0777 are all expected to end as 0755 for programs and 0644 for
    // data.
    const std::map<std::string, mode_t> expected = {
        {root + "/etc/xdg/Pesavia", 0755},
        {root + "/opt", 0755},
        {root + "/opt/Pesavia", 0755},
        {root + "/opt/Pesavia/pesavia.exe", 0755},
        {root + "/opt/Pesavia/pesavia.ico", 0644},
        {root + "/opt/Pesavia/qtricycle.jpg", 0644},
        {root + "/usr/local/libexec/uninstall.exe", 0755},
        {menu, 0755},
        {menu + "/Pesavia", 0755},
        {menu + "/Pesavia/Pesavia.desktop", 0644},
        {menu + "/Pesavia/Désinstaller.desktop", 0644},
        {root + "/etc/xdg/Pesavia/registre.ini", 0644},
    };
    for (const auto& [path, mode] : expected)
        EXPECT_EQ(Mode(path), mode) << path;
}

TEST_F(FolderWindowTest, menuEntriesTellTheirGroupAndTheUninstallerCanAskForThePassword) {
    std::filesystem::create_directories(root + "/usr/share/polkit-1/actions");
    EXPECT_FALSE(Install());
    const std::string menu = root + "/usr/local/share/applications/Pesavia/";
    const std::string uninstaller = ReadAll(menu + "Désinstaller.desktop");
    EXPECT_NE(uninstaller.find("Name=Désinstaller Pesavia\n"), std::string::npos) << uninstaller;
    EXPECT_NE(uninstaller.find("Icon=" + root + "/opt/Pesavia/pesavia.ico\n"), std::string::npos)
        << uninstaller;
    EXPECT_NE(ReadAll(menu + "Pesavia.desktop").find("Name=Pesavia\n"), std::string::npos);
    const std::string policy =
        ReadAll(root + "/usr/share/polkit-1/actions/fr.pesavia.pesavia.desinstaller.policy");
    // The exec.path annotation ties the uninstaller's full path to this action for pkexec, and
    // auth_admin asks an active session for an administrator's password.
    EXPECT_NE(policy.find("<annotate key=\"org.freedesktop.policykit.exec.path\">" + root +
                          "/usr/local/libexec/uninstall.exe</annotate>"),
              std::string::npos)
        << policy;
    EXPECT_NE(policy.find("<allow_active>auth_admin</allow_active>"), std::string::npos);
    EXPECT_EQ(Mode(root + "/usr/share/polkit-1/actions/fr.pesavia.pesavia.desinstaller.policy"), 0644u);
}

TEST_F(FolderWindowTest, aMissingDocumentsFolderIsCreatedForTheLog) {
    // The fixture's home has no Documents folder, so the installation must create it to write the
    // log.
    Install();
    EXPECT_TRUE(Exists(home + "/Documents/log_Pesavia_install.txt"));
}

} // namespace
} // namespace pesavia::test

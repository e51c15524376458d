/*
 * Shared fixture for the installer tests: a temporary directory laid out as an installation disk,
 * a machine-wide root and a user home, plus a LinuxMachine subclass whose failures a test switches
 * on through public fields before it runs the installer. InstallTest builds tmp first and derives
 * the root, home and disk paths from it, then builds the machine from Layout(), so the declaration
 * order of its members matters. Tests drive the installer through RunInstaller or Install, then
 * read results back through Stored, Mode, Log and Exists.
 */
#pragma once
#include "install/linux_machine.h"
#include "install/setup_install.h"
#include "install/setup_main.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pesavia::test {

// The Linux machine inside a temporary root, with single failures that a test can inject.
class TrialMachine : public LinuxMachine {
  public:
    using LinuxMachine::LinuxMachine;

    // Returned unchanged by Version(), and left empty unless a test sets it.
    std::optional<OsVersion> version;
    bool noWindowsDir = false, notAdministrator = false;
    // operator[] inserts false for a hive not yet listed, so only hives a test set to true refuse
    // edits.
    std::map<Hive, bool> keyRefused;
    // Matched on the source's file name alone, so a failure applies to that name whatever folder
    // it is copied from.
    std::map<std::string, CopyResult> copyFailures; // by source file name

    std::optional<OsVersion> Version() override { return version; }
    std::optional<std::string> WindowsDirectory() override {
        if (noWindowsDir) return std::nullopt;
        return LinuxMachine::WindowsDirectory();
    }
    bool OpenExistingKey(Hive hive, const std::string& key) override {
        // When notAdministrator is set, every existing key reads as unopenable without the base
        // class being asked.
        return !notAdministrator && LinuxMachine::OpenExistingKey(hive, key);
    }
    bool EditKey(Hive hive, const std::string& key, const std::function<void(StoreKey&)>& edit) override {
        if (keyRefused[hive]) return false;
        return LinuxMachine::EditKey(hive, key, edit);
    }
    CopyResult CopyFile(const std::string& source, const std::string& destination) override {
        const auto failure = copyFailures.find(std::filesystem::path(source).filename().string());
        if (failure != copyFailures.end()) return failure->second;
        return LinuxMachine::CopyFile(source, destination);
    }
};

// A temporary root holding the installation disk, the machine-wide folders and a user's home.
class InstallTest : public testing::Test {
  protected:
    // Declared first so it is constructed before the paths and the machine that are built from its
    // path.
    TempDir tmp;
    std::string root = tmp.path() + "root";
    std::string home = tmp.path() + "home";
    std::string disk = tmp.path() + "disk/";
    FakeDesktop desktop;
    // Layout() reads root and home, which are declared above and therefore already initialised.
    TrialMachine machine{Layout()};

    // Six files, the last being the graphics library, which the tests expect to be installed only
    // for some versions.
    static constexpr const char* DiskFiles[] = {"uninstall.exe",  "pesavia.ico",   "pesavia.exe",
                                                "qclassique.jpg", "qtricycle.jpg", "gdiplus.dll"};

    InstallTest() {
        std::filesystem::create_directories(disk);
        // Each file's content is a fixed prefix followed by the file's own name, so copied files
        // can be told apart by content.
        for (const char* name : DiskFiles)
            WriteAll(disk + name, std::string("contenu de ") + name);
        ::chmod((disk + "pesavia.exe").c_str(), 0755);
        ::chmod((disk + "uninstall.exe").c_str(), 0755);
        // Tests that install from a real disk overwrite this.
        desktop.executableDir = disk;
    }

    LinuxLayout Layout() const {
        LinuxLayout layout;
        layout.machineStore = root + "/etc/xdg/Pesavia/registre.ini";
        layout.userStore = home + "/.config/Pesavia/registre.ini";
        layout.programFiles = root + "/opt";
        layout.windowsDir = root + "/usr/local/libexec";
        layout.programsMenu = root + "/usr/local/share/applications";
        layout.startup = home + "/.config/autostart";
        layout.documents = home + "/Documents";
        layout.policies = root + "/usr/share/polkit-1/actions";
        layout.mounts = tmp.path() + "mounts";
        layout.userHome = home;
        return layout;
    }

    // A value of a store, read back from its file.
    std::optional<std::string> Stored(Hive hive, const std::string& key, const std::string& name) {
        // The qualified call goes straight to the base class's ReadValue, skipping virtual
        // dispatch.
        return machine.LinuxMachine::ReadValue(hive, key, name);
    }
    mode_t Mode(const std::string& path) const {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    std::string Log() const { return ReadAll(home + "/Documents/log_Pesavia_install.txt"); }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    // Starts the installer, opens the folder window and lets `inFolderWindow` act in it; answers whether the
    // installer noted a failure (its exit status).
    bool RunInstaller(const std::function<void(TFormInstall&)>& inFolderWindow) {
        TForm1 setup(machine, desktop);
        // An installer that has already ended when it is constructed counts as a failure, and the
        // folder window is never opened.
        EXPECT_FALSE(setup.Ended()) << testing::PrintToString(desktop.texts());
        if (setup.Ended()) return true;
        // The handler is queued before the click so that it runs when that click opens the folder
        // window modally.
        desktop.onNextModal<TFormInstall>(inFolderWindow);
        setup.NextButton.click();
        return setup.Failed();
    }
    // A whole installation into the proposed folder.
    bool Install() {
        return RunInstaller([](TFormInstall& form) { form.NextButton.click(); });
    }
};

} // namespace pesavia::test

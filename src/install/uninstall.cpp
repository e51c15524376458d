#include "install/uninstall.h"

#include "controls/text_case.h"
#include "install/setup_main.h"
#include "install/store_keys.h"
#include "store/atomic_file.h"
#include "store/file_path.h"
#include "store/ini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace pesavia {

namespace {

class Remover {
  public:
    explicit Remover(UninstallReport& report) : report_(report) {}
    void file(const std::string& path) {
        if (::unlink(path.c_str()) == 0) {
            report_.removed.push_back(path);
            dropLockIfAlone(FolderOf(path));
        } else if (errno != ENOENT) {
            report_.failures.push_back(path + " : " + SystemErrorText(errno));
        }
    }
    // Only an empty folder goes: anything the installer did not put there stays.
    void folder(const std::string& path) {
        if (::rmdir(path.c_str()) == 0) report_.removed.push_back(path);
        else if (errno != ENOENT && errno != ENOTEMPTY && errno != EEXIST)
            report_.failures.push_back(path + " : " + SystemErrorText(errno));
    }

  private:
    // Our atomic writes leave the folder's lock file beside what they wrote; it goes with the last of it.
    void dropLockIfAlone(const std::string& dir) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().filename() != kFolderLockName && entry.path().filename() != kHolderFileName) return;
        if (ec) return;
        const std::string lock = dir + "/" + std::string(kFolderLockName);
        if (::unlink(lock.c_str()) == 0) report_.removed.push_back(lock);
    }

    UninstallReport& report_;
};

} // namespace

std::string WithoutSections(const std::string& text, const std::vector<std::string>& sections) {
    std::string out;
    bool skipping = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        start = end;
        const std::string trimmed(TrimBlanks(line));
        if (!trimmed.empty() && trimmed.front() == '[') {
            const auto close = trimmed.find(']');
            const std::string name = trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            skipping = std::any_of(sections.begin(), sections.end(),
                                   [&](const std::string& section) { return EqualsNoCase(name, section); });
        }
        if (!skipping) out += line;
    }
    return out;
}

bool MayUninstall(const LinuxLayout& layout) {
    const auto writable = [](std::string folder) {
        // A missing folder counts as its nearest existing parent.
        while (::access(folder.c_str(), F_OK) != 0 && folder != "/") folder = FolderOf(folder);
        return ::access(folder.c_str(), W_OK | X_OK) == 0;
    };
    return writable(FolderOf(layout.machineStore)) && writable(layout.programsMenu);
}

UninstallReport Uninstall(const LinuxLayout& layout) {
    UninstallReport report;
    Remover remove(report);
    const IniFile store = ReadIniFile(layout.machineStore);

    // The program files, in the folder the installation recorded.
    const std::string installDir = store.value(StoreSection(keys::InstallDir), "installdir").value_or("");
    if (!installDir.empty() && installDir.front() == '/') {
        for (const TInstallFile& file : InstallTable("", ""))
            if (file.Kind == "pgm") remove.file(installDir + "/" + file.FileName);
        remove.folder(installDir);
    }

    // The menu entries of the group.
    for (const TInstallFile& file : InstallTable("", ""))
        if (!file.ShortcutName.empty() && file.GroupName != "startup")
            remove.file(layout.programsMenu + "/" + file.GroupName + "/" + file.ShortcutName + ".desktop");
    remove.folder(layout.programsMenu + "/Pesavia");

    // The uninstaller itself (a running program can be removed on Linux).
    std::string location = store.value(StoreSection(keys::Uninstall), "installlocation").value_or("");
    if (location.empty() || location.front() != '/') location = layout.windowsDir + "/";
    if (location.back() != '/') location += '/';
    remove.file(location + "uninstall.exe");

    // The store entries; the store file goes when nothing else is left in it.
    {
        FolderLock lock(layout.machineStore);
        const FileContent content = ReadWholeFile(layout.machineStore);
        if (content.bytes) {
            const std::string rest = WithoutSections(
                *content.bytes, {StoreSection(keys::InstallDir), StoreSection(keys::Uninstall)});
            if (rest.find_first_not_of(" \t\r\n") == std::string::npos) {
                remove.file(layout.machineStore);
            } else if (rest != *content.bytes) {
                if (const int error = WriteFileAtomically(layout.machineStore, rest))
                    report.failures.push_back(layout.machineStore + " : " + SystemErrorText(error));
            }
        }
    }
    if (::access(layout.machineStore.c_str(), F_OK) != 0) remove.folder(FolderOf(layout.machineStore));
    return report;
}

} // namespace pesavia

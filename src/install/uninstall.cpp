/*
 * Removes an installation from a Linux layout and reports what was removed and what failed.
 * Uninstall gathers every install folder from the machine store and from the program's menu entry,
 * deletes the program files and then each folder if it is empty. Only when no failure lies under
 * one of those folders does it go on to remove the menu entries, the uninstaller, its elevation
 * policy file and the store's own sections. Remover carries out each deletion: it treats a path
 * that is already missing as done and records everything else in the shared UninstallReport.
 * MayUninstall tells whether the store's folder and the programs menu can be written.
 */
#include "install/uninstall.h"

#include "base/text_case.h"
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
        // A path that is already gone (ENOENT) counts neither as removed nor as a failure, so a
        // second run reports nothing new for it.
        if (::unlink(path.c_str()) == 0) {
            report_.removed.push_back(path);
            dropLockIfAlone(FolderOf(path));
        } else if (errno != ENOENT) {
            report_.failures.push_back(path + " : " + SystemErrorText(errno));
        }
    }
    // Only an empty folder goes: anything the installer did not put there stays.
    void folder(const std::string& path) {
        // A folder that still holds files (ENOTEMPTY, or EEXIST, which POSIX also allows) is kept
        // silently; only other errors are failures.
        if (::rmdir(path.c_str()) == 0)
            report_.removed.push_back(path);
        else if (errno != ENOENT && errno != ENOTEMPTY && errno != EEXIST)
            report_.failures.push_back(path + " : " + SystemErrorText(errno));
    }

  private:
    // Our atomic writes leave the folder's lock file beside what they wrote; it goes with the last of it.
    void dropLockIfAlone(const std::string& dir) {
        // Any entry other than the lock and holder files returns early, and an iteration error
        // sets ec, which also keeps the lock. Only the lock file is deleted here.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().filename() != kFolderLockName && entry.path().filename() != kHolderFileName)
                return;
        if (ec) return;
        const std::string lock = dir + "/" + std::string(kFolderLockName);
        if (::unlink(lock.c_str()) == 0) report_.removed.push_back(lock);
    }

    UninstallReport& report_;
};

} // namespace

// Copies text line by line, newlines included. It drops every line from a header naming one of
// sections (ignoring case) up to the next header of a section not listed. Lines before the first
// header are always kept. For example, "[A]\nx=1\n[B]\ny=2\n" with {"a"} gives "[B]\ny=2\n".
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
            // The name is what lies between "[" and the first "]", or the rest of the line when
            // there is no "]".
            const std::string name =
                trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            skipping = std::any_of(sections.begin(), sections.end(),
                                   [&](const std::string& section) { return EqualsNoCase(name, section); });
        }
        if (!skipping) out += line;
    }
    return out;
}

bool MayUninstall(const LinuxLayout& layout) {
    // Creating or removing entries in a folder needs write and search permission on it. The check
    // climbs with FolderOf until a path exists or "/" is reached.
    const auto writable = [](std::string folder) {
        // A missing folder counts as its nearest existing parent.
        while (::access(folder.c_str(), F_OK) != 0 && folder != "/")
            folder = FolderOf(folder);
        return ::access(folder.c_str(), W_OK | X_OK) == 0;
    };
    // The store's folder and the programs menu are what the uninstaller changes outside the
    // install folders.
    return writable(FolderOf(layout.machineStore)) && writable(layout.programsMenu);
}

namespace {

// The value of `key` in a desktop entry, its escapes undone; empty when absent.
std::string entryValue(const std::string& entry, const std::string& key) {
    std::size_t start = 0;
    while (start < entry.size()) {
        std::size_t end = entry.find('\n', start);
        if (end == std::string::npos) end = entry.size();
        const std::string line = entry.substr(start, end - start);
        start = end + 1;
        // Only a line that starts exactly with the key and "=" matches, so "PathX=" is not taken
        // for "Path" and a leading blank hides the line; the first match wins.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value;
        for (std::size_t i = key.size() + 1; i < line.size(); ++i) {
            // \n, \r, \t and \s become a newline, a return, a tab and a space. Any other escaped
            // character stands for itself, e.g. a doubled backslash gives one. A lone trailing
            // backslash is kept as it is.
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char escaped = line[++i];
                value += escaped == 'n'   ? '\n'
                         : escaped == 'r' ? '\r'
                         : escaped == 't' ? '\t'
                         : escaped == 's' ? ' '
                                          : escaped;
            } else {
                value += line[i];
            }
        }
        return value;
    }
    return "";
}

bool exists(const std::string& path) {
    // lstat looks at a link itself, so a dangling symbolic link still counts as existing.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

UninstallReport Uninstall(const LinuxLayout& layout) {
    UninstallReport report;
    Remover remove(report);
    const IniFile store = ReadIniFile(layout.machineStore);
    const std::string group = layout.programsMenu + "/Pesavia";
    const std::string programEntry = group + "/Pesavia.desktop";

    // Every folder Pesavia was installed into: the last one recorded, every one recorded, and the one the
    // menu entry starts it from (which also finds an installation whose folder the store could not hold).
    std::vector<std::string> recorded;
    // Recorded values are kept only when they are absolute, and they are deduplicated by their
    // LexicalPath form.
    if (auto last = store.value(StoreSection(keys::InstallDir), "installdir")) recorded.push_back(*last);
    for (const std::string& key : store.keys(StoreSection(keys::Installations)))
        recorded.push_back(store.value(StoreSection(keys::Installations), key).value_or(""));
    const FileContent entry = ReadWholeFile(programEntry);
    const std::string started = entry.bytes ? entryValue(*entry.bytes, "Path") : std::string();
    std::vector<std::string> folders;
    for (const std::string& folder : recorded)
        if (!folder.empty() && folder.front() == '/' &&
            std::find(folders.begin(), folders.end(), LexicalPath(folder)) == folders.end())
            folders.push_back(LexicalPath(folder));
    // The menu entry's working folder is added only when it is absolute and still on disk.
    const bool startedKnown = !started.empty() && started.front() == '/' && exists(started);
    if (startedKnown && std::find(folders.begin(), folders.end(), LexicalPath(started)) == folders.end())
        folders.push_back(LexicalPath(started));

    for (const std::string& folder : folders) {
        // A recorded folder that is gone is reported. Its message does not start with the folder
        // followed by "/", so it does not block the later steps.
        if (!exists(folder)) {
            report.failures.push_back(folder +
                                      " : dossier d'installation introuvable, ses fichiers n'ont pas pu "
                                      "être retirés");
            continue;
        }
        report.found = true;
        // Only "pgm" entries live in install folders; the "uninst" entry is handled later through
        // the store's installlocation.
        for (const TInstallFile& file : InstallTable("", ""))
            if (file.Kind == "pgm") remove.file(folder + "/" + file.FileName);
        remove.folder(folder);
    }
    // A program file that stays keeps the means to remove it: the uninstaller, its entries and the store.
    const bool programsGone =
        std::none_of(report.failures.begin(), report.failures.end(), [&](const std::string& f) {
            return std::any_of(folders.begin(), folders.end(),
                               [&](const std::string& folder) { return f.rfind(folder + "/", 0) == 0; });
        });
    // Any failure on a path inside an install folder stops here and leaves the menu, uninstaller
    // and store for another attempt. A failed rmdir of the folder itself does not count, because
    // its path lacks the trailing "/".
    if (!programsGone) return report;

    // The menu entries of the group.
    for (const TInstallFile& file : InstallTable("", ""))
        if (!file.ShortcutName.empty() && file.GroupName != "startup") {
            // With the standard table these are the "Désinstaller" and "Pesavia" entries. found
            // also becomes true when one of them exists, so leftover menu entries alone count as
            // an installation.
            const std::string path = group + "/" + file.ShortcutName + ".desktop";
            report.found = report.found || exists(path);
            remove.file(path);
        }
    remove.folder(group);

    // The uninstaller itself (a running program can be removed on Linux), and its polkit action.
    std::string location = store.value(StoreSection(keys::Uninstall), "installlocation").value_or("");
    // Without an absolute recorded location, the uninstaller is looked for in the layout's
    // windowsDir.
    if (location.empty() || location.front() != '/') location = layout.windowsDir + "/";
    location = AvecSeparateurFinal(std::move(location));
    report.found = report.found || exists(location + "uninstall.exe");
    remove.file(location + "uninstall.exe");
    remove.file(ElevationPolicyFile(layout));

    // The store entries; the store file goes when nothing else is left in it.
    {
        // The lock is held across both the read and the rewrite of the store. It is released at
        // the closing brace, before the folder removal below.
        FolderLock lock(layout.machineStore);
        const FileContent content = ReadWholeFile(layout.machineStore);
        if (content.bytes) {
            const std::string rest = WithoutSections(*content.bytes, {StoreSection(keys::InstallDir),
                                                                      StoreSection(keys::Installations),
                                                                      StoreSection(keys::Uninstall)});
            report.found = report.found || rest != *content.bytes;
            // When nothing but blanks is left, the whole store file goes; otherwise the file is
            // rewritten only if a section was actually dropped.
            if (rest.find_first_not_of(" \t\r\n") == std::string::npos) {
                remove.file(layout.machineStore);
            } else if (rest != *content.bytes) {
                if (const int error = WriteFileAtomically(layout.machineStore, rest))
                    report.failures.push_back(layout.machineStore + " : " + SystemErrorText(error));
            }
        }
    }
    // remove.folder removes only an empty folder, so any other file beside the store keeps the
    // folder in place.
    if (!exists(layout.machineStore)) remove.folder(FolderOf(layout.machineStore));
    return report;
}

} // namespace pesavia

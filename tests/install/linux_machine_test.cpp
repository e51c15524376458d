/*
 * Tests the environment-derived parts of the Linux layout and the base machine's file copy.
 * LinuxLayoutFromEnvironment must place the machine store under PESAVIA_INSTALL_ROOT whatever
 * XDG_CONFIG_DIRS holds. DocumentsFolder reads user-dirs.dirs and must fall back to the home's
 * Documents folder for any value that leaves the home. A failed CopyFile must leave its
 * destination untouched, and LexicalPath normalises paths without touching the disk.
 */
#include "install/linux_machine.h"
#include "install_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pesavia::test {
namespace {

TEST(LinuxLayout, theMachineStoreIsInOnePlaceWhateverTheSession) {
    TempDir tmp;
    // Both variables are set process-wide and unset at the end, so later tests see neither.
    setenv("PESAVIA_INSTALL_ROOT", (tmp.path() + "root").c_str(), 1);
    // The values include an empty one and a relative one, neither of which may move the store.
    for (const char* dirs : {"/etc/xdg/xdg-ubuntu:/etc/xdg", "/etc/xdg", "", "relatif"}) {
        setenv("XDG_CONFIG_DIRS", dirs, 1);
        EXPECT_EQ(LinuxLayoutFromEnvironment().machineStore, tmp.path() + "root/etc/xdg/Pesavia/registre.ini")
            << dirs;
    }
    unsetenv("XDG_CONFIG_DIRS");
    unsetenv("PESAVIA_INSTALL_ROOT");
}

TEST(LinuxLayout, theDocumentsFolderNamedByTheUserMustLieInTheirHome) {
    TempDir tmp;
    const std::string config = tmp.path() + "config", home = "/home/pilote";
    std::filesystem::create_directories(config);
    struct Case {
        const char* line;
        std::string folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"", home + "/Mes documents"},
        {"XDG_DOCUMENTS_DIR=\"/home/pilote/Papiers\"", home + "/Papiers"},
        {"XDG_DOCUMENTS_DIR=\"/etc\"", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/../../etc\"", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"/home/pilote2/Documents\"", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"Documents\"", home + "/Documents"},
        {"# rien", home + "/Documents"},
        // One pair of quotes around the whole value is taken off; a value may also go without.
        {"XDG_DOCUMENTS_DIR=$HOME/Papiers", home + "/Papiers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papiers", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"\"", home + "/Documents"},
        {"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"", home + "/Docs"},
    };
    // Each case rewrites the whole file. A value that leaves the home (such as /etc,
    // $HOME/../../etc or the sibling /home/pilote2) is replaced by home/Documents, as are the home
    // itself, a relative path, an empty value and an unmatched quote.
    for (const Case& c : cases) {
        WriteAll(config + "/user-dirs.dirs", std::string(c.line) + "\n");
        EXPECT_EQ(DocumentsFolder(config, home), c.folder) << c.line;
    }
}

class CopyTest : public InstallTest {};

// A copy whose source cannot be read answers the system's error, and the file it was to replace stays as it
// was, with no temporary file left beside it.
TEST_F(CopyTest, aFailedCopyAnswersItsErrorAndLeavesTheDestinationAlone) {
    const std::string folder = tmp.path() + "dest/", destination = folder + "pesavia.exe";
    std::filesystem::create_directories(folder);
    WriteAll(destination, "ancien");
    const struct {
        std::string source;
        int error;
    } cases[] = {
        {"/proc/self/mem", EIO}, // a plain file whose first read fails
        {tmp.path() + "absent.exe", ENOENT},
        {disk, EISDIR},
    };
    for (const auto& c : cases) {
        // The base class's CopyFile is called directly, so the fixture's injected failures do not
        // apply.
        EXPECT_EQ(machine.LinuxMachine::CopyFile(c.source, destination).error, c.error) << c.source;
        EXPECT_EQ(ReadAll(destination), "ancien") << c.source;
        // A single entry, the original file, shows that no temporary file was left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << c.source;
    }
    // A successful copy at the end shows that the destination was still replaceable after the
    // failures.
    EXPECT_EQ(machine.LinuxMachine::CopyFile(disk + "pesavia.exe", destination).error, 0);
    EXPECT_EQ(ReadAll(destination), "contenu de pesavia.exe");
}

TEST(LexicalPath, resolvesDotsAndRepeatedDelimitersOnPaper) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/pilote/../../etc", "/etc"}, {"/a//b/./c/", "/a/b/c"}, {"/..", "/"}, {"/", "/"}, {"", "/"}};
    // Going above the root and an empty path both resolve to /, and a trailing slash is dropped.
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(LexicalPath(path), expected) << path;
}

} // namespace
} // namespace pesavia::test

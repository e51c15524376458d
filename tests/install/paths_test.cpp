/*
 * Checks the installer's pure path and text helpers against fixed inputs and exact expected
 * strings, so none of them touches the machine. The helpers covered join a base folder with a
 * relative one, take a parent folder, name an OS version, turn a mount table into a list of
 * offered drives, and write a desktop entry. The same helpers run under two PathRules values, one
 * for drive-letter paths and one for Linux paths.
 */
#include "install/linux_machine.h"
#include "install/paths.h"
#include "install/setup_main.h"

#include <gtest/gtest.h>

namespace pesavia {
namespace {

// Rules for drive-letter paths with backslash separators.
const PathRules Windows{'\\', 3};
const PathRules Linux{'/', 1};

// The table covers several rules. The delimiter flag adds or drops a trailing separator. An empty
// relative part means the base itself. One leading parent step removes the base's last folder, and
// a root has no folder to lose. Worked case: "C:\Programmes\Logiciel\" + "..\Outils" drops
// "Logiciel" and gives "C:\Programmes\Outils\".
TEST(CombinePath, resolvesOneLeadingParentOnWindowsAndLinuxPaths) {
    struct Case {
        PathRules rules;
        const char *base, *relative;
        // Whether the result ends with the separator; false strips one already on the base, as in
        // the fourth case.
        bool delimiter;
        const char* expected;
    } cases[] = {
        {Windows, "C:\\Programmes\\Logiciel\\", "..\\Outils", true, "C:\\Programmes\\Outils\\"},
        {Windows, "C:\\Programmes", "", true, "C:\\Programmes\\"},
        {Windows, "C:\\", "..\\Outils", true, "C:\\Outils\\"},
        {Windows, "C:\\Programmes\\", "", false, "C:\\Programmes"},
        {Windows, "C:\\Programmes\\Logiciel", "..\\", true, "C:\\Programmes\\"},
        // Only the first "..\" is resolved.
        {Windows, "C:\\a\\b\\c", "..\\..\\d", true, "C:\\a\\b\\..\\d\\"},
        {Windows, "D:\\Logiciels\\Pesavia\\", "", true, "D:\\Logiciels\\Pesavia\\"},
        {Linux, "/opt/Pesavia/", "", true, "/opt/Pesavia/"},
        {Linux, "/opt/Pesavia/", "../Outils", true, "/opt/Outils/"},
        {Linux, "/opt", "../Outils", false, "/Outils"},
        {Linux, "/", "../Outils", true, "/Outils/"},
        {Linux, "/usr/local/libexec", "", true, "/usr/local/libexec/"},
        // ".." alone is shorter than the prefix and stays as typed.
        {Linux, "/opt", "..", true, "/opt/../"},
    };
    // The streamed base and relative part name the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(CombinePath(c.rules, c.base, c.relative, c.delimiter), c.expected)
            << c.base << " + " << c.relative;
}

// A parent folder comes back without its trailing separator. On a bare root the separator itself
// goes, leaving "C:" for a drive and an empty string for "/" and for "/opt/".
TEST(ParentFolder, aRootOnlyLosesItsDelimiter) {
    EXPECT_EQ(ParentFolder(Windows, "C:\\Programmes\\Outils\\"), "C:\\Programmes");
    EXPECT_EQ(ParentFolder(Windows, "C:\\"), "C:");
    EXPECT_EQ(ParentFolder(Linux, "/opt/"), "");
    EXPECT_EQ(ParentFolder(Linux, "/"), "");
}

// A name is chosen from major, minor and platform together: 4.0 gives "NT 4" on platform 2 but
// "95" on platform 1. Major 6 with minor 0 to 2 all read "VISTA". Any pair not listed, later
// versions included, falls back to "version inconnue".
TEST(VersionName, namesTheKnownVersionsAndNothingElse) {
    struct Case {
        unsigned major, minor, platform;
        const char* name;
    } cases[] = {
        {3, 51, 1, "NT 3.51"},
        {4, 0, 2, "NT 4"},
        {4, 0, 1, "95"},
        {4, 10, 1, "98"},
        {4, 90, 1, "ME"},
        {5, 0, 2, "2000"},
        {5, 1, 2, "XP"},
        {5, 2, 2, "2003"},
        {6, 0, 2, "VISTA"},
        {6, 1, 2, "VISTA"},
        {6, 2, 2, "VISTA"},
        {6, 3, 2, "version inconnue"},
        {10, 0, 2, "version inconnue"},
        {3, 50, 2, "version inconnue"},
        {4, 1, 2, "version inconnue"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionName(OsVersion{c.major, c.minor, c.platform}), c.name) << c.major << "." << c.minor;
    // An absent version takes the same fallback.
    EXPECT_EQ(VersionName(std::nullopt), "version inconnue");
}

// Each line holds a device, a mount point, a type, options and two numbers. Pseudo file systems
// (proc, sysfs, tmpfs), the overlay root and "/boot" are left out, and a line with too few fields
// is skipped. Octal escapes such as "\040" for a space are decoded. The root is offered first, and
// an empty table still yields it.
TEST(MountPoints, offersRealFileSystemsRootFirstWithEscapesDecoded) {
    const std::string table = "overlay / overlay rw 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "tmpfs /dev/shm tmpfs rw 0 0\n"
                              "/dev/sdb1 /media/cl\\303\\251 vfat rw 0 0\n"
                              "/dev/sdc1 /mnt/Mes\\040disques ext4 rw 0 0\n"
                              "/dev/sda1 /boot ext4 rw 0 0\n"
                              "sysfs /sys sysfs rw 0 0\n"
                              "short line\n";
    EXPECT_EQ(MountPoints(table), (std::vector<std::string>{"/", "/media/clé", "/mnt/Mes disques"}));
    EXPECT_EQ(MountPoints(""), std::vector<std::string>{"/"});
}

// The system's own trees are left out, but only those: a folder whose name merely begins like one is a
// disk like any other. An escape cut short by the end of the field is kept as written.
TEST(MountPoints, leavesOutTheSystemsTreesAndOnlyThem) {
    // Each line probes one rule. Names that merely start like a system tree ("/devel",
    // "/bootstrap") are kept, while paths under one ("/boot/efi", "/sys/x") are not. A repeated
    // mount point appears once and a relative one is dropped. A last line without enough fields is
    // skipped.
    const std::string table = "/dev/sda3 /devel ext4 rw 0 0\n"
                              "/dev/sda4 /system ext4 rw 0 0\n"
                              "/dev/sda5 /bootstrap xfs rw 0 0\n"
                              "/dev/sda6 /runway btrfs rw 0 0\n"
                              "/dev/sda7 /processus ext4 rw 0 0\n"
                              "/dev/sda8 /boot/efi vfat rw 0 0\n"
                              "/dev/sda9 /sys/x ext4 rw 0 0\n"
                              "/dev/sdb1 /mnt/a\\04 ext4 rw 0 0\n"
                              "/dev/sdb2 /mnt/b\\0401 ext4 rw 0 0\n"
                              "/dev/sdb3 /mnt/c\\x41 ext4 rw 0 0\n"
                              "/dev/sdb4 /mnt/d\\134e ext4 rw 0 0\n"
                              "serveur:/partage /srv/nfs nfs4 rw 0 0\n"
                              "tmpfs /tmp tmpfs rw 0 0\n"
                              "/dev/sdb5 /devel ext4 rw 0 0\n"
                              "/dev/sdb6 / ext4 rw 0 0\n"
                              "/dev/sdc1 relative ext4 rw 0 0\n"
                              "/dev/sdc2 /mnt/e";
    // The root comes first and the rest follow in sorted order. "\04" and "\x41" are not three
    // octal digits and stay as written. "\0401" decodes only its first three digits into a space
    // before the "1", and "\134" yields a backslash.
    EXPECT_EQ(MountPoints(table),
              (std::vector<std::string>{"/", "/bootstrap", "/devel", "/mnt/a\\04", "/mnt/b 1", "/mnt/c\\x41",
                                        "/mnt/d\\e", "/processus", "/runway", "/srv/nfs", "/system"}));
}

// Keys are found by search rather than by comparing the whole text, so the line order after the
// header and the Categories value stay free.
TEST(DesktopEntry, quotesTheProgramAndEscapesReservedCharacters) {
    const std::string entry =
        DesktopEntry("Pesavia", {"/opt/Mes programmes/Pesavia/pesavia.exe", "/opt/Mes programmes/Pesavia/",
                                 "/opt/Mes programmes/Pesavia/pesavia.ico"});
    EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\nName=Pesavia\n"), std::string::npos);
    // The program path is quoted because it holds a space; Path and Icon are written bare.
    EXPECT_NE(entry.find("\nExec=\"/opt/Mes programmes/Pesavia/pesavia.exe\"\n"), std::string::npos);
    EXPECT_NE(entry.find("\nPath=/opt/Mes programmes/Pesavia/\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=/opt/Mes programmes/Pesavia/pesavia.ico\n"), std::string::npos);
    EXPECT_NE(entry.find("\nCategories="), std::string::npos);
    // "$", "%" and "\" would be read as the shell's or the entry's own syntax.
    const std::string odd = DesktopEntry("x", {"/opt/a$b%c\\d/p.exe", "/opt", "/opt/p.ico"});
    // Inside the quoted Exec value a backslash or dollar first gets a backslash and a percent is
    // doubled. Then every backslash is doubled again at the entry's level. So "\" in the path
    // becomes four backslashes and "$" becomes two backslashes then "$".
    EXPECT_NE(odd.find("\nExec=\"/opt/a\\\\$b%%c\\\\\\\\d/p.exe\"\n"), std::string::npos) << odd;
}

} // namespace
} // namespace pesavia

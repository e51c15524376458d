/*
 * Tests for the settings store, with the temporary folder's "home" subfolder taken as the home
 * folder. DossierSpecial, DossierProgramme and DossierXdg are checked for how they pick and tidy
 * folders from the XDG variables and HOME. FormatDateRegional is checked for reading a short-date
 * pattern from the config folder. ChargeParam and SauveParam are checked for how they read and
 * rewrite the INI parameter file.
 */
#include "store/settings.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

TEST(DossierSpecial, isTheXdgDataFolderElseTheHomeShare) {
    TempDir dir;
    EXPECT_EQ(DossierSpecial(26), dir.path() + "home/.local/share");
    EXPECT_EQ(DossierProgramme(), dir.path() + "home/.local/share/Pesavia/");
    // Only an absolute XDG_DATA_HOME counts, so this relative value gives the same home share as
    // the unset variable.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DossierSpecial(26), dir.path() + "home/.local/share");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DossierSpecial(26), dir.path() + "home/.local/share");
}

// Any run of trailing separators is cut to none before a subfolder is joined, except that a bare
// root stays "/". The programme folder always gains "Pesavia/".
TEST(DossierSpecial, trailingSeparatorsNeverDoubleOne) {
    TempDir dir;
    struct Case {
        std::string xdg, home; // an empty XDG_DATA_HOME is unset, an empty HOME left as it was
        std::string special, programme;
    } cases[] = {
        {dir.file("xdg/"), "", dir.file("xdg"), dir.file("xdg/Pesavia/")},
        {dir.file("xdg//"), "", dir.file("xdg"), dir.file("xdg/Pesavia/")},
        {"", dir.file("home/"), dir.file("home/.local/share"), dir.file("home/.local/share/Pesavia/")},
        {"/", "", "/", "/Pesavia/"},
        {"//", "", "/", "/Pesavia/"},
        {"", "/", "/.local/share", "/.local/share/Pesavia/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg + " HOME=" + c.home);
        if (c.xdg.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        // HOME is never cleared here, so the cases after the third keep its value until the last
        // case sets "/".
        if (!c.home.empty()) setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(DossierSpecial(26), c.special);
        EXPECT_EQ(DossierProgramme(), c.programme);
    }

    // The data folder that settings without one fall back to.
    setenv("XDG_DATA_HOME", dir.file("xdg//").c_str(), 1);
    EXPECT_EQ(ChargeParam(dir.file("absent.ini")).DataDir, dir.file("xdg/Pesavia/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("xdg/Pesavia/")));
}

// The pattern comes from sShortDate under [CONTROL PANEL\INTERNATIONAL] in registre.ini. A missing
// file, an empty value or a value without day, month and year (here "hh:mm") all give
// "dd/MM/yyyy".
TEST(FormatDateRegional, followsTheUsersRegionalSettingsWhenTheyHoldADatePattern) {
    TempDir tmp;
    setenv("XDG_CONFIG_HOME", (tmp.path() + "config").c_str(), 1);
    EXPECT_EQ(FormatDateRegional(), "dd/MM/yyyy");
    std::filesystem::create_directories(tmp.path() + "config/Pesavia");
    const std::string store = tmp.path() + "config/Pesavia/registre.ini";
    struct Case {
        const char* stored;
        const char* used;
    } cases[] = {
        {"dd.MM.yyyy", "dd.MM.yyyy"}, {"d/M/yy", "d/M/yy"}, {"", "dd/MM/yyyy"}, {"hh:mm", "dd/MM/yyyy"}};
    for (const Case& c : cases) {
        WriteAll(store, std::string("[CONTROL PANEL\\INTERNATIONAL]\r\nsShortDate=") + c.stored + "\r\n");
        EXPECT_EQ(FormatDateRegional(), c.used) << c.stored;
    }
    // A relative folder is no XDG folder: the one under the home folder is read.
    setenv("XDG_CONFIG_HOME", "config", 1);
    // With a relative variable, the fallback is the home folder plus the given subfolder, and the
    // doubled trailing separator of "/home/pilote//" collapses to one.
    EXPECT_EQ(DossierXdg("XDG_CONFIG_HOME", "/home/pilote//", ".config"), "/home/pilote/.config");
    unsetenv("XDG_CONFIG_HOME");
}

TEST(ChargeParam, fallsBackToTheProgramsFolder) {
    TempDir dir;
    const std::string program = DossierProgramme();
    std::filesystem::create_directory(dir.file("data"));
    std::filesystem::create_directory_symlink(dir.file("data"), dir.file("lien"));
    struct Case {
        const char* name;
        std::string file; // empty: no file at all
        std::string dataDir;
    } cases[] = {
        {"no file", "", program},
        {"separator added", "[PARAM]\nDATADIR=" + dir.file("data") + "\n", dir.file("data/")},
        {"separator kept", "[PARAM]\nDATADIR=" + dir.file("data/") + "\n", dir.file("data/")},
        {"missing folder", "[PARAM]\nDATADIR=" + dir.file("gone") + "\n", program},
        {"a file, not a folder", "[PARAM]\nDATADIR=" + dir.file("param.ini") + "\n", program},
        {"a link to the folder", "[PARAM]\nDATADIR=" + dir.file("lien") + "\n", dir.file("lien/")},
        {"empty value", "[PARAM]\nDATADIR=\n", program},
        {"windows path", "[PARAM]\nDATADIR=C:\\Pesavia\\\n", program},
        {"lower-case names", "[param]\ndatadir=" + dir.file("data") + "\n", dir.file("data/")},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(program);
        const std::string path = dir.file("param.ini");
        std::filesystem::remove(path);
        if (!c.file.empty()) WriteAll(path, c.file);
        // Every case holds only a data folder or nothing, so the balance type and logo must stay
        // empty.
        const tparam p = ChargeParam(path);
        EXPECT_EQ(p.DataDir, c.dataDir) << c.name;
        EXPECT_EQ(p.TypeBalance, "") << c.name;
        EXPECT_EQ(p.FichierLogo, "") << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(p.DataDir)) << c.name;
    }
}

TEST(SauveParam, writesTheFiveKeysAndReadsThemBack) {
    TempDir dir;
    const std::string path = dir.file("param.ini");
    // The fields are given in the order DataDir, TypeBalance, NumBalance, DateEtalonnage,
    // FichierLogo. This order is borne out by the keys the save writes.
    const tparam written{dir.path(), "Balance Électronique", "N°12", "  /  /    ", dir.file("logo.jpg")};
    SauveParam(path, written);
    // The output has CRLF lines and the sections PARAM, BALANCE and LOGO in that order. Accented
    // characters are written as single bytes. "N\xB0" and "12" are split into two literals so that
    // the hex escape does not swallow the digits.
    EXPECT_EQ(ReadAll(path), "[PARAM]\r\nDATADIR=" + dir.path() +
                                 "\r\n[BALANCE]\r\nTYPE=Balance \xC9lectronique\r\nNUM=N\xB0"
                                 "12\r\nETALONNAGE=  /  /    \r\n[LOGO]\r\nFILE=" +
                                 dir.file("logo.jpg") + "\r\n");
    tparam expected = written;
    expected.DateEtalonnage = "/  /"; // blanks around a value are lost on reading
    EXPECT_EQ(ChargeParam(path), expected);

    // A second save replaces every value in place.
    SauveParam(path, tparam{dir.path(), "T", "", "01/02/2024", ""});
    EXPECT_EQ(ChargeParam(path), (tparam{dir.path(), "T", "", "01/02/2024", ""}));
    // Old values are replaced in place, not kept beside the new ones.
    EXPECT_EQ(ReadAll(path).find("Balance"), std::string::npos);
}

TEST(SauveParam, aSectionWithoutItsBracketIsNotTheOneWrittenTo) {
    // "[PARAM" lacks its "]": its data folder is not read, and the save starts a "[PARAM]" of its own
    // instead of writing under it, leaving the line as it was.
    TempDir dir;
    const std::string path = dir.file("param.ini");
    WriteAll(path, "[PARAM\r\nDATADIR=" + dir.file("data") + "\r\n[BALANCE]\r\nTYPE=T\r\n");
    std::filesystem::create_directory(dir.file("data"));
    EXPECT_EQ(ChargeParam(path).DataDir, DossierProgramme());

    SauveParam(path, tparam{dir.path(), "T2", "", "", ""});
    // TYPE is replaced inside [BALANCE], and the missing NUM and ETALONNAGE are added there. A
    // fresh [PARAM] and [LOGO] are appended after it, leaving the broken lines untouched.
    EXPECT_EQ(ReadAll(path), "[PARAM\r\nDATADIR=" + dir.file("data") +
                                 "\r\n[BALANCE]\r\nTYPE=T2\r\nNUM=\r\nETALONNAGE=\r\n[PARAM]\r\nDATADIR=" +
                                 dir.path() + "\r\n[LOGO]\r\nFILE=\r\n");
    // The new DATADIR is now found in the appended section.
    EXPECT_EQ(ChargeParam(path).DataDir, dir.path());
}

TEST(ChargeParam, readsLowerCaseSectionsOfAHandEditedFile) {
    TempDir dir;
    const std::string path = dir.file("param.ini");
    // Lower-case sections and keys still match. Blanks around values are trimmed and double quotes
    // are stripped, as the checks below show.
    WriteAll(path, "[balance]\ntype= Sartorius \nnum=\"42\"\netalonnage=03/04/2023\n[logo]\nfile=/x.jpg\n");
    const tparam p = ChargeParam(path);
    EXPECT_EQ(p.TypeBalance, "Sartorius");
    EXPECT_EQ(p.NumBalance, "42");
    EXPECT_EQ(p.DateEtalonnage, "03/04/2023");
    EXPECT_EQ(p.FichierLogo, "/x.jpg");
}

} // namespace
} // namespace pesavia

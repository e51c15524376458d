#pragma once
#include <string>
#include <string_view>

namespace pesavia {

// The settings record, stored in "param.ini".
struct tparam {
    std::string DataDir;        // PARAM/DATADIR; always ends with a path separator after reading
    std::string TypeBalance;    // BALANCE/TYPE
    std::string NumBalance;     // BALANCE/NUM
    std::string DateEtalonnage; // BALANCE/ETALONNAGE
    std::string FichierLogo;    // LOGO/FILE
    friend bool operator==(const tparam&, const tparam&) = default;
};

// A base folder of the XDG rules, without a trailing separator: the variable's value when it is an
// absolute path, else `underHome` inside `home` ("XDG_CONFIG_HOME", home, ".config").
std::string DossierXdg(const char* variable, const std::string& home, std::string_view underHome);

// The path of a special folder, without a trailing separator (the root folder stays "/"). 26, the user's
// application-data folder, is $XDG_DATA_HOME, else ~/.local/share.
std::string DossierSpecial(int id);

// The short date pattern of the user's regional settings, in the Windows pattern language: the value
// "sShortDate" of "[CONTROL PANEL\INTERNATIONAL]" in Pesavia/registre.ini of the user's configuration
// folder, which the installer writes; "dd/MM/yyyy" when there is none or it lacks a day, a month or a year.
std::string FormatDateRegional();

// The program's own folder, "Pesavia/" inside DossierSpecial(26), one separator between them.
std::string DossierProgramme();

// Reads the settings; a missing or unreadable file gives the defaults. A stored data folder that does not
// exist (or is empty) gives the program's folder, created when missing.
tparam ChargeParam(const std::string& path);

// Writes the five keys in their order, in one write; throws Error("Impossible d'écrire dans …").
void SauveParam(const std::string& path, const tparam& settings);

} // namespace pesavia

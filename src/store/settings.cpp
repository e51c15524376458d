#include "settings.h"

#include "file_path.h"
#include "ini.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace pesavia {

std::string DossierXdg(const char* variable, const std::string& home, std::string_view underHome) {
    // A relative value is invalid and ignored.
    std::string path;
    if (const char* value = std::getenv(variable); value && value[0] == '/') {
        path = value;
    } else {
        path = home;
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        path += '/';
        path += underHome;
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string DossierSpecial(int id) {
    if (id != 26) return {};
    const char* home = std::getenv("HOME");
    return DossierXdg("XDG_DATA_HOME", home ? home : "", ".local/share");
}

std::string FormatDateRegional() {
    const char* home = std::getenv("HOME");
    const std::string store =
        DossierXdg("XDG_CONFIG_HOME", home ? home : "", ".config") + "/Pesavia/registre.ini";
    const std::string pattern =
        ReadIniFile(store).readString("CONTROL PANEL\\INTERNATIONAL", "sShortDate", "");
    // A pattern without a day, a month and a year is not a date pattern.
    const bool complete = pattern.find('d') != std::string::npos && pattern.find('M') != std::string::npos &&
                          pattern.find('y') != std::string::npos;
    return complete ? pattern : "dd/MM/yyyy";
}

namespace {

// The program's folder without its trailing separator. The root folder "/" already ends with one.
std::string programmeSansSeparateur() {
    const std::string special = DossierSpecial(26);
    return special + (special.back() == '/' ? "Pesavia" : "/Pesavia");
}

} // namespace

std::string DossierProgramme() {
    return programmeSansSeparateur() + "/";
}

tparam ChargeParam(const std::string& path) {
    const IniFile ini = ReadIniFile(path);
    tparam p;
    // An empty DATADIR reads as absent: the separator alone would name the root folder.
    p.DataDir = ini.readString("PARAM", "DATADIR", "");
    if (p.DataDir.empty()) p.DataDir = programmeSansSeparateur();
    p.TypeBalance = ini.readString("BALANCE", "TYPE", "");
    p.NumBalance = ini.readString("BALANCE", "NUM", "");
    p.DateEtalonnage = ini.readString("BALANCE", "ETALONNAGE", "");
    p.FichierLogo = ini.readString("LOGO", "FILE", "");
    p.DataDir = AvecSeparateurFinal(std::move(p.DataDir));
    std::error_code ec;
    if (!std::filesystem::is_directory(p.DataDir, ec)) {
        p.DataDir = DossierProgramme();
        // A failure is seen by the start-up check of the data folder.
        std::filesystem::create_directories(p.DataDir, ec);
    }
    return p;
}

void SauveParam(const std::string& path, const tparam& settings) {
    UpdateIniFile(path, [&](IniFile& ini) {
        ini.writeString("PARAM", "DATADIR", settings.DataDir);
        ini.writeString("BALANCE", "TYPE", settings.TypeBalance);
        ini.writeString("BALANCE", "NUM", settings.NumBalance);
        ini.writeString("BALANCE", "ETALONNAGE", settings.DateEtalonnage);
        ini.writeString("LOGO", "FILE", settings.FichierLogo);
        return true;
    });
}

} // namespace pesavia

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pesavia {

// One aircraft's register entry: twenty text fields, stored exactly as handed over.
struct TAvion {
    std::string Immat;
    std::string TypeAvion;
    std::string LieuDerPesee;
    std::string DateDerPesee;
    std::string DatePrecPesee;
    std::string MassePrecVide;
    std::string MTOW;
    std::string Train = "0";
    std::string Niveau;
    std::string Reference;
    std::string Masse;
    std::string MasseVide;
    std::string DValue = "0";
    std::string BigDValue = "0";
    std::string XMin;
    std::string XMax;
    std::string YMin;
    std::string YMax;
    std::string NbMinX = "10";
    std::string NbMinY = "10";
    friend bool operator==(const TAvion&, const TAvion&) = default;
};

using ttbavion = std::vector<TAvion>;

// Reads the whole register file "pesavia.ini" at `path` in one pass; a missing file gives an empty register.
// One that cannot be read, or that has gone since it was read, throws Error with the reason: an empty list
// would hide the aircraft, and saves would start a new register.
ttbavion ChargeAvions(const std::string& path);

// Writes the entry under the key whose "AVIONS" value equals the trimmed Immat, with `today` (already
// written in the system's short date pattern) as the last weighing date. Answers the key's position, or −1
// (nothing written) when the registration is not in the register. Throws Error on a failed write.
int SauveAvion(const std::string& path, const TAvion& entry, const std::string& today);

// Why a registration (as the field shows it) cannot be recorded, as a French message, or nothing when it
// can: it must come back from the register as typed (every character in Windows-1252, no quotes around
// it, which the INI reader removes), and its files in `dataDir` must have names the file system accepts.
std::optional<std::string> ImmatRefusee(std::string_view immat, const std::string& dataDir);

// What the main window records of an aircraft.
struct IdentiteAvion {
    std::string Immat; // the registration text as the field shows it
    std::string TypeAvion;
    std::string LieuDerPesee;
    std::string MTOW;  // as typed
    std::string Train; // "-1", "0" or "1"
};

// Records the identity under the aircraft's key, or under a new key when the trimmed registration is not
// found: the number of keys of "AVIONS" when no section uses that name, else the smallest larger integer
// that none uses.
// One read and one write. Answers the key's position. Throws Error on a failed write.
int EnregistreIdentite(const std::string& path, const IdentiteAvion& identity);

} // namespace pesavia

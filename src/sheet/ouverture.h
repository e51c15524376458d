#pragma once
#include "controls/desktop.h"
#include "controls/picture.h"
#include "sheet/pesee.h"
#include "store/register.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pesavia {

class TFormFiche;

// An aircraft's identity as the main window's fields hold it when "OK" is pressed.
struct IdentiteSaisie {
    std::string typeAvion;
    std::string immat; // as typed, blanks included
    std::string date, lieu;
    std::string mtow; // as typed
    int train = -1;   // -1 none chosen, 0 tricycle, 1 conventional (tail wheel)
};

// The register entry of a registration: the first whose registration is the one given, trimmed of blanks,
// letter for letter; nothing when the register does not hold it.
const TAvion* TrouveAvion(const ttbavion& avions, std::string_view immat);

// What the main window's fields show once an entry is chosen from its list: the last weighing's date when
// it is a date (the field keeps ten characters), else `today`; a landing gear outside 0 and 1 is brought
// back to the nearest choice, one that does not read is none.
IdentiteSaisie IdentiteDuRegistre(const TAvion& avion, const std::string& today);

// Why "OK" refuses the identity, as the first French message it shows, or nothing. The landing gear is
// checked apart (`kTrainInconnu`): the main window records the identity before that check.
std::optional<std::string> RefusIdentite(const IdentiteSaisie& identite, const std::string& dataDir);
inline constexpr const char* kTrainInconnu = "Type d'atterrisseur inconnu";

// The aircraft a weighing sheet is opened for: the identity entered or chosen, and the register entry
// when the register holds the aircraft.
struct AvionOuvert {
    int train = 0; // 0 tricycle, 1 conventional (tail wheel)
    std::string typeAvion, immat, date, lieu;
    std::string mtow; // already normalised: "." decimals, no blanks
    std::string dataDir, fichierIni;
    std::shared_ptr<const Image> dessinTrain; // the landing-gear drawing the sheet shows
    std::optional<TAvion> avion;
};

// The aircraft to open for an accepted identity with a known landing gear.
AvionOuvert Ouverture(const IdentiteSaisie& identite, const std::string& dataDir, const TAvion* avion);

// A registered aircraft opened by its registration as the main window opens it once chosen from its list,
// for the programs that have no window: the data folder must exist, the registration must be in its
// register and pass every check of "OK". Throws Error with the French message otherwise. `dataDir` is
// taken with or without its final separator.
AvionOuvert OuvertureDepuisRegistre(const std::string& dataDir, std::string_view immat,
                                    const std::string& today);

// Prepares a sheet for the aircraft: landing-gear labels, identity texts, the five file paths, the grid
// files that exist (weighing, envelope, load sheet, corrections, in that order) and the register values.
// Throws Error when a grid file exists but cannot be read.
void PrepareFiche(TFormFiche& sheet, const AvionOuvert& aircraft);

// The opening computation of a prepared sheet: cells aligned, weighing computed, chart drawn.
void CalculeOuverture(TFormFiche& sheet);

// Both, for those that open a sheet without showing it.
void OuvreFiche(TFormFiche& sheet, const AvionOuvert& aircraft);

// The weighing of an aircraft as its sheet shows it once opened, without a window: what the tools read.
// The sheet's messages go to `desktop`.
Pesee PeseeOuverte(const AvionOuvert& aircraft, Desktop& desktop);

} // namespace pesavia

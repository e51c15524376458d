#pragma once
#include "controls/desktop.h"
#include "controls/grid.h"
#include "sheet/pesee.h"
#include "store/settings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pesavia {

// The scale of a weighing, as the settings name it.
struct Balance {
    std::string type, numero, etalonnage;
};
inline Balance BalanceDesParametres(const tparam& param) {
    return {param.TypeBalance, param.NumBalance, param.DateEtalonnage};
}

// The values of a history line, one per column, in the columns' order. They are texts as the sheet showed
// them; numbers are read only where something is computed from them.
enum class Champ {
    Immat,
    Type,
    Date, // of the weighing, "dd/mm/yyyy"
    Lieu,
    Origine, // kOriginePesee, or kOrigineSaisie for the previous weighing typed by hand
    Train,
    Reference,
    MiseANiveau,
    TypeBalance,
    NumBalance,
    Etalonnage,
    LueG,
    TareG,
    LueD,
    TareD,
    LueAvAr,
    TareAvAr, // the reading and the tare of each wheel
    DValue,
    BigDValue,
    MasseMesuree, // M
    DRefMesuree,  // x
    MasseVide,    // corrected empty mass
    BrasVide,     // its arm
    Mtow,
    EnregistreeLe, // "dd/mm/yyyy hh:mm:ss"
};
inline constexpr std::size_t kNombreChamps = static_cast<std::size_t>(Champ::EnregistreeLe) + 1;

inline constexpr const char* kOriginePesee = "Pesée";
inline constexpr const char* kOrigineSaisie = "Saisie manuelle";

// A column of the history: its name in the file's header row and in the CSV, and whether it holds a number.
struct ColonneHistorique {
    std::string_view nom;
    bool nombre = false;
};
const ColonneHistorique& Colonne(Champ champ);

// One weighing as the history keeps it.
struct PeseeHistorique {
    std::array<std::string, kNombreChamps> champs;
    // The sheet's correction lines below "Valeurs lues", but those without a label that weigh nothing. The
    // file keeps them in one column, "Corrections", one line each: a grid file has room for few columns.
    struct Correction {
        std::string libelle, masse, bras;
        friend bool operator==(const Correction&, const Correction&) = default;
    };
    std::vector<Correction> corrections;

    const std::string& operator[](Champ c) const { return champs[static_cast<std::size_t>(c)]; }
    std::string& operator[](Champ c) { return champs[static_cast<std::size_t>(c)]; }
    friend bool operator==(const PeseeHistorique&, const PeseeHistorique&) = default;
};

// The weighing the sheet shows, recorded at `enregistreeLe` ("dd/mm/yyyy hh:mm:ss") with `balance`.
PeseeHistorique PeseeAEnregistrer(const Pesee& pesee, const Balance& balance,
                                  const std::string& enregistreeLe);

// The previous weighing typed on the sheet (and so in the register), as a line typed by hand: when its date
// is a date and its mass reads as a mass above 0; its mass becomes the corrected empty mass.
std::optional<PeseeHistorique> PeseePrecedenteSaisie(const Pesee& pesee, const std::string& enregistreeLe);

// "dd/mm/yyyy hh:mm:ss" for a date and the local time of day now.
std::string Horodatage(const Date& today);

// The weighings sorted by their date, oldest first; a weighing whose date is no date goes by the day it was
// recorded, and weighings of the same day stay in the order they were recorded.
std::vector<PeseeHistorique> OrdreChronologique(std::vector<PeseeHistorique> pesees);

// The history as a table: a header row naming the columns, then one line per weighing in the order they were
// recorded. Columns are found by their names, in any order, so that a file edited by hand or holding columns
// of a later version reads; a column it lacks reads as empty. Throws Error when no column is named "Date":
// such a table is no history.
std::vector<PeseeHistorique> LitHistorique(const Grid& table);
// Writes the weighing on the table's last line when that line holds a weighing of the same date (a weighing
// corrected the same day), else on a new line. Columns the table lacks are added; the others, those it has
// of its own included, stay.
void AjoutePesee(Grid& table, const PeseeHistorique& pesee);
// An empty history: the header row alone.
Grid HistoriqueVide();

// The weighings of the history file in the order recorded; none when the file does not exist. Throws Error
// with a French message naming the file when it cannot be read or is damaged.
std::vector<PeseeHistorique> ChargeHistorique(const std::string& path);

// Records the weighing in the history file, read and written back whole under the data folder's lock. A file
// that does not exist yet starts with `premiere`, when given. Throws Error, the file untouched, when it
// cannot be read or is damaged, and when the new file cannot be written.
void EnregistrePesee(const std::string& path, const PeseeHistorique& pesee,
                     const std::optional<PeseeHistorique>& premiere);

} // namespace pesavia

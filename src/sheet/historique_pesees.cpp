#include "sheet/historique_pesees.h"

#include "base/error.h"
#include "base/escape.h"
#include "base/text_case.h"
#include "store/atomic_file.h"
#include "store/dates.h"
#include "store/grid_file.h"
#include "store/numbers.h"
#include "store/register.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <tuple>

namespace pesavia {

namespace {

constexpr ColonneHistorique kColonnes[] = {
    {"Immat"},
    {"Type"},
    {"Date"},
    {"Lieu"},
    {"Origine"},
    {"Train"},
    {"Référence"},
    {"Mise à niveau"},
    {"Type de balance"},
    {"N° de balance"},
    {"Étalonnage de la balance"},
    {"Roue G : masse lue (kg)", true},
    {"Roue G : tare (kg)", true},
    {"Roue D : masse lue (kg)", true},
    {"Roue D : tare (kg)", true},
    {"Roue AV/AR : masse lue (kg)", true},
    {"Roue AV/AR : tare (kg)", true},
    {"d (m)", true},
    {"D (m)", true},
    {"M (kg)", true},
    {"x (m)", true},
    {"Masse à vide corrigée (kg)", true},
    {"Bras de levier (m)", true},
    {"MTOW (kg)", true},
    {"Enregistrée le"},
};
static_assert(std::size(kColonnes) == kNombreChamps, "one column for each field");
constexpr std::string_view kColonneCorrections = "Corrections";

// The corrections in one cell: a line each, their three values separated by tabs. A tab, a line break or a
// backslash in a value is written as an escape, so that any label comes back as typed.
std::string Echappe(std::string_view text) {
    return Escaped(text, {{'\\', "\\\\"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}});
}

std::string Desechappe(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (const char c = text[++i]) {
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += c; // "\\", and any other escape a hand edit made, as the character itself
        }
    }
    return out;
}

std::string EmballeCorrections(const std::vector<PeseeHistorique::Correction>& corrections) {
    std::string cell;
    for (const auto& c : corrections) {
        if (!cell.empty()) cell += '\n';
        cell += Echappe(c.libelle) + '\t' + Echappe(c.masse) + '\t' + Echappe(c.bras);
    }
    return cell;
}

std::vector<PeseeHistorique::Correction> DeballeCorrections(std::string_view cell) {
    std::vector<PeseeHistorique::Correction> corrections;
    while (!cell.empty()) {
        const std::size_t end = std::min(cell.find('\n'), cell.size());
        std::string_view line = cell.substr(0, end);
        cell.remove_prefix(std::min(end + 1, cell.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1); // a line break of another system
        if (TrimBlanks(line).empty()) continue;
        std::string values[3];
        for (std::string& value : values) {
            const std::size_t tab = std::min(line.find('\t'), line.size());
            value = Desechappe(line.substr(0, tab));
            line.remove_prefix(std::min(tab + 1, line.size()));
        }
        corrections.push_back({values[0], values[1], values[2]});
    }
    return corrections;
}

// The first column of each name in the header row; -1 for a name it lacks.
int ColonneNommee(const Grid& table, std::string_view nom) {
    for (int c = 0; c < table.colCount(); ++c)
        if (TrimBlanks(table.cell(c, 0)) == nom) return c;
    return -1;
}

// The column of that name, added at the right end when the table lacks it.
int AssureColonne(Grid& table, std::string_view nom) {
    if (const int c = ColonneNommee(table, nom); c >= 0) return c;
    const int c = table.colCount();
    table.setColCount(c + 1);
    table.setCell(c, 0, std::string(nom));
    return c;
}

bool MemeDate(std::string_view a, std::string_view b) {
    const auto da = LitDate(a), db = LitDate(b);
    if (da && db) return *da == *db;
    return TrimBlanks(a) == TrimBlanks(b);
}

std::string DeuxChiffres(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

// The day a weighing goes by in the history's order.
Date JourDe(const PeseeHistorique& p) {
    if (const auto d = LitDate(p[Champ::Date])) return *d;
    const std::string& le = p[Champ::EnregistreeLe];
    if (const auto d = LitDate(std::string_view(le).substr(0, le.find(' ')))) return *d;
    return {};
}

std::string Illisible(const std::string& path, const std::string& raison) {
    return "L'historique des pesées \"" + path + "\" n'a pas pu être lu : " + raison + ".";
}

// The history file as a table, checked to be one; nothing when the file does not exist.
std::optional<Grid> LitTable(const std::string& path) {
    // Read as the file server has it now: another PC may have added a weighing a moment ago.
    const FileContent content = ReadSharedFile(path);
    if (!content.bytes) {
        if (content.error == ENOENT) return std::nullopt;
        throw Error("Impossible d'ouvrir le fichier \"" + path + "\". " + content.reason);
    }
    Grid table = HistoriqueVide();
    try {
        DecodeGrille(table, *content.bytes);
        LitHistorique(table);
    } catch (const Error& e) {
        throw Error(Illisible(path, e.what()));
    }
    return table;
}

} // namespace

const ColonneHistorique& Colonne(Champ champ) {
    return kColonnes[static_cast<std::size_t>(champ)];
}

PeseeHistorique PeseeAEnregistrer(const Pesee& pesee, const Balance& balance,
                                  const std::string& enregistreeLe) {
    PeseeHistorique p;
    p[Champ::Immat] = std::string(TrimBlanks(pesee.immat));
    p[Champ::Type] = pesee.typeAvion;
    p[Champ::Date] = pesee.date;
    p[Champ::Lieu] = pesee.lieu;
    p[Champ::Origine] = kOriginePesee;
    p[Champ::Train] = pesee.train == 1 ? "Classique" : "Tricycle";
    p[Champ::Reference] = pesee.reference;
    p[Champ::MiseANiveau] = pesee.miseANiveau;
    p[Champ::TypeBalance] = balance.type;
    p[Champ::NumBalance] = balance.numero;
    p[Champ::Etalonnage] = balance.etalonnage;
    const Champ roues[3][2] = {
        {Champ::LueG, Champ::TareG}, {Champ::LueD, Champ::TareD}, {Champ::LueAvAr, Champ::TareAvAr}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            p[roues[r][c]] = pesee.roues[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    p[Champ::DValue] = pesee.dValue;
    p[Champ::BigDValue] = pesee.bigDValue;
    p[Champ::MasseMesuree] = pesee.masseMesuree;
    p[Champ::DRefMesuree] = pesee.dRefMesuree;
    p[Champ::MasseVide] = pesee.masseVide;
    p[Champ::BrasVide] = pesee.brasVide;
    p[Champ::Mtow] = pesee.mtow;
    p[Champ::EnregistreeLe] = enregistreeLe;
    // The first line of the sheet's table is the values read, not a correction.
    for (std::size_t i = 1; i < pesee.corrections.size(); ++i) {
        const Pesee::Correction& c = pesee.corrections[i];
        // A line added and left as "+" made it, without a label and weighing nothing, corrects nothing.
        const auto masse = LitNombre(c.masse);
        if (TrimBlanks(c.libelle).empty() && (TrimBlanks(c.masse).empty() || (masse && *masse == 0)))
            continue;
        p.corrections.push_back({c.libelle, c.masse, c.bras});
    }
    return p;
}

std::optional<PeseeHistorique> PeseePrecedenteSaisie(const Pesee& pesee, const std::string& enregistreeLe) {
    const auto date = LitDate(pesee.datePrec);
    const auto masse = LitNombre(NettoieNombreSaisi(pesee.massePrec));
    if (!date || !masse || !(*masse > 0)) return std::nullopt;
    PeseeHistorique p;
    p[Champ::Immat] = std::string(TrimBlanks(pesee.immat));
    p[Champ::Type] = pesee.typeAvion;
    p[Champ::Date] = FormatDate(*date, "dd/MM/yyyy");
    p[Champ::Origine] = kOrigineSaisie;
    p[Champ::MasseVide] = FormatNombre(*masse, 2);
    p[Champ::EnregistreeLe] = enregistreeLe;
    return p;
}

std::string Horodatage(const Date& today) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatDate(today, "dd/MM/yyyy") + " " + DeuxChiffres(local.tm_hour) + ":" +
           DeuxChiffres(local.tm_min) + ":" + DeuxChiffres(local.tm_sec);
}

std::vector<PeseeHistorique> OrdreChronologique(std::vector<PeseeHistorique> pesees) {
    std::stable_sort(pesees.begin(), pesees.end(), [](const PeseeHistorique& a, const PeseeHistorique& b) {
        const Date da = JourDe(a), db = JourDe(b);
        return std::tie(da.year, da.month, da.day) < std::tie(db.year, db.month, db.day);
    });
    return pesees;
}

std::vector<PeseeHistorique> LitHistorique(const Grid& table) {
    int colonnes[kNombreChamps];
    for (std::size_t i = 0; i < kNombreChamps; ++i)
        colonnes[i] = table.rowCount() > 0 ? ColonneNommee(table, kColonnes[i].nom) : -1;
    if (colonnes[static_cast<std::size_t>(Champ::Date)] < 0)
        throw Error("aucune colonne n'y est nommée « Date »");
    const int corrections = ColonneNommee(table, kColonneCorrections);

    std::vector<PeseeHistorique> pesees;
    for (int row = 1; row < table.rowCount(); ++row) {
        PeseeHistorique p;
        for (std::size_t i = 0; i < kNombreChamps; ++i)
            p.champs[i] = table.cell(colonnes[i], row); // a missing column (-1) reads as empty
        p.corrections = DeballeCorrections(table.cell(corrections, row));
        // A line left blank by a hand edit is no weighing.
        const bool vide = std::all_of(p.champs.begin(), p.champs.end(),
                                      [](const std::string& v) { return TrimBlanks(v).empty(); });
        if (vide && p.corrections.empty()) continue;
        pesees.push_back(std::move(p));
    }
    return pesees;
}

void AjoutePesee(Grid& table, const PeseeHistorique& pesee) {
    if (table.rowCount() == 0) table.setRowCount(1);
    int colonnes[kNombreChamps];
    for (std::size_t i = 0; i < kNombreChamps; ++i)
        colonnes[i] = AssureColonne(table, kColonnes[i].nom);
    const int corrections = AssureColonne(table, kColonneCorrections);

    const int last = table.rowCount() - 1;
    const int date = colonnes[static_cast<std::size_t>(Champ::Date)];
    int row = last;
    if (last >= 1 && MemeDate(table.cell(date, last), pesee[Champ::Date])) {
        for (int c = 0; c < table.colCount(); ++c)
            table.setCell(c, row, {});
    } else {
        row = table.rowCount();
        table.setRowCount(row + 1);
    }
    for (std::size_t i = 0; i < kNombreChamps; ++i)
        table.setCell(colonnes[i], row, pesee.champs[i]);
    table.setCell(corrections, row, EmballeCorrections(pesee.corrections));
}

Grid HistoriqueVide() {
    Grid table(static_cast<int>(kNombreChamps) + 1, 1);
    for (std::size_t i = 0; i < kNombreChamps; ++i)
        table.setCell(static_cast<int>(i), 0, std::string(kColonnes[i].nom));
    table.setCell(static_cast<int>(kNombreChamps), 0, std::string(kColonneCorrections));
    return table;
}

std::vector<PeseeHistorique> ChargeHistorique(const std::string& path) {
    const std::optional<Grid> table = LitTable(path);
    return table ? LitHistorique(*table) : std::vector<PeseeHistorique>();
}

void EnregistrePesee(const std::string& path, const PeseeHistorique& pesee,
                     const std::optional<PeseeHistorique>& premiere) {
    // Read and written under one hold of the lock: two copies saving at once each keep the other's weighing.
    const FolderLock verrou(path);
    std::optional<Grid> table = LitTable(path);
    if (!table) {
        table = HistoriqueVide();
        if (premiere) AjoutePesee(*table, *premiere);
    }
    AjoutePesee(*table, pesee);
    // A file edited by hand may leave no room for the columns added: what the reader would refuse is not
    // written over what it can read.
    try {
        Grid relue = HistoriqueVide();
        DecodeGrille(relue, EncodeGrille(*table));
    } catch (const Error& e) {
        throw Error("L'historique des pesées \"" + path +
                    "\" ne peut pas recevoir cette pesée : " + e.what() + ".");
    }
    SauveGrille(*table, path);
}

} // namespace pesavia

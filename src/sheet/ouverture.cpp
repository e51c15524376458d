/*
 * Opens an aircraft for a weighing sheet. It finds the register entry, checks the identity typed
 * or read from the register, builds an AvionOuvert and fills a TFormFiche from the aircraft's
 * files. The main window uses RefusIdentite, Ouverture and PrepareFiche, then CalculeOuverture
 * while the sheet is shown. Windowless programs go through OuvertureDepuisRegistre, then
 * OuvreFiche or PeseeOuverte. PrepareFiche has to run before CalculeOuverture, because the
 * computation reads the grids and fields that PrepareFiche fills.
 */
#include "sheet/ouverture.h"

#include "base/error.h"
#include "base/text_case.h"
#include "sheet/champs_fiche.h"
#include "sheet/fiche.h"
#include "store/aircraft_files.h"
#include "store/dates.h"
#include "store/file_path.h"
#include "store/grid_file.h"
#include "store/numbers.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace pesavia {

namespace {

// Upper bound in kg for the MTOW entered; it is tested only after the value is known to be
// positive.
constexpr long double kMasseMaxi = 475;

// A registration becomes part of five file names: it must not leave the data folder nor break a name.
bool ImmatNommeUnFichier(std::string_view raw, std::string_view trimmed) {
    // The raw text is scanned, so a character that the trim would drop still refuses the
    // registration.
    for (const char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    // The trimmed text is compared, so " .. " is refused as well.
    return trimmed != "." && trimmed != "..";
}

} // namespace

const TAvion* TrouveAvion(const ttbavion& avions, std::string_view immat) {
    // Only the wanted registration is trimmed; register entries are compared as stored, case
    // included.
    const std::string_view wanted = TrimBlanks(immat);
    for (const TAvion& avion : avions)
        if (avion.Immat == wanted) return &avion;
    return nullptr;
}

IdentiteSaisie IdentiteDuRegistre(const TAvion& avion, const std::string& today) {
    // Keeps at most the first ten characters, so any time after a stored date is cut off.
    const std::string date = avion.DateDerPesee.substr(0, 10);
    return {.typeAvion = avion.TypeAvion,
            .immat = avion.Immat,
            .date = LitDate(date) ? date : today,
            .lieu = avion.LieuDerPesee,
            .mtow = avion.MTOW,
            .train = std::clamp(LitEntier(avion.Train).value_or(-1), -1, 1)};
}

std::optional<std::string> RefusIdentite(const IdentiteSaisie& id, const std::string& dataDir) {
    // The checks run in a fixed order, and the first failure is the message returned.
    if (TrimBlanks(id.typeAvion).empty()) return "Type d'appareil manquant";
    const std::string_view immat = TrimBlanks(id.immat);
    if (immat.empty()) return "Immatriculation de l'appareil manquante";
    if (!ImmatNommeUnFichier(id.immat, immat))
        return "Immatriculation incorrecte : elle ne peut contenir ni « / », ni « \\ », ni caractère "
               "de contrôle, et ne peut être « . » ou « .. ».";
    // Checked before anything is written: a registration that would not come back from the register, or
    // whose files could not be created, would be recorded again as a new aircraft at each "OK".
    if (auto refus = ImmatRefusee(id.immat, dataDir)) return refus;
    if (TrimBlanks(id.lieu).empty()) return "Lieu manquant";
    const long double mtow = LitNombreSaisi(id.mtow);
    // Written as a negation so that a NaN result is refused along with zero and negatives.
    if (!(mtow > 0)) return "Masse maxi au décollage incorrect";
    if (mtow > kMasseMaxi)
        return "Ce logiciel étant réservé à l'usage des ULM, il est limité à la masse maximale au "
               "décolage de 475 kg."
               " Pour une version sans cette limite, consultez le site internet de l'éditeur.";
    return std::nullopt;
}

AvionOuvert Ouverture(const IdentiteSaisie& id, const std::string& dataDir, const TAvion* avion) {
    // The registration is trimmed and the MTOW normalised. The register path is dataDir followed
    // directly by "pesavia.ini", so dataDir must already end with its separator.
    AvionOuvert a{.train = id.train,
                  .typeAvion = id.typeAvion,
                  .immat = std::string(TrimBlanks(id.immat)),
                  .date = id.date,
                  .lieu = id.lieu,
                  .mtow = NettoieNombreSaisi(id.mtow),
                  .dataDir = dataDir,
                  .fichierIni = dataDir + "pesavia.ini"};
    // The entry is copied into the optional, so the result does not depend on the register vector
    // it came from.
    if (avion) a.avion = *avion;
    return a;
}

AvionOuvert OuvertureDepuisRegistre(const std::string& dossier, std::string_view immat,
                                    const std::string& today) {
    // Rejected before AvecSeparateurFinal, so an empty folder name cannot become a bare separator.
    if (dossier.empty()) throw Error("Aucun dossier de données indiqué");
    const std::string dataDir = AvecSeparateurFinal(dossier);
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec))
        throw Error("Le dossier de données " + dataDir + " est introuvable");
    const std::string registre = dataDir + "pesavia.ini";
    const ttbavion avions = ChargeAvions(registre);
    // Points into the local avions; it is used only before return, and Ouverture copies it.
    const TAvion* avion = TrouveAvion(avions, immat);
    if (!avion) {
        std::string message = "L'appareil " + std::string(immat) + " n'est pas dans le registre " + registre;
        // Registrations are told apart letter for letter; one that differs only by case is worth naming.
        for (const TAvion& a : avions)
            if (EqualsNoCase(a.Immat, TrimBlanks(immat))) {
                message += " (l'immatriculation enregistrée est « " + a.Immat + " »)";
                break;
            }
        throw Error(message);
    }
    const IdentiteSaisie id = IdentiteDuRegistre(*avion, today);
    // The registered identity passes the same checks as "OK", and the landing gear is checked
    // after them, as in the main window.
    if (auto refus = RefusIdentite(id, dataDir)) throw Error(*refus);
    if (id.train < 0) throw Error(kTrainInconnu);
    return Ouverture(id, dataDir, avion);
}

void PrepareFiche(TFormFiche& sheet, const AvionOuvert& a) {
    sheet.TypeTrain = a.train;
    sheet.FichierIni = a.fichierIni;

    // Train 0 is tricycle; any other value gets the tail-wheel captions and formulas.
    const bool tricycle = a.train == 0;
    sheet.AdvStringGrid1.setCell(0, 3, tricycle ? "Roue AV" : "Roue AR");
    sheet.Lform1.setText(tricycle ? "D2 = p1 x D / M =" : "D1 = p2 x D / M =");
    sheet.LForm2.setText(tricycle ? "x = d - D2 =" : "x = d + D1 =");
    sheet.StTypeTrain.setText(tricycle ? "Tricycle" : "Classique");
    sheet.Image1.setImage(a.dessinTrain);

    sheet.StTypeAvion.setText(a.typeAvion);
    sheet.STImmatAvion.setText(a.immat);
    sheet.STDate.setText(a.date);
    sheet.STLieu.setText(a.lieu);
    sheet.StMTow.setText(a.mtow);

    // All seven file paths are dataDir, then the registration, then a suffix, so dataDir must end
    // with its separator.
    const std::string base = a.dataDir + a.immat;
    const auto file = [&](std::string_view suffixe) { return base + std::string(suffixe); };
    sheet.FichierPesee = file(Suffixe::Pesee);
    sheet.FichierCorrect = file(Suffixe::Corrections);
    sheet.FichierEnveloppe = file(Suffixe::Enveloppe);
    sheet.FichierExemple = file(Suffixe::Exemple);
    sheet.FichierInventaire = file(Suffixe::Inventaire);
    sheet.FichierLimites = file(Suffixe::Limites);
    sheet.FichierHistorique = file(Suffixe::Historique);

    // The inventory is not loaded here: its window reads its file when it opens.
    const std::pair<Grid*, const std::string*> grilles[] = {
        {&sheet.AdvStringGrid1, &sheet.FichierPesee},
        {&sheet.AdvStringGrid2, &sheet.FichierEnveloppe},
        {&sheet.AdvStringGridDevis, &sheet.FichierExemple},
        {&sheet.AdvStringGridCorrection, &sheet.FichierCorrect},
    };
    // Missing files are skipped and leave their grid as it was; a failed status query counts as
    // missing through the error code.
    for (const auto& [grid, path] : grilles) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) ChargeGrille(*grid, *path);
    }
    // The limit cases are loaded after the grids.
    sheet.ChargeLimites();

    // The previous-weighing fields are cleared first, so an aircraft absent from the register
    // opens with them blank.
    sheet.MaskEditPrecDate.setText({});
    sheet.EditPrecMasse.setText({});
    if (!a.avion) return;
    const TAvion& avion = *a.avion;
    // Each entry of kChampsFiche ties a register field to a sheet control through member pointers,
    // and its opening mode says how the stored text is shown.
    for (const ChampFiche& champ : kChampsFiche) {
        const std::string& stored = avion.*champ.avion;
        switch (champ.ouverture) {
        case ChampFiche::Ouverture::Telle:
            (sheet.*champ.texte).setText(stored);
            break;
        case ChampFiche::Ouverture::NombreOuVide:
            (sheet.*champ.texte).setText(LitNombre(stored) ? stored : std::string());
            break;
        case ChampFiche::Ouverture::Aucune:
            break;
        }
    }
    // A division count that does not read falls back to 10.
    sheet.SpinEditXMineur.setValue(LitEntier(avion.NbMinX).value_or(10));
    sheet.SpinEditYMineur.setValue(LitEntier(avion.NbMinY).value_or(10));
    sheet.MaskEditPrecDate.setText(avion.DatePrecPesee);
}

void CalculeOuverture(TFormFiche& sheet) {
    sheet.AligneCellules();
    // Reporting an edit of cell (1,1) makes the sheet run its weighing computation, and that
    // computation has to come before the chart is drawn.
    sheet.AdvStringGrid1EditCellDone(1, 1);
    sheet.ButtonGraphClick();
}

void OuvreFiche(TFormFiche& sheet, const AvionOuvert& aircraft) {
    PrepareFiche(sheet, aircraft);
    CalculeOuverture(sheet);
}

Pesee PeseeOuverte(const AvionOuvert& aircraft, Desktop& desktop) {
    // The sheet is local and is destroyed on return; only the Pesee it produced is kept.
    TFormFiche fiche(desktop);
    OuvreFiche(fiche, aircraft);
    return fiche.PeseeAffichee();
}

} // namespace pesavia

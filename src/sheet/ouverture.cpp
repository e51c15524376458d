#include "sheet/ouverture.h"

#include "sheet/fiche.h"
#include "store/grid_file.h"
#include "store/numbers.h"

#include <filesystem>
#include <utility>

namespace pesavia {

void PrepareFiche(TFormFiche& sheet, const AvionOuvert& a) {
    sheet.TypeTrain = a.train;
    sheet.DataDir = a.dataDir;
    sheet.FichierIni = a.fichierIni;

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

    const std::string base = a.dataDir + a.immat;
    sheet.FichierPesee = base + "_pesee.bin";
    sheet.FichierCorrect = base + "_corect.bin";
    sheet.FichierEnveloppe = base + "_enveloppe.bin";
    sheet.FichierExemple = base + "_exemple.bin";
    sheet.FichierInventaire = base + "_inventaire.bin";

    // The inventory is not loaded here: its window reads its file when it opens.
    const std::pair<Grid*, const std::string*> grilles[] = {
        {&sheet.AdvStringGrid1, &sheet.FichierPesee},
        {&sheet.AdvStringGrid2, &sheet.FichierEnveloppe},
        {&sheet.AdvStringGridDevis, &sheet.FichierExemple},
        {&sheet.AdvStringGridCorrection, &sheet.FichierCorrect},
    };
    for (const auto& [grid, path] : grilles) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) ChargeGrille(*grid, *path);
    }

    sheet.MaskEditPrecDate.setText({});
    sheet.EditPrecMasse.setText({});
    if (!a.avion) return;
    const TAvion& avion = *a.avion;
    const auto nombreOuVide = [](const std::string& t) { return LitNombre(t) ? t : std::string(); };
    sheet.Editbigdvalue.setText(avion.BigDValue);
    sheet.Editdvalue.setText(avion.DValue);
    sheet.EditXmin.setText(nombreOuVide(avion.XMin));
    sheet.EditXmax.setText(nombreOuVide(avion.XMax));
    sheet.EditYmin.setText(nombreOuVide(avion.YMin));
    sheet.EditYmax.setText(nombreOuVide(avion.YMax));
    sheet.SpinEditXMineur.setValue(LitEntier(avion.NbMinX).value_or(10));
    sheet.SpinEditYMineur.setValue(LitEntier(avion.NbMinY).value_or(10));
    sheet.MaskEditPrecDate.setText(avion.DatePrecPesee);
    sheet.EditPrecMasse.setText(avion.MassePrecVide);
    sheet.STMasseMesuree.setText(avion.Masse);
    sheet.EditLRef.setText(avion.Reference);
    sheet.EditMiseaniveau.setText(avion.Niveau);
}

void CalculeOuverture(TFormFiche& sheet) {
    sheet.AligneCellules();
    sheet.AdvStringGrid1EditCellDone(1, 1);
    sheet.ButtonGraphClick();
}

void OuvreFiche(TFormFiche& sheet, const AvionOuvert& aircraft) {
    PrepareFiche(sheet, aircraft);
    CalculeOuverture(sheet);
}

} // namespace pesavia

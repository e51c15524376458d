#pragma once
#include "report/qrep_form.h"
#include "sheet/sheet_fixture.h"
#include "shell/tiny_jpeg.h"
#include "store/grid_file.h"

#include <memory>
#include <string>
#include <vector>

namespace pesavia::test {

// A sheet as the operator leaves it before "Imprimer", with a program folder that holds the tricycle
// picture only, and a report form filled from it on demand.
class ReportTest : public SheetTest {
  protected:
    tparam param;
    std::string exeDir;

    void SetUp() override {
        SheetTest::SetUp();
        exeDir = tmp.file("prog/");
        std::filesystem::create_directories(exeDir);
        WriteAll(exeDir + "qtricycle.jpg", TinyJpeg());
        param.TypeBalance = "Tronic";
        param.NumBalance = "B-17";
        param.DateEtalonnage = "03/04/2025";
    }

    std::unique_ptr<TFormQRep> Remplit() {
        auto form = std::make_unique<TFormQRep>();
        const Pesee pesee = fiche->PeseeAffichee();
        form->RemplitPesee(pesee, param, exeDir);
        form->RemplitInventaire(fiche->FichierInventaire);
        form->RemplitVerification(pesee);
        return form;
    }

    // Saves an inventory of `rows` lines as the inventory window would, footer included.
    void SauveInventaire(int rows) {
        Grid g(5, rows + 2);
        const char* heads[] = {"Equipement", "Marque Type", "Nombre", "Masse unitaire (kg)",
                               "Moment unitaire +/-"};
        for (int c = 0; c < 5; ++c)
            g.setCell(c, 0, heads[c]);
        for (int r = 1; r <= rows; ++r) {
            g.setCell(0, r, "Equipement " + std::to_string(r));
            g.setCell(1, r, "Marque " + std::to_string(r));
            g.setCell(2, r, "1");
            g.setCell(3, r, "2.00");
            g.setCell(4, r, "0.50");
        }
        g.setCell(0, rows + 1, "Correction globale");
        g.setCell(3, rows + 1, std::to_string(2 * rows) + ".00");
        g.setCell(4, rows + 1, "9.99");
        SauveGrille(g, fiche->FichierInventaire);
    }
};

} // namespace pesavia::test

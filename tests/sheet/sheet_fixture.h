#pragma once
#include "sheet/fiche.h"
#include "sheet/ouverture.h"
#include "store/grid_file.h"
#include "store/numbers.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace pesavia::test {

// One scale reading and its tare.
struct Lecture {
    const char* masse;
    const char* tare;
};

// A weighing sheet opened for a new aircraft "F-JABC" the way the main window opens one.
class SheetTest : public testing::Test {
  protected:
    TempDir tmp;
    FakeDesktop desktop;
    ImprimeurPesee* imprimeur = nullptr; // the printer of the sheets Ouvre opens
    std::unique_ptr<TFormFiche> fiche;

    void SetUp() override { Ouvre(); }

    // Creates, labels and computes a sheet; grid files already in the data folder are loaded.
    void Ouvre(int train = 0, const std::string& mtow = "450") {
        fiche = std::make_unique<TFormFiche>(desktop, imprimeur);
        OuvreFiche(*fiche, {.train = train,
                            .typeAvion = "Skyranger",
                            .immat = "F-JABC",
                            .date = "01/02/2020",
                            .lieu = "Moissac",
                            .mtow = mtow,
                            .dataDir = tmp.path(),
                            .fichierIni = tmp.file("pesavia.ini")});
    }

    // The operator types into a grid cell and leaves it.
    static void Tape(Grid& grid, int col, int row, const std::string& text) {
        grid.editChange(col, row, text);
        grid.editDone(col, row);
    }
    static void Tape(Text& field, const std::string& text) {
        field.type(text);
        field.leave();
    }

    // The three readings with their tares, then d and D.
    void Pese(const std::array<Lecture, 3>& lectures, const std::string& d, const std::string& bigD) {
        for (int r = 1; r <= 3; ++r) {
            Tape(fiche->AdvStringGrid1, 1, r, lectures[r - 1].masse);
            Tape(fiche->AdvStringGrid1, 2, r, lectures[r - 1].tare);
        }
        Tape(fiche->Editdvalue, d);
        Tape(fiche->Editbigdvalue, bigD);
    }
    // A weighing as its saved files bring it back: readings, tares, net masses, d and D, then the opening
    // computation. Typing it would fill the chart limits with the partial masses of the first cells.
    void ChargePesee(const std::array<Lecture, 3>& lectures, const std::string& d, const std::string& bigD) {
        Grid& g = fiche->AdvStringGrid1;
        for (int r = 1; r <= 3; ++r) {
            g.setCell(1, r, lectures[r - 1].masse);
            g.setCell(2, r, lectures[r - 1].tare);
            g.setCell(3, r, NormaliseNombre(lectures[r - 1].masse, "%.2f"));
        }
        fiche->Editdvalue.setText(d);
        fiche->Editbigdvalue.setText(bigD);
        fiche->AdvStringGrid1EditCellDone(1, 1);
        fiche->ButtonGraphClick();
    }
    // Writes the envelope's points as a loaded file holds them, without a redraw.
    void EcritPoints(std::initializer_list<std::pair<const char*, const char*>> points) {
        Grid& g = fiche->AdvStringGrid2;
        g.setRowCount(1);
        for (const auto& [arm, mass] : points) {
            const int row = g.rowCount();
            g.insertRow(row);
            g.setCell(0, row, std::to_string(row));
            g.setCell(1, row, arm);
            g.setCell(2, row, mass);
        }
    }
    // The tricycle weighing: M 299.30, x 0.8993.
    void PeseTricycle() { Pese({{{"120.5", "0.5"}, {"119.8", "0.5"}, {"60", "0"}}}, "1.2", "1.5"); }

    // The tricycle weighing with a six-point envelope that is not convex, and a load sheet whose lines are
    // "Carburant" 30 kg at 1.05 m, "Pilote" 80 kg at 0.80 m, then "Passager", "Bagages AV", "Bagages AR".
    void PeseEtCharge() {
        PeseTricycle();
        EcritPoints({{"0.7500", "280.00"},
                     {"0.7500", "420.00"},
                     {"0.8500", "450.00"},
                     {"1.0000", "450.00"},
                     {"0.9200", "380.00"},
                     {"0.9800", "280.00"}});
        Grid& d = fiche->AdvStringGridDevis;
        d.setCell(0, 3, "Pilote");
        d.setCell(0, 4, "Passager");
        Charge(2, "1.0500", "30");
        Charge(3, "0.8000", "80");
    }
    // The operator types the arm and the mass of a load sheet line.
    void Charge(int row, const char* arm, const char* mass) {
        Tape(fiche->AdvStringGridDevis, 1, row, arm);
        Tape(fiche->AdvStringGridDevis, 2, row, mass);
    }

    // Adds a correction line with "+" and types its mass and arm.
    void AjouteCorrection(const std::string& masse, const std::string& bras) {
        fiche->ButtonAddCorrection.click();
        const int row = fiche->AdvStringGridCorrection.rowCount() - 2;
        Tape(fiche->AdvStringGridCorrection, 1, row, masse);
        Tape(fiche->AdvStringGridCorrection, 2, row, bras);
    }

    std::array<std::string, 3> Ligne(const Grid& grid, int row) const {
        return {grid.cell(1, row), grid.cell(2, row), grid.cell(3, row)};
    }
    std::array<std::string, 3> Footer(const Grid& grid) const { return Ligne(grid, grid.rowCount() - 1); }
};

} // namespace pesavia::test

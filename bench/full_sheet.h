/*
 * Fills a TFormFiche through its controls: field texts set, buttons clicked and grid cells typed
 * and committed. Each correction is typed into the second-to-last row after its Add click, each
 * envelope point into the last row, and load-sheet rows 2 to 6 each get a mass of 0.5 and an arm
 * of 20.
 */
#pragma once
// A sheet holding a full weighing, three corrections, an eight-point envelope and a filled load sheet,
// typed as an operator would.
#include "sheet/fiche.h"

namespace pesavia::bench {

// The change and then its completion, in that order, as after typing into a cell.
inline void Enter(Grid& grid, int col, int row, const char* text) {
    grid.editChange(col, row, text);
    grid.editDone(col, row);
}

inline void RemplitFicheComplete(TFormFiche& f) {
    f.StTypeTrain.setText("Tricycle");
    f.StMTow.setText("450");
    f.Editdvalue.setText("1.2");
    f.Editbigdvalue.setText("1.5");
    const char* readings[3][2] = {{"120.5", "0.5"}, {"119.8", "0.5"}, {"60", "0"}};
    for (int r = 1; r <= 3; ++r) {
        Enter(f.AdvStringGrid1, 1, r, readings[r - 1][0]);
        Enter(f.AdvStringGrid1, 2, r, readings[r - 1][1]);
    }
    for (const char* mass : {"2", "1.5", "0.8"}) {
        f.ButtonAddCorrection.click();
        // After the Add click the code types into the row just above the grid's last one.
        const int row = f.AdvStringGridCorrection.rowCount() - 2;
        Enter(f.AdvStringGridCorrection, 1, row, mass);
        Enter(f.AdvStringGridCorrection, 2, row, "0.6");
    }
    const char* points[8][2] = {{"0.70", "300"}, {"0.75", "400"}, {"0.80", "450"}, {"0.95", "450"},
                                {"1.00", "420"}, {"1.00", "350"}, {"0.95", "300"}, {"0.85", "295"}};
    for (const auto& p : points) {
        f.ButtonAddPoint.click();
        const int row = f.AdvStringGrid2.rowCount() - 1;
        Enter(f.AdvStringGrid2, 1, row, p[0]);
        Enter(f.AdvStringGrid2, 2, row, p[1]);
    }
    for (int row = 2; row <= 6; ++row) {
        Enter(f.AdvStringGridDevis, 1, row, "0.5");
        Enter(f.AdvStringGridDevis, 2, row, "20");
    }
}

} // namespace pesavia::bench

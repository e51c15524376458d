#pragma once
#include "controls/picture.h"
#include "store/register.h"

#include <memory>
#include <optional>
#include <string>

namespace pesavia {

class TFormFiche;

// The aircraft a weighing sheet is opened for, as the main window has it: the identity entered or chosen,
// and the register entry when it was chosen from the list.
struct AvionOuvert {
    int train = 0; // 0 tricycle, 1 conventional (tail wheel)
    std::string typeAvion, immat, date, lieu;
    std::string mtow; // already normalised: "." decimals, no blanks
    std::string dataDir, fichierIni;
    std::shared_ptr<const Image> dessinTrain; // the landing-gear drawing the sheet shows
    std::optional<TAvion> avion;
};

// Prepares a sheet for the aircraft: landing-gear labels, identity texts, the five file paths, the grid
// files that exist (weighing, envelope, load sheet, corrections, in that order) and the register values.
// Throws Error when a grid file exists but cannot be read.
void PrepareFiche(TFormFiche& sheet, const AvionOuvert& aircraft);

// The opening computation of a prepared sheet: cells aligned, weighing computed, chart drawn.
void CalculeOuverture(TFormFiche& sheet);

// Both, for those that open a sheet without showing it (tests, the report command).
void OuvreFiche(TFormFiche& sheet, const AvionOuvert& aircraft);

} // namespace pesavia

#pragma once
#include "sheet/chart.h"
#include "sheet/load_lines.h"

#include <array>
#include <string>
#include <vector>

namespace pesavia {

// A weighing as the sheet shows it at one moment: every text as displayed, the tables' lines as their
// cells, the chart's axis settings. The sheet builds it; the report, the loading check and the command-line
// tools read it, so none of them needs the sheet itself.
struct Pesee {
    // Identity.
    int train = 0; // 0 tricycle, 1 conventional (tail wheel)
    std::string typeAvion, immat, date, lieu;
    std::string mtow; // as shown: "," replaced, blanks removed
    std::string reference, miseANiveau;

    // Readings: for each wheel (left, right, nose or tail) the reading, the tare and the net mass.
    std::array<std::array<std::string, 3>, 3> roues;
    std::string dValue, bigDValue;

    // Results, with the two formulas' captions as shown beside them.
    std::string formuleDTrain, dTrain, formuleDRef, dRefMesuree;
    std::string masseMesuree, masseVide, brasVide;
    std::string datePrec, massePrec; // the previous weighing, as typed

    // The corrections between the header and the footer: mass, arm, moment after the label. The first
    // line holds the values read.
    struct Correction {
        std::string libelle, masse, bras, moment;
    };
    std::vector<Correction> corrections;

    // The envelope's points in their order, as typed.
    struct Point {
        std::string bras, masse;
    };
    std::vector<Point> enveloppe;

    // The load sheet: its lines between the header and the totals (the empty aircraft first), then the
    // totals. The arm comes before the mass, as on the sheet.
    struct LigneDevis {
        std::string libelle, bras, masse, moment;
    };
    std::vector<LigneDevis> devis;
    LigneDevis totaux;

    // The limit cases: the stored mass ranges of the load sheet's lines, matched to them by label. Defined
    // once read from the aircraft's file or entered; a file that could not be read leaves none and its
    // message.
    std::vector<SavedRange> limites;
    bool limitesDefinies = false;
    std::string erreurLimites;

    // The chart: its axis settings, the vertical span in force, the limits and division counts typed.
    ChartAxis axeX, axeY;
    long double etendueVerticale = 0;
    std::string xMin, xMax, yMin, yMax;
    int divisionsX = 10, divisionsY = 10;

    // The aircraft's inventory file, which the report reads as last saved.
    std::string fichierInventaire;
};

// What "Imprimer" hands the sheet's weighing to. The report sits above the sheet: the program gives the
// sheet its printer.
class ImprimeurPesee {
  public:
    virtual ~ImprimeurPesee() = default;
    virtual void Imprime(const Pesee& pesee) = 0;
};

} // namespace pesavia

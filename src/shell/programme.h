#pragma once
#include "sheet/pesee.h"
#include "store/register.h"
#include "store/settings.h"

#include <string>

namespace pesavia {

// The program-wide state, created by main() and handed to the window models.
struct Programme {
    std::string FichierParam; // the program's folder + "param.ini"
    tparam Param;
    ttbavion Avions;
    // What "Imprimer" of the sheets the main window opens hands their weighing to; none in tests that do
    // not print.
    ImprimeurPesee* Imprimeur = nullptr;
};

} // namespace pesavia

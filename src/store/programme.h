#pragma once
#include "register.h"
#include "settings.h"

#include <functional>
#include <string>

namespace pesavia {

class TFormFiche;

// The program-wide number and date format, fixed at start-up.
struct FormatProgramme {
    char DecimalSeparator = '.';
    char DateSeparator = '/';
    std::string ShortDateFormat = "dd/mm/yyyy";
    char TimeSeparator = ':';
    std::string ShortTimeFormat = "hh:mm";
    std::string LongTimeFormat = "hh:mm:ss";
    std::string CurrencyString;
    int CurrencyDecimals = 2;
};

// The program-wide state, created by main() and handed to the window models.
struct Programme {
    FormatProgramme Format;
    std::string FichierParam; // the program's folder + "param.ini"
    tparam Param;
    ttbavion Avions;
    // Writes and opens the report of a sheet. The report sits above the sheet, so main() installs it.
    std::function<void(const TFormFiche&)> Imprime;
};

} // namespace pesavia

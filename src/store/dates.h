#pragma once
#include "base/date.h"

#include <optional>
#include <string>
#include <string_view>

namespace pesavia {

class Desktop;

// Reads "dd/mm/yyyy" (day and month of one or two digits, blanks around allowed); 31/02/2020 is no date.
std::optional<Date> LitDate(std::string_view text);

// A date in a Windows short date pattern: d, dd, M, MM, yy, yyyy and literal characters ("dd/MM/yyyy");
// ddd and dddd name the day of the week, MMM and MMMM the month, in French. The date must be valid.
std::string FormatDate(const Date& date, std::string_view pattern);

bool DateValide(const Date& date);

// Today's date as the desktop's short date pattern writes it.
std::string DateDuJour(Desktop& desktop);

} // namespace pesavia

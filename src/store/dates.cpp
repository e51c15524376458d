/*
 * Parses, checks and writes calendar dates: LitDate splits "day/month/year" text and hands the
 * result to DateValide, FormatDate expands a short date pattern one run of letters at a time, and
 * DateDuJour joins the desktop's current date to its pattern.
 */
#include "dates.h"

#include "controls/desktop.h"

#include <charconv>

namespace pesavia {

bool DateValide(const Date& d) {
    // The bounds are checked first, so kDays is never indexed outside its twelve months.
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not, so 29/02/1900 is refused.
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int last = d.month == 2 && leap ? 29 : kDays[d.month - 1];
    return d.day <= last;
}

std::optional<Date> LitDate(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        // The first two fields end at a slash and the third runs to the end, so in "5/3/2024/1"
        // the year field "2024/1" fails the length check.
        const size_t end = i < 2 ? text.find('/', pos) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view field = text.substr(pos, end - pos);
        const size_t maxLen = i < 2 ? 2 : 4;
        if (field.empty() || field.size() > maxLen) return std::nullopt;
        const auto res = std::from_chars(field.data(), field.data() + field.size(), parts[i]);
        // from_chars must consume the whole field: a trailing letter, as in "1a", refuses the
        // date.
        if (res.ec != std::errc() || res.ptr != field.data() + field.size()) return std::nullopt;
        pos = end + 1;
    }
    Date d{parts[2], parts[1], parts[0]};
    // A year of one or two digits gets a century: below 50 it becomes 20xx, otherwise 19xx, so
    // "1/2/49" is 2049 and "1/2/50" is 1950.
    if (text.substr(text.rfind('/') + 1).size() <= 2) d.year += d.year < 50 ? 2000 : 1900;
    if (!DateValide(d)) return std::nullopt;
    return d;
}

namespace {

// "ddd" and "dddd" write the day of the week, "MMM" and "MMMM" the month, by name, as the French
// regional settings spell them.
constexpr std::string_view kJours[] = {"dimanche", "lundi",    "mardi", "mercredi",
                                       "jeudi",    "vendredi", "samedi"};
constexpr std::string_view kJoursCourts[] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
constexpr std::string_view kMois[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
constexpr std::string_view kMoisCourts[] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                            "juil.", "août",  "sept.", "oct.", "nov.", "déc."};

// 0 for Sunday.
int JourDeLaSemaine(const Date& d) {
    // Months before March count in the previous year, so the leap day falls at the end of it. For
    // 01/01/2000: y = 1999, 1999 + 499 - 19 + 4 + 0 + 1 = 2484, and 2484 % 7 = 6, a Saturday.
    static constexpr int kDecalage[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = d.year - (d.month < 3);
    return (y + y / 4 - y / 100 + y / 400 + kDecalage[d.month - 1] + d.day) % 7;
}

} // namespace

std::string FormatDate(const Date& date, std::string_view pattern) {
    const auto pad = [](int v, size_t width) {
        std::string s = std::to_string(v);
        if (s.size() < width) s.insert(0, width - s.size(), '0');
        return s;
    };
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        // The pattern is read in runs of one repeated character, so "d" and "dd" differ only by
        // run length.
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == 'd') {
            // Runs of one or two write the number with at least that many digits (day 5 gives "5"
            // or "05"); three gives the short name, four or more the full one.
            out += run <= 2 ? pad(date.day, run)
                            : std::string((run == 3 ? kJoursCourts : kJours)[JourDeLaSemaine(date)]);
        } else if (c == 'M') {
            out += run <= 2 ? pad(date.month, run)
                            : std::string((run == 3 ? kMoisCourts : kMois)[date.month - 1]);
        } else if (c == 'y') {
            // A y run of up to two writes the last two digits, padded (2005 gives "05"); longer
            // runs write at least four digits.
            out += run <= 2 ? pad(date.year % 100, 2) : pad(date.year, 4);
        } else {
            // Any other character, such as '/' or '.', is copied as many times as it repeats.
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

std::string DateDuJour(Desktop& desktop) {
    return FormatDate(desktop.Today(), desktop.ShortDatePattern());
}

} // namespace pesavia

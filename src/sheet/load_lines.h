#pragma once
#include "sheet/fuel_path.h"
#include "sheet/limit_loadings.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pesavia {

// A label as the loading check compares it: without its blanks at either end, in capitals, and without
// accents ("  Réservoir œil " and "RESERVOIR OEIL" fold alike).
std::string FoldLabel(std::string_view label);

// Whether two labels name the same line: "Pilote" and " PILOTE " do.
bool SameLabel(std::string_view a, std::string_view b);

// A fuel line of the load sheet: its label begins with "Carburant" or "Essence" ("Carburant AV",
// "ESSENCE", "essence réserve").
bool IsFuelLine(std::string_view label);

// An item line of the load sheet as it stands: its label, arm and mass.
struct ItemLine {
    std::string label;
    long double arm = 0, mass = 0;
};

// The fuel lines among the item lines.
std::vector<FuelLine> FuelLinesOf(const std::vector<ItemLine>& items);

// A row of the saved limit cases, its three texts as read: label, minimum and maximum mass.
struct SavedRange {
    std::string label, minimum, maximum;
};

// The saved range of a line (minimum, maximum): the first saved row of the same label (SameLabel), unless
// that row's masses do not read, are below 0, or have the minimum above the maximum; then it has none.
std::optional<std::pair<long double, long double>> SavedRangeOf(std::string_view label,
                                                                const std::vector<SavedRange>& saved);

// Every item line with its range, in the sheet's order: its saved range, or from 0 to its current mass when
// it has none.
LoadingRanges RangesFor(CgPoint empty, const std::vector<ItemLine>& items,
                        const std::vector<SavedRange>& saved);

} // namespace pesavia

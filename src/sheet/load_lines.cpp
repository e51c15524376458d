/*
 * Folds labels to a comparable form and uses it to find fuel lines and to match item lines with
 * their saved ranges. FoldLabel trims, capitalises, maps precomposed accented letters and Œ to
 * plain capitals, and drops combining accents; SameLabel, IsFuelLine and SavedRangeOf all compare
 * folded labels. RangesFor builds the loading ranges, with 0 to the current mass for a line that
 * has no usable saved range.
 */
#include "sheet/load_lines.h"

#include "base/text_case.h"
#include "store/numbers.h"

#include <algorithm>

namespace pesavia {
namespace {

// The unaccented capital of U+00C0..U+00FF (the second byte of its UTF-8 form after 0xC3), or 0 when the
// character is no letter with an accent.
char BaseLetter(unsigned char second) {
    static constexpr char kBase[] = "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0" // U+00C0..U+00DF
                                    "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0Y"; // U+00E0..U+00FF
    // Only second bytes 0x80 to 0xBF index the table; any other byte returns 0.
    const int index = second - 0x80;
    return index >= 0 && index < 64 ? kBase[index] : 0;
}

} // namespace

std::string FoldLabel(std::string_view label) {
    const std::string upper = ToUpperUtf8(TrimBlanks(label));
    std::string out;
    out.reserve(upper.size());
    for (size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        // Past the end next is 0, which matches none of the branches below.
        const auto next = i + 1 < upper.size() ? static_cast<unsigned char>(upper[i + 1]) : 0;
        // When BaseLetter gives 0, the 0xC3 byte falls to the last branch and both bytes are
        // copied unchanged.
        if (c == 0xC3 && BaseLetter(next)) {
            out.push_back(BaseLetter(next));
            ++i;
        } else if (c == 0xC5 && (next == 0x92 || next == 0x93)) { // Œ œ
            out += "OE";
            ++i;
        } else if ((c == 0xCC && next >= 0x80) || (c == 0xCD && next <= 0xAF && next >= 0x80)) {
            ++i; // a combining accent (U+0300..U+036F) after its letter
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool SameLabel(std::string_view a, std::string_view b) {
    return FoldLabel(a) == FoldLabel(b);
}

bool IsFuelLine(std::string_view label) {
    const std::string folded = FoldLabel(label);
    // A prefix test on the folded label: "essence réserve" matches, "Réserve essence" does not.
    return folded.starts_with("CARBURANT") || folded.starts_with("ESSENCE");
}

std::vector<FuelLine> FuelLinesOf(const std::vector<ItemLine>& items) {
    std::vector<FuelLine> fuel;
    for (const ItemLine& item : items)
        if (IsFuelLine(item.label)) fuel.push_back({item.arm, item.mass});
    return fuel;
}

std::optional<std::pair<long double, long double>> SavedRangeOf(std::string_view label,
                                                                const std::vector<SavedRange>& saved) {
    // Only the first same-label row counts; when it does not read, a later valid row is not used.
    const auto row = std::find_if(saved.begin(), saved.end(),
                                  [&](const SavedRange& r) { return SameLabel(r.label, label); });
    if (row == saved.end()) return std::nullopt;
    const auto minimum = LitNombre(row->minimum), maximum = LitNombre(row->maximum);
    // Example: minimum "10" and maximum "5" give no range.
    if (!minimum || !maximum || *minimum < 0 || *minimum > *maximum) return std::nullopt;
    return std::pair{*minimum, *maximum};
}

LoadingRanges RangesFor(CgPoint empty, const std::vector<ItemLine>& items,
                        const std::vector<SavedRange>& saved) {
    LoadingRanges ranges{empty, {}};
    for (const ItemLine& item : items) {
        const auto range = SavedRangeOf(item.label, saved);
        ranges.lines.push_back(
            {item.label, item.arm, range ? range->first : 0, range ? range->second : item.mass});
    }
    return ranges;
}

} // namespace pesavia

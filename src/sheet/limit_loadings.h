#pragma once
#include "sheet/cg_region.h"

#include <string>
#include <vector>

namespace pesavia {

// One line of the load sheet with the range of masses it may take.
struct LoadLine {
    std::string label;
    long double arm = 0, minimum = 0, maximum = 0;
};

// The empty aircraft and every line of the load sheet, in the sheet's order.
struct LoadingRanges {
    CgPoint empty; // the corrected empty mass at its arm
    std::vector<LoadLine> lines;
};

// One loading: the mass of each line, in the lines' order, and where it puts the aircraft.
struct Loading {
    std::vector<long double> masses;
    CgPoint point;
};

// Every loading the aircraft can take: the empty aircraft plus each line anywhere in its range,
// independently. At a given total mass the CG is farthest forward when the mass above the minima goes to the
// lines in order of arm, the most forward first, and farthest aft in the reverse order; every CG between the
// two is reached. So the set is exactly the region between two curves of a few pieces, one per line filled.
class LimitLoadings {
  public:
    // A line whose minimum exceeds its maximum is taken between the two.
    explicit LimitLoadings(LoadingRanges ranges);

    const LoadingRanges& ranges() const { return ranges_; }
    // The CG is defined only when every loading weighs more than 0.
    bool computable() const { return lightest_ > 0; }
    // The region of the loadings, only when computable.
    const CgRegion& region() const { return region_; }

    // Every line at its minimum, and every line at its maximum.
    Loading lightest() const;
    Loading heaviest() const;
    // The loadings with the smallest and the largest CG arm of all: each is a loading where every line is at
    // a bound, found among the joints of the curves. Only when computable.
    Loading forwardMost() const;
    Loading aftMost() const;
    // The loading of a total mass within the range whose arm lies a share of the way from the forward-most to
    // the aft-most arm at that mass (0 forward, 1 aft).
    Loading at(long double mass, long double aftShare) const;

  private:
    // Each line's minimum, or each line's maximum.
    std::vector<long double> bounds(bool maxima) const;
    // The lines' masses when `mass` − lightest goes to the lines in `order`.
    std::vector<long double> fill(const std::vector<size_t>& order, long double mass) const;
    Loading loadingOf(std::vector<long double> masses) const;
    Loading extreme(const std::vector<size_t>& order, bool aft) const;

    LoadingRanges ranges_;
    std::vector<size_t> forwardOrder_, aftOrder_;
    long double lightest_ = 0, heaviest_ = 0;
    CgRegion region_;
};

} // namespace pesavia

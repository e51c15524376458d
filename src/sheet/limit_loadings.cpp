/*
 * Describes every loading reachable from the empty aircraft plus each load line anywhere in its
 * mass range. The constructor orders each range, sums the bound masses into the lightest and
 * heaviest totals, sorts the lines by arm both ways and builds the two boundary curves; every
 * other member only reads this state. fill spreads a total mass over the lines in a given order,
 * loadingOf turns per-line masses into a CG point, at blends the forward and aft fillings, and
 * extreme walks the curve joints.
 */
#include "sheet/limit_loadings.h"

#include <algorithm>
#include <numeric>

namespace pesavia {
namespace {

std::vector<size_t> OrderOfArms(const std::vector<LoadLine>& lines, bool aftFirst) {
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // stable_sort keeps the sheet's order among equal arms, so both orders are fixed for given
    // lines.
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        return aftFirst ? lines[i].arm > lines[j].arm : lines[i].arm < lines[j].arm;
    });
    return order;
}

} // namespace

LimitLoadings::LimitLoadings(LoadingRanges ranges) : ranges_(std::move(ranges)) {
    for (LoadLine& line : ranges_.lines)
        if (line.minimum > line.maximum) std::swap(line.minimum, line.maximum);
    lightest_ = heaviest_ = ranges_.empty.mass;
    // Together with the minima added below, this is the moment of the lightest loading.
    long double moment = ranges_.empty.mass * ranges_.empty.arm;
    for (const LoadLine& line : ranges_.lines) {
        lightest_ += line.minimum;
        heaviest_ += line.maximum;
        moment += line.minimum * line.arm;
    }
    forwardOrder_ = OrderOfArms(ranges_.lines, false);
    aftOrder_ = OrderOfArms(ranges_.lines, true);
    // With a lightest total of 0 or less the CG would divide by a non-positive mass, so region_
    // stays default.
    if (!computable()) return;

    // Filling a line from its minimum to its maximum moves the CG along one curve at that line's arm.
    const auto pieces = [&](const std::vector<size_t>& order) {
        std::vector<CgCurve> curve;
        long double mass = lightest_, sum = moment;
        for (const size_t i : order) {
            const LoadLine& line = ranges_.lines[i];
            const long double range = line.maximum - line.minimum;
            if (range <= 0) continue;
            // sum − arm × mass is the moment not at this line's arm, so at a total m on this piece
            // the CG is arm + that value / m. Example: 600 kg at CG 1.0 and a line at arm 2 with
            // range 100 give −600; at 700 kg the CG is 2 − 600/700 ≈ 1.143, which is 800/700.
            curve.push_back({mass, mass + range, line.arm, sum - line.arm * mass});
            mass += range;
            sum += line.arm * range;
        }
        // With no line having a range, the region is the single lightest point at its CG.
        if (curve.empty()) return std::vector<CgCurve>{{lightest_, lightest_, moment / lightest_, 0}};
        curve.back().to = heaviest_; // the same mass for both curves, whatever the order of the sums
        return curve;
    };
    region_.forward = pieces(forwardOrder_);
    region_.aft = pieces(aftOrder_);
}

std::vector<long double> LimitLoadings::fill(const std::vector<size_t>& order, long double mass) const {
    std::vector<long double> masses = bounds(false);
    // Mass below the lightest adds nothing, since rest clamps to 0; mass above the heaviest is
    // left unplaced. Example: lightest 600, mass 650, ranges 30 then 100 in order: the first line
    // gets 30, the second 20.
    long double rest = mass - lightest_;
    for (const size_t i : order) {
        const LoadLine& line = ranges_.lines[i];
        const long double added = std::clamp(rest, 0.0L, line.maximum - line.minimum);
        masses[i] += added;
        rest -= added;
    }
    return masses;
}

Loading LimitLoadings::loadingOf(std::vector<long double> masses) const {
    // Masses are in the lines' order. The division is by the total, which is above 0 only when
    // computable.
    long double total = ranges_.empty.mass, moment = ranges_.empty.mass * ranges_.empty.arm;
    for (size_t i = 0; i < masses.size(); ++i) {
        total += masses[i];
        moment += masses[i] * ranges_.lines[i].arm;
    }
    return {std::move(masses), {moment / total, total}};
}

Loading LimitLoadings::at(long double mass, long double aftShare) const {
    // Both fillings place the same total, so moving each line the same share toward its aft mass
    // keeps the total and moves the moment, and thus the arm, linearly: share 0.5 gives the mid
    // arm.
    std::vector<long double> masses = fill(forwardOrder_, mass);
    const std::vector<long double> aft = fill(aftOrder_, mass);
    for (size_t i = 0; i < masses.size(); ++i)
        masses[i] += aftShare * (aft[i] - masses[i]);
    return loadingOf(std::move(masses));
}

Loading LimitLoadings::extreme(const std::vector<size_t>& order, bool aft) const {
    // Along one piece the CG moves one way only, so the extreme lies at a joint: the minima, then each line
    // of the order filled in turn.
    std::vector<long double> masses = fill(order, lightest_);
    Loading best = loadingOf(masses);
    // Lines are set to their maximum cumulatively, so each step is the next joint of the curve for
    // this order.
    for (const size_t i : order) {
        masses[i] = ranges_.lines[i].maximum;
        Loading next = loadingOf(masses);
        if (aft ? next.point.arm > best.point.arm : next.point.arm < best.point.arm) best = std::move(next);
    }
    return best;
}

std::vector<long double> LimitLoadings::bounds(bool maxima) const {
    std::vector<long double> masses;
    for (const LoadLine& line : ranges_.lines)
        masses.push_back(maxima ? line.maximum : line.minimum);
    return masses;
}

Loading LimitLoadings::lightest() const {
    return loadingOf(bounds(false));
}
Loading LimitLoadings::heaviest() const {
    return loadingOf(bounds(true));
}

Loading LimitLoadings::forwardMost() const {
    return extreme(forwardOrder_, false);
}
Loading LimitLoadings::aftMost() const {
    return extreme(aftOrder_, true);
}

} // namespace pesavia

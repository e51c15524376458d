#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pesavia {

// A loading in the mass-and-balance plane: its CG arm (m from the reference) and its mass (kg).
struct CgPoint {
    long double arm = 0, mass = 0;
    friend bool operator==(const CgPoint&, const CgPoint&) = default;
};

// Arms and masses are typed with 4 and 2 decimals, so two values closer than a millionth of that last decimal
// are the same place: far below anything shown, and far above the rounding of long double sums and quotients
// at these magnitudes (about 1e-16). A loading typed on a side of the envelope, whose binary value lies a
// hair outside, is therefore on it, and so inside.
inline constexpr long double kArmTolerance = 1e-10L; // m
inline constexpr long double kMassTolerance = 1e-8L; // kg

// Where a loading lies against the envelope, judged along the arm axis at its own mass.
enum class Side { Inside, TooFarForward, TooFarAft, MassOutside };
struct Placement {
    Side side = Side::Inside;
    // m to the nearest arm inside at that mass; 0 inside or when the mass is outside
    long double distance = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Arms from forward to aft, both ends included.
struct ArmRange {
    long double forward = 0, aft = 0;
};

// Where an arm lies against the arms inside at one mass (sorted, disjoint ranges); no range: mass outside.
Placement PlaceInSlice(const std::vector<ArmRange>& slice, long double arm);

// The envelope: the polygon of its points in their order, closed from the last back to the first. Its
// boundary is inside, and it need not be convex.
class Envelope {
  public:
    // The grid's rows as (arm text, mass text), in row order; a row counts when both texts read.
    static Envelope FromTexts(const std::vector<std::pair<std::string, std::string>>& rows);
    explicit Envelope(std::vector<CgPoint> points);

    const std::vector<CgPoint>& points() const { return points_; }
    // At least 3 points and no side meeting another one except adjacent sides at their common point.
    bool valid() const { return message_.empty(); }
    // Why the envelope is not valid; empty when it is.
    const std::string& message() const { return message_; }
    // The first pair of sides that meet (side k from point k to the next, numbered from 1), lowest k first.
    std::optional<std::pair<int, int>> crossingSides() const { return crossing_; }

    long double lowestMass() const { return lowest_; }
    long double highestMass() const { return highest_; }
    // The arms inside at a mass; nothing outside the range of masses or when the envelope is not valid.
    std::vector<ArmRange> slice(long double mass) const;
    // Nothing when the envelope is not valid.
    std::optional<Placement> place(CgPoint point) const;

  private:
    std::vector<CgPoint> points_;
    std::string message_;
    std::optional<std::pair<int, int>> crossing_;
    long double lowest_ = 0, highest_ = 0;
};

} // namespace pesavia

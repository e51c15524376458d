#pragma once
#include "control.h"

#include <algorithm>

namespace pesavia {

// A progress bar: a position between a minimum and a maximum, advanced by a step.
class ProgressBar : public Control {
  public:
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    int step() const { return step_; }

    void setRange(int min, int max) {
        min_ = min;
        max_ = std::max(min, max);
        setPosition(position_);
    }
    void setStep(int step) { step_ = step; }
    // The position stays within the range.
    void setPosition(int p) {
        position_ = std::clamp(p, min_, max_);
        changed();
    }
    void StepIt() { StepBy(step_); }
    void StepBy(int delta) { setPosition(position_ + delta); }

  private:
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

} // namespace pesavia

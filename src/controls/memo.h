#pragma once
#include "control.h"

#include <string>
#include <vector>

namespace pesavia {

// A read-only multi-line text that grows one line per event (a log shown to the operator).
class Memo : public Control {
  public:
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() {
        lines_.clear();
        changed();
    }
    void add(std::string line) {
        lines_.push_back(std::move(line));
        changed();
    }

  private:
    std::vector<std::string> lines_;
};

} // namespace pesavia

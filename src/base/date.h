#pragma once

namespace pesavia {

// A calendar date as the operator types and reads it; all zeros when there is none.
struct Date {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

} // namespace pesavia

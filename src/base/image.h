#pragma once
#include <cstdint>
#include <vector>

namespace pesavia {

// A decoded picture: 8-bit RGB pixels, row by row.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

} // namespace pesavia

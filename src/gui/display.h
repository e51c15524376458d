#pragma once
#include <cstdlib>
#include <initializer_list>

namespace pesavia {

// Whether Qt has somewhere to show windows. Without one it aborts with a message about platform plugins;
// the programs say plainly what is missing instead, or work without windows.
inline bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

} // namespace pesavia

#pragma once

namespace pesavia {

class QtDesktop;

// Makes the weighing sheet's windows (the sheet, the inventory, the history) known to the Qt Desktop.
void RegisterSheetWindows(QtDesktop& desktop);

} // namespace pesavia

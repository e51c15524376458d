#pragma once

namespace pesavia {

class QtDesktop;

// Makes the folder window shown for a TFormInstall, and gives the messages the installer's title.
void RegisterInstallWindows(QtDesktop& desktop);

} // namespace pesavia

#pragma once

namespace pesavia {

// Loads Qt's own French translations (from the system's Qt translations), so that the standard dialogs and
// buttons (folder browser, file-open dialog, "OK", "Annuler") speak French like the rest of the program.
// False when they are not installed: the program then runs with Qt's English texts.
bool LoadFrenchTranslations();

} // namespace pesavia

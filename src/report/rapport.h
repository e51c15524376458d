#pragma once
#include "controls/desktop.h"
#include "report/report_layout.h"
#include "store/settings.h"

#include <optional>
#include <string>

namespace pesavia {

class TFormFiche;

// Writes a laid-out report as the bytes of a PDF file; the Qt painter implements it.
class PdfRenderer {
public:
    virtual ~PdfRenderer() = default;
    virtual std::string Render(const ReportDocument& document) = 0;
};

// The report of the sheet as a document: the form filled from the sheet's displayed texts, the settings
// and the aircraft's saved inventory, then generated. Throws Error on an axis range error or a damaged
// inventory file.
ReportDocument RapportDeLaFiche(const TFormFiche& fiche, const tparam& param, const std::string& exeDir);

// Writes the sheet's report to `file`, replacing it only once the new one is complete. False, after the
// message, when an existing file cannot be replaced; other failures throw Error and leave the file as it was.
bool EcritRapportDans(const std::string& file, const TFormFiche& fiche, const tparam& param, Desktop& desktop,
                      PdfRenderer& renderer);

// Writes the sheet's report to "<program folder><registration>.pdf" and answers its path. The new report
// replaces the old one only once it is complete: when anything fails, the previous report stays. Folder
// and replacement failures are shown as messages (nothing is answered); other failures throw Error.
std::optional<std::string> EcritRapport(const TFormFiche& fiche, const tparam& param, Desktop& desktop,
                                        PdfRenderer& renderer);

// Opens a document with the desktop's program for it. False, with the French message, on failure.
bool OuvreDocument(Desktop& desktop, const std::string& path, std::string& message);

// "Imprimer": writes the report, then opens it.
void ImprimeRapport(const TFormFiche& fiche, const tparam& param, Desktop& desktop, PdfRenderer& renderer);

} // namespace pesavia

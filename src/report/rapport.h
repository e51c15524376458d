#pragma once
#include "controls/desktop.h"
#include "report/report_layout.h"
#include "sheet/pesee.h"
#include "store/settings.h"

#include <optional>
#include <string>

namespace pesavia {

// Writes a laid-out report as the bytes of a PDF file; the Qt painter implements it.
class PdfRenderer {
  public:
    virtual ~PdfRenderer() = default;
    virtual std::string Render(const ReportDocument& document) = 0;
};

// The report of a weighing as a document: the form filled from the weighing as the sheet shows it, the
// settings and the aircraft's saved inventory, with the loading check's page when the aircraft has limit
// cases, then generated. Throws Error on an axis range error or a
// damaged inventory file.
ReportDocument RapportDeLaPesee(const Pesee& pesee, const tparam& param, const std::string& exeDir);

// Writes the weighing's report to `file`, replacing it only once the new one is complete. False, after the
// message, when an existing file cannot be replaced; other failures throw Error and leave the file as it was.
bool EcritRapportDans(const std::string& file, const Pesee& pesee, const tparam& param, Desktop& desktop,
                      PdfRenderer& renderer);

// Writes the weighing's report to "<program folder><registration>.pdf" and answers its path. The new report
// replaces the old one only once it is complete: when anything fails, the previous report stays. Folder
// and replacement failures are shown as messages (nothing is answered); other failures throw Error.
std::optional<std::string> EcritRapport(const Pesee& pesee, const tparam& param, Desktop& desktop,
                                        PdfRenderer& renderer);

// Opens a document with the desktop's program for it. False, with the French message, on failure.
bool OuvreDocument(Desktop& desktop, const std::string& path, std::string& message);

// "Imprimer": writes the report, then opens it.
void ImprimeRapport(const Pesee& pesee, const tparam& param, Desktop& desktop, PdfRenderer& renderer);

// The sheet's printer in the program: "Imprimer" with the settings in force.
class ImprimeurRapport : public ImprimeurPesee {
  public:
    ImprimeurRapport(const tparam& param, Desktop& desktop, PdfRenderer& renderer)
        : param_(param), desktop_(desktop), renderer_(renderer) {}
    void Imprime(const Pesee& pesee) override { ImprimeRapport(pesee, param_, desktop_, renderer_); }

  private:
    const tparam& param_;
    Desktop& desktop_;
    PdfRenderer& renderer_;
};

} // namespace pesavia

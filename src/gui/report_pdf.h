#pragma once
#include "report/rapport.h"

namespace pesavia {

// Paints a laid-out report into an A4 PDF: frames, lines, texts and the chart as vectors, fonts embedded.
// Arial is drawn with Liberation Sans (same widths), Arial Black with Lato Black.
class QtPdfRenderer : public PdfRenderer {
  public:
    std::string Render(const ReportDocument& document) override;
};

} // namespace pesavia

#pragma once
#include "sheet/historique_pesees.h"

#include <string>
#include <vector>

namespace pesavia {

// The weighings as a CSV text that LibreOffice Calc and a spreadsheet set to French open as they are: UTF-8
// with a byte-order mark, so that accents come through; ";" between values and "," before the decimals of a
// number, as a French spreadsheet reads them, so that numbers are numbers; lines ended by CR LF. One header
// line, then a line per weighing in the order given. The corrections come last, three columns each (label,
// mass, arm), as many as the weighing with the most of them needs.
std::string HistoriqueCsv(const std::vector<PeseeHistorique>& pesees);

} // namespace pesavia

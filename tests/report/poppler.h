#pragma once
#include <string>
#include <vector>

namespace pesavia::test {

// Runs a command and answers its standard output, with its exit status.
struct CommandResult {
    int status = -1;
    std::string out;
};
CommandResult RunCommand(const std::string& command);

// A word of a PDF page as `pdftotext -bbox-layout` sees it, in millimetres from the page's top left.
struct PdfWord {
    int page = 0; // from 1
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<PdfWord> PdfWords(const std::string& pdf);

// A run of text as `pdftohtml -xml` sees it, once for each time it is drawn (pdftotext merges a text drawn
// over itself into one), with the name of its font.
struct PdfText {
    int page = 0; // from 1
    std::string text;
    std::string font;
};
std::vector<PdfText> PdfTexts(const std::string& pdf);

// Each page of a PDF as pdftoppm draws it at `dpi`, as the bytes of a PNG image.
std::vector<std::string> PdfPageImages(const std::string& pdf, int dpi);

// The "Key: value" lines of pdfinfo.
std::string PdfInfo(const std::string& pdf, const std::string& key);

// The fonts pdffonts lists, each with whether it is embedded.
struct PdfFont {
    std::string name;
    bool embedded = false;
};
std::vector<PdfFont> PdfFonts(const std::string& pdf);

} // namespace pesavia::test

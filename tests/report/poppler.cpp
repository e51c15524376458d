/*
 * Runs the Poppler command-line tools on a PDF through a shell and parses their text output into
 * plain structs for the report tests. RunCommand opens a pipe, reads all of standard output and
 * gives back the exit status. Each Pdf function builds its command line around the path quoted by
 * Quote, then picks what it needs out of the output with regexes or fixed columns. PdfWords turns
 * the points pdftotext writes into millimetres, and PdfPageImages asks PdfInfo for the page count
 * before rendering one page per command.
 */
#include "report/poppler.h"

#include "store/numbers.h"

#include <array>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace pesavia::test {

namespace {

// Wraps the path in single quotes for the shell; each quote inside becomes '\'' (close, escaped
// quote, reopen), so a'b is passed as 'a'\''b'.
std::string Quote(const std::string& path) {
    std::string q = "'";
    for (char c : path)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// pdftotext writes "." whatever the locale, which std::stod would follow.
double Mm(const std::string& points) {
    // A point is 1/72 inch and an inch 25.4 mm, so 72 points give 25.4 mm.
    return static_cast<double>(StrToFloat(points)) * 25.4 / 72;
}

// The few entities pdftotext writes.
std::string Unescape(std::string s) {
    // "&amp;" comes last, so "&amp;lt;" turns into the text "&lt;" rather than "<".
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    // Each entity is replaced at every place it occurs, the search starting again from the front
    // after each replacement.
    for (const auto& [entity, c] : entities)
        for (std::size_t at; (at = s.find(entity)) != std::string::npos;)
            s.replace(at, std::string(entity).size(), c);
    return s;
}

} // namespace

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    // When the pipe cannot be opened the result keeps its status of -1 and an empty output.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    // Reads 4096-byte chunks until fread gives 0, at the end of the output or on an error.
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A status that does not show a normal exit, as for a shell killed by a signal, is reported as
    // -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
    // The trailing "-" makes pdftotext write its HTML to standard output.
    const std::string html = RunCommand("pdftotext -bbox-layout " + Quote(pdf) + " -").out;
    std::vector<PdfWord> words;
    // Matches either the start of a page or a whole word element with its four coordinates and its
    // text, in the order they appear.
    const std::regex tag(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it) {
        const std::smatch& m = *it;
        // Each page start raises the counter, so the first page's words carry 1 and words before
        // any page would carry 0.
        if (m.str(0) == "<page ") {
            ++page;
            continue;
        }
        // Groups 1 to 4 are xMin, yMin, xMax, yMax in points, each converted to millimetres.
        words.push_back({page, Unescape(m.str(5)), Mm(m.str(1)), Mm(m.str(2)), Mm(m.str(3)), Mm(m.str(4))});
    }
    return words;
}

std::vector<PdfText> PdfTexts(const std::string& pdf) {
    const std::string xml = RunCommand("pdftohtml -xml -i -stdout " + Quote(pdf)).out;
    std::vector<PdfText> texts;
    std::map<std::string, std::string> fonts; // by id
    // Three alternatives: a page with its number, a font spec mapping its id to a family, or a
    // text run with its font id. Since . stops at a line end, a text element must sit on one line
    // to be matched.
    const std::regex tag(R"re(<page number="([0-9]+)"|<fontspec id="([0-9]+)"[^>]* family="([^"]*)")re"
                         R"re(|<text [^>]*font="([0-9]+)">(.*)</text>)re");
    // Strips inner markup such as bold or italic tags from a run's text.
    const std::regex markup("<[^>]*>");
    int page = 0;
    for (std::sregex_iterator it(xml.begin(), xml.end(), tag), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[1].matched)
            page = std::stoi(m.str(1));
        else if (m[2].matched)
            fonts[m.str(2)] = m.str(3);
        else
            texts.push_back({page, Unescape(std::regex_replace(m.str(5), markup, "")), fonts[m.str(4)]});
    }
    return texts;
}

std::vector<std::string> PdfPageImages(const std::string& pdf, int dpi) {
    std::vector<std::string> images;
    // A missing or unreadable page count gives 0 pages and an empty list.
    const int pages = LitEntier(PdfInfo(pdf, "Pages")).value_or(0);
    for (int page = 1; page <= pages; ++page) {
        const std::string n = std::to_string(page);
        // With -f and -l both on the same page and -singlefile, only that page is rendered, and
        // its PNG bytes are read from standard output.
        const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + n +
                                    " -l " + n + " " + Quote(pdf);
        images.push_back(RunCommand(command).out);
    }
    return images;
}

std::string PdfInfo(const std::string& pdf, const std::string& key) {
    std::istringstream lines(RunCommand("pdfinfo " + Quote(pdf)).out);
    for (std::string line; std::getline(lines, line);) {
        // Tests the key as a prefix with its colon, so the key "Page" matches neither "Pages:" nor
        // "Page size:".
        if (line.rfind(key + ":", 0) != 0) continue;
        // Skips the padding spaces after the colon; a line with nothing after them gives an empty
        // value.
        const std::size_t value = line.find_first_not_of(' ', key.size() + 1);
        return value == std::string::npos ? "" : line.substr(value);
    }
    // A key pdfinfo does not print gives an empty string.
    return {};
}

std::vector<PdfFont> PdfFonts(const std::string& pdf) {
    std::istringstream lines(RunCommand("pdffonts " + Quote(pdf)).out);
    std::string header, rule;
    std::getline(lines, header);
    std::getline(lines, rule);
    // The column of "emb" is the fourth run of dashes.
    std::vector<std::pair<std::size_t, std::size_t>> columns;
    // Records each run of dashes in the rule line as its start and length, the rule running to its
    // end when no space follows.
    for (std::size_t at = 0; (at = rule.find('-', at)) != std::string::npos;) {
        const std::size_t stop = rule.find(' ', at);
        columns.emplace_back(at, (stop == std::string::npos ? rule.size() : stop) - at);
        at = stop == std::string::npos ? rule.size() : stop;
    }
    std::vector<PdfFont> fonts;
    // A rule with fewer than four columns gives no fonts at all.
    if (columns.size() < 4) return fonts;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < columns[3].first) continue;
        // The name is taken up to the first space of the line.
        const std::string name = line.substr(0, line.find(' '));
        // A font counts as embedded only when "yes" starts at the fourth column.
        fonts.push_back({name, line.compare(columns[3].first, 3, "yes") == 0});
    }
    return fonts;
}

} // namespace pesavia::test

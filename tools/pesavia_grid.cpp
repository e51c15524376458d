// pesavia-grid dump FILE   prints a grid data file as JSON
// pesavia-grid build       reads that JSON on stdin and writes the file's bytes to stdout
#include "store/grid_file.h"

#include "base/error.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace pesavia {
namespace {

using nlohmann::ordered_json;

// A colour with a known name is written as that name; any other colour is written as its integer
// value, so unnamed colours still come back unchanged from build.
ordered_json colorJson(GridColor c) {
    if (const auto name = ColorName(c)) return std::string(*name);
    return c;
}

// Integers are taken as raw colour values. Any other JSON value must be a string naming a colour,
// and an unknown name raises Error. A non-string value makes get<std::string> throw nlohmann's
// type error, which main reports.
GridColor colorFromJson(const ordered_json& j) {
    if (j.is_number_integer()) return j.get<GridColor>();
    if (const auto c = ColorFromName(j.get<std::string>())) return *c;
    throw Error("Couleur inconnue : " + j.get<std::string>());
}

using S = ProprieteCellule::Sorte;

// Writes one key per descriptor from ProprietesCellule, in that order, because ordered_json keeps
// insertion order. Each descriptor's sorte chooses which member pointer is read. Alignement and
// Styles read fixed fields instead of a pointer.
ordered_json propertiesJson(const CellProperties& p) {
    ordered_json j = ordered_json::object();
    for (const ProprieteCellule& d : ProprietesCellule()) {
        const std::string name(d.nom);
        switch (d.sorte) {
        case S::Booleen:
            j[name] = p.*d.booleen;
            break;
        case S::Entier:
            j[name] = p.*d.entier;
            break;
        case S::Couleur:
            // Couleur values live in the same int member kind as Entier and differ only in how
            // they are written.
            j[name] = colorJson(p.*d.entier);
            break;
        case S::Alignement:
            j[name] = std::string(AlignmentName(p.alignment));
            break;
        case S::Nom:
        case S::Texte:
            j[name] = p.*d.texte;
            break;
        case S::Styles:
            j[name] = p.FontStyle;
            break;
        }
    }
    return j;
}

// Every descriptor's key must be present, because j.at throws on a missing one. A partial
// properties object is therefore rejected rather than defaulted, and extra keys are ignored.
CellProperties propertiesFromJson(const ordered_json& j) {
    CellProperties p;
    for (const ProprieteCellule& d : ProprietesCellule()) {
        const ordered_json& v = j.at(std::string(d.nom));
        switch (d.sorte) {
        case S::Booleen:
            p.*d.booleen = v.get<bool>();
            break;
        case S::Entier:
            p.*d.entier = v.get<int>();
            break;
        case S::Couleur:
            p.*d.entier = colorFromJson(v);
            break;
        case S::Alignement: {
            const auto a = AlignmentFromName(v.get<std::string>());
            if (!a) throw Error("Alignement inconnu : " + v.get<std::string>());
            p.alignment = *a;
            break;
        }
        case S::Nom:
        case S::Texte:
            p.*d.texte = v.get<std::string>();
            break;
        case S::Styles:
            p.FontStyle = v.get<std::vector<std::string>>();
            break;
        }
    }
    return p;
}

int dump(const std::string& path) {
    // Starts as an empty grid that ChargeGrille fills from the file.
    Grid grid(0, 0);
    ChargeGrille(grid, path);
    ordered_json j;
    j["colCount"] = grid.colCount();
    j["rowCount"] = grid.rowCount();
    j["colWidths"] = ordered_json::array();
    for (int c = 0; c < grid.colCount(); ++c)
        j["colWidths"].push_back(grid.colWidth(c));
    j["rowHeights"] = ordered_json::array();
    for (int r = 0; r < grid.rowCount(); ++r)
        j["rowHeights"].push_back(grid.rowHeight(r));
    j["cells"] = ordered_json::array();
    // Lists cells row by row and includes every cell, even empty ones. The properties key appears
    // only when the grid holds properties for that cell.
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            ordered_json cell = {{"col", c}, {"row", r}, {"text", grid.cell(c, r)}};
            if (const auto& p = grid.properties(c, r)) cell["properties"] = propertiesJson(*p);
            j["cells"].push_back(std::move(cell));
        }
    }
    std::cout << j.dump(2) << '\n';
    return 0;
}

int build() {
    // Reads the whole of stdin before parsing.
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const ordered_json j = ordered_json::parse(input);
    const int cols = j.at("colCount").get<int>();
    const int rows = j.at("rowCount").get<int>();
    // Widening to long long keeps cols*rows from overflowing int before the one-million-cell cap
    // is checked. For example, 50000 by 50000 is rejected.
    if (cols < 0 || rows < 0 || 1LL * cols * rows > 1'000'000) throw Error("Taille de grille incorrecte");
    Grid grid(cols, rows);
    const auto& widths = j.at("colWidths");
    const auto& heights = j.at("rowHeights");
    // Requires exactly one width per column and one height per row.
    if (widths.size() != static_cast<size_t>(cols) || heights.size() != static_cast<size_t>(rows))
        throw Error("colWidths et rowHeights doivent donner une valeur par colonne et par ligne");
    for (int c = 0; c < cols; ++c)
        grid.setColWidth(c, widths.at(static_cast<size_t>(c)).get<int>());
    for (int r = 0; r < rows; ++r)
        grid.setRowHeight(r, heights.at(static_cast<size_t>(r)).get<int>());
    // Cells may come in any order and need not cover the grid. Each position is bounds-checked
    // before anything is set.
    for (const auto& cell : j.at("cells")) {
        const int c = cell.at("col").get<int>();
        const int r = cell.at("row").get<int>();
        if (c < 0 || c >= cols || r < 0 || r >= rows) throw Error("Cellule hors de la grille");
        grid.setCell(c, r, cell.at("text").get<std::string>());
        if (cell.contains("properties")) grid.setProperties(c, r, propertiesFromJson(cell.at("properties")));
    }
    // Writes the encoded bytes through fwrite on stdout. The exit status is 1 if the final flush
    // fails.
    const std::string bytes = EncodeGrille(grid);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace
} // namespace pesavia

int main(int argc, char** argv) {
    // With no argument, the command is empty and falls through to the usage message.
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        // A known command given the wrong number of arguments also reaches the usage message, with
        // exit status 2.
        if (command == "dump" && argc == 3) return pesavia::dump(argv[2]);
        if (command == "build" && argc == 2) return pesavia::build();
    } catch (const pesavia::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "Description JSON incorrecte : " << e.what() << '\n';
        return 1;
    }
    std::cerr
        << "Usage : pesavia-grid dump FICHIER\n        pesavia-grid build < FICHIER.json > FICHIER.bin\n";
    return 2;
}

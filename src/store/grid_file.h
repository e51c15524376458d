#pragma once
#include "controls/grid.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pesavia {

// The whole grid as a grid data file's bytes, and those bytes applied to a grid.
std::string EncodeGrille(const Grid& grid);
// Replaces the grid's content; on an error (Error with the stream's French message) the grid is left as
// far as the reading got.
void DecodeGrille(Grid& grid, std::string_view bytes);

// Writes the grid to `path` in one atomic write; throws Error("Impossible de créer le fichier \"…\". …").
void SauveGrille(const Grid& grid, const std::string& path);
// Replaces the grid's content by the file's; throws Error when the file cannot be read or is damaged.
void ChargeGrille(Grid& grid, const std::string& path);

// One property of a cell as grid files hold it (its name follows "CellProperties."): the kind of its value,
// the member it fills and, for a name, the names it may take (none listed: any). A property kept is read
// and checked, but a loaded cell keeps its own value.
struct ProprieteCellule {
    enum class Sorte { Booleen, Entier, Couleur, Alignement, Nom, Texte, Styles };
    std::string_view nom;
    Sorte sorte;
    bool CellProperties::*booleen = nullptr;
    GridColor CellProperties::*entier = nullptr;  // an integer or a colour
    std::string CellProperties::*texte = nullptr; // a name or a text
    std::span<const std::string_view> noms = {};
    bool gardee = false;
};
// The nineteen properties in the order a property record holds them (the alignment fills
// CellProperties::alignment, the styles CellProperties::FontStyle).
std::span<const ProprieteCellule> ProprietesCellule();

// The identifiers the files use for colours and alignments.
std::optional<std::string_view> ColorName(GridColor color); // nothing for a colour without a name
std::optional<GridColor> ColorFromName(std::string_view name);
std::string_view AlignmentName(Alignment alignment);
std::optional<Alignment> AlignmentFromName(std::string_view name);

} // namespace pesavia

#include "grid_file.h"

#include "atomic_file.h"
#include "numbers.h"
#include "text_encoding.h"

#include "base/error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace pesavia {

namespace {

const std::string kFormatError = "Format de flux incorrect";
const std::string kReadError = "Erreur de lecture du flux";
const std::string kValueError = "Valeur de propriété incorrecte";

// Whether `name` is `literal`, compared in place: every cell record names its properties.
template <size_t N> bool is(std::string_view name, const char (&literal)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

enum Tag : std::uint8_t {
    Int8 = 0x02,
    Int16 = 0x03,
    Int32 = 0x04,
    ShortText = 0x06,
    Ident = 0x07,
    False = 0x08,
    True = 0x09,
    Set = 0x0B,
    LongText = 0x0C,
    WideText = 0x12,
    Utf8Text = 0x14,
};

struct NamedColor {
    std::string_view name;
    std::uint32_t value;
};

constexpr std::uint32_t kSystem = 0xFF000000;
constexpr std::array<NamedColor, 52> kColors = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", kSystem + 0},
    {"clBackground", kSystem + 1},
    {"clActiveCaption", kSystem + 2},
    {"clInactiveCaption", kSystem + 3},
    {"clMenu", kSystem + 4},
    {"clWindow", kSystem + 5},
    {"clWindowFrame", kSystem + 6},
    {"clMenuText", kSystem + 7},
    {"clWindowText", kSystem + 8},
    {"clCaptionText", kSystem + 9},
    {"clActiveBorder", kSystem + 10},
    {"clInactiveBorder", kSystem + 11},
    {"clAppWorkSpace", kSystem + 12},
    {"clHighlight", kSystem + 13},
    {"clHighlightText", kSystem + 14},
    {"clBtnFace", kSystem + 15},
    {"clBtnShadow", kSystem + 16},
    {"clGrayText", kSystem + 17},
    {"clBtnText", kSystem + 18},
    {"clInactiveCaptionText", kSystem + 19},
    {"clBtnHighlight", kSystem + 20},
    {"cl3DDkShadow", kSystem + 21},
    {"cl3DLight", kSystem + 22},
    {"clInfoText", kSystem + 23},
    {"clInfoBk", kSystem + 24},
    {"clHotLight", kSystem + 26},
    {"clGradientActiveCaption", kSystem + 27},
    {"clGradientInactiveCaption", kSystem + 28},
    {"clMenuHighlight", kSystem + 29},
    {"clMenuBar", kSystem + 30},
}};

constexpr std::array<std::string_view, 3> kAlignments = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr std::array<std::string_view, 8> kBrushStyles = {"bsSolid",    "bsClear",     "bsHorizontal",
                                                          "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                                          "bsCross",    "bsDiagCross"};
constexpr std::array<std::string_view, 4> kFontStyles = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr std::array<std::string_view, 2> kGradients = {"GradientVertical", "GradientHorizontal"};
constexpr std::array<std::string_view, 3> kVAlignments = {"vtaTop", "vtaCenter", "vtaBottom"};

constexpr std::string_view kPrefix = "CellProperties.";

using S = ProprieteCellule::Sorte;
using C = CellProperties;
constexpr ProprieteCellule kProprietes[] = {
    {"IsBaseCell", S::Booleen, &C::IsBaseCell},
    {"CellSpanX", S::Entier, nullptr, &C::CellSpanX},
    {"CellSpanY", S::Entier, nullptr, &C::CellSpanY},
    {"Alignment", S::Alignement},
    {"BorderColor", S::Couleur, nullptr, &C::BorderColor},
    {"BorderWidth", S::Entier, nullptr, &C::BorderWidth},
    {"BrushColor", S::Couleur, nullptr, &C::BrushColor},
    // A load leaves the cell's own gradient end colour and direction.
    {"BrushColorTo", S::Couleur, nullptr, &C::BrushColorTo, nullptr, {}, true},
    {"BrushStyle", S::Nom, nullptr, nullptr, &C::BrushStyle, kBrushStyles},
    {"FontColor", S::Couleur, nullptr, &C::FontColor},
    {"FontName", S::Texte, nullptr, nullptr, &C::FontName},
    {"FontSize", S::Entier, nullptr, &C::FontSize},
    {"FontStyle", S::Styles, nullptr, nullptr, nullptr, kFontStyles},
    {"Editor", S::Nom, nullptr, nullptr, &C::Editor},
    {"GradientDirection", S::Nom, nullptr, nullptr, &C::GradientDirection, kGradients, true},
    {"ReadOnly", S::Booleen, &C::ReadOnly},
    {"VAlignment", S::Nom, nullptr, nullptr, &C::VAlignment, kVAlignments},
    {"WordWrap", S::Booleen, &C::WordWrap},
    {"NodeLevel", S::Entier, nullptr, &C::NodeLevel},
};

// Grids of this program hold a few columns and tens of rows, which the operator may lengthen. A header may
// claim no more than that, and no more cells than the rest of the file could describe (a cell record takes
// at least 8 bytes) beyond a small grid given by its header alone, so that memory stays in proportion to
// the file.
constexpr long long kMaxCols = 64;
constexpr long long kMaxRows = 10'000;
constexpr long long kMaxCells = 100'000;
constexpr long long kCellsWithoutRecords = 4'096;
constexpr long long kSmallestCellRecord = 8;

bool member(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr Alignment kAlignmentValues[] = {Alignment::Left, Alignment::Right, Alignment::Center};

// ---- writing ----

class Writer {
  public:
    void beginRecord(std::string_view type) {
        out_ += "TPF0";
        shortName(type);
        shortName("");
    }
    void endRecord() { out_.append(2, '\0'); } // end of properties, end of the nested records

    void integer(std::string_view name, std::int32_t v) {
        shortName(name);
        if (v >= -128 && v <= 127) {
            byte(Int8);
            little(static_cast<std::uint32_t>(v), 1);
        } else if (v >= -32768 && v <= 32767) {
            byte(Int16);
            little(static_cast<std::uint32_t>(v), 2);
        } else {
            byte(Int32);
            little(static_cast<std::uint32_t>(v), 4);
        }
    }
    void boolean(std::string_view name, bool v) {
        shortName(name);
        byte(v ? True : False);
    }
    void ident(std::string_view name, std::string_view v) {
        shortName(name);
        byte(Ident);
        shortName(v);
    }
    void color(std::string_view name, GridColor v) {
        if (const auto n = ColorName(v)) return ident(name, *n);
        integer(name, v);
    }
    void set(std::string_view name, const std::vector<std::string>& members,
             std::span<const std::string_view> names) {
        shortName(name);
        byte(Set);
        for (const auto m : names)
            if (std::find(members.begin(), members.end(), m) != members.end()) shortName(m);
        byte(0);
    }
    // An empty text is left out; otherwise the smallest tag that holds the text once it is in the code page.
    void text(std::string_view name, std::string_view utf8) {
        if (utf8.empty()) return;
        shortName(name);
        const std::string single = Utf8ToCp1252(utf8);
        const std::string u = Cp1252ToUtf8(single);
        const std::u16string w = Utf8ToUtf16(u);
        if (u.size() < 2 * w.size()) {
            const bool ascii = std::all_of(single.begin(), single.end(),
                                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            if (ascii && single.size() <= 255) {
                byte(ShortText);
                little(static_cast<std::uint32_t>(single.size()), 1);
                out_ += single;
            } else if (ascii) {
                byte(LongText);
                little(static_cast<std::uint32_t>(single.size()), 4);
                out_ += single;
            } else {
                byte(Utf8Text);
                little(static_cast<std::uint32_t>(u.size()), 4);
                out_ += u;
            }
        } else {
            byte(WideText);
            little(static_cast<std::uint32_t>(w.size()), 4);
            for (const char16_t unit : w)
                little(unit, 2);
        }
    }

    std::string take() { return std::move(out_); }

  private:
    void byte(std::uint8_t b) { out_ += static_cast<char>(b); }
    void little(std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void shortName(std::string_view s) {
        s = s.substr(0, 255);
        byte(static_cast<std::uint8_t>(s.size()));
        out_ += s;
    }

    std::string out_;
};

std::string joinNumbers(int count, const std::function<int(int)>& at) {
    std::string out;
    char digits[16];
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out.append(digits, std::to_chars(digits, digits + sizeof digits, at(i)).ptr);
    }
    return out;
}

void writeProperties(Writer& w, const CellProperties& p) {
    w.beginRecord("TGridCellPropIO");
    for (const ProprieteCellule& d : kProprietes) {
        const std::string name = std::string(kPrefix) + std::string(d.nom);
        switch (d.sorte) {
        case S::Booleen:
            w.boolean(name, p.*d.booleen);
            break;
        case S::Entier:
            w.integer(name, p.*d.entier);
            break;
        case S::Couleur:
            w.color(name, p.*d.entier);
            break;
        case S::Alignement:
            w.ident(name, AlignmentName(p.alignment));
            break;
        case S::Nom:
            w.ident(name, p.*d.texte);
            break;
        case S::Texte:
            w.text(name, p.*d.texte);
            break;
        case S::Styles:
            w.set(name, p.FontStyle, d.noms);
            break;
        }
    }
    w.boolean("HasGraphic", false);
    w.endRecord();
}

// ---- reading ----

// Out of line, so that the checks of every byte read stay small enough to be inlined.
[[noreturn, gnu::noinline, gnu::cold]] void truncated() {
    throw Error(kReadError);
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    size_t remaining() const { return bytes_.size() - pos_; }
    size_t position() const { return pos_; }
    // The bytes read since `from`, and whether the unread ones begin with the same.
    std::string_view readSince(size_t from) const { return bytes_.substr(from, pos_ - from); }
    bool nextBytesAre(std::string_view bytes) const { return bytes_.substr(pos_, bytes.size()) == bytes; }
    void skip(size_t n) { take(n); }

    // The signature, the record type and the (ignored) object name.
    void beginRecord() {
        if (!is(take(4), "TPF0")) throw Error(kFormatError);
        shortName();
        shortName();
    }
    // Calls `property` for each property name until the end of the properties, then reads the end of
    // the nested records, of which there are none.
    template <class Property> void properties(const Property& property) {
        for (std::string_view name = shortName(); !name.empty(); name = shortName())
            property(name);
        if (byte() != 0) throw Error(kFormatError);
    }

    std::int32_t integer() { return integerAfter(byte()); }
    bool boolean() {
        const std::uint8_t tag = byte();
        if (tag != True && tag != False) throw Error(kValueError);
        return tag == True;
    }
    std::string_view ident() {
        if (byte() != Ident) throw Error(kValueError);
        return shortName();
    }
    GridColor color() {
        const std::uint8_t tag = byte();
        if (tag != Ident) return integerAfter(tag);
        if (const auto c = ColorFromName(shortName())) return *c;
        throw Error(kValueError);
    }
    // The members of a set, each once, in the order of `names`; a name not among them is an error.
    std::vector<std::string> set(std::span<const std::string_view> names) {
        if (byte() != Set) throw Error(kValueError);
        std::vector<bool> present(names.size());
        for (std::string_view m = shortName(); !m.empty(); m = shortName()) {
            const auto at = std::find(names.begin(), names.end(), m);
            if (at == names.end()) throw Error(kValueError);
            present[static_cast<size_t>(at - names.begin())] = true;
        }
        std::vector<std::string> members;
        for (size_t i = 0; i < names.size(); ++i)
            if (present[i]) members.emplace_back(names[i]);
        return members;
    }
    // A text as written, of any text tag: read now, converted later by decode(), which cannot fail.
    struct RawText {
        std::uint8_t tag = ShortText;
        std::string_view bytes;
    };
    RawText rawText() {
        switch (const std::uint8_t tag = byte()) {
        case ShortText:
            return {tag, take(byte())};
        case LongText:
        case Utf8Text:
            return {tag, take(length())};
        case WideText:
            return {tag, take(2 * static_cast<size_t>(length()))};
        default:
            throw Error(kValueError);
        }
    }
    // What the code page cannot hold comes back as "?". The result is UTF-8.
    static std::string decode(RawText text) {
        switch (text.tag) {
        case WideText: {
            std::u16string units(text.bytes.size() / 2, u'\0');
            for (size_t i = 0; i < units.size(); ++i)
                units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(text.bytes[2 * i]) |
                                                 static_cast<std::uint8_t>(text.bytes[2 * i + 1]) << 8);
            return FitToCp1252(Utf16ToUtf8(units));
        }
        case Utf8Text:
            return FitToCp1252(text.bytes);
        default:
            return Cp1252ToUtf8(text.bytes);
        }
    }
    std::string text() { return decode(rawText()); }

  private:
    std::uint8_t byte() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::string_view take(size_t n) {
        if (n > remaining()) truncated();
        const std::string_view s = bytes_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    std::uint32_t little(int bytes) {
        const std::string_view s = take(static_cast<size_t>(bytes));
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= std::uint32_t{static_cast<std::uint8_t>(s[static_cast<size_t>(i)])} << (8 * i);
        return v;
    }
    std::uint32_t length() { return little(4); }
    // A view into the file's bytes: property names are compared, not kept.
    std::string_view shortName() { return take(byte()); }
    std::int32_t integerAfter(std::uint8_t tag) {
        switch (tag) {
        case Int8:
            return static_cast<std::int8_t>(little(1));
        case Int16:
            return static_cast<std::int16_t>(little(2));
        case Int32:
            return static_cast<std::int32_t>(little(4));
        default:
            throw Error(kValueError);
        }
    }

    std::string_view bytes_;
    size_t pos_ = 0;
};

[[noreturn]] void noSuchProperty(std::string_view name) {
    throw Error("La propriété " + std::string(name) + " n'existe pas");
}

int cellIndex(std::int32_t v) {
    if (v < 0 || v > 65535) throw Error(kValueError);
    return v;
}

// The `count` numbers of a ColWidths or RowHeights text; further numbers are ignored.
std::vector<int> numbers(const std::string& text, int count, const std::string& property, const char* unit) {
    std::vector<int> out;
    size_t pos = 0;
    while (static_cast<int>(out.size()) < count && pos <= text.size() && !text.empty()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view item = std::string_view(text).substr(pos, end - pos);
        const auto n = LitEntier(item);
        if (!n) throw Error("'" + std::string(item) + "' n'est pas une valeur entière correcte");
        out.push_back(*n);
        pos = end + 1;
    }
    if (static_cast<int>(out.size()) < count)
        throw Error(property + " ne donne que " + std::to_string(out.size()) + " valeurs pour " +
                    std::to_string(count) + " " + unit);
    return out;
}

void readProperties(Reader& r, CellProperties& p) {
    r.beginRecord();
    // Properties come in the order written, so the one after the last found is tried first.
    size_t next = 0;
    r.properties([&](std::string_view name) {
        if (is(name, "HasGraphic")) {
            // Pictures and check boxes in cells are never written by this program.
            if (r.boolean()) throw Error(kValueError);
            return;
        }
        if (name.substr(0, kPrefix.size()) != kPrefix) noSuchProperty(name);
        const std::string_view own = name.substr(kPrefix.size());
        constexpr size_t count = std::size(kProprietes);
        size_t i = next;
        if (i >= count || kProprietes[i].nom != own) {
            i = 0;
            while (i < count && kProprietes[i].nom != own)
                ++i;
        }
        if (i == count) noSuchProperty(name);
        next = i + 1;
        const ProprieteCellule& d = kProprietes[i];
        switch (d.sorte) {
        case S::Booleen: {
            const bool v = r.boolean();
            if (!d.gardee) p.*d.booleen = v;
            break;
        }
        case S::Entier: {
            const std::int32_t v = r.integer();
            if (!d.gardee) p.*d.entier = v;
            break;
        }
        case S::Couleur: {
            const GridColor v = r.color();
            if (!d.gardee) p.*d.entier = v;
            break;
        }
        case S::Alignement: {
            const auto a = AlignmentFromName(r.ident());
            if (!a) throw Error(kValueError);
            p.alignment = *a;
            break;
        }
        case S::Nom: {
            const std::string_view v = r.ident();
            if (!d.noms.empty() && !member(d.noms, v)) throw Error(kValueError);
            if (!d.gardee) p.*d.texte = std::string(v);
            break;
        }
        case S::Texte:
            p.*d.texte = r.text();
            break;
        case S::Styles:
            p.FontStyle = r.set(d.noms);
            break;
        }
    });
}

} // namespace

std::span<const ProprieteCellule> ProprietesCellule() {
    return kProprietes;
}

std::optional<std::string_view> ColorName(GridColor color) {
    for (const auto& c : kColors)
        if (c.value == static_cast<std::uint32_t>(color)) return c.name;
    return std::nullopt;
}

std::optional<GridColor> ColorFromName(std::string_view name) {
    for (const auto& c : kColors)
        if (c.name == name) return static_cast<GridColor>(c.value);
    return std::nullopt;
}

std::string_view AlignmentName(Alignment alignment) {
    for (size_t i = 0; i < kAlignments.size(); ++i)
        if (kAlignmentValues[i] == alignment) return kAlignments[i];
    return kAlignments[0];
}

std::optional<Alignment> AlignmentFromName(std::string_view name) {
    for (size_t i = 0; i < kAlignments.size(); ++i)
        if (kAlignments[i] == name) return kAlignmentValues[i];
    return std::nullopt;
}

std::string EncodeGrille(const Grid& grid) {
    Writer w;
    w.beginRecord("TGridPropIO");
    w.integer("ColCount", grid.colCount());
    w.integer("RowCount", grid.rowCount());
    w.text("ColWidths", joinNumbers(grid.colCount(), [&](int i) { return grid.colWidth(i); }));
    w.text("RowHeights", joinNumbers(grid.rowCount(), [&](int i) { return grid.rowHeight(i); }));
    w.boolean("FullGrid", true);
    w.integer("ID", 0);
    w.endRecord();
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            const auto& props = grid.properties(col, row);
            w.beginRecord("TGridCellIO");
            w.integer("Col", col);
            w.integer("Row", row);
            w.text("Cell", grid.cell(col, row));
            w.boolean("HasProp", props != nullptr);
            w.endRecord();
            if (props) writeProperties(w, *props);
        }
    }
    return w.take();
}

namespace {

// The grid's own record: its size, its columns' widths and rows' heights, and whether it holds the whole
// grid (a partial save holds only a block of cells).
struct Header {
    std::int32_t colCount = 0, rowCount = 0;
    std::string colWidths, rowHeights;
    bool fullGrid = false;
};

Header ReadHeader(Reader& r) {
    Header h;
    r.beginRecord();
    r.properties([&](std::string_view name) {
        if (is(name, "ColCount"))
            h.colCount = r.integer();
        else if (is(name, "RowCount"))
            h.rowCount = r.integer();
        else if (is(name, "ColWidths"))
            h.colWidths = r.text();
        else if (is(name, "RowHeights"))
            h.rowHeights = r.text();
        else if (is(name, "FullGrid"))
            h.fullGrid = r.boolean();
        else if (is(name, "ID"))
            r.integer();
        else
            noSuchProperty(name);
    });
    return h;
}

// A whole grid's size and measures replace the grid's, once all of them are known to be sound.
void ApplyHeader(const Header& h, const Reader& r, Grid& grid) {
    const long long cells = static_cast<long long>(h.colCount) * h.rowCount;
    if (h.colCount < 0 || h.rowCount < 0 || h.colCount > kMaxCols || h.rowCount > kMaxRows ||
        cells > kMaxCells ||
        cells > std::max<long long>(kCellsWithoutRecords,
                                    static_cast<long long>(r.remaining()) / kSmallestCellRecord))
        throw Error(kValueError);
    // Both lists are checked before the grid changes, so that a damaged header loses nothing.
    const std::vector<int> widths = numbers(h.colWidths, h.colCount, "ColWidths", "colonnes");
    const std::vector<int> heights = numbers(h.rowHeights, h.rowCount, "RowHeights", "lignes");
    grid.clearCells();
    grid.setRowCount(h.rowCount);
    grid.setColCount(h.colCount);
    for (int i = 0; i < h.colCount; ++i)
        grid.setColWidth(i, widths[static_cast<size_t>(i)]);
    for (int i = 0; i < h.rowCount; ++i)
        grid.setRowHeight(i, heights[static_cast<size_t>(i)]);
}

// The cells of a grid mostly carry the same property record. Reading depends only on the record's bytes
// and the properties it starts from, so a record equal in both to the one before reads as that one did,
// and its cell shares the set read then. A cell without properties starts from one of the grid's two
// looks, known by its address.
class PropertyRecords {
  public:
    // Reads the property record that follows in `r` into the cell's properties.
    void read(Reader& r, Grid& grid, int col, int row) {
        const SharedCellProperties& own = grid.properties(col, row);
        const CellProperties& start = own ? *own : grid.appearance(col, row);
        const CellProperties* look = own ? nullptr : &start;
        if (!lastRecord_.empty() && r.nextBytesAre(lastRecord_) &&
            (look ? look == lastLook_ : start == lastStart_)) {
            r.skip(lastRecord_.size());
            grid.setProperties(col, row, lastRead_);
            return;
        }
        auto props = std::make_shared<CellProperties>(start);
        lastStart_ = start;
        lastLook_ = look;
        const size_t from = r.position();
        readProperties(r, *props);
        lastRecord_ = r.readSince(from);
        lastRead_ = std::move(props);
        grid.setProperties(col, row, lastRead_);
    }

  private:
    std::string_view lastRecord_;
    CellProperties lastStart_;
    SharedCellProperties lastRead_;
    const CellProperties* lastLook_ = nullptr;
};

// The cell records, up to the end of the bytes.
void ReadCells(Reader& r, Grid& grid, bool fullGrid) {
    bool placed = fullGrid;
    int colShift = 0, rowShift = 0;
    PropertyRecords records;
    while (r.remaining() >= 2) {
        int col = 0, row = 0;
        Reader::RawText text; // converted straight into the cell
        bool hasProp = false;
        r.beginRecord();
        r.properties([&](std::string_view name) {
            if (is(name, "Col"))
                col = cellIndex(r.integer());
            else if (is(name, "Row"))
                row = cellIndex(r.integer());
            else if (is(name, "Cell"))
                text = r.rawText();
            else if (is(name, "HasProp"))
                hasProp = r.boolean();
            else
                noSuchProperty(name);
        });
        if (!placed) {
            // A partial save: its first cell goes to the top left corner.
            colShift = -col, rowShift = -row;
            placed = true;
        }
        col += colShift, row += rowShift;
        grid.setCell(col, row, Reader::decode(text));
        if (hasProp) records.read(r, grid, col, row);
    }
}

} // namespace

void DecodeGrille(Grid& grid, std::string_view bytes) {
    Reader r(bytes);
    const Header header = ReadHeader(r);
    if (header.fullGrid) ApplyHeader(header, r, grid);
    ReadCells(r, grid, header.fullGrid);
}

void SauveGrille(const Grid& grid, const std::string& path) {
    if (std::string reason; WriteFileAtomically(path, EncodeGrille(grid), &reason) != 0)
        throw Error("Impossible de créer le fichier \"" + path + "\". " + reason);
}

void ChargeGrille(Grid& grid, const std::string& path) {
    const FileContent content = ReadSharedFile(path);
    if (!content.bytes) throw Error("Impossible d'ouvrir le fichier \"" + path + "\". " + content.reason);
    DecodeGrille(grid, *content.bytes);
}

} // namespace pesavia

/*
 * Tests the grid stream codec: EncodeGrille writes a grid as records each opened by "TPF0", a
 * TGridPropIO header with sizes, then a TGridCellIO record per cell, followed by a TGridCellPropIO
 * record when HasProp is true. DecodeGrille reads such bytes back into an existing grid.
 * Hand-built records, made byte by byte by the helpers below, check tags for integers, texts,
 * identifiers, sets and colours, property order and defaults, partial loads and code-page folding.
 * They also check a French message for each kind of damage and size bounds. SauveGrille and
 * ChargeGrille add the disk file and its errors.
 */
#include "store/grid_file.h"

#include "base/error.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace std::string_literals;

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Hand-made stream pieces, written byte by byte so that the tests do not lean on the writer.
std::string name(std::string_view s) {
    // A name is one length byte then its characters, so the names built here stay under 256 bytes.
    return std::string(1, static_cast<char>(s.size())) + std::string(s);
}
std::string record(std::string_view type, const std::string& props) {
    // Signature, type name, a zero byte, the properties, and two zero bytes that close the record.
    return "TPF0" + name(type) + std::string(1, '\0') + props + std::string(2, '\0');
}
std::string int8(std::string_view prop, int v) {
    // Tag 2 carries one signed byte, so values from -128 to 127.
    return name(prop) + "\x02" + std::string(1, static_cast<char>(v));
}
std::string text(std::string_view prop, std::string_view s) {
    // Tag 6 is a short text: one length byte then the bytes.
    return name(prop) + "\x06" + name(s);
}
std::string boolean(std::string_view prop, bool v) {
    // Booleans carry no payload: tag 9 is true and tag 8 false.
    return name(prop) + (v ? "\x09" : "\x08");
}
std::string ident(std::string_view prop, std::string_view v) {
    // Tag 7 is an identifier such as a colour, alignment or brush name.
    return name(prop) + "\x07" + name(v);
}
// Widths and heights travel as comma-separated texts. ID is an extra header property the reader
// takes without complaint, as every test using this header shows.
std::string header(int cols, int rows, std::string_view widths, std::string_view heights, bool full = true) {
    return record("TGridPropIO", int8("ColCount", cols) + int8("RowCount", rows) + text("ColWidths", widths) +
                                     text("RowHeights", heights) + boolean("FullGrid", full) + int8("ID", 7));
}
// The Cell property is left out for an empty text, as the writer does. HasProp true promises a
// property record next, and a stream ending there is a read error.
std::string cellRecord(int col, int row, std::string_view s, bool hasProp = false) {
    return record("TGridCellIO", int8("Col", col) + int8("Row", row) + (s.empty() ? "" : text("Cell", s)) +
                                     boolean("HasProp", hasProp));
}
std::string propRecord(const std::string& props) {
    return record("TGridCellPropIO", props);
}

// Turns a throwing decode into its message, or "no error", so cases compare one string.
std::string decodeError(const std::string& bytes, Grid& grid) {
    try {
        DecodeGrille(grid, bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

// In a 2 x 3 grid the cell at column 1, row 2 is the last one written, so its 52-byte record ends
// the file. The header starts with 17 bytes: 4 of signature, a length byte with 11 letters of type
// name, and the zero byte. Default sizes show as "64,64" and "24,24,24".
TEST(GridFile, matchesTheWorkedExampleByteForByte) {
    Grid grid(2, 3);
    grid.setCell(1, 2, "12.50");
    const std::string bytes = EncodeGrille(grid);
    const std::string cell12 =
        "\x54\x50\x46\x30\x0B\x54\x47\x72\x69\x64\x43\x65\x6C\x6C\x49\x4F\x00\x03\x43\x6F"
        "\x6C\x02\x01\x03\x52\x6F\x77\x02\x02\x04\x43\x65\x6C\x6C\x06\x05\x31\x32\x2E\x35"
        "\x30\x07\x48\x61\x73\x50\x72\x6F\x70\x08\x00\x00"s;
    ASSERT_EQ(cell12.size(), 52u);
    ASSERT_GE(bytes.size(), 52u);
    EXPECT_EQ(bytes.substr(bytes.size() - 52), cell12); // the last cell's record closes the file
    EXPECT_EQ(bytes.substr(0, 4 + 12 + 1), "TPF0\x0BTGridPropIO"s + '\0');
    EXPECT_NE(
        bytes.find(text("ColWidths", "64,64") + text("RowHeights", "24,24,24") + boolean("FullGrid", true)),
        std::string::npos);
    // An empty cell has its record, without a Cell property.
    EXPECT_NE(bytes.find(record("TGridCellIO", int8("Col", 0) + int8("Row", 0) + boolean("HasProp", false))),
              std::string::npos);
}

// The expected bytes stop just before "\x07HasProp", so each case checks the payload's exact
// length. 255 letters still fit a short text; 300 take tag 12 with a four-byte length, 0x012C in
// little-endian order.
TEST(GridFile, writesEachTextWithItsTag) {
    struct Case {
        std::string cell;
        std::string value; // the bytes after the "Cell" property name
    } cases[] = {
        {"12.50", "\x06\x05"
                  "12.50"},
        {"é", "\x12\x01\x00\x00\x00\xE9\x00"s},
        {"€", "\x12\x01\x00\x00\x00\xAC\x20"s},
        {"Réservoir", "\x14\x0A\x00\x00\x00\x52\xC3\xA9\x73\x65\x72\x76\x6F\x69\x72"s},
        {"日本", "\x06\x02??"}, // not in the code page: "?" first, then plain ASCII
        {std::string(255, 'a'), "\x06\xFF" + std::string(255, 'a')},
        {std::string(300, 'a'), "\x0C\x2C\x01\x00\x00"s + std::string(300, 'a')},
    };
    // A fresh one-cell grid per case keeps an earlier case's text out of the search.
    for (const auto& c : cases) {
        Grid grid(1, 1);
        grid.setCell(0, 0, c.cell);
        const std::string bytes = EncodeGrille(grid);
        EXPECT_NE(bytes.find("\x04"
                             "Cell" +
                             c.value + "\x07HasProp"),
                  std::string::npos)
            << c.cell.substr(0, 12);
    }
}

// Properties left at their defaults are written too, which is why BorderColor, BrushColorTo,
// CellSpanX and Alignment appear without being set.
TEST(GridFile, writesIntegersInTheSmallestTagAndColoursByName) {
    Grid grid(1, 1);
    CellProperties p;
    // 200 is above 127, so it needs the two-byte tag 3; 70000 is above 32767 and needs four bytes.
    p.FontSize = 200;
    p.BorderWidth = 70000;
    p.BrushColor = 0x123456;
    p.FontColor = static_cast<GridColor>(0xFF000000 + 26);
    // Given as fsUnderline then fsBold, the set is written fsBold first, each member a name, with
    // a zero byte ending it.
    p.FontStyle = {"fsUnderline", "fsBold"};
    grid.setProperties(0, 0, p);
    const std::string bytes = EncodeGrille(grid);
    const std::string prefix = "CellProperties.";
    struct Case {
        const char* prop;
        std::string value;
    } cases[] = {
        {"CellSpanX", "\x02\xFF"},
        {"FontSize", "\x03\xC8\x00"s},
        {"BorderWidth", "\x04\x70\x11\x01\x00"s},
        {"BrushColor", "\x04\x56\x34\x12\x00"s},
        {"BorderColor", "\x07\x07"
                        "clBlack"},
        {"BrushColorTo", "\x07\x06"
                         "clNone"},
        {"FontColor", "\x07\x0A"
                      "clHotLight"},
        {"FontStyle", "\x0B\x06"
                      "fsBold\x0B"
                      "fsUnderline\x00"s},
        {"Alignment", "\x07\x0D"
                      "taLeftJustify"},
    };
    // Every property name carries the "CellProperties." prefix, and the value must follow its name
    // directly.
    for (const auto& c : cases)
        EXPECT_NE(bytes.find(name(prefix + c.prop) + c.value), std::string::npos) << c.prop;
    // HasGraphic is the last property: the two zero bytes after it close the record.
    EXPECT_NE(bytes.find(boolean("HasGraphic", false) + std::string(2, '\0')), std::string::npos);
}

// A cell's property set as a value, nothing for a cell without one.
std::optional<CellProperties> propertiesOf(const Grid& grid, int col, int row) {
    // The grid's shared handle is empty for a cell without its own properties; a copy is taken so
    // the result can be compared by value.
    const SharedCellProperties& props = grid.properties(col, row);
    return props ? std::optional<CellProperties>(*props) : std::nullopt;
}

// A one-cell grid with the property set `props`: the value of property `prop` is written as `bytes`,
// followed at once by property `next`, and the file reads back as the same set.
void expectWrittenAndReadBack(const CellProperties& props, const std::string& prop, const std::string& bytes,
                              const std::string& next) {
    Grid grid(1, 1);
    grid.setProperties(0, 0, props);
    const std::string file = EncodeGrille(grid);
    // The next property's name right after the bytes pins the payload's exact length.
    EXPECT_NE(file.find(name("CellProperties." + prop) + bytes + name("CellProperties." + next)),
              std::string::npos);
    Grid loaded(1, 1);
    DecodeGrille(loaded, file);
    EXPECT_EQ(propertiesOf(loaded, 0, 0), props);
}

// The property set a cell gets from a property record made of `props`.
CellProperties readProperties(const std::string& props) {
    // The cell record sets HasProp, so the bytes under test are read as that cell's property
    // record.
    Grid grid(1, 1);
    DecodeGrille(grid, header(1, 1, "64", "24") + cellRecord(0, 0, "", true) + propRecord(props));
    return propertiesOf(grid, 0, 0).value_or(CellProperties{});
}

// Each integer in the smallest tag that holds it, either side of each width's limits, and back unchanged.
TEST(GridFile, integersAtTheTagBoundariesTakeTheSmallestTagAndComeBack) {
    struct Case {
        std::int32_t value;
        std::string bytes; // tag and payload
    } cases[] = {
        {0, "\x02\x00"s},
        {127, "\x02\x7F"},
        {128, "\x03\x80\x00"s},
        {-128, "\x02\x80"},
        {-129, "\x03\x7F\xFF"},
        {255, "\x03\xFF\x00"s},
        {32767, "\x03\xFF\x7F"},
        {32768, "\x04\x00\x80\x00\x00"s},
        {-32768, "\x03\x00\x80"s},
        {-32769, "\x04\xFF\x7F\xFF\xFF"},
        {65535, "\x04\xFF\xFF\x00\x00"s},
        {INT32_MAX, "\x04\xFF\xFF\xFF\x7F"},
        {INT32_MIN, "\x04\x00\x00\x00\x80"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Starting from a plain cell's appearance makes FontSize the only difference from the
        // defaults. FontStyle is the next property in write order.
        CellProperties p = Grid(1, 1).appearance(0, 0);
        p.FontSize = c.value;
        expectWrittenAndReadBack(p, "FontSize", c.bytes, "FontStyle");

        // Read from a wider tag than needed, as another writer may have used.
        std::string wide = "\x04"s;
        // The value's four bytes low first, the same layout the writer uses for tag 4.
        for (int i = 0; i < 4; ++i)
            wide += static_cast<char>(static_cast<std::uint32_t>(c.value) >> (8 * i));
        EXPECT_EQ(readProperties(name("CellProperties.FontSize") + wide).FontSize, c.value);
    }

    // Rows either side of 128 find their cells again, whatever tag their row number took.
    Grid tall(1, 200);
    // Row 128 is the first that needs two bytes. Decoding into a 1 x 1 grid checks that the header
    // resizes it to 200 rows and that each cell lands on its row.
    for (const int row : {127, 128, 129, 199})
        tall.setCell(0, row, "row " + std::to_string(row));
    const std::string bytes = EncodeGrille(tall);
    EXPECT_NE(bytes.find(name("Row") + "\x03\x80\x00"s), std::string::npos);
    Grid loaded(1, 1);
    DecodeGrille(loaded, bytes);
    ASSERT_EQ(loaded.rowCount(), 200);
    for (int row = 0; row < 200; ++row)
        EXPECT_EQ(loaded.cell(0, row), tall.cell(0, row)) << row;
}

// A colour with a name is written as that name, any other as a number; both come back as the colour.
TEST(GridFile, coloursGoByNameOrByNumberAndComeBack) {
    // System colours sit at 0xFF000000 plus an index. Named ones go as tag 7 with the name; others
    // go as signed integers in the smallest width, so 0xFFFFFFFF is -1 in one byte, and index 25,
    // which has no name, is a number.
    constexpr GridColor kSystem = static_cast<GridColor>(0xFF000000);
    struct Case {
        GridColor color;
        std::string bytes;
    } cases[] = {
        {0x000000, "\x07\x07"
                   "clBlack"},
        {0x0000FF, "\x07\x05"
                   "clRed"},
        {0xFFFFFF, "\x07\x07"
                   "clWhite"},
        {0x1FFFFFFF, "\x07\x06"
                     "clNone"},
        {0x20000000, "\x07\x09"
                     "clDefault"},
        {kSystem + 0, "\x07\x0B"
                      "clScrollBar"},
        {kSystem + 24, "\x07\x08"
                       "clInfoBk"},
        {kSystem + 26, "\x07\x0A"
                       "clHotLight"},
        {kSystem + 30, "\x07\x09"
                       "clMenuBar"},
        {0x000001, "\x02\x01"},                           // the colours without a name, each in its width
        {0x0000FE, "\x03\xFE\x00"s},                      // next to clRed
        {0x00FFFE, "\x04\xFE\xFF\x00\x00"s},              // next to clYellow
        {0x1FFFFFFE, "\x04\xFE\xFF\xFF\x1F"},             // next to clNone
        {kSystem + 25, "\x04\x19\x00\x00\xFF"s},          // the system colour index without a name
        {kSystem + 31, "\x04\x1F\x00\x00\xFF"s},          // past the last named one
        {static_cast<GridColor>(0xFFFFFFFF), "\x02\xFF"}, // -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        CellProperties p = Grid(1, 1).appearance(0, 0);
        p.FontColor = c.color;
        expectWrittenAndReadBack(p, "FontColor", c.bytes, "FontName");
    }

    // A named colour given as its number reads as that colour.
    const CellProperties read = readProperties(name("CellProperties.BorderColor") + "\x04\xFF\x00\x00\x00"s +
                                               name("CellProperties.FontColor") + "\x04\x05\x00\x00\xFF"s);
    // Numbers that match a named colour read back as that same colour, and ColorName then gives
    // the name.
    EXPECT_EQ(read.BorderColor, 0x0000FF);
    EXPECT_EQ(read.FontColor, kSystem + 5);
    EXPECT_EQ(ColorName(read.FontColor), "clWindow");
}

// Every colour name the files use, with its value: the name is written for the value and read back as it.
TEST(GridFile, everyNamedColourHasItsOwnValue) {
    constexpr std::uint32_t kSystem = 0xFF000000;
    // Red sits in the low byte (clRed 0x0000FF, clBlue 0xFF0000). Index 25 is left out of the
    // system colours, so it has no name.
    const std::pair<const char*, std::uint32_t> named[] = {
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
    };
    for (const auto& [colourName, value] : named) {
        const auto colour = static_cast<GridColor>(value);
        EXPECT_EQ(ColorName(colour), colourName);
        EXPECT_EQ(ColorFromName(colourName), colour) << colourName;
    }
    // Names must match exactly: a wrong case, an unknown name, an empty one or the bare prefix all
    // give no colour.
    for (const char* unknown : {"clred", "clOrange", "", "cl"})
        EXPECT_EQ(ColorFromName(unknown), std::nullopt) << unknown;
}

// Properties are looked for in the order written, then anywhere: a record that names them out of that
// order, repeats one, or goes on past the last one reads each; a name that is no property is refused.
TEST(GridFile, propertiesReadInAnyOrderAndUnknownOnesAreRefused) {
    // NodeLevel is written last, so putting it first makes the reader look back past its expected
    // place. Repeats apply in order: FontSize 11 then 13 leaves 13.
    const std::string last = int8("CellProperties.NodeLevel", 2);
    const CellProperties read = readProperties(
        last + ident("CellProperties.Alignment", "taCenter") + int8("CellProperties.FontSize", 11) +
        boolean("CellProperties.IsBaseCell", true) + last + int8("CellProperties.FontSize", 13));
    EXPECT_EQ(read.NodeLevel, 2);
    EXPECT_EQ(read.alignment, Alignment::Center);
    EXPECT_EQ(read.FontSize, 13);

    // A wrong case, the bare prefix, a missing prefix and an unknown name are each refused with
    // the name as given in the message.
    for (const char* wrong :
         {"CellProperties.Nodelevel", "CellProperties.", "Alignment", "CellProperties.X"}) {
        Grid grid(1, 1);
        EXPECT_EQ(decodeError(header(1, 1, "64", "24") + cellRecord(0, 0, "", true) +
                                  propRecord(last + int8(wrong, 1)),
                              grid),
                  "La propriété " + std::string(wrong) + " n'existe pas");
    }
}

// A property record names only some properties; the others keep what the cell had, so the same bytes read
// differently on a fixed cell, a plain one and one that already has its own properties.
TEST(GridFile, theSamePropertyRecordKeepsWhatEachCellHad) {
    const std::string right = propRecord(ident("CellProperties.Alignment", "taRightJustify"));
    const std::string crossed = propRecord(ident("CellProperties.Alignment", "taRightJustify") +
                                           ident("CellProperties.BrushStyle", "bsCross"));
    // The cells at (1,1), (2,1) and (2,2) start from a plain appearance, the cell in column 0 from
    // the one the test calls fixed. The same bytes therefore give Right on top of different sets,
    // and (1,2) also gets bsCross.
    Grid grid(3, 3);
    DecodeGrille(grid, header(3, 3, "64,64,64", "24,24,24") + cellRecord(1, 1, "", true) + right +
                           cellRecord(2, 1, "", true) + right + cellRecord(0, 1, "", true) + right +
                           cellRecord(1, 2, "", true) + crossed + cellRecord(2, 2, "", true) + right);
    CellProperties plain = grid.appearance(1, 1), fixed = grid.appearance(0, 1);
    plain.alignment = fixed.alignment = Alignment::Right;
    CellProperties plainCrossed = plain;
    plainCrossed.BrushStyle = "bsCross";
    EXPECT_EQ(propertiesOf(grid, 1, 1), plain);
    EXPECT_EQ(propertiesOf(grid, 2, 1), plain);
    EXPECT_EQ(propertiesOf(grid, 0, 1), fixed);
    EXPECT_EQ(propertiesOf(grid, 1, 2), plainCrossed);
    EXPECT_EQ(propertiesOf(grid, 2, 2), plain);

    // A partial load: its first cell goes to the top left corner, which has no properties of its own.
    const std::string bigger = propRecord(int8("CellProperties.FontSize", 12));
    // With FullGrid false the first record's coordinates, (0,1), become the origin: (1,2) goes to
    // (1,1) and (2,3) to (2,2). The size property 12 is added to what each target had, so (1,1)
    // and (2,2) keep Right, and (1,2), which no record reaches, keeps bsCross.
    DecodeGrille(grid, header(3, 3, "64,64,64", "24,24,24", false) + cellRecord(0, 1, "", true) + bigger +
                           cellRecord(1, 2, "", true) + bigger + cellRecord(2, 3, "", true) + bigger);
    // The corner had no properties, so it starts from its appearance and gets only the size.
    CellProperties corner = grid.appearance(0, 0);
    corner.FontSize = plain.FontSize = 12;
    EXPECT_EQ(propertiesOf(grid, 0, 0), corner);
    EXPECT_EQ(propertiesOf(grid, 1, 1), plain);
    EXPECT_EQ(propertiesOf(grid, 2, 2), plain);
    EXPECT_EQ(propertiesOf(grid, 1, 2), plainCrossed) << "left as it was";
}

// Non-ASCII, a 400-character text, quotes, alignments, a full property set and a row insert go
// through one save. Every cell and size must come back, and the two encodings must be equal.
TEST(GridFile, roundTripRestoresSizesTextsAndProperties) {
    Grid saved(4, 5);
    saved.setColWidth(0, 120);
    saved.setRowHeight(4, 30);
    saved.setCell(0, 0, "Réservoir");
    saved.setCell(1, 0, "é");
    saved.setCell(2, 1, std::string(400, 'x'));
    saved.setCell(3, 4, "Masse € 12.50 \"quoted\"");
    saved.setAlignment(1, 1, Alignment::Right);
    saved.setAlignment(2, 0, Alignment::Center);
    CellProperties odd = saved.appearance(3, 3);
    odd.FontName = "Liberation Sans";
    odd.FontStyle = {"fsItalic", "fsStrikeOut"};
    odd.BrushStyle = "bsDiagCross";
    odd.VAlignment = "vtaBottom";
    odd.WordWrap = true;
    odd.FontColor = 0x00ABCDEF;
    saved.setProperties(3, 3, odd);
    // Inserting a row makes the 5-row grid 6 rows and moves later rows down, so the row count and
    // heights check that the insert is saved.
    saved.insertRow(2);

    // The loaded grid starts with its own text and alignment so the test shows both are replaced,
    // not merged.
    Grid loaded(2, 2);
    loaded.setCell(0, 0, "old");
    loaded.setAlignment(1, 1, Alignment::Center);
    DecodeGrille(loaded, EncodeGrille(saved));
    ASSERT_EQ(loaded.colCount(), 4);
    ASSERT_EQ(loaded.rowCount(), 6);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(loaded.colWidth(c), saved.colWidth(c));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(loaded.rowHeight(r), saved.rowHeight(r));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(loaded.cell(c, r), saved.cell(c, r)) << c << "," << r;
            EXPECT_EQ(propertiesOf(loaded, c, r), propertiesOf(saved, c, r)) << c << "," << r;
        }
    EXPECT_EQ(loaded.alignment(1, 1), Alignment::Right);
    EXPECT_EQ(EncodeGrille(loaded), EncodeGrille(saved));
}

TEST(GridFile, readingFoldsTextsIntoTheCodePage) {
    const auto cell = [](const std::string& value) {
        return record("TGridCellIO", int8("Col", 0) + int8("Row", 0) + name("Cell") + value);
    };
    // Each case gives a Cell value after its tag. Text read from any tag ends up in the
    // single-byte code page, where 0x80 is € and 0xE9 is é; characters it lacks, and an unpaired
    // surrogate, become "?".
    struct Case {
        std::string value;
        const char* expected;
    } cases[] = {
        {"\x14\x06\x00\x00\x00\xC3\xA9\xE6\x97\xA5!"s, "é?!"}, // outside the code page: "?"
        {"\x12\x02\x00\x00\x00\xAC\x20\x00\xD8"s, "€?"},       // an unpaired surrogate too
        {"\x0C\x01\x00\x00\x00\xE9"s, "é"},                    // long and short texts are in the code page
        {"\x06\x01\x80"s, "€"},
    };
    for (const auto& c : cases) {
        Grid grid(1, 1);
        DecodeGrille(grid, header(1, 1, "64", "24") + cell(c.value));
        EXPECT_EQ(grid.cell(0, 0), c.expected);
    }
}

// A header alone resizes the grid to 3 x 2 and clears the old text and properties. The third
// height has no row to apply to and is accepted.
TEST(GridFile, headerOnlyGivesEmptyCellsAndATrailingByteIsIgnored) {
    Grid grid(2, 2);
    grid.setCell(1, 1, "old");
    grid.setAlignment(1, 1, Alignment::Right);
    DecodeGrille(grid, header(3, 2, "10,20,30", "5,6,99"));
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.colWidth(2), 30);
    EXPECT_EQ(grid.rowHeight(1), 6);
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_FALSE(grid.properties(1, 1));

    // A zero byte after the last record is accepted.
    DecodeGrille(grid, header(1, 1, "10", "5") + cellRecord(0, 0, "kept") + "\x00"s);
    EXPECT_EQ(grid.cell(0, 0), "kept");
}

// A partial load keeps the grid at 3 x 3 although the header claims 9 x 9, and needs no widths.
// Cell (5,7) goes to (0,0) and (6,7) to (1,0), while (2,2) stays.
TEST(GridFile, aPartialSaveStartsAtTheTopLeftAndKeepsTheGradient) {
    Grid grid(3, 3);
    grid.setCell(2, 2, "stays");
    CellProperties own = grid.appearance(0, 0);
    own.BrushColorTo = 0x0000FF;
    own.GradientDirection = "GradientHorizontal";
    grid.setProperties(0, 0, own);
    const std::string props = propRecord(
        ident("CellProperties.Alignment", "taCenter") + ident("CellProperties.BrushColorTo", "clLime") +
        ident("CellProperties.GradientDirection", "GradientVertical") + int8("CellProperties.FontSize", 12));
    DecodeGrille(grid,
                 header(9, 9, "", "", false) + cellRecord(5, 7, "a", true) + props + cellRecord(6, 7, "b"));
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.cell(0, 0), "a");
    EXPECT_EQ(grid.cell(1, 0), "b");
    EXPECT_EQ(grid.cell(2, 2), "stays");
    ASSERT_TRUE(grid.properties(0, 0));
    EXPECT_EQ(grid.properties(0, 0)->alignment, Alignment::Center);
    EXPECT_EQ(grid.properties(0, 0)->FontSize, 12);
    // Alignment and size come from the record, but the gradient colour and direction stay as the
    // cell had them.
    EXPECT_EQ(grid.properties(0, 0)->BrushColorTo, 0x0000FF);
    EXPECT_EQ(grid.properties(0, 0)->GradientDirection, "GradientHorizontal");
}

TEST(GridFile, reportsEachDamage) {
    // A valid 2 x 1 header that most cases build on, so each case has one damage.
    const std::string head = header(2, 1, "64,64", "24");
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"no signature", "TPF1" + head.substr(4), "Format de flux incorrect"},
        {"bad cell signature", head + "XXXX" + cellRecord(0, 0, "a").substr(4), "Format de flux incorrect"},
        {"nested record", head.substr(0, head.size() - 1) + "\x01", "Format de flux incorrect"},
        {"too short", "TP", "Erreur de lecture du flux"},
        {"ends in header", head.substr(0, 30), "Erreur de lecture du flux"},
        {"ends in cell", head + cellRecord(0, 0, "abc").substr(0, 20), "Erreur de lecture du flux"},
        {"ends before props", head + cellRecord(0, 0, "a", true), "Erreur de lecture du flux"},
        {"long text too long", head + record("TGridCellIO", name("Cell") + "\x0C\xFF\xFF\xFF\x7F"s),
         "Erreur de lecture du flux"},
        {"unknown header property", record("TGridPropIO", int8("Colour", 1)),
         "La propriété Colour n'existe pas"},
        {"unknown cell property", head + record("TGridCellIO", int8("Column", 1)),
         "La propriété Column n'existe pas"},
        {"unknown cell-prop property",
         head + cellRecord(0, 0, "", true) + propRecord(int8("CellProperties.Size", 1)),
         "La propriété CellProperties.Size n'existe pas"},
        {"prefix missing", head + cellRecord(0, 0, "", true) + propRecord(int8("FontSize", 1)),
         "La propriété FontSize n'existe pas"},
        {"text for integer", record("TGridPropIO", text("ColCount", "2")), "Valeur de propriété incorrecte"},
        {"integer for text", head + record("TGridCellIO", int8("Cell", 2)), "Valeur de propriété incorrecte"},
        {"integer for boolean", record("TGridPropIO", int8("FullGrid", 1)), "Valeur de propriété incorrecte"},
        {"unknown colour",
         head + cellRecord(0, 0, "", true) + propRecord(ident("CellProperties.FontColor", "clPink")),
         "Valeur de propriété incorrecte"},
        {"unknown alignment",
         head + cellRecord(0, 0, "", true) + propRecord(ident("CellProperties.Alignment", "taLeft")),
         "Valeur de propriété incorrecte"},
        {"unknown font style",
         head + cellRecord(0, 0, "", true) +
             propRecord(name("CellProperties.FontStyle") + "\x0B\x06"
                                                           "fsBlue\x00"s),
         "Valeur de propriété incorrecte"},
        {"cell picture", head + cellRecord(0, 0, "", true) + propRecord(boolean("HasGraphic", true)),
         "Valeur de propriété incorrecte"},
        {"negative column", head + cellRecord(-1, 0, "a"), "Valeur de propriété incorrecte"},
        {"negative count", header(-2, 1, "", "24"), "Valeur de propriété incorrecte"},
        {"huge grid",
         record("TGridPropIO", name("ColCount") + "\x04\x00\x00\x01\x00"s + name("RowCount") +
                                   "\x04\x00\x00\x01\x00"s + boolean("FullGrid", true)),
         "Valeur de propriété incorrecte"},
        {"too few widths", header(3, 1, "64,64", "24"), "ColWidths ne donne que 2 valeurs pour 3 colonnes"},
        {"too few heights", header(2, 2, "64,64", ""), "RowHeights ne donne que 0 valeurs pour 2 lignes"},
        {"width not an integer", header(2, 1, "64,6.5", "24"), "'6.5' n'est pas une valeur entière correcte"},
        {"empty width", header(2, 1, "64,", "24"), "'' n'est pas une valeur entière correcte"},
    };
    // Every case starts from a grid with text, so a message from a later check cannot be hidden by
    // an earlier one passing.
    for (const auto& c : cases) {
        Grid grid(1, 1);
        grid.setCell(0, 0, "before");
        EXPECT_EQ(decodeError(c.bytes, grid), c.message) << c.what;
    }
}

// A header with 1 width for 3 columns is refused before anything is applied: the text and size
// stay.
TEST(GridFile, aFailedLoadLeavesTheGridAsFarAsItGot) {
    Grid grid(1, 1);
    grid.setCell(0, 0, "before");
    // A damaged header changes nothing.
    EXPECT_EQ(decodeError(header(3, 1, "1", "24"), grid), "ColWidths ne donne que 1 valeurs pour 3 colonnes");
    EXPECT_EQ(grid.cell(0, 0), "before");
    EXPECT_EQ(grid.colCount(), 1);
    // Once the header is applied, the grid has the new size and the cells read so far.
    grid.setCell(0, 0, "before");
    const std::string bytes =
        header(2, 2, "5,5", "5,5") + cellRecord(0, 0, "first") + cellRecord(1, 0, "second");
    // Cutting 3 bytes breaks the second cell record. The header has already been applied, so the
    // grid is 2 x 2, holds the first cell, and its second cell is empty.
    EXPECT_EQ(decodeError(bytes.substr(0, bytes.size() - 3), grid), "Erreur de lecture du flux");
    EXPECT_EQ(grid.colCount(), 2);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 0), "first");
    EXPECT_EQ(grid.cell(1, 0), "");
}

// The saved file equals EncodeGrille's bytes, so the disk layer adds nothing around the stream.
TEST(GridFileOnDisk, savesAtomicallyAndReportsFileErrors) {
    TempDir dir;
    Grid grid(2, 2);
    grid.setCell(1, 1, "Réservoir");
    const std::string path = dir.file("F-JABC_pesee.bin");
    SauveGrille(grid, path);
    EXPECT_EQ(ReadAll(path), EncodeGrille(grid));
    Grid back(1, 1);
    ChargeGrille(back, path);
    EXPECT_EQ(back.cell(1, 1), "Réservoir");

    // Save and load each report a missing folder and a folder in the file's place with the French
    // system texts; "home" is a folder inside the temporary one.
    const std::string nowhere = dir.file("absent/F-JABC_pesee.bin");
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string message;
    } cases[] = {
        {"save", [&] { SauveGrille(grid, nowhere); },
         "Impossible de créer le fichier \"" + nowhere + "\". Le chemin d'accès spécifié est introuvable"},
        {"save over a folder", [&] { SauveGrille(grid, dir.path() + "home"); },
         "Impossible de créer le fichier \"" + dir.path() + "home\". Accès refusé"},
        {"load", [&] { ChargeGrille(back, nowhere); },
         "Impossible d'ouvrir le fichier \"" + nowhere + "\". Le chemin d'accès spécifié est introuvable"},
        {"load a folder", [&] { ChargeGrille(back, dir.path() + "home"); },
         "Impossible d'ouvrir le fichier \"" + dir.path() + "home\". Accès refusé"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
    // Failed loads leave the grid they were given unchanged.
    EXPECT_EQ(back.cell(1, 1), "Réservoir");
}

} // namespace
} // namespace pesavia

namespace pesavia {
namespace {

TEST(GridFileBounds, aGridMayClaimOnlyWhatThisProgramsGridsCanBe) {
    // n values of 1 separated by commas, one per column or row.
    const auto widths = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += i ? ",1" : "1";
        return s;
    };
    // A header with 16-bit counts, and as many of the smallest cell records as asked.
    const auto file = [&](int cols, int rows, int records) {
        // Counts take the two-byte tag 3 so they can pass 127. Widths and heights are long texts
        // whose four-byte lengths start at zero and are filled in below.
        std::string props = name("ColCount") + "\x03"s + static_cast<char>(cols & 0xFF) +
                            static_cast<char>(cols >> 8) + name("RowCount") + "\x03"s +
                            static_cast<char>(rows & 0xFF) + static_cast<char>(rows >> 8) +
                            name("ColWidths") + "\x0C"s + std::string(4, '\0') + name("RowHeights") +
                            "\x0C"s + std::string(4, '\0') + boolean("FullGrid", true);
        // Long texts: fill in their lengths.
        const std::string w = widths(cols), h = widths(rows);
        const auto put = [&](const std::string& prop, const std::string& value) {
            // The length sits after the name's length byte, its letters and the tag byte, hence
            // prop.size() + 2. The four zero bytes are replaced by the real length and the text.
            const size_t at = props.find(name(prop) + "\x0C"s) + prop.size() + 2;
            std::string len(4, '\0');
            for (int i = 0; i < 4; ++i)
                len[static_cast<size_t>(i)] = static_cast<char>(value.size() >> (8 * i));
            props.replace(at, 4, len + value);
        };
        put("ColWidths", w);
        put("RowHeights", h);
        std::string out = record("TGridPropIO", props);
        // An empty record is 8 bytes: signature, empty type name, zero byte and the two closing
        // zeros, the smallest a cell record can be.
        for (int i = 0; i < records; ++i)
            out += record("", "");
        return out;
    };
    // A 64 x 64 grid, 4096 cells, needs no records, but 64 x 65, 4160 cells, is accepted only when
    // the file holds 4160 records. 65 columns, 10001 rows and a million cells in a header of about
    // 6 KB are refused.
    struct Case {
        int cols, rows, records;
        bool accepted;
    } cases[] = {
        {5, 30, 0, true},        // the inventory, header only
        {64, 64, 0, true},       // a small grid needs no cell records
        {64, 65, 0, false},      // a larger one claims more cells than the file describes
        {64, 65, 64 * 65, true}, // ... unless the file holds its records
        {65, 2, 130, false},     // more columns than a grid of this program has
        {2, 10'001, 20'002, false}, {1000, 1000, 0, false}, // 6 KB claiming a million cells
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
        Grid grid(1, 1);
        grid.setCell(0, 0, "before");
        const std::string result = decodeError(file(c.cols, c.rows, c.records), grid);
        EXPECT_EQ(result, c.accepted ? "no error" : "Valeur de propriété incorrecte");
        // A refused header leaves the one-row grid unchanged.
        EXPECT_EQ(grid.rowCount(), c.accepted ? c.rows : 1);
    }
}

TEST(GridFileBounds, aFontStyleSetKeepsEachMemberOnce) {
    const std::string head = header(1, 1, "64", "24");
    std::string members;
    // 100000 members alternating between two names.
    for (int i = 0; i < 100'000; ++i)
        members += name(i % 2 ? "fsItalic" : "fsBold");
    Grid grid(1, 1);
    DecodeGrille(grid, head + cellRecord(0, 0, "", true) +
                           propRecord(name("CellProperties.FontStyle") + "\x0B"s + members + "\x00"s));
    ASSERT_TRUE(grid.properties(0, 0));
    // Repeats are kept once, and the members come out fsBold then fsItalic.
    EXPECT_EQ(grid.properties(0, 0)->FontStyle, (std::vector<std::string>{"fsBold", "fsItalic"}));
}

} // namespace
} // namespace pesavia

// The report's layout: every band and element with its box in millimetres, font and anchoring.
#include "report/qrep_form.h"

#include <span>

namespace pesavia {

namespace {

// The text settings a label or memo is built from. Designated initialisers let each preset below
// name only what differs from 9-point black Arial anchored left, with the box kept as given. Texte
// copies these fields into the element's font, anchor, fitsText, wraps and white.
struct Style {
    double points = 9;
    bool bold = false, italic = false, underline = false;
    TextAnchor anchor = TextAnchor::Left;
    bool fits = false, wraps = false, white = false;
    const char* family = "Arial";
};

// The face of the big titles of the page header and the inventory. The verification title uses
// plain Arial instead.
constexpr const char* ArialBlack = "Arial Black";
// Shared by the page header (QRLabel42) and the inventory title (QRLabel45), both centred on the
// band's width whatever their x.
constexpr const char* Arrete =
    "Arrêté du 22 novembre 1978 relatif aux certificats de navigabilité (CDN) Article 11";
// The line printed under Arrete in both titles (QRLabel43 and QRLabel46), with the same
// band-centred anchoring.
constexpr const char* Modele =
    "Modèle de document  à associer au CDN  ou à inclure dans le manuel de vol de l'aéronef.";

// The base of every builder here: only name, kind and box are set. Everything else keeps
// ReportElement's defaults: 9-point Arial, left anchor, enabled, Stretch fit, no text, picture or
// chart.
ReportElement Shape(ElementKind kind, std::string name, MmRect box) {
    ReportElement e;
    e.name = std::move(name);
    e.kind = kind;
    e.box = box;
    return e;
}

// An outlined rectangle. BlackFrame builds the black kind that the white WhiteOnBlack labels sit
// on, such as QLRMVide inside QRShape49.
ReportElement Frame(std::string name, MmRect box) {
    return Shape(ElementKind::Frame, std::move(name), box);
}

ReportElement BlackFrame(std::string name, MmRect box) {
    return Shape(ElementKind::BlackFrame, std::move(name), box);
}

ReportElement VerticalLine(std::string name, double x, double y, double h) {
    return Shape(ElementKind::VerticalLine, std::move(name), {x, y, 0, h});
}

// Texte is shared by labels and memos. Memos get an empty text here because their lines are filled
// when the report is filled. Labels built with "" are the ones TFormQRep fills by name.
ReportElement Texte(ElementKind kind, std::string name, MmRect box, std::string text, Style s) {
    ReportElement e = Shape(kind, std::move(name), box);
    e.text = std::move(text);
    e.font = {s.family, s.points, s.bold, s.italic, s.underline};
    e.anchor = s.anchor;
    e.fitsText = s.fits;
    e.wraps = s.wraps;
    e.white = s.white;
    return e;
}

// With the default Style, a label is 9-point Arial anchored left at x.
ReportElement Label(std::string name, MmRect box, std::string text, Style s = {}) {
    return Texte(ElementKind::Label, std::move(name), box, std::move(text), s);
}

// A memo's box is usually one 7-point line high (3.7 mm). In a growing band, its lines set the
// band's height.
ReportElement Memo(std::string name, MmRect box, Style s) {
    return Texte(ElementKind::Memo, std::move(name), box, {}, s);
}

// The picture or chart is attached later by name. Until then the element holds only its box and
// how the picture will meet it.
ReportElement PictureBox(std::string name, MmRect box, PictureFit fit) {
    ReportElement e = Shape(ElementKind::Picture, std::move(name), box);
    e.fit = fit;
    return e;
}

// Heading is for the italic, underlined captions such as "Appareil Type :", each box as wide as
// its text.
constexpr Style Heading{.italic = true, .underline = true, .fits = true};
// Small is the 7-point scale captions of the page header.
constexpr Style Small{.points = 7, .fits = true};
// SmallRight and SmallLeft are the 7-point alignments of table memos and their totals.
// Column::right chooses between them.
constexpr Style SmallRight{.points = 7, .anchor = TextAnchor::Right};
constexpr Style SmallLeft{.points = 7};
// Column headings are centred and wrap. This lets "Bras de levier (m)" fit a 13 mm box on two
// lines.
constexpr Style ColumnHeading{.points = 7, .anchor = TextAnchor::Centre, .wraps = true};
constexpr Style Right{.anchor = TextAnchor::Right};
constexpr Style RightFits{.anchor = TextAnchor::Right, .fits = true};
constexpr Style Fits{.fits = true};
constexpr Style BoldCentre{.bold = true, .anchor = TextAnchor::Centre};
constexpr Style BoldCentreFits{.bold = true, .anchor = TextAnchor::Centre, .fits = true};
constexpr Style BandCentreFits{.anchor = TextAnchor::BandCentre, .fits = true};
constexpr Style Previous{.points = 8, .italic = true};
// For the labels on a black frame: 8-point bold white, sized to their text.
constexpr Style WhiteOnBlack{.points = 8, .bold = true, .fits = true, .white = true};

// A column of a table of memos: its heading, the name of its memo, its place in the band and the alignment
// of its lines.
struct Column {
    // Besides naming the memo, this string is the stem of the heading's frame (memo + "Cadre") and
    // label (memo + "Titre"). Stems must therefore differ within a report, or a lookup by name
    // finds the first only.
    const char* heading;
    const char* memo;
    // Place and width in mm within the band. The columns of one table are laid edge to edge, so
    // each x is the previous x + w.
    double x, w;
    // Whether the memo's lines are right-aligned (SmallRight) rather than left-aligned
    // (SmallLeft).
    bool right;
};

// A table's headings, each in its frame `y` and `h` in the band.
void AddHeadings(ReportBand& band, std::span<const Column> columns, double y, double h) {
    // Each heading label is inset 0.8 mm at the left, right and top and 0.4 mm at the bottom. For
    // example, VerifBras (x 40, w 18) at y 7.2, h 10.8 gets a frame 40–58 × 7.2–18.0 and a label
    // at (40.8, 8.0) of 16.4 × 9.6 mm.
    for (const Column& c : columns) {
        const std::string name = c.memo;
        band.elements.push_back(Frame(name + "Cadre", {c.x, y, c.w, h}));
        band.elements.push_back(
            Label(name + "Titre", {c.x + 0.8, y + 0.8, c.w - 1.6, h - 1.2}, c.heading, ColumnHeading));
    }
}

// A table's memos, their lines from `y` down `h`.
void AddMemos(ReportBand& band, std::span<const Column> columns, double y, double h) {
    // Each memo is inset 1.3 mm on both sides of its column. VerifLignes (x 0, w 40) becomes a
    // 37.4 mm memo at x 1.3, clear of the frame lines.
    for (const Column& c : columns)
        band.elements.push_back(Memo(c.memo, {c.x + 1.3, y, c.w - 2.6, h}, c.right ? SmallRight : SmallLeft));
}

} // namespace

// The page header of QuickRep1, 26.7 mm high: the logo at the left, the title centred, and the
// scale's type, number and calibration date at the right. RemplitPesee fills the three empty
// labels and the logo.
void TFormQRep::BuildPageHeader() {
    ReportBand band{.name = "PageHeaderBand1", .kind = BandKind::PageHeader, .height = 26.7};
    band.elements = {
        PictureBox("QRImageLogo", {0.0, 0.3, 30.4, 26.5}, PictureFit::CentredCut),
        Label("QRLabel41", {45.5, 0.5, 101.1, 16.1}, "RAPPORT DE PESEE ET DE CENTRAGE AVION",
              {.points = 16,
               .bold = true,
               .anchor = TextAnchor::BandCentre,
               .wraps = true,
               .family = ArialBlack}),
        Label("QRLabel47", {148.4, 0.8, 10.6, 4.5}, "Balance :", Small),
        Label("qlrtypebal", {160.6, 0.8, 11.1, 4.5}, "", Small),
        Label("qrlnumbal", {160.6, 5.8, 10.8, 4.5}, "", Small),
        Label("QRLBaldate", {160.6, 11.4, 12.4, 4.5}, "", Small),
        Label("QRLabel42", {37.8, 16.9, 116.2, 4.5}, Arrete, BandCentreFits),
        Label("QRLabel43", {31.0, 21.4, 129.9, 4.5}, Modele, BandCentreFits),
    };
    // The constructor calls this before BuildTitleBand, so the page header is QuickRep1's first
    // band.
    QuickRep1.bands.push_back(std::move(band));
}

// The whole weighing sheet is one band of 246.6 mm, outlined on its four sides. Its elements are
// appended in four runs: the first frames, the scale table, the remaining frames and lines, and
// then the labels, memos and pictures.
void TFormQRep::BuildTitleBand() {
    ReportBand band{.name = "TitleBand1", .height = 246.6};
    band.outline = {true, true, true, true};
    auto& e = band.elements;
    // One frame a line, as they stand on the page.
    // clang-format off
    e = {
        Frame("QRShape1", {1.6, 0.8, 62.2, 18.0}),
        Frame("QRShape2", {65.1, 0.8, 62.2, 18.0}),
        Frame("QRShape3", {128.3, 0.8, 62.2, 18.0}),
        Frame("QRShape4", {1.6, 19.3, 125.7, 43.9}),
        Frame("QRShape6", {128.3, 19.3, 62.2, 7.4}),
        Frame("QRShape7", {128.3, 26.5, 62.2, 36.5}),
        Frame("QRShape5", {1.6, 64.0, 96.0, 7.7}),
    };
    // clang-format on
    // The scale table: four rows of four columns.
    const double rows[] = {71.4, 78.6, 85.7, 92.9};
    // The first column's names are irregular. The other three are numbered from 11, 15 and 19 by
    // row, so row 0 gives QRShape11, 15 and 19, and row 3 gives QRShape14, 18 and 22.
    const char* firstColumn[] = {"QRShape23", "QRShape8", "QRShape9", "QRShape10"};
    // Rows start 7.2 mm apart but are 7.4 mm high, so neighbouring frames overlap by 0.2 mm. For
    // example, row 0 ends at 78.8 and row 1 starts at 78.6, and their shared edge falls on one
    // line.
    for (int r = 0; r < 4; ++r) {
        e.push_back(Frame(firstColumn[r], {1.6, rows[r], 17.5, 7.4}));
        e.push_back(Frame("QRShape" + std::to_string(11 + r), {18.8, rows[r], 26.5, 7.4}));
        e.push_back(Frame("QRShape" + std::to_string(15 + r), {45.0, rows[r], 26.5, 7.4}));
        e.push_back(Frame("QRShape" + std::to_string(19 + r), {71.2, rows[r], 26.5, 7.4}));
    }
    // clang-format off
    const std::vector<ReportElement> frames = {
        Frame("QRShape24", {1.6, 118.0, 69.8, 7.4}),
        Frame("QRShape25", {71.2, 118.0, 26.5, 7.4}),
        Frame("QRShape28", {1.6, 125.1, 69.8, 14.8}),
        Frame("QRShape29", {71.2, 125.1, 26.5, 14.8}),
        Frame("QRShape26", {99.2, 64.0, 91.3, 7.4}),
        Frame("QRShape27", {99.2, 71.2, 91.3, 54.2}),
        Frame("QRShape45", {99.2, 71.2, 43.7, 8.7}),
        Frame("QRShape46", {142.6, 71.2, 15.9, 8.7}),
        Frame("QRShape48", {158.2, 71.2, 15.1, 8.7}),
        Frame("QRShape47", {173.0, 71.2, 17.5, 8.7}),
        VerticalLine("QRShape51", 142.6, 79.6, 45.8),
        VerticalLine("QRShape30", 158.2, 79.6, 45.8),
        VerticalLine("QRShape52", 173.0, 79.6, 45.8),
        BlackFrame("QRShape49", {99.2, 125.4, 45.0, 7.4}),
        BlackFrame("QRShape50", {144.5, 125.4, 46.0, 7.4}),
        Frame("QRShape31", {2.9, 147.9, 109.5, 7.4}),
        Frame("QRShape32", {116.2, 147.9, 74.3, 7.4}),
        Frame("QRShape33", {116.2, 155.0, 74.3, 80.7}),
        Frame("QRShape34", {116.2, 155.0, 29.1, 8.7}),
        Frame("QRShape37", {145.0, 155.0, 15.1, 8.7}),
        Frame("QRShape35", {159.8, 155.0, 15.1, 8.7}),
        Frame("QRShape36", {174.6, 155.0, 15.9, 8.7}),
        VerticalLine("QRShape38", 145.0, 163.5, 77.0),
        VerticalLine("QRShape39", 159.8, 163.5, 77.0),
        VerticalLine("QRShape40", 174.6, 163.5, 77.0),
        Frame("QRShape41", {116.2, 235.5, 29.1, 8.7}),
        Frame("QRShape42", {145.0, 235.5, 15.1, 8.7}),
        Frame("QRShape43", {159.8, 235.5, 15.1, 8.7}),
        Frame("QRShape44", {174.6, 235.5, 15.9, 8.7}),
    };
    // clang-format on
    e.insert(e.end(), frames.begin(), frames.end());

    // The empty labels and the memos are filled by RemplitPesee, which looks each name up exactly,
    // case included. A renamed element here makes that lookup throw std::out_of_range.
    const std::vector<ReportElement> texts = {
        Label("QRLabel1", {3.4, 3.7, 22.0, 4.5}, "Appareil Type :", Heading),
        Label("Qrltypeavion", {30.2, 3.7, 32.3, 4.5}, ""),
        Label("QRLabel3", {66.9, 3.7, 8.7, 4.5}, "Date :", Heading),
        Label("qrldate", {77.5, 3.7, 47.6, 4.5}, ""),
        Label("QRLabel5", {130.4, 3.7, 15.9, 4.5}, "Signature :", Heading),
        Label("QRLabel2", {3.4, 12.2, 24.6, 4.5}, "Immatriculation :", Heading),
        Label("qrlimmatavion", {30.2, 12.2, 32.3, 4.5}, ""),
        Label("QRLabel4", {66.9, 12.2, 8.2, 4.5}, "Lieu :", Heading),
        Label("qrllieu", {77.5, 12.2, 47.6, 4.5}, ""),
        PictureBox("QRImageAvion", {7.1, 20.1, 55.0, 40.7}, PictureFit::TopLeft),
        Label("QRLabel7", {63.8, 20.4, 23.0, 4.5}, "Mise à niveau :"),
        Label("QRLabel13", {130.2, 20.9, 58.2, 4.5}, "Distance au C.G", BoldCentre),
        Label("QRLMiseaniveau", {63.8, 26.5, 61.9, 4.5}, ""),
        Label("QRLabel20", {63.8, 32.5, 23.0, 4.5}, "Référence :"),
        Label("QRLabel14", {130.2, 34.7, 58.2, 4.5}, "Au roues principales"),
        Label("QRLRef", {64.0, 38.6, 61.9, 4.5}, ""),
        Label("QrlFormuledtrain", {130.2, 40.2, 58.2, 4.5}, ""),
        Label("QRLabel15", {130.2, 49.2, 58.2, 4.5}, "A la référence"),
        Label("QRLabel9", {63.8, 49.5, 5.6, 4.5}, "d = ", Fits),
        Label("qrldvalue", {71.4, 49.5, 18.5, 4.5}, "", Right),
        Label("QRLabel11", {93.1, 49.5, 3.2, 4.5}, "m", Fits),
        Label("QrlFormuledref", {130.2, 55.3, 58.2, 4.5}, ""),
        Label("QRLabel10", {63.5, 55.6, 6.1, 4.5}, "D = ", Fits),
        Label("qrlbigdvalue", {71.2, 55.6, 18.5, 4.5}, "", Right),
        Label("QRLabel12", {92.9, 55.6, 3.2, 4.5}, "m", Fits),
        Label("QRLabel8", {31.8, 65.6, 34.9, 4.8}, "Masses mesurées (kg)", BoldCentreFits),
        Label("QRLabel19", {136.8, 65.6, 18.0, 4.8}, "Corrections", BoldCentreFits),
        Label("QRLabel21", {146.1, 72.2, 9.3, 6.9}, "Masse (kg)", ColumnHeading),
        Label("QRLabel34", {159.3, 72.2, 13.0, 6.6}, "Bras de levier (m)", ColumnHeading),
        Label("QRLabel35", {174.6, 72.2, 14.6, 6.6}, "Moment (mkg)", ColumnHeading),
        Label("QRLabel6", {21.2, 73.0, 21.7, 4.5}, "Masse lue (kg)", Fits),
        Label("QRLabel18", {54.2, 73.0, 7.9, 4.5}, "Tarre", Fits),
        Label("QRLabel22", {76.2, 73.0, 18.0, 4.5}, "Masse nette", Fits),
        Label("QRLabel16", {2.9, 80.2, 11.4, 4.5}, "Roue G", Fits),
        Label("QRLMLueRG", {21.2, 79.6, 19.6, 4.5}, "", RightFits),
        Label("QRLtarreRG", {48.9, 79.6, 18.3, 4.5}, "", RightFits),
        Label("QRLMNetteRG", {72.2, 79.6, 21.7, 4.5}, "", RightFits),
        Memo("QRMemolibcorr", {101.6, 80.4, 40.0, 44.5}, SmallLeft),
        Memo("QRMemomcorr", {143.7, 80.4, 13.8, 44.5}, SmallRight),
        Memo("QRMemobcorr", {159.3, 80.4, 13.5, 44.5}, SmallRight),
        Memo("QRMemomomcorr", {174.1, 80.4, 14.6, 44.5}, SmallRight),
        Label("QRLabel17", {2.9, 87.3, 11.4, 4.5}, "Roue D", Fits),
        Label("QRLMLueRD", {21.2, 87.3, 19.6, 4.5}, "", RightFits),
        Label("QRLtarreRD", {48.9, 87.3, 18.3, 4.5}, "", RightFits),
        Label("QRLMNetteRD", {72.2, 87.3, 21.7, 4.5}, "", RightFits),
        Label("QRLroue3", {2.9, 94.5, 13.2, 4.5}, "", Fits),
        Label("QRLMLueR3", {21.7, 94.5, 19.1, 4.5}, "", RightFits),
        Label("QRLTarreR3", {48.4, 94.5, 18.8, 4.5}, "", RightFits),
        Label("QRLMNetteR3", {72.8, 94.5, 21.2, 4.5}, "", RightFits),
        Label("QRLabel23", {2.6, 119.6, 67.5, 4.8}, "Masse mesurée M (kg)", BoldCentre),
        Label("QRLMmesuree", {73.3, 119.6, 22.5, 4.5}, "", RightFits),
        Label("QRLabel26", {4.0, 126.7, 64.8, 4.8}, "Bras de levier par rapport à la référence (m)"),
        Label("QLRMVide", {100.3, 127.0, 20.1, 4.8}, "", WhiteOnBlack),
        Label("QLRBVide", {145.3, 127.0, 20.4, 4.8}, "", WhiteOnBlack),
        Label("QRLDCCLIB", {4.0, 133.6, 64.8, 4.5}, "", Right),
        Label("QRLDCG", {73.3, 133.6, 22.5, 4.5}, "", Right),
        Label("QRLabel24", {100.3, 134.4, 25.4, 4.5}, "Pesée précédente :",
              {.points = 8, .italic = true, .anchor = TextAnchor::Centre, .fits = true}),
        Label("QRLabel27", {129.9, 134.4, 7.9, 4.5}, "Date :", {.points = 8, .italic = true, .fits = true}),
        Label("qrldateprec", {139.4, 134.4, 15.3, 4.5}, "", Previous),
        Label("QRLabel25", {100.0, 140.5, 25.9, 4.5},
              "Masse à vide (kg) : ", {.points = 8, .italic = true, .fits = true}),
        Label("qrlmasseprec", {128.3, 140.5, 16.9, 4.5}, "",
              {.points = 8, .italic = true, .anchor = TextAnchor::Right}),
        Label("QRLabel28", {3.4, 149.5, 106.9, 4.8}, "Limites de centrage", BoldCentre),
        Label("QRLabel29", {116.7, 149.5, 71.7, 4.8}, "Exemple de chargement", BoldCentre),
        Label("QRLabel30", {148.4, 156.1, 8.5, 6.9}, "Masse (kg)", ColumnHeading),
        Label("QRLabel31", {160.9, 156.1, 13.0, 6.6}, "Bras de levier (m)", ColumnHeading),
        Label("QRLabel32", {176.2, 156.1, 13.0, 6.6}, "Moment (mkg)", ColumnHeading),
        PictureBox("QRImageExemple", {3.4, 156.4, 108.7, 87.8}, PictureFit::Stretch),
        Memo("QRMemoLib", {117.2, 164.8, 26.7, 69.8}, SmallLeft),
        Memo("QRMemoMasse", {146.1, 164.8, 12.2, 69.8}, SmallRight),
        Memo("QRMemoBras", {161.1, 164.8, 12.7, 69.8}, SmallRight),
        Memo("QRMemoMoment", {175.9, 164.8, 13.0, 69.8}, SmallRight),
        Label("QRLabel33", {128.1, 237.3, 7.7, 4.2}, "Total",
              {.bold = true, .anchor = TextAnchor::Right, .fits = true}),
        Label("QRLMC", {145.8, 237.3, 13.5, 4.2}, "", SmallRight),
        Label("QRLBc", {160.6, 237.3, 13.5, 4.2}, "", SmallRight),
        Label("QRLmomentc", {175.7, 237.3, 14.0, 4.2}, "", SmallRight),
    };
    // Appended after all the frames, so in the vector each text comes after the frame it sits in.
    e.insert(e.end(), texts.begin(), texts.end());
    // The title band is QuickRep1's second and last band.
    QuickRep1.bands.push_back(std::move(band));
}

// QuickRep2, the inventory, has four bands: a title, column headings, one growing detail holding
// the equipment lines as memos, and a black total line.
void TFormQRep::BuildInventory() {
    ReportBand title{.name = "QRBand1", .height = 26.5};
    title.elements = {
        Label("QRLabel44", {75.7, 0.5, 38.6, 8.7}, "INVENTAIRE",
              {.points = 16,
               .bold = true,
               .anchor = TextAnchor::BandCentre,
               .fits = true,
               .family = ArialBlack}),
        Label("QRLabel45", {36.8, 16.9, 116.2, 4.5}, Arrete, BandCentreFits),
        Label("QRLabel46", {29.9, 21.4, 129.9, 4.5}, Modele, BandCentreFits),
    };
    // The callback keeps this, so it calls back into the form that built the band.
    title.BeforePrint = [this](ReportBand& band, bool& print) { QRBand1BeforePrint(band, print); };

    // Bold 9-point headings, anchored right and sized to their text.
    constexpr Style head{.bold = true, .anchor = TextAnchor::Right, .fits = true};
    ReportBand columns{.name = "ColumnHeaderBand1", .kind = BandKind::ColumnHeader, .height = 6.6};
    // Ruled above and below. The column headings repeat on each page the detail continues on.
    columns.outline.top = columns.outline.bottom = true;
    columns.elements = {
        Label("QRLabel36", {1.3, 0.8, 18.0, 4.2}, "Equipement", head),
        Label("QRLabel37", {55.0, 0.8, 19.6, 4.2}, "Marque Type", head),
        Label("QRLabel38", {120.4, 0.8, 12.2, 4.2}, "Nombre", head),
        Label("QRLabel39", {148.2, 0.8, 10.3, 4.2}, "Masse", head),
        Label("QRLabel40", {172.2, 0.8, 12.4, 4.2}, "Moment", head),
    };

    // The detail is 6.3 mm before growing. Each memo starts one line high (3.7 mm = 7 points × 3.7
    // / 7), and the band grows with the longest list of lines.
    ReportBand detail{.name = "DetailBand1", .kind = BandKind::Detail, .height = 6.3, .grows = true};
    // Only a bottom rule. The ruling of the column headings closes the detail above.
    detail.outline.bottom = true;
    detail.elements = {
        Memo("QRMemoEqp", {1.3, 1.3, 51.3, 3.7}, SmallLeft),
        Memo("QRMemoMarq", {55.0, 1.3, 51.3, 3.7}, SmallLeft),
        Memo("QRMemoNbe", {109.8, 1.3, 22.8, 3.7}, SmallRight),
        Memo("QRMemoM1", {135.7, 1.3, 22.8, 3.7}, SmallRight),
        Memo("QRMemoM2", {161.9, 1.3, 22.8, 3.7}, SmallRight),
    };

    // White 10-point bold right-anchored text for the black summary band.
    constexpr Style TotalRight{.points = 10, .bold = true, .anchor = TextAnchor::Right, .white = true};
    // keepsWithDetail stays at its default of true. The total therefore shares the detail's last
    // page, or takes the last line with it onto the next.
    ReportBand summary{
        .name = "SummaryBand1", .kind = BandKind::Summary, .height = 7.7, .blackBackground = true};
    // QuickRep2NeedData fills these from the grid's footer row. The mass and moment totals reuse
    // the x and width of QRMemoM1 (135.7) and QRMemoM2 (161.9), so they stand under their columns.
    summary.elements = {
        Label("QRLglbeqp", {1.3, 1.3, 19.1, 4.8}, "",
              {.points = 10, .bold = true, .fits = true, .white = true}),
        Label("QRLglbmasse", {135.7, 1.6, 22.8, 4.8}, "", TotalRight),
        Label("QRLglbmoment", {161.9, 1.6, 22.8, 4.8}, "", TotalRight),
    };

    // The order of the vector is the order in which the section's bands are kept.
    QuickRep2.bands = {std::move(title), std::move(columns), std::move(detail), std::move(summary)};
}

// QuickRepVerification checks the loading. It has a title, the example's verdict, a table of line
// ranges whose headings repeat with the detail, the extreme loadings with their conclusion, and
// the chart with its legend.
void TFormQRep::BuildVerification() {
    // Matches the bandWidth the constructor gives this section, so full-width boxes span the band
    // exactly.
    constexpr double width = 190.0;
    // The other titles' Arial Black is drawn with a face whose ligatures ("fi", "ti") a search or a copy of
    // the PDF would not find as letters: this one, in lower case, is in Arial.
    constexpr Style Title{.points = 16, .bold = true, .anchor = TextAnchor::BandCentre, .fits = true};
    constexpr Style Centred{.anchor = TextAnchor::Centre};
    // The verdicts wrap within their box; the conclusion uses 8 points.
    constexpr Style Verdict{.wraps = true};
    constexpr Style SmallVerdict{.points = 8, .wraps = true};

    // Only the "Appareil" line below the title is left to fill, centred in its full-width box.
    ReportBand title{.name = "VerifTitreBand", .height = 20.0};
    title.elements = {
        Label("VerifTitre", {0.0, 0.5, width, 8.7}, "Vérification du chargement", Title),
        Label("VerifAppareil", {0.0, 12.0, width, 4.5}, "", Centred),
    };
    // The band and the print flag are unused. Before its title, the section ends the current page
    // whenever the generator has set NewPage.
    title.BeforePrint = [this](ReportBand&, bool&) {
        if (QuickRepVerification.NewPage) QuickRepVerification.NewPage();
    };

    // A 7.4 mm heading frame with the verdict frame beneath. They overlap by 0.2 mm (7.2 < 7.4),
    // so they share one rule.
    ReportBand exemple{.name = "VerifExempleBand", .height = 26.0};
    exemple.elements = {
        Frame("VerifShapeExemple", {0.0, 0.0, width, 7.4}),
        Frame("VerifShapeExempleVerdict", {0.0, 7.2, width, 16.6}),
        Label("VerifExempleTitre", {0.8, 1.6, width - 1.6, 4.8}, "Exemple de chargement", BoldCentre),
        Label("VerifExemple", {1.6, 8.7, width - 3.2, 14.2}, "", Verdict),
    };

    // The table of the line ranges, with each line's mass in the extreme loadings.
    constexpr Column ranges[] = {
        {"Ligne", "VerifLignes", 0.0, 40.0, false},
        {"Bras de levier (m)", "VerifBras", 40.0, 18.0, true},
        {"Masse mini (kg)", "VerifMini", 58.0, 18.0, true},
        {"Masse maxi (kg)", "VerifMaxi", 76.0, 18.0, true},
        {"Plage", "VerifPlage", 94.0, 28.0, false},
        {"Le plus avant (kg)", "VerifAvant", 122.0, 17.0, true},
        {"Le plus arrière (kg)", "VerifArriere", 139.0, 17.0, true},
        {"Le plus lourd (kg)", "VerifLourd", 156.0, 17.0, true},
        {"Le plus défavorable (kg)", "VerifPire", 173.0, 17.0, true},
    };
    // The 18.0 mm height is exactly the title frame's top 7.2 mm plus the 10.8 mm headings. As a
    // ColumnHeader band, it repeats on each page the lines continue on.
    ReportBand headings{.name = "VerifEntetesBand", .kind = BandKind::ColumnHeader, .height = 18.0};
    headings.elements = {
        Frame("VerifShapeLimites", {0.0, 0.0, width, 7.4}),
        Label("VerifLimitesTitre", {0.8, 1.6, width - 1.6, 4.8}, "Cas limites de chargement", BoldCentre),
    };
    AddHeadings(headings, ranges, 7.2, 10.8);
    // The lines band has no top rule, since the heading frames above close it. It grows with its
    // memos from 6.3 mm.
    ReportBand lines{.name = "VerifLignesBand", .kind = BandKind::Detail, .height = 6.3, .grows = true};
    lines.outline = {.bottom = true, .left = true, .right = true};
    // Each memo starts at 1.3 mm, one 3.7 mm line high. The nine columns span 0–190 mm edge to
    // edge.
    AddMemos(lines, ranges, 1.3, 3.7);

    // The extreme loadings, one a line, then the verdict of the limit cases as the sheet gives it.
    constexpr Column cases[] = {
        {"", "VerifCas", 0.0, 40.0, false},
        {"Centrage (m)", "VerifCasBras", 40.0, 18.0, true},
        {"Masse (kg)", "VerifCasMasse", 58.0, 18.0, true},
        {"Vérification", "VerifCasVerdict", 76.0, 114.0, false},
    };
    // A summary of 54 mm laid out as a title frame (3.0–10.4), headings (10.2–16.8), the cases
    // frame (16.6–34.0) holding memos from 17.9 to 32.7, and the conclusion frame (33.8–53.0).
    ReportBand extremes{.name = "VerifExtremesBand", .kind = BandKind::Summary, .height = 54.0};
    // This summary does not claim room on the detail's last page. It starts a new page when it
    // does not fit.
    extremes.keepsWithDetail = false;
    extremes.elements = {
        Frame("VerifShapeExtremes", {0.0, 3.0, width, 7.4}),
        Label("VerifExtremesTitre", {0.8, 4.6, width - 1.6, 4.8}, "Chargements extrêmes", BoldCentre),
        Frame("VerifShapeCas", {0.0, 16.6, width, 17.4}),
        Frame("VerifShapeConclusion", {0.0, 33.8, width, 19.2}),
        Label("VerifConclusion", {1.6, 35.0, width - 3.2, 17.0}, "", SmallVerdict),
    };
    // The four case columns also fill the 190 mm: 40 + 18 + 18 + 114.
    AddHeadings(extremes, cases, 10.2, 6.6);
    AddMemos(extremes, cases, 17.9, 14.8);

    // The chart with the set of loadings, at its size in design pixels as page 1's, and what its marks mean.
    const double chartW = VerificationChartWidth * MmPerDesignPixel;
    const double chartH = VerificationChartHeight * MmPerDesignPixel;
    // The band is 3 mm above the chart and 10 mm below it. The legend takes 1.5 mm of gap and 7.5
    // mm of text, which leaves 1 mm.
    ReportBand chart{.name = "VerifGraphiqueBand", .kind = BandKind::Summary, .height = 3.0 + chartH + 10.0};
    // Like the extremes, the chart starts a new page when it does not fit.
    chart.keepsWithDetail = false;
    // Centred across the band: x = (190 − chartW) / 2. The chart is stretched to the box, which
    // already has its pixel size.
    chart.elements = {
        PictureBox("VerifGraphique", {(width - chartW) / 2, 3.0, chartW, chartH}, PictureFit::Stretch),
        Label("VerifLegende", {0.0, 3.0 + chartH + 1.5, width, 7.5},
              "Enveloppe en bleu ; disque vert : l'exemple de chargement ; cercle vert : l'exemple sans "
              "carburant, relié par le trajet du carburant consommé ; tirets : tous les chargements des cas "
              "limites, AV et AR leurs centrages le plus avant et le plus arrière.",
              {.points = 7, .anchor = TextAnchor::Centre, .wraps = true}),
    };

    // The bands are kept in this order: title, example, headings, lines, extremes, chart.
    QuickRepVerification.bands = {std::move(title), std::move(exemple),  std::move(headings),
                                  std::move(lines), std::move(extremes), std::move(chart)};
}

} // namespace pesavia

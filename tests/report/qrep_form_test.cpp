/*
 * Tests the report form TFormQRep: its fixed labels and the bands that hold them, the style of
 * every text, the order in which its composite report lists its sections, and how RemplitPesee,
 * RemplitInventaire and the data callback fill the elements from the weighing sheet. The tables
 * kFixedTexts and kTextStyles give the expected layout as data, and the plain tests walk them
 * against a freshly built form. The ReportTest cases use the fixture's sheet fiche, its settings
 * param and its program folder, fill a form through Remplit and compare element texts with the
 * sheet's cells and labels.
 */
#include "report/report_fixture.h"

#include "base/error.h"
#include "store/numbers.h"

#include <map>

namespace pesavia::test {
namespace {

// One fixed label as the layout must hold it, found by band name and element name within the
// section its key selects.
struct FixedText {
    const char* section; // "1", "2" or "3"
    // Name of the band, looked up through section.band in the test below.
    const char* band;
    const char* name;
    const char* text;
};

// Every fixed text of the layout, in its band.
const FixedText kFixedTexts[] = {
    {"1", "PageHeaderBand1", "QRLabel41", "RAPPORT DE PESEE ET DE CENTRAGE AVION"},
    {"1", "PageHeaderBand1", "QRLabel47", "Balance :"},
    {"1", "PageHeaderBand1", "QRLabel42",
     "Arrêté du 22 novembre 1978 relatif aux certificats de navigabilité (CDN) Article 11"},
    {"1", "PageHeaderBand1", "QRLabel43",
     "Modèle de document  à associer au CDN  ou à inclure dans le manuel de vol de l'aéronef."},
    {"1", "TitleBand1", "QRLabel1", "Appareil Type :"},
    {"1", "TitleBand1", "QRLabel3", "Date :"},
    {"1", "TitleBand1", "QRLabel5", "Signature :"},
    {"1", "TitleBand1", "QRLabel2", "Immatriculation :"},
    {"1", "TitleBand1", "QRLabel4", "Lieu :"},
    {"1", "TitleBand1", "QRLabel7", "Mise à niveau :"},
    {"1", "TitleBand1", "QRLabel13", "Distance au C.G"},
    {"1", "TitleBand1", "QRLabel20", "Référence :"},
    {"1", "TitleBand1", "QRLabel14", "Au roues principales"},
    {"1", "TitleBand1", "QRLabel15", "A la référence"},
    {"1", "TitleBand1", "QRLabel9", "d = "},
    {"1", "TitleBand1", "QRLabel11", "m"},
    {"1", "TitleBand1", "QRLabel10", "D = "},
    {"1", "TitleBand1", "QRLabel12", "m"},
    {"1", "TitleBand1", "QRLabel8", "Masses mesurées (kg)"},
    {"1", "TitleBand1", "QRLabel19", "Corrections"},
    {"1", "TitleBand1", "QRLabel21", "Masse (kg)"},
    {"1", "TitleBand1", "QRLabel34", "Bras de levier (m)"},
    {"1", "TitleBand1", "QRLabel35", "Moment (mkg)"},
    {"1", "TitleBand1", "QRLabel6", "Masse lue (kg)"},
    {"1", "TitleBand1", "QRLabel18", "Tarre"},
    {"1", "TitleBand1", "QRLabel22", "Masse nette"},
    {"1", "TitleBand1", "QRLabel16", "Roue G"},
    {"1", "TitleBand1", "QRLabel17", "Roue D"},
    {"1", "TitleBand1", "QRLabel23", "Masse mesurée M (kg)"},
    {"1", "TitleBand1", "QRLabel26", "Bras de levier par rapport à la référence (m)"},
    {"1", "TitleBand1", "QRLabel24", "Pesée précédente :"},
    {"1", "TitleBand1", "QRLabel27", "Date :"},
    {"1", "TitleBand1", "QRLabel25", "Masse à vide (kg) : "},
    {"1", "TitleBand1", "QRLabel28", "Limites de centrage"},
    {"1", "TitleBand1", "QRLabel29", "Exemple de chargement"},
    {"1", "TitleBand1", "QRLabel30", "Masse (kg)"},
    {"1", "TitleBand1", "QRLabel31", "Bras de levier (m)"},
    {"1", "TitleBand1", "QRLabel32", "Moment (mkg)"},
    {"1", "TitleBand1", "QRLabel33", "Total"},
    {"2", "QRBand1", "QRLabel44", "INVENTAIRE"},
    {"2", "QRBand1", "QRLabel45",
     "Arrêté du 22 novembre 1978 relatif aux certificats de navigabilité (CDN) Article 11"},
    {"2", "QRBand1", "QRLabel46",
     "Modèle de document  à associer au CDN  ou à inclure dans le manuel de vol de l'aéronef."},
    {"2", "ColumnHeaderBand1", "QRLabel36", "Equipement"},
    {"2", "ColumnHeaderBand1", "QRLabel37", "Marque Type"},
    {"2", "ColumnHeaderBand1", "QRLabel38", "Nombre"},
    {"2", "ColumnHeaderBand1", "QRLabel39", "Masse"},
    {"2", "ColumnHeaderBand1", "QRLabel40", "Moment"},
    {"3", "VerifTitreBand", "VerifTitre", "Vérification du chargement"},
    {"3", "VerifExempleBand", "VerifExempleTitre", "Exemple de chargement"},
    {"3", "VerifEntetesBand", "VerifLimitesTitre", "Cas limites de chargement"},
    {"3", "VerifEntetesBand", "VerifLignesTitre", "Ligne"},
    {"3", "VerifEntetesBand", "VerifBrasTitre", "Bras de levier (m)"},
    {"3", "VerifEntetesBand", "VerifMiniTitre", "Masse mini (kg)"},
    {"3", "VerifEntetesBand", "VerifMaxiTitre", "Masse maxi (kg)"},
    {"3", "VerifEntetesBand", "VerifPlageTitre", "Plage"},
    {"3", "VerifEntetesBand", "VerifAvantTitre", "Le plus avant (kg)"},
    {"3", "VerifEntetesBand", "VerifArriereTitre", "Le plus arrière (kg)"},
    {"3", "VerifEntetesBand", "VerifLourdTitre", "Le plus lourd (kg)"},
    {"3", "VerifEntetesBand", "VerifPireTitre", "Le plus défavorable (kg)"},
    {"3", "VerifExtremesBand", "VerifExtremesTitre", "Chargements extrêmes"},
    {"3", "VerifExtremesBand", "VerifCasBrasTitre", "Centrage (m)"},
    {"3", "VerifExtremesBand", "VerifCasMasseTitre", "Masse (kg)"},
    {"3", "VerifExtremesBand", "VerifCasVerdictTitre", "Vérification"},
};

// For every row of kFixedTexts, checks that the named element is a label with exactly that text
// and that its box stays inside the band.
TEST(TFormQRep, holdsEveryFixedTextInItsBand) {
    TFormQRep form;
    for (const FixedText& t : kFixedTexts) {
        SCOPED_TRACE(t.name);
        const std::string which = t.section;
        // Any key other than "1" or "2" selects the verification section.
        const ReportSection& section = which == "1"   ? form.QuickRep1
                                       : which == "2" ? form.QuickRep2
                                                      : form.QuickRepVerification;
        const ReportElement& e = section.band(t.band).element(t.name);
        EXPECT_EQ(e.kind, ElementKind::Label);
        EXPECT_EQ(e.text, t.text);
        // Every box lies within its band.
        EXPECT_LE(e.box.right(), section.bandWidth + 1e-9);
        EXPECT_LE(e.box.bottom(), section.band(t.band).height + 1e-9);
    }
}

// Each text's font, colour and anchoring in words: Arial unless another family is named, plain and black
// unless a style or white is said.
const std::pair<const char*, const char*> kTextStyles[] = {
    {"QRLabel41", "16 pt Arial Black bold, centred on the band, wraps within the box"},
    {"QRLabel47", "7 pt, left, fits text"},
    {"qlrtypebal", "7 pt, left, fits text"},
    {"qrlnumbal", "7 pt, left, fits text"},
    {"QRLBaldate", "7 pt, left, fits text"},
    {"QRLabel42", "9 pt, centred on the band, fits text"},
    {"QRLabel43", "9 pt, centred on the band, fits text"},
    {"QRLabel1", "9 pt italic underlined, left, fits text"},
    {"Qrltypeavion", "9 pt, left"},
    {"QRLabel3", "9 pt italic underlined, left, fits text"},
    {"qrldate", "9 pt, left"},
    {"QRLabel5", "9 pt italic underlined, left, fits text"},
    {"QRLabel2", "9 pt italic underlined, left, fits text"},
    {"qrlimmatavion", "9 pt, left"},
    {"QRLabel4", "9 pt italic underlined, left, fits text"},
    {"qrllieu", "9 pt, left"},
    {"QRLabel7", "9 pt, left"},
    {"QRLabel13", "9 pt bold, centred"},
    {"QRLMiseaniveau", "9 pt, left"},
    {"QRLabel20", "9 pt, left"},
    {"QRLabel14", "9 pt, left"},
    {"QRLRef", "9 pt, left"},
    {"QrlFormuledtrain", "9 pt, left"},
    {"QRLabel15", "9 pt, left"},
    {"QRLabel9", "9 pt, left, fits text"},
    {"qrldvalue", "9 pt, right"},
    {"QRLabel11", "9 pt, left, fits text"},
    {"QrlFormuledref", "9 pt, left"},
    {"QRLabel10", "9 pt, left, fits text"},
    {"qrlbigdvalue", "9 pt, right"},
    {"QRLabel12", "9 pt, left, fits text"},
    {"QRLabel8", "9 pt bold, centred, fits text"},
    {"QRLabel19", "9 pt bold, centred, fits text"},
    {"QRLabel21", "7 pt, centred, wraps within the box"},
    {"QRLabel34", "7 pt, centred, wraps within the box"},
    {"QRLabel35", "7 pt, centred, wraps within the box"},
    {"QRLabel6", "9 pt, left, fits text"},
    {"QRLabel18", "9 pt, left, fits text"},
    {"QRLabel22", "9 pt, left, fits text"},
    {"QRLabel16", "9 pt, left, fits text"},
    {"QRLMLueRG", "9 pt, right, fits text"},
    {"QRLtarreRG", "9 pt, right, fits text"},
    {"QRLMNetteRG", "9 pt, right, fits text"},
    {"QRMemolibcorr", "7 pt, left"},
    {"QRMemomcorr", "7 pt, right"},
    {"QRMemobcorr", "7 pt, right"},
    {"QRMemomomcorr", "7 pt, right"},
    {"QRLabel17", "9 pt, left, fits text"},
    {"QRLMLueRD", "9 pt, right, fits text"},
    {"QRLtarreRD", "9 pt, right, fits text"},
    {"QRLMNetteRD", "9 pt, right, fits text"},
    {"QRLroue3", "9 pt, left, fits text"},
    {"QRLMLueR3", "9 pt, right, fits text"},
    {"QRLTarreR3", "9 pt, right, fits text"},
    {"QRLMNetteR3", "9 pt, right, fits text"},
    {"QRLabel23", "9 pt bold, centred"},
    {"QRLMmesuree", "9 pt, right, fits text"},
    {"QRLabel26", "9 pt, left"},
    {"QLRMVide", "8 pt bold, white on black, left, fits text"},
    {"QLRBVide", "8 pt bold, white on black, left, fits text"},
    {"QRLDCCLIB", "9 pt, right"},
    {"QRLDCG", "9 pt, right"},
    {"QRLabel24", "8 pt italic, centred, fits text"},
    {"QRLabel27", "8 pt italic, left, fits text"},
    {"qrldateprec", "8 pt italic, left"},
    {"QRLabel25", "8 pt italic, left, fits text"},
    {"qrlmasseprec", "8 pt italic, right"},
    {"QRLabel28", "9 pt bold, centred"},
    {"QRLabel29", "9 pt bold, centred"},
    {"QRLabel30", "7 pt, centred, wraps within the box"},
    {"QRLabel31", "7 pt, centred, wraps within the box"},
    {"QRLabel32", "7 pt, centred, wraps within the box"},
    {"QRMemoLib", "7 pt, left"},
    {"QRMemoMasse", "7 pt, right"},
    {"QRMemoBras", "7 pt, right"},
    {"QRMemoMoment", "7 pt, right"},
    {"QRLabel33", "9 pt bold, right, fits text"},
    {"QRLMC", "7 pt, right"},
    {"QRLBc", "7 pt, right"},
    {"QRLmomentc", "7 pt, right"},
    {"QRLabel44", "16 pt Arial Black bold, centred on the band, fits text"},
    {"QRLabel45", "9 pt, centred on the band, fits text"},
    {"QRLabel46", "9 pt, centred on the band, fits text"},
    {"QRLabel36", "9 pt bold, right, fits text"},
    {"QRLabel37", "9 pt bold, right, fits text"},
    {"QRLabel38", "9 pt bold, right, fits text"},
    {"QRLabel39", "9 pt bold, right, fits text"},
    {"QRLabel40", "9 pt bold, right, fits text"},
    {"QRMemoEqp", "7 pt, left"},
    {"QRMemoMarq", "7 pt, left"},
    {"QRMemoNbe", "7 pt, right"},
    {"QRMemoM1", "7 pt, right"},
    {"QRMemoM2", "7 pt, right"},
    {"QRLglbeqp", "10 pt bold, white on black, left, fits text"},
    {"QRLglbmasse", "10 pt bold, white on black, right"},
    {"QRLglbmoment", "10 pt bold, white on black, right"},
};

// Rebuilds the wording of kTextStyles from an element's font and flags, always in the same order:
// size, family unless Arial, bold, italic, underlined, white on black, anchor, fits text, wraps.
// For example a 9-point bold element anchored centred gives "9 pt bold, centred".
std::string StyleInWords(const ReportElement& e) {
    const ReportFont& f = e.font;
    // The size is written with no decimals, so 16 points gives "16 pt".
    std::string words = FormatNombre(f.points, 0) + " pt";
    if (f.family != "Arial") words += " " + f.family;
    if (f.bold) words += " bold";
    if (f.italic) words += " italic";
    if (f.underline) words += " underlined";
    if (e.white) words += ", white on black";
    // Indexed by the anchor's enum value, so this order must follow the order of the enum.
    const char* const anchors[] = {"left", "right", "centred", "centred on the band"};
    words += std::string(", ") + anchors[static_cast<int>(e.anchor)];
    if (e.fitsText) words += ", fits text";
    if (e.wraps) words += ", wraps within the box";
    return words;
}

// Every text of both sections has its own style, the plain ones included: a default that slipped (bold, a
// size, an anchor) shows on all of those.
TEST(TFormQRep, drawsEveryTextInItsOwnStyle) {
    // Collects the style of every text element of sections 1 and 2 by name; the verification
    // section is not checked here, and an element name met twice keeps the later style.
    TFormQRep form;
    std::map<std::string, std::string> styles;
    for (const ReportSection* section : {&form.QuickRep1, &form.QuickRep2})
        for (const ReportBand& band : section->bands)
            for (const ReportElement& e : band.elements)
                if (e.isText()) styles[e.name] = StyleInWords(e);
    // Each table row must name exactly one collected text with the same wording; it is then
    // removed, so whatever is left has no row in the table.
    for (const auto& [name, words] : kTextStyles) {
        ASSERT_EQ(styles.count(name), 1u) << name;
        EXPECT_EQ(styles[name], words) << name;
        styles.erase(name);
    }
    EXPECT_TRUE(styles.empty()) << styles.begin()->first << " has no style of its own";
}

// The second call checks that composing again does not add the two sections a second time.
TEST(TFormQRep, composesItsTwoSectionsInOrderOnEveryPass) {
    TFormQRep form;
    form.QRCompositeReport1AddReports();
    form.QRCompositeReport1AddReports();
    ASSERT_EQ(form.QRCompositeReport1.size(), 2u);
    EXPECT_EQ(form.QRCompositeReport1[0], &form.QuickRep1);
    EXPECT_EQ(form.QRCompositeReport1[1], &form.QuickRep2);
}

// Fills a form from the fixture's tricycle weighing and checks each text against the sheet,
// several of them built from the sheet's own labels.
TEST_F(ReportTest, fillsTheWeighingOfATricycle) {
    PeseTricycle();
    fiche->EditLRef.setText("Bord d'attaque");
    fiche->EditMiseaniveau.setText("Longeron");
    const auto form = Remplit();
    const auto text = [&](const char* name) { return form->element(name).text; };
    EXPECT_EQ(text("Qrltypeavion"), "Skyranger");
    EXPECT_EQ(text("qrlimmatavion"), "F-JABC");
    EXPECT_EQ(text("qrldate"), "01/02/2020");
    EXPECT_EQ(text("qrllieu"), "Moissac");
    EXPECT_EQ(text("QRLRef"), "Bord d'attaque");
    EXPECT_EQ(text("QRLMiseaniveau"), "Longeron");
    EXPECT_EQ(text("qrldvalue"), fiche->Editdvalue.text());
    EXPECT_EQ(text("qrlbigdvalue"), fiche->Editbigdvalue.text());
    EXPECT_EQ(text("QRLroue3"), "Roue AV");
    // Label, computed value, two spaces, then the unit.
    EXPECT_EQ(text("QrlFormuledtrain"), "D2 = p1 x D / M =" + fiche->STDTrain.text() + "  m");
    EXPECT_EQ(text("QrlFormuledref"), "x = d - D2 =" + fiche->STDrefMesuree.text() + "  m");
    EXPECT_EQ(text("QRLDCCLIB"), "x = d - D2 =");
    EXPECT_EQ(text("QRLDCG"), fiche->STDrefMesuree.text());
    // The scale table as the sheet shows it.
    const char* cells[3][3] = {{"QRLMLueRG", "QRLtarreRG", "QRLMNetteRG"},
                               {"QRLMLueRD", "QRLtarreRD", "QRLMNetteRD"},
                               {"QRLMLueR3", "QRLTarreR3", "QRLMNetteR3"}};
    // Rows 1 to 3 and columns 1 to 3 of the scale grid, read as cell(col, row), go to the read
    // mass, tare and net mass of each wheel in turn.
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(text(cells[row - 1][col - 1]), fiche->AdvStringGrid1.cell(col, row));
    EXPECT_EQ(text("QRLMLueRG"), "120.50");
    EXPECT_EQ(text("QRLMmesuree"), fiche->STMasseMesuree.text());
    EXPECT_EQ(text("QLRMVide"), "Masse à vide (kg): " + fiche->STMasseVide.text());
    EXPECT_EQ(text("QLRBVide"), "Bras de levier (m): " + fiche->STDrefcorr.text());
    EXPECT_EQ(text("qlrtypebal"), "Tronic");
    EXPECT_EQ(text("qrlnumbal"), "B-17");
    // The program folder holds the tricycle picture; there is no logo.
    const ReportElement& gear = form->element("QRImageAvion");
    ASSERT_TRUE(gear.enabled && gear.picture);
    EXPECT_EQ(gear.picture->width, 3);
    EXPECT_FALSE(form->element("QRImageLogo").enabled);
    EXPECT_TRUE(form->element("QRImageExemple").chart);
}

// A tail wheel changes the third wheel's name, the formula's letters (D1 and p2 instead of D2 and
// p1) and the sign before D1 in the centre of gravity line.
TEST_F(ReportTest, fillsTheWeighingOfATailWheelAndLeavesOutAMissingPicture) {
    Ouvre(1);
    Pese({{{"150", "0"}, {"148", "0"}, {"20", "0"}}}, "0.4", "1.6");
    param.FichierLogo = exeDir + "qtricycle.jpg"; // any picture will do as a logo
    const auto form = Remplit();
    EXPECT_EQ(form->element("QRLroue3").text, "Roue AR");
    EXPECT_EQ(form->element("QrlFormuledtrain").text, "D1 = p2 x D / M =" + fiche->STDTrain.text() + "  m");
    EXPECT_EQ(form->element("QRLDCCLIB").text, "x = d + D1 =");
    // "qclassique.jpg" is not in the program folder.
    EXPECT_FALSE(form->element("QRImageAvion").enabled);
    EXPECT_FALSE(form->element("QRImageAvion").picture);
    EXPECT_TRUE(form->element("QRImageLogo").enabled);
}

// The empty setting and the full mask "  /  /    " give a disabled, empty line; the other settings
// shown, "/  /" included, are printed after "Etalonnée le ".
TEST_F(ReportTest, printsTheCalibrationLineOnlyForADate) {
    const struct {
        const char* setting;
        bool printed;
        const char* text;
    } cases[] = {
        {"", false, ""},
        {"  /  /    ", false, ""},
        {"/  /", true, "Etalonnée le /  /"}, // a blank date as the settings file gives it back
        {"03/04/2025", true, "Etalonnée le 03/04/2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        param.DateEtalonnage = c.setting;
        const auto form = Remplit();
        const ReportElement& line = form->element("QRLBaldate");
        EXPECT_EQ(line.enabled, c.printed);
        EXPECT_EQ(line.text, c.text);
    }
}

// The correction memos hold the grid rows between the heading row and the last one, so a three-row
// grid gives "Valeurs lues" alone.
TEST_F(ReportTest, copiesTheCorrectionsAndLoadSheetLinesBetweenHeadingsAndTotals) {
    const auto form = Remplit();
    // Headings, "Valeurs lues", "V. corrigées": one line.
    ASSERT_EQ(fiche->AdvStringGridCorrection.rowCount(), 3);
    EXPECT_EQ(form->element("QRMemolibcorr").lines, std::vector<std::string>{"Valeurs lues"});
    EXPECT_EQ(form->element("QRMemomcorr").lines.size(), 1u);
    EXPECT_EQ(form->element("QRMemomomcorr").lines.size(), 1u);

    const Grid& devis = fiche->AdvStringGridDevis;
    // The load sheet's lines above the last go to the memos, while its last row, "Appareil
    // équipé", fills the totals QRLMC, QRLBc and QRLmomentc instead.
    EXPECT_EQ(form->element("QRMemoLib").lines,
              (std::vector<std::string>{"Masse à vide", "Carburant", "Passagers AV", "Passagers AR",
                                        "Bagages AV", "Bagages AR"}));
    // The load sheet's arm column goes to the arm memo, its mass column to the mass memo.
    EXPECT_EQ(form->element("QRMemoBras").lines[0], devis.cell(1, 1));
    EXPECT_EQ(form->element("QRMemoMasse").lines[0], devis.cell(2, 1));
    EXPECT_EQ(form->element("QRMemoMoment").lines[0], devis.cell(3, 1));
    const int last = devis.rowCount() - 1;
    EXPECT_EQ(devis.cell(0, last), "Appareil équipé");
    EXPECT_EQ(form->element("QRLMC").text, devis.cell(2, last));
    EXPECT_EQ(form->element("QRLBc").text, devis.cell(1, last));
    EXPECT_EQ(form->element("QRLmomentc").text, devis.cell(3, last));
}

// With two correction lines added, each memo holds three lines, copied from grid rows 1 to 3 of
// the mass, arm and moment columns.
TEST_F(ReportTest, copiesTheCorrectionLinesTheOperatorAdded) {
    PeseTricycle();
    AjouteCorrection("2.5", "1.1");
    AjouteCorrection("-1", "0.3");
    const auto form = Remplit();
    const Grid& g = fiche->AdvStringGridCorrection;
    ASSERT_EQ(form->element("QRMemomcorr").lines.size(), 3u);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(form->element("QRMemomcorr").lines[r - 1], g.cell(1, r));
        EXPECT_EQ(form->element("QRMemobcorr").lines[r - 1], g.cell(2, r));
        EXPECT_EQ(form->element("QRMemomomcorr").lines[r - 1], g.cell(3, r));
    }
}

// An empty previous date is printed as its input mask, not as an empty string.
TEST_F(ReportTest, printsAnEmptyPreviousDateWithItsMask) {
    EXPECT_EQ(Remplit()->element("qrldateprec").text, "  /  /    ");
}

// Without an inventory file, the column headings and detail bands are switched off while the title
// and summary bands still print, and the data callback leaves the flag it is given untouched.
TEST_F(ReportTest, leavesTheInventoryLinesOutWithoutItsFile) {
    const auto form = Remplit();
    EXPECT_FALSE(form->QuickRep2.band("ColumnHeaderBand1").enabled);
    EXPECT_FALSE(form->QuickRep2.band("DetailBand1").enabled);
    EXPECT_TRUE(form->QuickRep2.band("QRBand1").enabled);
    EXPECT_TRUE(form->QuickRep2.band("SummaryBand1").enabled);
    bool more = true;
    form->QuickRep2NeedData(more);
    EXPECT_TRUE(more);
    // The three totals are empty strings, so the summary band prints its bar with no text.
    for (const char* name : {"QRLglbeqp", "QRLglbmasse", "QRLglbmoment"})
        EXPECT_EQ(form->element(name).text, "");
    EXPECT_TRUE(form->element("QRMemoEqp").lines.empty());
}

// Two data passes, the first with the flag set and the second with it cleared, must give the same
// lines and totals each time, showing that a pass does not add to what an earlier pass filled.
TEST_F(ReportTest, printsTheSavedInventoryTheSameOnEveryDataPass) {
    SauveInventaire(3);
    const auto form = Remplit();
    EXPECT_TRUE(form->QuickRep2.band("DetailBand1").enabled);
    for (int pass = 0; pass < 2; ++pass) {
        bool more = pass == 0;
        form->QuickRep2NeedData(more);
        EXPECT_EQ(more, pass == 0); // the callback leaves the flag alone
        EXPECT_EQ(form->element("QRMemoEqp").lines,
                  (std::vector<std::string>{"Equipement 1", "Equipement 2", "Equipement 3"}));
        EXPECT_EQ(form->element("QRMemoM2").lines.size(), 3u);
        EXPECT_EQ(form->element("QRLglbeqp").text, "Correction globale");
        EXPECT_EQ(form->element("QRLglbmasse").text, "6.00");
        EXPECT_EQ(form->element("QRLglbmoment").text, "9.99");
    }
}

// An axis minimum above its maximum makes RemplitPesee throw Error with this exact message;
// reaching FAIL means nothing was thrown.
TEST_F(ReportTest, refusesAnAxisWhoseMinimumIsAboveItsMaximum) {
    fiche->EditXmin.setText("0.9");
    fiche->EditXmax.setText("0.5");
    TFormQRep form;
    try {
        form.RemplitPesee(fiche->PeseeAffichee(), param, exeDir);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Axis Maximum Value must be >= Minimum");
    }
}

// An inventory file whose content is not a grid makes RemplitInventaire throw Error.
TEST_F(ReportTest, refusesADamagedInventoryFile) {
    WriteAll(fiche->FichierInventaire, "pas une grille");
    TFormQRep form;
    EXPECT_THROW(form.RemplitInventaire(fiche->FichierInventaire), Error);
}

} // namespace
} // namespace pesavia::test

#include "sheet_fixture.h"

#include "base/error.h"
#include "sheet/historique.h"
#include "sheet/historique_chart.h"
#include "sheet/historique_csv.h"
#include "store/register.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace pesavia::test {
namespace {

namespace fs = std::filesystem;

// A registered aircraft whose sheet records its weighings with a known scale.
class HistoriqueTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        EnregistreIdentite(tmp.file("pesavia.ini"), {"F-JABC", "Skyranger", "Moissac", "450", "0"});
        Prepare();
    }
    // A sheet opened again, as for the next weighing.
    void Rouvre() {
        Ouvre();
        Prepare();
    }
    void Prepare() { fiche->BalanceUtilisee = {"Balance ULM", "B-42", "15/01/2020"}; }
    // Saves the sheet with this weighing date and a first reading of the left wheel.
    void EnregistreLe(const std::string& date, const std::string& roueG = "120.5") {
        fiche->STDate.setText(date);
        Tape(fiche->AdvStringGrid1, 1, 1, roueG);
        fiche->ButtonsaveClick();
    }
    std::vector<PeseeHistorique> Historique() const { return ChargeHistorique(fiche->FichierHistorique); }
};

TEST_F(HistoriqueTest, SaveRecordsTheWholeWeighing) {
    PeseTricycle();
    AjouteCorrection("10", "0.5");
    fiche->AdvStringGridCorrection.setCell(0, 2, "Extincteur");
    fiche->ButtonAddCorrection.click(); // a line left as added is no correction
    fiche->EditLRef.setText("Bord d'attaque");
    fiche->EditMiseaniveau.setText("Cales sous roues");
    fiche->ButtonsaveClick();

    EXPECT_EQ(fiche->FichierHistorique, tmp.file("F-JABC_historique.bin"));
    const auto pesees = Historique();
    ASSERT_EQ(pesees.size(), 1u);
    const PeseeHistorique& p = pesees[0];
    const std::pair<Champ, std::string> attendus[] = {
        {Champ::Immat, "F-JABC"},
        {Champ::Type, "Skyranger"},
        {Champ::Date, "01/02/2020"},
        {Champ::Lieu, "Moissac"},
        {Champ::Origine, "Pesée"},
        {Champ::Train, "Tricycle"},
        {Champ::Reference, "Bord d'attaque"},
        {Champ::MiseANiveau, "Cales sous roues"},
        {Champ::TypeBalance, "Balance ULM"},
        {Champ::NumBalance, "B-42"},
        {Champ::Etalonnage, "15/01/2020"},
        {Champ::LueG, "120.50"},
        {Champ::TareG, "0.50"},
        {Champ::LueD, "119.80"},
        {Champ::TareD, "0.50"},
        {Champ::LueAvAr, "60.00"},
        {Champ::TareAvAr, "0.00"},
        {Champ::DValue, "1.2000"},
        {Champ::BigDValue, "1.5000"},
        {Champ::MasseMesuree, "299.30"},
        {Champ::DRefMesuree, "0.8993"},
        {Champ::MasseVide, "289.30"},
        {Champ::Mtow, "450"},
    };
    for (const auto& [champ, valeur] : attendus)
        EXPECT_EQ(p[champ], valeur) << Colonne(champ).nom;
    EXPECT_EQ(p[Champ::BrasVide], fiche->STDrefcorr.text());
    EXPECT_TRUE(
        std::regex_match(p[Champ::EnregistreeLe], std::regex("11/12/2026 [0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        << p[Champ::EnregistreeLe];
    ASSERT_EQ(p.corrections.size(), 1u);
    EXPECT_EQ(p.corrections[0], (PeseeHistorique::Correction{"Extincteur", "10.00", "0.5000"}));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(HistoriqueTest, SameDateAsTheLastReplacesItAnotherDateAddsOne) {
    // Each save: the date shown, the left wheel's reading; then the dates and left readings recorded.
    struct Etape {
        const char* date;
        const char* roueG;
        std::vector<std::pair<std::string, std::string>> apres;
    };
    const Etape etapes[] = {
        {"01/02/2020", "120", {{"01/02/2020", "120.00"}}},
        {"01/02/2020", "121", {{"01/02/2020", "121.00"}}}, // corrected the same day
        {"05/06/2023", "122", {{"01/02/2020", "121.00"}, {"05/06/2023", "122.00"}}},
        // Only the last weighing is compared: an earlier date is another weighing.
        {"01/02/2020", "123", {{"01/02/2020", "121.00"}, {"05/06/2023", "122.00"}, {"01/02/2020", "123.00"}}},
        // The same day written otherwise is the same day.
        {"1/2/2020", "124", {{"01/02/2020", "121.00"}, {"05/06/2023", "122.00"}, {"1/2/2020", "124.00"}}},
    };
    for (const Etape& e : etapes) {
        Rouvre();
        EnregistreLe(e.date, e.roueG);
        std::vector<std::pair<std::string, std::string>> lues;
        for (const auto& p : Historique())
            lues.emplace_back(p[Champ::Date], p[Champ::LueG]);
        EXPECT_EQ(lues, e.apres) << e.date << " " << e.roueG;
    }
}

TEST_F(HistoriqueTest, FirstSaveStartsWithThePreviousWeighingTypedByHand) {
    struct Cas {
        const char* date;
        const char* masse;
        const char* premiere; // the corrected empty mass of the line typed by hand, or none
    };
    const Cas cas[] = {
        {"03/04/2019", "290,5", "290.50"},   {"03/04/2019", " 288.25 ", "288.25"},
        {"  /  /    ", "290", nullptr},      {"03/04/2019", "", nullptr},
        {"31/02/2019", "290", nullptr},      {"03/04/2019", "0", nullptr},
        {"03/04/2019", "env. 290", nullptr},
    };
    int aircraft = 0;
    for (const Cas& c : cas) {
        // An aircraft of its own for each case: a history this copy has read cannot vanish unnoticed.
        fiche->FichierHistorique = tmp.file("cas" + std::to_string(++aircraft) + "_historique.bin");
        fiche->MaskEditPrecDate.setText(c.date);
        fiche->EditPrecMasse.setText(c.masse);
        EnregistreLe("01/02/2020");
        const auto pesees = Historique();
        ASSERT_EQ(pesees.size(), c.premiere ? 2u : 1u) << c.date << " " << c.masse;
        if (c.premiere) {
            EXPECT_EQ(pesees[0][Champ::Date], "03/04/2019");
            EXPECT_EQ(pesees[0][Champ::Origine], "Saisie manuelle");
            EXPECT_EQ(pesees[0][Champ::MasseVide], c.premiere);
            EXPECT_EQ(pesees[0][Champ::BrasVide], "");
        }
        EXPECT_EQ(pesees.back()[Champ::Origine], "Pesée");
    }
    // Once the history exists, the previous weighing typed is not added again.
    fiche->MaskEditPrecDate.setText("03/04/2018");
    fiche->EditPrecMasse.setText("280");
    EnregistreLe("06/07/2024");
    EXPECT_EQ(Historique().size(), 2u);
}

TEST_F(HistoriqueTest, UnreadableHistoryIsReportedKeptWholeAndTheSaveStands) {
    // A file that is no grid file, and a grid file that is no history.
    Grid pasUnHistorique(2, 2);
    pasUnHistorique.setCell(0, 0, "Immat");
    for (const std::string& contenu : {std::string("TPF0 abîmé"), EncodeGrille(pasUnHistorique)}) {
        WriteAll(fiche->FichierHistorique, contenu);
        desktop.messages.clear();
        fs::remove(fiche->FichierPesee);
        PeseTricycle();
        fiche->ButtonsaveClick();

        EXPECT_EQ(ReadAll(fiche->FichierHistorique), contenu);
        EXPECT_TRUE(fs::exists(fiche->FichierPesee));
        EXPECT_EQ(ChargeAvions(tmp.file("pesavia.ini")).at(0).Masse, "299.30");
        ASSERT_EQ(desktop.messages.size(), 1u);
        const auto& m = desktop.messages[0];
        EXPECT_EQ(m.kind, MessageKind::Error);
        EXPECT_NE(m.text.find("La pesée est enregistrée"), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("\"" + fiche->FichierHistorique + "\" n'a pas pu être lu"), std::string::npos)
            << m.text;

        // The window is not opened on it either.
        fiche->ButtonHistorique.click();
        EXPECT_TRUE(desktop.modalShown.empty());
        ASSERT_EQ(desktop.messages.size(), 2u);
        EXPECT_NE(desktop.messages[1].text.find("conservé tel quel"), std::string::npos);
    }
    EXPECT_THROW(ChargeHistorique(tmp.path()), Error); // a folder in the file's place
}

TEST_F(HistoriqueTest, ColumnsAreFoundByNameAndOthersKept) {
    // A history edited by hand: columns in another order, one of its own, "Lieu" and others missing.
    Grid table(4, 2);
    const char* entete[] = {"Remarque", "Masse à vide corrigée (kg)", "Date", "Corrections"};
    const char* ligne[] = {"après réparation", "280.00", "03/04/2019", "Roue\\tAV\t1.50\t-0.9000"};
    for (int c = 0; c < 4; ++c) {
        table.setCell(c, 0, entete[c]);
        table.setCell(c, 1, ligne[c]);
    }
    SauveGrille(table, fiche->FichierHistorique);
    EnregistreLe("01/02/2020");

    Grid relue(1, 1);
    ChargeGrille(relue, fiche->FichierHistorique);
    ASSERT_EQ(relue.rowCount(), 3);
    EXPECT_EQ(relue.cell(0, 0), "Remarque");
    EXPECT_EQ(relue.cell(0, 1), "après réparation");
    EXPECT_EQ(relue.cell(0, 2), "");

    const auto pesees = Historique();
    ASSERT_EQ(pesees.size(), 2u);
    EXPECT_EQ(pesees[0][Champ::Date], "03/04/2019");
    EXPECT_EQ(pesees[0][Champ::MasseVide], "280.00");
    EXPECT_EQ(pesees[0][Champ::Lieu], "");
    ASSERT_EQ(pesees[0].corrections.size(), 1u);
    EXPECT_EQ(pesees[0].corrections[0], (PeseeHistorique::Correction{"Roue\tAV", "1.50", "-0.9000"}));
    EXPECT_EQ(pesees[1][Champ::Lieu], "Moissac");
    EXPECT_TRUE(pesees[1].corrections.empty());
}

TEST_F(HistoriqueTest, HistoryWithNoRoomLeftIsNotWrittenOver) {
    // Edited by hand up to the most columns a grid file holds: the columns to add would make it unreadable.
    Grid table(64, 2);
    for (int c = 0; c < 64; ++c)
        table.setCell(c, 0, c == 0 ? "Date" : "Remarque " + std::to_string(c));
    table.setCell(0, 1, "03/04/2019");
    SauveGrille(table, fiche->FichierHistorique);
    const std::string avant = ReadAll(fiche->FichierHistorique);
    EnregistreLe("01/02/2020");
    EXPECT_EQ(ReadAll(fiche->FichierHistorique), avant);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("ne peut pas recevoir cette pesée"), std::string::npos)
        << desktop.messages[0].text;
    EXPECT_EQ(Historique().size(), 1u);
}

TEST_F(HistoriqueTest, CorrectionLabelsComeBackAsTyped) {
    PeseTricycle();
    AjouteCorrection("1", "0.1");
    fiche->AdvStringGridCorrection.setCell(0, 2, "Réservoir\\plein\n; \"2\"\ttab");
    EnregistreLe("01/02/2020");
    EXPECT_EQ(Historique().at(0).corrections.at(0).libelle, "Réservoir\\plein\n; \"2\"\ttab");
}

TEST_F(HistoriqueTest, FailedRegisterSaveRecordsNothing) {
    fiche->STImmatAvion.setText("F-JXYZ"); // not in the register
    fiche->ButtonsaveClick();
    EXPECT_FALSE(fs::exists(fiche->FichierHistorique));
}

// Weighings as a history file gives them, in the order recorded.
PeseeHistorique Enregistree(const char* date, const char* masseVide, const char* bras,
                            const char* origine = "Pesée") {
    PeseeHistorique p;
    p[Champ::Immat] = "F-JABC";
    p[Champ::Date] = date;
    p[Champ::Lieu] = "Moissac";
    p[Champ::Origine] = origine;
    p[Champ::MasseVide] = masseVide;
    p[Champ::BrasVide] = bras;
    p[Champ::EnregistreeLe] = std::string(date) + " 10:00:00";
    return p;
}

std::vector<PeseeHistorique> Flotte() {
    return {Enregistree("03/04/2019", "290.50", "", "Saisie manuelle"),
            Enregistree("05/06/2023", "291.80", "0.9012"), Enregistree("01/02/2020", "289.40", "0.8993")};
}

TEST(HistoriqueWindow, ListsNewestFirstWithTheChangeFromEachWeighingToTheNext) {
    FakeDesktop desktop;
    TFormHistorique h(desktop, " F-JABC ", Flotte());
    EXPECT_EQ(h.LabelAppareil.text(),
              "F-JABC : 3 pesées enregistrées, de la plus récente à la plus ancienne.");
    const Grid& g = h.GridPesees;
    ASSERT_EQ(g.rowCount(), 4);
    const std::vector<std::vector<std::string>> lignes = {
        {"05/06/2023", "Moissac", "291.80", "+2.40", "0.9012", "+0.0019", "Pesée"},
        {"01/02/2020", "Moissac", "289.40", "-1.10", "0.8993", "", "Pesée"},
        {"03/04/2019", "Moissac", "290.50", "", "", "", "Saisie manuelle"},
    };
    for (int row = 1; row <= 3; ++row)
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(g.cell(col, row), lignes[static_cast<size_t>(row - 1)][static_cast<size_t>(col)])
                << col << ", " << row;
    EXPECT_TRUE(g.readOnly);

    // The newest is selected at first; another selection shows its details and marks it on both plots.
    EXPECT_EQ(g.selectedRow(), 1);
    EXPECT_NE(h.Details.text().find("Pesée du 05/06/2023 à Moissac, enregistrée le 05/06/2023 à 10:00:00"),
              std::string::npos)
        << h.Details.text();
    h.GridPesees.selectCell(0, 3);
    EXPECT_EQ(h.Details.text(),
              "Pesée du 03/04/2019, saisie à la main comme pesée précédente.\nMasse à vide : 290.50 kg.");
    ASSERT_TRUE(h.ChartMasse.bubble);
    EXPECT_NEAR(static_cast<double>(h.ChartMasse.bubble->centre.y), 290.5, 1e-9);
    EXPECT_FALSE(h.ChartBras.bubble); // that weighing has no arm
    // Both plots over the same years, although the first weighing has no arm.
    EXPECT_EQ(h.ChartBras.range(h.ChartBras.bottom), h.ChartMasse.range(h.ChartMasse.bottom));
}

TEST(HistoriqueWindow, EmptyHistorySaysSoAndOffersNothingToTake) {
    FakeDesktop desktop;
    TFormHistorique h(desktop, "F-JABC", {});
    EXPECT_NE(h.LabelAppareil.text().find("aucune pesée enregistrée"), std::string::npos);
    EXPECT_EQ(h.GridPesees.rowCount(), 1);
    EXPECT_FALSE(h.ButtonReprendre.enabled());
    EXPECT_FALSE(h.ButtonExporter.enabled());
    EXPECT_FALSE(h.ChartMasse.visible());
    h.ButtonReprendre.click(); // nothing to take, nothing happens
}

TEST(HistoriqueChart, WeighingsOverWholeYearsTheSelectedOneMarked) {
    Chart chart;
    auto chrono = OrdreChronologique(Flotte());
    chrono.push_back(Enregistree("pas de date", "300.00", "0.9")); // not drawn
    TraceHistorique(chart, CourbeHistorique::Masse, chrono, 1);
    ASSERT_EQ(chart.lines.size(), 1u);
    const auto& points = chart.lines[0].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_GT(chart.lines[0].markerPixels, 0);
    // 3 April 2019 is day 93 of 365: the point sits at its midday.
    EXPECT_NEAR(static_cast<double>(points[0].x), 2019 + 92.5 / 365, 1e-9);
    EXPECT_NEAR(static_cast<double>(points[1].y), 289.4, 1e-9);
    // Whole years, a quarter of a year at least beyond the weighings.
    EXPECT_EQ(chart.range(chart.bottom), (std::pair<long double, long double>{2019, 2024}));
    EXPECT_EQ(chart.bottom.increment, 1);
    const auto [bas, haut] = chart.range(chart.left);
    EXPECT_LT(bas, 289.4L);
    EXPECT_GT(haut, 291.8L);
    ASSERT_TRUE(chart.bubble);
    EXPECT_EQ(chart.bubble->centre, points[1]);
    // Round on screen: its radius is a few pixels of the vertical scale.
    const ChartLayout layout = chart.layout();
    ASSERT_TRUE(layout.bubble);
    EXPECT_NEAR(layout.bubble->radius, 5, 1e-6);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(chart.visible());

    // A single weighing is still drawn, and nothing that reads hides the plot.
    TraceHistorique(chart, CourbeHistorique::Bras, {Enregistree("01/02/2020", "289.40", "0.8993")}, 0);
    EXPECT_EQ(chart.layout().lines.size(), 1u);
    EXPECT_EQ(chart.left.title, "Bras de levier (m)");
    EXPECT_EQ(chart.range(chart.bottom), (std::pair<long double, long double>{2019, 2021}));
    TraceHistorique(chart, CourbeHistorique::Bras, {Enregistree("03/04/2019", "290.50", "")}, 0);
    EXPECT_FALSE(chart.visible());
}

TEST_F(HistoriqueTest, ReprendreFillsTheSheetsPreviousWeighing) {
    PeseTricycle();
    EnregistreLe("01/02/2020");
    Rouvre();
    EnregistreLe("1/6/2023", "125");
    bool closed = false;
    desktop.onNextModal<TFormHistorique>([&](TFormHistorique& h) {
        h.closeRequested.connect([&] { closed = true; });
        ASSERT_EQ(h.GridPesees.rowCount(), 3);
        h.GridPesees.selectCell(2, 1); // the newest line, in any column
        h.ButtonReprendre.click();
    });
    fiche->ButtonHistorique.click();
    EXPECT_TRUE(closed);
    EXPECT_EQ(fiche->MaskEditPrecDate.text(), "01/06/2023");
    EXPECT_EQ(fiche->EditPrecMasse.text(), Historique().back()[Champ::MasseVide]);
    EXPECT_EQ(fiche->EditPrecMasse.text(), "303.80"); // 124.50 + 119.30 + 60.00

    // Closed without it, the fields stay as they are.
    desktop.onNextModal<TFormHistorique>([](TFormHistorique& h) { h.GridPesees.selectCell(0, 2); });
    fiche->ButtonHistorique.click();
    EXPECT_EQ(fiche->MaskEditPrecDate.text(), "01/06/2023");
}

// The CSV as Python's csv module reads it, each cell as a French spreadsheet takes it: "N:" and the value
// for a number written the French way, "T:" and the text otherwise. Lines joined by "\n", cells by " | ".
std::string LuParPython(const std::string& csvFile) {
    const std::string command = "python3 " + std::string(PESAVIA_LIT_CSV) + " '" + csvFile + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "popen";
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return pclose(pipe) == 0 ? out : "python3 failed: " + out;
}

TEST_F(HistoriqueTest, ExportedCsvReadsBackWithNumbersAndAccents) {
    PeseTricycle();
    AjouteCorrection("10", "0.5");
    fiche->AdvStringGridCorrection.setCell(0, 2, "Extincteur; \"rouge\"");
    fiche->STLieu.setText("Saint-Étienne");
    fiche->EditLRef.setText("=bord d'attaque");
    fiche->MaskEditPrecDate.setText("03/04/2019");
    fiche->EditPrecMasse.setText("290,5");
    fiche->ButtonsaveClick();

    const std::string chosen = tmp.file("export/F-JABC historique");
    fs::create_directories(tmp.file("export"));
    desktop.saveAnswers = {std::nullopt, chosen};
    desktop.onNextModal<TFormHistorique>([](TFormHistorique& h) {
        h.ButtonExporter.click(); // cancelled
        h.ButtonExporter.click();
    });
    fiche->ButtonHistorique.click();
    ASSERT_EQ(desktop.saveCalls.size(), 2u);
    EXPECT_EQ(desktop.saveCalls[0].fileName, "F-JABC_historique.csv");
    const std::string file = chosen + ".csv";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadAll(file).substr(0, 3), "\xEF\xBB\xBF");

    std::istringstream lignes(LuParPython(file));
    std::vector<std::string> lues;
    for (std::string l; std::getline(lignes, l);)
        lues.push_back(l);
    ASSERT_EQ(lues.size(), 3u) << LuParPython(file);
    EXPECT_EQ(lues[0].rfind("T:Immat | T:Type | T:Date | T:Lieu | T:Origine | T:Train | T:Référence | "
                            "T:Mise à niveau | T:Type de balance",
                            0),
              0u)
        << lues[0];
    EXPECT_NE(lues[0].find("T:Étalonnage de la balance | T:Roue G : masse lue (kg)"), std::string::npos);
    EXPECT_NE(lues[0].find("T:Correction 1 | T:Correction 1 : masse (kg) | T:Correction 1 : bras (m)"),
              std::string::npos);
    // The line typed by hand first, then the weighing; empty cells are texts of nothing.
    EXPECT_NE(lues[1].find("T:03/04/2019 | T: | T:Saisie manuelle"), std::string::npos) << lues[1];
    EXPECT_NE(lues[1].find("N:290.5 | T: | T:"), std::string::npos) << lues[1];
    const std::string& p = lues[2];
    EXPECT_NE(p.find("T:F-JABC | T:Skyranger | T:01/02/2020 | T:Saint-Étienne | T:Pesée | T:Tricycle | "
                     "T:'=bord d'attaque"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("T:Balance ULM | T:B-42 | T:15/01/2020 | N:120.5 | N:0.5 | N:119.8 | N:0.5 | N:60.0 | "
                     "N:0.0 | N:1.2 | N:1.5 | N:299.3 | N:0.8993 | N:289.3"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("T:Extincteur; \"rouge\" | N:10.0 | N:0.5"), std::string::npos) << p;
}

} // namespace
} // namespace pesavia::test

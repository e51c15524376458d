#include "report/report_fixture.h"
#include "report/report_layout.h"

namespace pesavia::test {
namespace {

// The weighed tricycle (299.30 kg at 0.8993 m, MTOW 450) with its envelope and load sheet.
class VerificationPageTest : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        PeseEtCharge();
    }
    // Limit cases as the window leaves them, then the redraw that "OK" runs.
    void Limites(std::vector<SavedRange> limites) {
        fiche->Limites = std::move(limites);
        fiche->LimitesDefinies = true;
        fiche->ButtonGraphClick();
    }
    static std::vector<std::string> Lines(const TFormQRep& form, const char* memo) {
        return form.element(memo).lines;
    }
};

using Lignes = std::vector<std::string>;

// Fuel from 0 to 40 kg and the pilot from 55 to 110 kg; the passenger's minimum above its maximum counts as
// no range. By hand, with the empty aircraft's moment 299.30 × 0.8993 = 269.16049: the fuel lies aft of the
// empty aircraft and the pilot forward, so the forward-most loading is the heaviest pilot without fuel,
// (269.16049 + 88) / 409.30 = 0.8726 m; the aft-most the lightest pilot with full fuel, 355.16049 / 394.30 =
// 0.9007 m; the heaviest 399.16049 / 449.30 = 0.8884 m. All three lie inside, and so does every loading.
TEST_F(VerificationPageTest, printsTheRangesAndTheExtremeLoadingsAsTheSheetJudgesThem) {
    Limites({{"Carburant", "0.00", "40.00"}, {"PILOTE", "55.00", "110.00"}, {"Passager", "50.00", "10.00"}});
    const auto form = Remplit();
    form->QRCompositeReport1AddReports();
    ASSERT_EQ(form->QRCompositeReport1.size(), 3u);
    EXPECT_EQ(form->QRCompositeReport1[2], &form->QuickRepVerification);

    EXPECT_EQ(form->element("VerifAppareil").text,
              "Appareil : Skyranger    Immatriculation : F-JABC    Pesée du 01/02/2020 à Moissac    "
              "Masse maxi au décollage : 450 kg");
    // The same verdicts as under the sheet's load sheet.
    EXPECT_EQ(form->element("VerifExemple").text, fiche->LabelVerdict.text());
    EXPECT_EQ(form->element("VerifExemple").text,
              "Dans l'enveloppe : 0.8909 m, 409.30 kg → sans carburant 0.8783 m, 379.30 kg");
    EXPECT_EQ(form->element("VerifConclusion").text, fiche->LabelVerdictLimites.text());
    EXPECT_EQ(
        form->element("VerifConclusion").text,
        "Tous les chargements sont dans l'enveloppe : de 0.8726 m à 0.9007 m, de 354.30 kg à 449.30 kg");

    const std::string devis = "0 à la masse du devis";
    const std::pair<const char*, Lignes> columns[] = {
        {"VerifLignes", {"Carburant", "Pilote", "Passager", "Bagages AV", "Bagages AR"}},
        {"VerifBras", {"1.0500", "0.8000", "0.0000", "0.0000", "0.0000"}},
        {"VerifMini", {"0.00", "55.00", "0.00", "0.00", "0.00"}},
        {"VerifMaxi", {"40.00", "110.00", "0.00", "0.00", "0.00"}},
        {"VerifPlage", {"saisie", "saisie", devis, devis, devis}},
        {"VerifAvant", {"0.00", "110.00", "0.00", "0.00", "0.00"}},
        {"VerifArriere", {"40.00", "55.00", "0.00", "0.00", "0.00"}},
        {"VerifLourd", {"40.00", "110.00", "0.00", "0.00", "0.00"}},
        {"VerifPire", {"", "", "", "", ""}},
        {"VerifCas", {"Le plus avant", "Le plus arrière", "Le plus lourd", "Le plus défavorable"}},
        {"VerifCasBras", {"0.8726", "0.9007", "0.8884", ""}},
        {"VerifCasMasse", {"409.30", "394.30", "449.30", ""}},
        {"VerifCasVerdict",
         {"dans l'enveloppe", "dans l'enveloppe", "dans l'enveloppe",
          "aucun : tous les chargements sont dans l'enveloppe"}},
    };
    for (const auto& [memo, expected] : columns) {
        SCOPED_TRACE(memo);
        EXPECT_EQ(Lines(*form, memo), expected);
    }
    // The chart is page 1's with the set of loadings and its marks, larger.
    const auto chart = form->element("VerifGraphique").chart;
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->width(), TFormQRep::VerificationChartWidth);
    EXPECT_TRUE(chart->loading.loadings);
    EXPECT_TRUE(chart->loading.forwardMost && chart->loading.aftMost);
    EXPECT_TRUE(chart->loading.fuelPath);
    const auto page1 = form->element("QRImageExemple").chart;
    EXPECT_FALSE(page1->loading.loadings);
    EXPECT_EQ(chart->lines.size(), page1->lines.size());
    EXPECT_EQ(chart->bottom.minimum, page1->bottom.minimum);
    EXPECT_EQ(chart->left.maximum, page1->left.maximum);
}

TEST_F(VerificationPageTest, namesTheWorstLoadingAndTheHeaviestLineByLine) {
    // Baggage far aft: loadings leave the envelope aft.
    Charge(6, "2.5000", "0");
    Limites({{"Carburant", "0", "40"}, {"Pilote", "55", "80"}, {"Bagages AR", "0", "20"}});
    auto form = Remplit();
    EXPECT_EQ(form->element("VerifConclusion").text, fiche->LabelVerdictLimites.text());
    EXPECT_TRUE(
        form->element("VerifConclusion").text.starts_with("Chargement le plus défavorable : Carburant "));
    const Lignes pire = Lines(*form, "VerifPire");
    ASSERT_EQ(pire.size(), 5u);
    EXPECT_EQ(pire[3], "0.00"); // "Bagages AV" has no range and weighs 0
    EXPECT_EQ(Lines(*form, "VerifCasVerdict")[3].rfind("trop arrière de ", 0), 0u);
    EXPECT_EQ(Lines(*form, "VerifLourd"), (Lignes{"40.00", "80.00", "0.00", "0.00", "20.00"}));
    EXPECT_EQ(Lines(*form, "VerifCasVerdict")[2], "dans l'enveloppe");

    // A passenger too: the heaviest loading, 529.30 kg, is above the envelope and the MTOW, and is the worst.
    Limites({{"Carburant", "0", "40"},
             {"Pilote", "55", "80"},
             {"Passager", "0", "90"},
             {"Bagages AR", "0", "20"}});
    form = Remplit();
    const Lignes lourd{"40.00", "80.00", "90.00", "0.00", "20.00"};
    EXPECT_EQ(Lines(*form, "VerifLourd"), lourd);
    EXPECT_EQ(Lines(*form, "VerifPire"), lourd);
    const std::string dehors = "masse hors de l'enveloppe (280.00 à 450.00 kg), MTOW dépassée de 79.30 kg";
    EXPECT_EQ(Lines(*form, "VerifCasVerdict")[2], dehors);
    EXPECT_EQ(Lines(*form, "VerifCasVerdict")[3], dehors);
    EXPECT_EQ(Lines(*form, "VerifCasMasse")[3], "529.30");
}

TEST_F(VerificationPageTest, anAircraftWithoutLimitCasesHasNoSuchPage) {
    SauveInventaire(3);
    const auto form = Remplit();
    form->QRCompositeReport1AddReports();
    EXPECT_EQ(form->QRCompositeReport1.size(), 2u);
    EXPECT_EQ(GenereRapport(*form).pages.size(), 2u);
}

TEST_F(VerificationPageTest, saysWhatCannotBeCheckedWithoutAValidEnvelopeOrTotals) {
    EcritPoints({{"0.7500", "280.00"}, {"0.9000", "450.00"}});
    Limites({{"Pilote", "55", "110"}});
    auto form = Remplit();
    const std::string incomplete = "Enveloppe incomplète : 3 points au moins";
    EXPECT_EQ(form->element("VerifExemple").text, incomplete);
    EXPECT_EQ(form->element("VerifConclusion").text, incomplete);
    EXPECT_EQ(Lines(*form, "VerifCasVerdict"), (Lignes{incomplete, incomplete, incomplete, ""}));
    EXPECT_EQ(Lines(*form, "VerifCasMasse")[0], "409.30"); // the loadings themselves are still known

    fiche->ButtonAddDevis.click(); // a line not typed yet: no totals
    fiche->ButtonGraphClick();
    form = Remplit();
    EXPECT_EQ(form->element("VerifExemple").text,
              "Aucun total dans le devis de chargement : rien n'est vérifié.");
    EXPECT_EQ(form->element("VerifConclusion").text,
              "Devis de chargement incomplet : les cas limites ne peuvent pas être vérifiés.");
    EXPECT_TRUE(Lines(*form, "VerifLignes").empty());
}

// A load sheet of sixty lines: the table continues on the next page below its headings, the extreme
// loadings and the chart follow where they fit, and nothing is drawn below the bottom margin.
TEST_F(VerificationPageTest, aLongLoadSheetContinuesItsTableAndKeepsEverythingOnThePages) {
    SauveInventaire(3);
    Grid& d = fiche->AdvStringGridDevis;
    for (int row = 2; row <= 61; ++row) {
        if (row == d.rowCount() - 1) fiche->ButtonAddDevis.click(); // "+" once the last line reads
        d.setCell(0, row, "Ligne " + std::to_string(row - 1));
        Charge(row, "0.9000", "1");
    }
    Limites({});
    const ReportDocument doc = GenereRapport(*Remplit());
    ASSERT_EQ(doc.pages.size(), 4u);
    std::vector<std::string> printed;
    for (std::size_t p = 2; p < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        bool headings = false;
        for (const DrawItem& item : doc.pages[p].items) {
            EXPECT_LE(item.box.bottom(), 297 - 10 + 1e-9) << item.name;
            if (item.name == "VerifLignesTitre") headings = true;
            if (item.kind == DrawItem::Text && item.name == "VerifLignes") printed.push_back(item.text);
        }
        EXPECT_TRUE(headings);
    }
    ASSERT_EQ(printed.size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(printed[i], "Ligne " + std::to_string(i + 1));
    // The title once, at the top of the first of them; the chart on the last.
    const auto drawn = [&](std::size_t page, const char* name) {
        const auto& items = doc.pages[page].items;
        return std::any_of(items.begin(), items.end(), [&](const DrawItem& i) { return i.name == name; });
    };
    EXPECT_TRUE(drawn(2, "VerifTitre"));
    EXPECT_FALSE(drawn(3, "VerifTitre"));
    EXPECT_TRUE(drawn(3, "VerifGraphique"));
}

} // namespace
} // namespace pesavia::test

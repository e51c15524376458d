#include "sheet_fixture.h"

#include "store/register.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sys/wait.h>

namespace pesavia::test {
namespace {

using nlohmann::json;

// The weighed tricycle (299.30 kg at 0.8993 m, MTOW 450) with its envelope and load sheet, registered in its
// data folder: what pesavia-centrage opens once "Enregistrer" has saved it.
class CentrageCommandTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        EnregistreIdentite(tmp.file("pesavia.ini"), {"F-JABC", "Skyranger", "Moissac", "450", "0"});
        PeseEtCharge();
    }

    struct Resultat {
        int status = -1;
        std::string out, err;
    };
    Resultat Centrage(const std::string& args) {
        const std::string out = tmp.file("sortie.txt"), err = tmp.file("erreurs.txt");
        const int status =
            std::system((std::string(PESAVIA_CENTRAGE) + " " + args + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }
    // The sheet saved as "Enregistrer" saves it, then checked with --json: the status and the object.
    std::pair<int, json> Verifie() {
        fiche->ButtonsaveClick();
        const Resultat r = Centrage("--dossier " + tmp.path() + " --json F-JABC");
        EXPECT_EQ(r.err, "");
        return {r.status, json::parse(r.out)};
    }
    void Limites(std::vector<SavedRange> limites) {
        fiche->Limites = std::move(limites);
        fiche->LimitesDefinies = true;
    }
};

std::vector<std::string> Libelles(const json& lignes) {
    std::vector<std::string> libelles;
    for (const json& l : lignes)
        libelles.push_back(l.at("libelle").get<std::string>());
    return libelles;
}

// Without a limits file each line counts from 0 to its mass in the load sheet, and everything holds.
TEST_F(CentrageCommandTest, everythingInsideExitsZeroWithNumbersAsNumbers) {
    const auto [status, j] = Verifie();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(j.at("immat"), "F-JABC");
    EXPECT_EQ(j.at("enveloppe"), (json{{"points", 6}, {"valide", true}, {"message", ""}}));
    const json& c = j.at("chargement");
    ASSERT_TRUE(c.at("masse").is_number());
    EXPECT_DOUBLE_EQ(c.at("masse").get<double>(), 409.30);
    EXPECT_DOUBLE_EQ(c.at("bras").get<double>(), 0.8909);
    EXPECT_EQ(c.at("dans_enveloppe"), true);
    EXPECT_EQ(c.at("mtow_depasse"), false);
    EXPECT_EQ(c.at("message"), "Dans l'enveloppe : 0.8909 m, 409.30 kg → sans carburant 0.8783 m, 379.30 kg");
    EXPECT_DOUBLE_EQ(j.at("sans_carburant").at("masse").get<double>(), 379.30);
    EXPECT_DOUBLE_EQ(j.at("sans_carburant").at("bras").get<double>(), 0.8783);
    EXPECT_EQ(j.at("trajet_carburant_dans_enveloppe"), true);

    const json& cas = j.at("cas_limites");
    EXPECT_EQ(cas.at("definis"), false);
    EXPECT_EQ(cas.at("tous_dans_enveloppe"), true);
    EXPECT_DOUBLE_EQ(cas.at("masse_max").get<double>(), 409.30);
    EXPECT_EQ(cas.at("mtow_depasse"), false);
    EXPECT_TRUE(cas.at("pire").is_null());
    // Every item line of the load sheet, in its order; the forward-most loading has no fuel.
    EXPECT_EQ(Libelles(cas.at("avant").at("lignes")),
              (std::vector<std::string>{"Carburant", "Pilote", "Passager", "Bagages AV", "Bagages AR"}));
    EXPECT_DOUBLE_EQ(cas.at("avant").at("lignes")[0].at("masse").get<double>(), 0);
    EXPECT_DOUBLE_EQ(cas.at("avant").at("lignes")[1].at("masse").get<double>(), 80);
    EXPECT_DOUBLE_EQ(cas.at("arriere").at("masse").get<double>(), 329.30); // the fuel alone
    EXPECT_EQ(cas.at("arriere").at("dans_enveloppe"), true);

    // The same in French, without --json.
    const Resultat texte = Centrage("--dossier " + tmp.path() + " F-JABC");
    EXPECT_EQ(texte.status, 0);
    EXPECT_EQ(texte.out,
              "Appareil F-JABC (Skyranger)\n"
              "Enveloppe : 6 points\n"
              "Exemple de chargement : Dans l'enveloppe : 0.8909 m, 409.30 kg → sans carburant "
              "0.8783 m, 379.30 kg\n"
              "Cas limites (chaque ligne de 0 à sa masse dans le devis) : Tous les chargements sont "
              "dans l'enveloppe : de 0.8784 m à 0.9130 m, de 299.30 kg à 409.30 kg\n");
}

// Fuel 0 to 40 kg and the pilot 55 to 110 kg (by hand: forward-most 0.8726 m at 409.30 kg, aft-most 0.9007 m
// at 394.30 kg, heaviest 449.30 kg), all inside; then baggage far aft, which takes loadings out aft.
TEST_F(CentrageCommandTest, theLimitCasesFromTheFileDecideTheStatus) {
    Limites({{"Carburant", "0", "40"}, {"Pilote", "55", "110"}});
    auto [status, j] = Verifie();
    EXPECT_EQ(status, 0);
    json cas = j.at("cas_limites");
    EXPECT_EQ(cas.at("definis"), true);
    EXPECT_EQ(cas.at("tous_dans_enveloppe"), true);
    EXPECT_DOUBLE_EQ(cas.at("avant").at("bras").get<double>(), 0.8726);
    EXPECT_DOUBLE_EQ(cas.at("avant").at("masse").get<double>(), 409.30);
    EXPECT_DOUBLE_EQ(cas.at("arriere").at("bras").get<double>(), 0.9007);
    EXPECT_DOUBLE_EQ(cas.at("arriere").at("masse").get<double>(), 394.30);
    EXPECT_DOUBLE_EQ(cas.at("masse_max").get<double>(), 449.30);

    Charge(6, "2.5000", "0");
    Limites({{"Carburant", "0", "40"}, {"Pilote", "55", "80"}, {"Bagages AR", "0", "20"}});
    std::tie(status, j) = Verifie();
    EXPECT_EQ(status, 1);
    cas = j.at("cas_limites");
    EXPECT_EQ(cas.at("tous_dans_enveloppe"), false);
    EXPECT_EQ(cas.at("arriere").at("dans_enveloppe"), false);
    EXPECT_EQ(cas.at("mtow_depasse"), false);
    const json& pire = cas.at("pire");
    ASSERT_TRUE(pire.is_object());
    EXPECT_GT(pire.at("ecart_m").get<double>(), 0);
    EXPECT_EQ(pire.at("lignes").size(), 5u);
    EXPECT_DOUBLE_EQ(pire.at("lignes")[4].at("masse").get<double>(), 20); // the baggage, full
    // The example load itself still holds: the status is the limit cases'.
    EXPECT_EQ(j.at("chargement").at("dans_enveloppe"), true);

    // Heavy enough to leave the envelope's masses and exceed the MTOW: no distance along the arm.
    Limites({{"Carburant", "0", "40"}, {"Pilote", "55", "110"}, {"Passager", "0", "90"}});
    std::tie(status, j) = Verifie();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(j.at("cas_limites").at("mtow_depasse"), true);
    EXPECT_TRUE(j.at("cas_limites").at("pire").at("ecart_m").is_null());
}

// What nothing can prove: an envelope that is not valid, a load sheet without totals. A file that matches no
// line still counts as defined.
TEST_F(CentrageCommandTest, whatCannotBeJudgedIsNullAndExitsOne) {
    Limites({{"Inconnu", "0", "5"}});
    EcritPoints({{"0.7500", "280.00"}, {"1.0000", "450.00"}, {"0.7500", "450.00"}, {"1.0000", "280.00"}});
    auto [status, j] = Verifie();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(j.at("enveloppe"),
              (json{{"points", 4},
                    {"valide", false},
                    {"message", "Enveloppe incorrecte : les côtés n°1 et n°3 se croisent"}}));
    EXPECT_TRUE(j.at("chargement").at("dans_enveloppe").is_null());
    EXPECT_TRUE(j.at("sans_carburant").at("dans_enveloppe").is_null());
    EXPECT_TRUE(j.at("trajet_carburant_dans_enveloppe").is_null());
    const json& cas = j.at("cas_limites");
    EXPECT_EQ(cas.at("definis"), true);
    EXPECT_TRUE(cas.at("tous_dans_enveloppe").is_null());
    EXPECT_TRUE(cas.at("avant").at("dans_enveloppe").is_null());
    EXPECT_TRUE(cas.at("pire").is_null());
    EXPECT_DOUBLE_EQ(cas.at("masse_max").get<double>(), 409.30); // the loadings are still known

    // A line added but not typed: the load sheet has no totals.
    EcritPoints({{"0.7500", "280.00"}, {"0.7500", "420.00"}, {"1.0000", "450.00"}, {"0.9800", "280.00"}});
    fiche->ButtonAddDevis.click();
    std::tie(status, j) = Verifie();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(j.at("enveloppe").at("valide"), true);
    EXPECT_TRUE(j.at("chargement").is_null());
    EXPECT_TRUE(j.at("sans_carburant").is_null());
    EXPECT_TRUE(j.at("cas_limites").at("avant").is_null());
}

TEST_F(CentrageCommandTest, withoutAFuelLineThereIsNoFuelPath) {
    fiche->AdvStringGridDevis.setCell(0, 2, "Lest");
    const auto [status, j] = Verifie();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(j.at("sans_carburant").is_null());
    EXPECT_TRUE(j.at("trajet_carburant_dans_enveloppe").is_null());
    EXPECT_EQ(j.at("chargement").at("message"), "Dans l'enveloppe : 0.8909 m, 409.30 kg");
}

TEST_F(CentrageCommandTest, errorsExitTwoWithTheirFrenchMessage) {
    fiche->ButtonsaveClick();
    const std::string dossier = "--dossier " + tmp.path() + " ";
    // A damaged limits file: the grid files' message, once, and nothing checked without it.
    WriteAll(tmp.file("F-JABC_limites.bin"), "abîmé");
    Resultat r = Centrage(dossier + "--json F-JABC");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string lus = "Les cas limites de chargement n'ont pas pu être lus";
    ASSERT_NE(r.err.find(lus), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(lus, r.err.find(lus) + 1), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("F-JABC_limites.bin\" est conservé tel quel."), std::string::npos) << r.err;

    const struct {
        std::string args, message;
    } cases[] = {
        {dossier + "F-NONE", "L'appareil F-NONE n'est pas dans le registre"},
        {dossier + "f-jabc", "(l'immatriculation enregistrée est « F-JABC »)"},
        {"--dossier " + tmp.file("absent") + " F-JABC", "est introuvable"},
        {dossier, "Usage : pesavia-centrage [--dossier DOSSIER] [--json] IMMAT"},
        {dossier + "F-JABC F-JXYZ", "Usage : pesavia-centrage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        r = Centrage(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // A grid file that cannot be read.
    std::filesystem::remove(tmp.file("F-JABC_limites.bin"));
    WriteAll(tmp.file("F-JABC_enveloppe.bin"), "abîmé");
    r = Centrage(dossier + "F-JABC");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err, "");
}

} // namespace
} // namespace pesavia::test

/*
 * Runs OuvertureDepuisRegistre, which opens an aircraft from the register, against a register file
 * that SetUp rewrites for each test. It also runs RefusIdentite against identity fields held in
 * memory. Every opening goes through Ouvre with one fixed today's date. Refus turns a thrown Error
 * into its message, so refusal cases can be checked by substring. The tests cover the fields an
 * opening returns, how duplicate entries, unreadable dates and out-of-range gear values are
 * settled, the French refusals for a bad folder or registration, and the order in which identity
 * fields are refused.
 */
#include "sheet/ouverture.h"

#include "base/error.h"
#include "store/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pesavia::test {
namespace {

// A data folder whose register holds, as a hand-edited file may: a tail-wheel aircraft, the same
// registration twice, a registration that would leave the folder, one without a landing gear, and a
// tricycle.
class OuvertureTest : public testing::Test {
  protected:
    TempDir tmp;
    // Kept with its trailing separator, because the opening's dataDir is compared with it even
    // when the folder is passed without one.
    std::string data = tmp.file("donnees/");
    void SetUp() override {
        std::filesystem::create_directories(data);
        // The date section holds only two entries, and the gear section holds 7 and x, so some
        // tests reach the fallbacks.
        WriteFileAtomically(
            data + "pesavia.ini",
            "[AVIONS]\n0=F-JXYZ\n1=F-JDUP\n2=F-JDUP\n3=../F-JOUT\n4=F-JNOT\n5=F-JTRI\n"
            "[AVIONS-IMMAT]\n0=F-JXYZ\n1=F-JDUP\n2=F-JDUP\n3=../F-JOUT\n4=F-JNOT\n5=F-JTRI\n"
            "[AVIONS-TYPE_AVION]\n0=Savannah\n1=Premier\n2=Second\n3=Ikarus\n4=Tetras\n5=Tetras\n"
            "[AVIONS-LIEU_DER_PESEE]\n0=Muret\n1=Muret\n2=Muret\n3=Muret\n4=Muret\n5=Muret\n"
            "[AVIONS-DATE_DER_PESEE]\n0=05/06/2026\n1=pas une date\n"
            "[AVIONS-MTOW]\n0=450,5\n1=450\n2=450\n3=450\n4=450\n5=450\n"
            "[AVIONS-TRAIN]\n0=1\n1=7\n2=0\n3=0\n4=x\n5=0\n");
    }
    // Every opening gets the same today's date, and an entry whose last weighing date does not
    // read comes back with that date.
    AvionOuvert Ouvre(const std::string& dossier, const std::string& immat) {
        return OuvertureDepuisRegistre(dossier, immat, "13/12/2026");
    }
    // Yields the sentinel "ouvert" when nothing was thrown, so a case that opens fails the
    // substring check and prints what happened.
    std::string Refus(const std::string& dossier, const std::string& immat) {
        try {
            Ouvre(dossier, immat);
        } catch (const Error& e) {
            return e.what();
        }
        return "ouvert";
    }
};

TEST_F(OuvertureTest, opensARegisteredAircraftAsTheMainWindowShowsIt) {
    // Blanks around the registration are the field's, and the folder is taken without its separator too.
    const AvionOuvert a = Ouvre(tmp.file("donnees"), "  F-JXYZ ");
    EXPECT_EQ(a.immat, "F-JXYZ");
    EXPECT_EQ(a.train, 1);
    EXPECT_EQ(a.typeAvion, "Savannah");
    EXPECT_EQ(a.date, "05/06/2026");
    // The register's "450,5" comes back with a point.
    EXPECT_EQ(a.mtow, "450.5");
    EXPECT_EQ(a.dataDir, data);
    EXPECT_EQ(a.fichierIni, data + "pesavia.ini");
    ASSERT_TRUE(a.avion);
    EXPECT_EQ(a.avion->LieuDerPesee, "Muret");
    // Gear value 0 comes back as 0, and the folder given with its separator opens as well.
    EXPECT_EQ(Ouvre(data, "F-JTRI").train, 0);
}

TEST_F(OuvertureTest, theFirstOfTwoEntriesWinsAndADateThatDoesNotReadIsToday) {
    // Entries 1 and 2 share F-JDUP; entry 1 holds Premier, gear 7 and "pas une date".
    const AvionOuvert a = Ouvre(data, "F-JDUP");
    EXPECT_EQ(a.typeAvion, "Premier");
    EXPECT_EQ(a.date, "13/12/2026");
    EXPECT_EQ(a.train, 1); // 7 is brought back to the last choice, as the radio group does
}

TEST_F(OuvertureTest, refusesInFrenchWhatTheMainWindowWouldNotOpen) {
    const struct {
        const char* dossier;
        const char* immat;
        const char* message;
    } cases[] = {
        {"", "F-JXYZ", "Aucun dossier de données indiqué"},
        {"absent", "F-JXYZ", "est introuvable"},
        {"donnees/", "F-JNONE", "F-JNONE n'est pas dans le registre"},
        {"donnees/", "f-jxyz", "(l'immatriculation enregistrée est « F-JXYZ »)"},
        {"donnees/", "../F-JOUT", "Immatriculation incorrecte : elle ne peut contenir ni « / »"},
        {"donnees/", "F-JNOT", "Type d'atterrisseur inconnu"},
    };
    for (const auto& c : cases) {
        // An empty folder stays empty to reach the no-folder refusal; "absent" is never created,
        // and "donnees/" is the folder SetUp filled.
        const std::string dossier = *c.dossier ? tmp.file(c.dossier) : "";
        const std::string refus = Refus(dossier, c.immat);
        EXPECT_NE(refus.find(c.message), std::string::npos) << c.immat << ": " << refus;
    }
}

// Each change blanks two fields, so the refusal names the one checked first; a field of blanks
// counts as missing.
TEST(IdentiteTest, refusesInTheOrderOfTheMainWindow) {
    TempDir tmp;
    const IdentiteSaisie ok{
        .typeAvion = "Savannah", .immat = "F-JXYZ", .lieu = "Muret", .mtow = "450", .train = 0};
    EXPECT_EQ(RefusIdentite(ok, tmp.path()), std::nullopt);
    const auto refus = [&](auto change) {
        IdentiteSaisie id = ok;
        change(id);
        // An accepted identity yields nullopt, which value_or turns into an empty string.
        return RefusIdentite(id, tmp.path()).value_or("");
    };
    EXPECT_EQ(refus([](auto& id) {
                  id.typeAvion = " ";
                  id.immat = "";
              }),
              "Type d'appareil manquant");
    EXPECT_EQ(refus([](auto& id) {
                  id.immat = "  ";
                  id.lieu = "";
              }),
              "Immatriculation de l'appareil manquante");
    EXPECT_EQ(refus([](auto& id) {
                  id.lieu = " ";
                  id.mtow = "0";
              }),
              "Lieu manquant");
    EXPECT_EQ(refus([](auto& id) { id.mtow = "-1"; }), "Masse maxi au décollage incorrect");
    // "475,01" is read as a number above the limit, so the comma counts as the decimal separator.
    EXPECT_NE(refus([](auto& id) { id.mtow = "475,01"; }).find("limité à la masse maximale"),
              std::string::npos);
    // The landing gear is not part of it: the main window records the identity first.
    EXPECT_EQ(refus([](auto& id) { id.train = -1; }), "");
}

} // namespace
} // namespace pesavia::test

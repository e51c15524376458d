#include "report/poppler.h"
#include "report/report_fixture.h"

#include "sheet/historique.h"
#include "store/register.h"

#include <filesystem>
#include <unistd.h>

namespace pesavia::test {
namespace {

namespace fs = std::filesystem;

// A data folder made as the main window would leave it: one registered tail-wheel aircraft with its saved
// weighing and envelope.
class RapportCommandTest : public ReportTest {
  protected:
    std::string data;
    void SetUp() override {
        ReportTest::SetUp();
        data = tmp.file("donnees/");
        fs::create_directories(data);
        TAvion avion{.Immat = "F-JXYZ",
                     .TypeAvion = "Savannah",
                     .LieuDerPesee = "Muret",
                     .DateDerPesee = "05/06/2026"};
        avion.MTOW = "450";
        avion.Train = "1";
        avion.DValue = "0.4";
        avion.BigDValue = "1.6";
        EnregistreIdentite(data + "pesavia.ini", {"F-JXYZ", "Savannah", "Muret", "450", "1"});
        ASSERT_EQ(SauveAvion(data + "pesavia.ini", avion, "05/06/2026"), 0);
        Ouvre(1);
        Pese({{{"150", "0"}, {"148", "0"}, {"20", "0"}}}, "0.4", "1.6");
        SauveGrille(fiche->AdvStringGrid1, data + "F-JXYZ_pesee.bin");
    }
    // `runAs` goes before the command: another user's identity, for instance.
    CommandResult Rapport(const std::string& args, const std::string& runAs = "") {
        return RunCommand(runAs + PESAVIA_RAPPORT + " " + args + " 2>" + tmp.file("stderr.txt"));
    }
    std::string Stderr() const { return ReadAll(tmp.file("stderr.txt")); }
};

TEST_F(RapportCommandTest, writesTheReportOfARegisteredAircraft) {
    const CommandResult r = Rapport("--dossier " + data + " F-JXYZ");
    ASSERT_EQ(r.status, 0) << Stderr();
    const std::string pdf = DossierProgramme() + "F-JXYZ.pdf";
    EXPECT_EQ(r.out, pdf + "\n");
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
    const std::vector<PdfWord> words = PdfWords(pdf);
    const auto has = [&](const char* text) {
        return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
    };
    EXPECT_TRUE(has("Savannah"));
    EXPECT_TRUE(has("148.00")); // the saved weighing
    EXPECT_TRUE(has("AR"));     // "Roue AR"

    const std::string chosen = tmp.file("flotte/F-JXYZ.pdf");
    fs::create_directories(tmp.file("flotte"));
    const CommandResult named = Rapport("--dossier " + data + " F-JXYZ " + chosen);
    ASSERT_EQ(named.status, 0) << Stderr();
    EXPECT_EQ(named.out, chosen + "\n");
    EXPECT_EQ(PdfInfo(chosen, "Pages"), "2");
}

TEST_F(RapportCommandTest, failsInFrenchAndWritesNothing) {
    const std::string pdf = DossierProgramme() + "F-JXYZ.pdf";
    CommandResult r = Rapport("--dossier " + data + " F-NONE");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(Stderr().find("F-NONE n'est pas dans le registre"), std::string::npos) << Stderr();

    WriteAll(data + "F-JXYZ_enveloppe.bin", "abîmé");
    r = Rapport("--dossier " + data + " F-JXYZ");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(Stderr().empty());
    EXPECT_FALSE(fs::exists(pdf));

    // Registrations are told apart letter for letter, as in the main window's list.
    r = Rapport("--dossier " + data + " f-jxyz");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(Stderr().find("« F-JXYZ »"), std::string::npos) << Stderr();
    // An empty folder is an error, not a crash.
    r = Rapport("--dossier '' F-JXYZ");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(Stderr().find("Aucun dossier de données indiqué\n"), std::string::npos) << Stderr();

    EXPECT_EQ(Rapport("").status, 2);
    EXPECT_NE(Stderr().find("Usage"), std::string::npos);
}

// An old report in a folder that cannot be written in: that is said first, before the damaged inventory
// that would stop the report, and the old report stays. Root writes in any folder: as root the command runs
// as another user.
TEST_F(RapportCommandTest, saysFirstThatAReportInAReadOnlyFolderCannotBeReplaced) {
    const std::string folder = tmp.file("lecture-seule/"), pdf = folder + "F-JXYZ.pdf";
    fs::create_directories(folder);
    WriteAll(pdf, "ancien rapport");
    WriteAll(data + "F-JXYZ_inventaire.bin", "abîmé");
    fs::permissions(folder, fs::perms(0555));
    fs::permissions(tmp.path(), fs::perms(0755)); // the other user reads the data folder
    const std::string nobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const CommandResult r = Rapport("--dossier " + data + " F-JXYZ " + pdf, nobody);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(
        Stderr().find("Impossible de supprimer le fichier " + pdf +
                      "\nIl est très certainement ouvert dans un lecteur acrobat. Veuillez le fermer\n"),
        std::string::npos)
        << Stderr();
    EXPECT_EQ(ReadAll(pdf), "ancien rapport");
    fs::permissions(folder, fs::perms(0755)); // so that it can be cleared away
}

TEST_F(RapportCommandTest, printsTheHistoryAsTheWindowExportsIt) {
    // Two weighings recorded out of their order, and a second aircraft with one.
    PeseeHistorique pesee =
        PeseeAEnregistrer(fiche->PeseeAffichee(), {"Tronic", "B-17", "03/04/2025"}, "05/06/2026 09:30:00");
    pesee[Champ::Date] = "05/06/2024";
    PeseeHistorique ancienne = pesee;
    ancienne[Champ::Date] = "02/03/2021";
    ancienne[Champ::MasseVide] = "310.25";
    EnregistrePesee(data + "F-JXYZ_historique.bin", pesee, std::nullopt);
    EnregistrePesee(data + "F-JXYZ_historique.bin", ancienne, std::nullopt);
    EnregistreIdentite(data + "pesavia.ini", {"F-JAAA", "Savannah", "Muret", "450", "0"});
    PeseeHistorique autre = pesee;
    autre[Champ::Immat] = "F-JAAA";
    EnregistrePesee(data + "F-JAAA_historique.bin", autre, std::nullopt);

    const std::string exported = tmp.file("export.csv");
    desktop.saveAnswers = {exported};
    TFormHistorique window(desktop, "F-JXYZ", ChargeHistorique(data + "F-JXYZ_historique.bin"));
    window.ButtonExporter.click();

    CommandResult r = Rapport("--dossier " + data + " --historique F-JXYZ");
    ASSERT_EQ(r.status, 0) << Stderr();
    EXPECT_EQ(r.out, ReadAll(exported));
    EXPECT_LT(r.out.find("02/03/2021;"), r.out.find("05/06/2024;"));

    // Several aircraft: one header, then each history.
    r = Rapport("--dossier " + data + " --historique F-JXYZ F-JAAA");
    ASSERT_EQ(r.status, 0) << Stderr();
    EXPECT_EQ(r.out.rfind("\xEF\xBB\xBFImmat;", 0), 0u);
    EXPECT_EQ(r.out.find("Immat;", 4), std::string::npos);
    EXPECT_EQ(r.out.substr(ReadAll(exported).size()).rfind("F-JAAA;Skyranger;", 0), 0u) << r.out;

    // An aircraft without history gives the header alone; an unknown one or a damaged history, nothing.
    EnregistreIdentite(data + "pesavia.ini", {"F-JNEW", "Savannah", "Muret", "450", "0"});
    r = Rapport("--dossier " + data + " --historique F-JNEW");
    ASSERT_EQ(r.status, 0) << Stderr();
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    r = Rapport("--dossier " + data + " --historique F-JXYZ F-NONE");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(Stderr().find("F-NONE n'est pas dans le registre"), std::string::npos) << Stderr();
    WriteAll(data + "F-JAAA_historique.bin", "abîmé");
    r = Rapport("--dossier " + data + " --historique F-JXYZ F-JAAA");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(Stderr().find("F-JAAA_historique.bin\" n'a pas pu être lu"), std::string::npos) << Stderr();
    EXPECT_EQ(Rapport("--historique").status, 2);
}

} // namespace
} // namespace pesavia::test

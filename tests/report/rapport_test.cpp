#include "report/rapport.h"
#include "report/report_fixture.h"

#include "base/error.h"
#include "store/atomic_file.h"

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace pesavia::test {
namespace {

namespace fs = std::filesystem;

// Writes the page count and the first page's registration, or fails as asked.
class FakeRenderer : public PdfRenderer {
  public:
    bool fail = false;
    int calls = 0;
    std::string Render(const ReportDocument& doc) override {
        ++calls;
        if (fail) throw Error("rendu impossible");
        return "PDF " + std::to_string(doc.pages.size());
    }
};

class RapportTest : public ReportTest {
  protected:
    FakeRenderer renderer;
    std::string Pdf() const { return DossierProgramme() + "F-JABC.pdf"; }
    void SetUp() override {
        ReportTest::SetUp();
        desktop.executableDir = exeDir;
    }
};

TEST_F(RapportTest, writesTheReportInTheProgramFolderThenOpensIt) {
    // The data folder is elsewhere; the report still goes to the program folder.
    ASSERT_NE(fs::path(tmp.path()), fs::path(DossierProgramme()));
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    EXPECT_EQ(ReadAll(Pdf()), "PDF 2");
    EXPECT_EQ(desktop.openedDocuments, std::vector<std::string>{Pdf()});
    EXPECT_TRUE(desktop.messages.empty());
    // A second click replaces it.
    SauveInventaire(80);
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    EXPECT_EQ(ReadAll(Pdf()), "PDF 3");
}

TEST_F(RapportTest, keepsThePreviousReportWhenTheNewOneFails) {
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    renderer.fail = true;
    EXPECT_THROW(ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer), Error);
    fiche->EditYmin.setText("500");
    fiche->EditYmax.setText("100");
    renderer.fail = false;
    EXPECT_THROW(ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer), Error);
    EXPECT_EQ(ReadAll(Pdf()), "PDF 2");
    EXPECT_EQ(desktop.openedDocuments.size(), 1u);
    for (const auto& entry : fs::directory_iterator(DossierProgramme())) // no temporary file left behind
        EXPECT_TRUE(entry.path().filename() == "F-JABC.pdf" || entry.path().filename() == kFolderLockName)
            << entry.path();
}

// The old report is checked first: its message comes before anything else that would fail, and nothing is
// built.
TEST_F(RapportTest, saysFirstWhenTheOldReportCannotBeReplaced) {
    const struct {
        const char* what;
        bool axisError, renderFails;
    } cases[] = {{"nothing else wrong", false, false},
                 {"an axis minimum above its maximum", true, false},
                 {"a report that cannot be drawn", false, true}};
    // Something that cannot be replaced by a file stands where the report goes.
    fs::create_directories(Pdf() + "/ouvert");
    const std::string message =
        "Impossible de supprimer le fichier " + Pdf() +
        "\rIl est très certainement ouvert dans un lecteur acrobat. Veuillez le fermer";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.messages.clear();
        fiche->EditXmin.setText(c.axisError ? "1.5" : "0.5");
        fiche->EditXmax.setText("1");
        renderer.fail = c.renderFails;
        renderer.calls = 0;
        EXPECT_NO_THROW(ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer));
        EXPECT_EQ(desktop.texts(), std::vector<std::string>{message});
        EXPECT_EQ(renderer.calls, 0);
        EXPECT_TRUE(fs::is_directory(Pdf() + "/ouvert"));
        EXPECT_TRUE(desktop.openedDocuments.empty());
    }
}

// Sets the file attributes given (immutable, append-only) on a file or folder, and takes them off again
// when it goes out of scope; not every file system has them.
class Attributes {
  public:
    Attributes(const std::string& path, int flags) : path_(path) { ok_ = set(flags); }
    ~Attributes() {
        if (ok_) set(0);
    }
    bool ok() const { return ok_; }

  private:
    bool set(int flags) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int current = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &current) == 0;
        current = (current & ~(FS_IMMUTABLE_FL | FS_APPEND_FL)) | flags;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
        ::close(fd);
        return done;
    }
    std::string path_;
    bool ok_ = false;
};

// What keeps a file from being replaced even for an administrator: the old report, or its folder, made
// immutable or append-only. Each is said before anything is built, and the old report stays.
TEST_F(RapportTest, saysFirstWhenTheOldReportIsLockedAgainstChanges) {
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    ASSERT_EQ(ReadAll(Pdf()), "PDF 2");
    const std::string message =
        "Impossible de supprimer le fichier " + Pdf() +
        "\rIl est très certainement ouvert dans un lecteur acrobat. Veuillez le fermer";
    const struct {
        const char* what;
        std::string path;
        int flags;
    } cases[] = {{"immutable report", Pdf(), FS_IMMUTABLE_FL},
                 {"append-only report", Pdf(), FS_APPEND_FL},
                 {"immutable folder", DossierProgramme(), FS_IMMUTABLE_FL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.messages.clear();
        renderer.calls = 0;
        const Attributes locked(c.path, c.flags);
        if (!locked.ok()) GTEST_SKIP() << "this file system keeps no such attribute";
        EXPECT_NO_THROW(ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer));
        EXPECT_EQ(desktop.texts(), std::vector<std::string>{message});
        EXPECT_EQ(renderer.calls, 0);
        EXPECT_EQ(ReadAll(Pdf()), "PDF 2");
    }
    // Without the attribute the same report is replaced.
    desktop.messages.clear();
    SauveInventaire(80);
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(ReadAll(Pdf()), "PDF 3");
}

// A link left where the report goes, even one that leads nowhere, is replaced by the report itself.
TEST_F(RapportTest, replacesALinkInPlaceOfTheReport) {
    fs::create_directories(DossierProgramme());
    fs::create_symlink(tmp.path() + "nowhere.pdf", Pdf());
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Pdf())));
    EXPECT_EQ(ReadAll(Pdf()), "PDF 2");
    EXPECT_FALSE(fs::exists(tmp.path() + "nowhere.pdf"));
}

TEST_F(RapportTest, saysWhenTheProgramFolderCannotBeMade) {
    const std::string folder = DossierProgramme();
    fs::create_directories(fs::path(folder).parent_path().parent_path());
    WriteAll(fs::path(folder).parent_path().string(), "un fichier"); // ".../Pesavia" is a file
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Impossible de créer le dossier " + folder});
    EXPECT_TRUE(desktop.openedDocuments.empty());
}

TEST_F(RapportTest, reportsWhyTheViewerDidNotStart) {
    ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
    const struct {
        OpenResult result;
        const char* reason;
    } cases[] = {
        {OpenResult::FileNotFound, "fichier non trouvé"},
        {OpenResult::PathNotFound, "chemin non trouvé"},
        {OpenResult::AccessDenied, "windows a refusé l'accès à ce fichier"},
        {OpenResult::NoAssociation, "association non trouvée"},
        {OpenResult::Failed, ""},
    };
    for (const auto& c : cases) {
        desktop.openDocumentResult = c.result;
        std::string message = "inchangé";
        EXPECT_FALSE(OuvreDocument(desktop, Pdf(), message));
        EXPECT_EQ(message, "Impossible de lancer " + Pdf() + "\r" + c.reason);
    }
    desktop.openDocumentResult = OpenResult::Opened;
    std::string message = "inchangé";
    EXPECT_TRUE(OuvreDocument(desktop, Pdf(), message));
    EXPECT_EQ(message, "inchangé");
    EXPECT_FALSE(OuvreDocument(desktop, Pdf() + ".absent", message));
    EXPECT_EQ(message, "Le fichier " + Pdf() + ".absent est introuvable");
}

TEST_F(RapportTest, imprimerHandsTheWeighingAsShownToTheProgramsPrinter) {
    struct Recorder : ImprimeurPesee {
        std::vector<Pesee> printed;
        void Imprime(const Pesee& p) override { printed.push_back(p); }
    } recorder;
    imprimeur = &recorder;
    Ouvre();
    PeseTricycle();
    fiche->Button2.click();
    ASSERT_EQ(recorder.printed.size(), 1u);
    const Pesee& p = recorder.printed[0];
    EXPECT_EQ(p.immat, "F-JABC");
    EXPECT_EQ(p.masseMesuree, "299.30");
    EXPECT_EQ(p.dRefMesuree, "0.8993");
    EXPECT_EQ(p.fichierInventaire, fiche->FichierInventaire);
}

} // namespace
} // namespace pesavia::test

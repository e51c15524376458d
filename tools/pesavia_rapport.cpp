// pesavia-rapport [--dossier DOSSIER] IMMAT [FICHIER.pdf]
// Writes the weighing report of a registered aircraft without opening a window: the aircraft is opened as
// the main window opens one chosen from its list, then the report is written as "Imprimer" writes it.
// Prints the path written; on failure, the French message on standard error and exit status 1.
#include "controls/headless_desktop.h"
#include "gui/bindings.h"
#include "gui/report_pdf.h"
#include "report/rapport.h"
#include "sheet/ouverture.h"
#include "store/dates.h"
#include "store/settings.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pesavia {
namespace {

// Messages of a command go to standard error, one line for each line of the message.
class ConsoleDesktop : public HeadlessDesktop {
public:
    void ShowMessage(const std::string& text, MessageKind) override {
        std::string line = text;
        for (char& c : line)
            if (c == '\r') c = '\n';
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::string ExecutableDir() override { return ToStdString(QCoreApplication::applicationDirPath()) + "/"; }
};

struct Arguments {
    std::optional<std::string> dossier;
    std::string immat;
    std::optional<std::string> fichier;
};

std::optional<Arguments> LitArguments(int argc, char** argv) {
    Arguments a;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dossier" && i + 1 < argc) a.dossier = argv[++i];
        else rest.push_back(arg);
    }
    if (rest.empty() || rest.size() > 2 || rest[0].empty() || rest[0][0] == '-') return std::nullopt;
    a.immat = rest[0];
    if (rest.size() == 2) a.fichier = rest[1];
    return a;
}

int Rapport(const Arguments& args) {
    ConsoleDesktop desktop;
    const tparam param = ChargeParam(DossierProgramme() + "param.ini");
    const AvionOuvert avion = OuvertureDepuisRegistre(args.dossier.value_or(param.DataDir), args.immat,
                                                      FormatDate(desktop.Today(), desktop.ShortDatePattern()));
    const Pesee pesee = PeseeOuverte(avion, desktop);

    QtPdfRenderer renderer;
    std::optional<std::string> written;
    if (args.fichier) {
        if (EcritRapportDans(*args.fichier, pesee, param, desktop, renderer)) written = args.fichier;
    } else {
        written = EcritRapport(pesee, param, desktop, renderer);
    }
    if (!written) return 1;
    std::printf("%s\n", written->c_str());
    return 0;
}

} // namespace
} // namespace pesavia

int main(int argc, char** argv) {
    const auto args = pesavia::LitArguments(argc, argv);
    if (!args) {
        std::fputs("Usage : pesavia-rapport [--dossier DOSSIER] IMMAT [FICHIER.pdf]\n", stderr);
        return 2;
    }
    // Fonts and the PDF writer need Qt's graphics, not a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    try {
        return pesavia::Rapport(*args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

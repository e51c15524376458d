// pesavia-rapport [--dossier DOSSIER] IMMAT [FICHIER.pdf]
// pesavia-rapport [--dossier DOSSIER] --historique IMMAT...
// Writes the weighing report of a registered aircraft without opening a window: the aircraft is opened as
// the main window opens one chosen from its list, then the report is written as "Imprimer" writes it.
// Prints the path written. With --historique, prints instead the weighing history of each aircraft named,
// as the history window's "Exporter" writes it, in one CSV. On failure, the French message on standard
// error and exit status 1.
#include "controls/console_desktop.h"
#include "gui/report_pdf.h"
#include "report/rapport.h"
#include "sheet/historique_csv.h"
#include "sheet/ouverture.h"
#include "store/aircraft_files.h"
#include "store/dates.h"
#include "store/settings.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pesavia {
namespace {

struct Arguments {
    std::optional<std::string> dossier;
    std::string immat;
    std::optional<std::string> fichier;
    std::vector<std::string> historiques; // the registrations whose history is asked for
};

std::optional<Arguments> LitArguments(int argc, char** argv) {
    Arguments a;
    bool historique = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dossier" && i + 1 < argc)
            a.dossier = argv[++i];
        else if (arg == "--historique")
            historique = true;
        else
            rest.push_back(arg);
    }
    const auto immat = [](const std::string& s) { return !s.empty() && s[0] != '-'; };
    if (historique) {
        if (rest.empty() || !std::all_of(rest.begin(), rest.end(), immat)) return std::nullopt;
        a.historiques = rest;
        return a;
    }
    if (rest.empty() || rest.size() > 2 || !immat(rest[0])) return std::nullopt;
    a.immat = rest[0];
    if (rest.size() == 2) a.fichier = rest[1];
    return a;
}

// The histories one after the other, each oldest first; nothing is printed unless every one was read.
int Historiques(const Arguments& args) {
    ConsoleDesktop desktop(FormatDateRegional());
    const std::string dossier =
        args.dossier ? *args.dossier : ChargeParam(DossierProgramme() + "param.ini").DataDir;
    const std::string today = DateDuJour(desktop);
    std::vector<PeseeHistorique> pesees;
    for (const std::string& immat : args.historiques) {
        const AvionOuvert avion = OuvertureDepuisRegistre(dossier, immat, today);
        const auto historique = OrdreChronologique(
            ChargeHistorique(avion.dataDir + avion.immat + std::string(Suffixe::Historique)));
        pesees.insert(pesees.end(), historique.begin(), historique.end());
    }
    const std::string csv = HistoriqueCsv(pesees);
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
        std::fputs("Impossible d'écrire l'historique sur la sortie standard\n", stderr);
        return 1;
    }
    return 0;
}

int Rapport(const Arguments& args) {
    ConsoleDesktop desktop(FormatDateRegional());
    const tparam param = ChargeParam(DossierProgramme() + "param.ini");
    const AvionOuvert avion =
        OuvertureDepuisRegistre(args.dossier.value_or(param.DataDir), args.immat, DateDuJour(desktop));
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
        std::fputs("Usage : pesavia-rapport [--dossier DOSSIER] IMMAT [FICHIER.pdf]\n"
                   "        pesavia-rapport [--dossier DOSSIER] --historique IMMAT...\n",
                   stderr);
        return 2;
    }
    if (!args->historiques.empty()) {
        try {
            return pesavia::Historiques(*args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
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

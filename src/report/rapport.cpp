#include "report/rapport.h"

#include "controls/error.h"
#include "report/qrep_form.h"
#include "store/atomic_file.h"

#include <filesystem>

namespace pesavia {

namespace fs = std::filesystem;

ReportDocument RapportDeLaPesee(const Pesee& pesee, const tparam& param, const std::string& exeDir) {
    TFormQRep form;
    form.RemplitPesee(pesee, param, exeDir);
    form.RemplitInventaire(pesee.fichierInventaire);
    return GenereRapport(form);
}

bool EcritRapportDans(const std::string& file, const Pesee& pesee, const tparam& param, Desktop& desktop,
                      PdfRenderer& renderer) {
    const std::string pdf = renderer.Render(RapportDeLaPesee(pesee, param, desktop.ExecutableDir()));
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    if (const int error = WriteFileAtomically(file, pdf)) {
        if (existed) {
            desktop.ShowMessage("Impossible de supprimer le fichier " + file +
                                "\rIl est très certainement ouvert dans un lecteur acrobat. Veuillez le fermer");
            return false;
        }
        throw Error("Impossible de créer le fichier \"" + file + "\". " + SystemErrorText(error));
    }
    return true;
}

std::optional<std::string> EcritRapport(const Pesee& pesee, const tparam& param, Desktop& desktop,
                                        PdfRenderer& renderer) {
    const std::string folder = DossierProgramme();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        desktop.ShowMessage("Impossible de créer le dossier " + folder);
        return std::nullopt;
    }
    const std::string file = folder + pesee.immat + ".pdf";
    if (!EcritRapportDans(file, pesee, param, desktop, renderer)) return std::nullopt;
    return file;
}

bool OuvreDocument(Desktop& desktop, const std::string& path, std::string& message) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        message = "Le fichier " + path + " est introuvable";
        return false;
    }
    const char* reason = "";
    switch (desktop.OpenDocument(path)) {
    case OpenResult::Opened: return true;
    case OpenResult::FileNotFound: reason = "fichier non trouvé"; break;
    case OpenResult::PathNotFound: reason = "chemin non trouvé"; break;
    case OpenResult::AccessDenied: reason = "windows a refusé l'accès à ce fichier"; break;
    case OpenResult::NoAssociation: reason = "association non trouvée"; break;
    case OpenResult::Failed: break;
    }
    message = "Impossible de lancer " + path + "\r" + reason;
    return false;
}

void ImprimeRapport(const Pesee& pesee, const tparam& param, Desktop& desktop, PdfRenderer& renderer) {
    const std::optional<std::string> file = EcritRapport(pesee, param, desktop, renderer);
    if (!file || !fs::exists(*file)) return;
    std::string message;
    if (!OuvreDocument(desktop, *file, message) && !message.empty()) desktop.ShowMessage(message);
}

} // namespace pesavia

#include "report/rapport.h"

#include "base/error.h"
#include "report/qrep_form.h"
#include "store/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pesavia {

namespace fs = std::filesystem;

namespace {

// Whether a new file could be renamed over the one at `file`, asked before anything is built: not when a
// folder stands in its place, when its folder cannot be written in, when the folder is sticky and neither it
// nor the file is ours, or when the file is marked immutable or append-only. A missing file can always be
// replaced.
bool CanBeReplaced(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return false;
    std::string folder = fs::path(file).parent_path().string();
    if (folder.empty()) folder = ".";
    struct stat dir {};
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 ||
        ::stat(folder.c_str(), &dir) != 0)
        return false;
    const uid_t me = ::geteuid();
    if ((dir.st_mode & S_ISVTX) && me != 0 && me != st.st_uid && me != dir.st_uid) return false;
    if (!S_ISREG(st.st_mode)) return true;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return true; // unreadable, but a file's own rights do not keep it from being replaced
    int flags = 0;
    const bool fixed =
        ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(fd);
    return !fixed;
}

void SaysCannotReplace(Desktop& desktop, const std::string& file) {
    desktop.ShowMessage("Impossible de supprimer le fichier " + file +
                        "\rIl est très certainement ouvert dans un lecteur acrobat. Veuillez le fermer");
}

} // namespace

ReportDocument RapportDeLaPesee(const Pesee& pesee, const tparam& param, const std::string& exeDir) {
    TFormQRep form;
    form.RemplitPesee(pesee, param, exeDir);
    form.RemplitInventaire(pesee.fichierInventaire);
    form.RemplitVerification(pesee);
    return GenereRapport(form);
}

bool EcritRapportDans(const std::string& file, const Pesee& pesee, const tparam& param, Desktop& desktop,
                      PdfRenderer& renderer) {
    // An old report that cannot be replaced is said first, before anything else can fail; it is replaced
    // only once the new one is complete.
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    if (existed && !CanBeReplaced(file)) {
        SaysCannotReplace(desktop, file);
        return false;
    }
    const std::string pdf = renderer.Render(RapportDeLaPesee(pesee, param, desktop.ExecutableDir()));
    if (const int error = WriteFileAtomically(file, pdf)) {
        if (existed) {
            SaysCannotReplace(desktop, file);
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
    case OpenResult::Opened:
        return true;
    case OpenResult::FileNotFound:
        reason = "fichier non trouvé";
        break;
    case OpenResult::PathNotFound:
        reason = "chemin non trouvé";
        break;
    case OpenResult::AccessDenied:
        reason = "windows a refusé l'accès à ce fichier";
        break;
    case OpenResult::NoAssociation:
        reason = "association non trouvée";
        break;
    case OpenResult::Failed:
        break;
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

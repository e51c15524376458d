#include "atomic_file.h"

#include "file_calls.h"
#include "file_path.h"
#include "waiting.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pesavia {

namespace {

int writeAll(int fd, std::span<const std::string_view> pieces) {
    // As many pieces at a time as the system takes; a write that stops inside a piece goes on from there.
    size_t skip = 0; // the bytes of pieces[0] already written
    std::vector<iovec> vectors;
    while (!pieces.empty()) {
        vectors.clear();
        for (size_t i = 0; i < pieces.size() && vectors.size() < IOV_MAX; ++i) {
            const std::string_view piece = i == 0 ? pieces[0].substr(skip) : pieces[i];
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
        }
        const ssize_t n = files::writev(fd, vectors.data(), static_cast<int>(vectors.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        size_t done = skip + static_cast<size_t>(n);
        while (!pieces.empty() && done >= pieces[0].size()) {
            done -= pieces[0].size();
            pieces = pieces.subspan(1);
        }
        skip = done;
    }
    return 0;
}

FileContent failure(int error) {
    return {std::nullopt, error, SystemErrorText(error)};
}

// The rest of an open file, from a descriptor whose attributes are `st`.
FileContent readOpened(int fd, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return failure(EISDIR);
    if (!S_ISREG(st.st_mode)) return failure(EACCES);
    // Read straight into a string of the file's size and one byte more, so that the end of the file is
    // seen without growing the string; a file that grows meanwhile is read to its end.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(got + std::max<size_t>(65536, got / 2));
        const ssize_t n = files::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure(errno);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return {std::move(bytes), 0, {}};
}

// Opened by name, but the name now gives another file: another PC replaced it meanwhile.
constexpr int kReplacedMeanwhile = -1;

FileContent readShared(const std::string& path, bool local) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const Descriptor in(files::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.fd < 0) return failure(errno);
    struct stat opened {};
    if (files::fstat(in.fd, &opened) < 0) return failure(errno);
    if (!local && S_ISREG(opened.st_mode)) {
        struct stat named {};
        if (files::statFresh(path.c_str(), &named) < 0) return failure(errno);
        if (named.st_ino != opened.st_ino) return {std::nullopt, kReplacedMeanwhile, {}};
    }
    return readOpened(in.fd, opened);
}

} // namespace

FileContent ReadWholeFile(const std::string& path) {
    const Descriptor in(files::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.fd < 0) return failure(errno);
    struct stat st {};
    if (files::fstat(in.fd, &st) < 0) return failure(errno);
    return readOpened(in.fd, st);
}

FileContent ReadSharedFile(const std::string& path) {
    const std::string folder = FolderOf(path);
    Wait wait(StoreWaitLimits().retry);
    const std::string awaiting = "le serveur du fichier " + EntreGuillemets(path);
    for (;;) {
        if (auto replaced = CheckFolder(folder)) return {std::nullopt, ESTALE, std::move(*replaced)};
        FileContent content = readShared(path, FolderOnLocalDisk(folder));
        if (content.bytes) {
            RememberFile(path);
            return content;
        }
        // A path through something that is not a folder names no file either.
        if (content.error == ENOTDIR) content.error = ENOENT;
        const int error = content.error;
        if (error == kReplacedMeanwhile) {
            if (wait.next(awaiting)) continue;
            return failure(ESTALE);
        }
        if (error == ENOENT && FileWasSeen(path)) {
            // The name may be missing for a moment while another PC renames a new file over it.
            if (wait.next(awaiting)) continue;
            return {
                std::nullopt, ESTALE,
                "Le fichier " + EntreGuillemets(path) +
                    " a disparu du dossier de données depuis que Pesavia l'a lu. "
                    "Il n'est pas recréé vide, pour ne rien perdre : vérifiez le dossier et la connexion au "
                    "serveur de fichiers, puis relancez Pesavia."};
        }
        if (IsPassingError(error) && wait.next(awaiting)) continue;
        return content;
    }
}

void WriteChain::append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() >= kReferred) {
        pieces_.push_back(bytes);
        return;
    }
    if (copies_.empty() || copies_.back().capacity() - copies_.back().size() < bytes.size()) {
        copies_.emplace_back().reserve(kCopyBlock);
        pieces_.emplace_back(copies_.back().data(), 0);
    } else if (pieces_.back().data() + pieces_.back().size() !=
               copies_.back().data() + copies_.back().size()) {
        pieces_.emplace_back(copies_.back().data() + copies_.back().size(), 0);
    }
    // The block never grows past its reserve, so the views into it stay valid.
    copies_.back().append(bytes);
    pieces_.back() = std::string_view(pieces_.back().data(), pieces_.back().size() + bytes.size());
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* reason) {
    WriteChain chain;
    chain.append(bytes);
    return WriteFileAtomically(path, chain, reason);
}

namespace {

// Renames the written temporary file (inode `temp`) over `path`. On NFS a rename whose answer was lost may
// have been made: the name then gives the temporary file, and that is success. An SMB server refuses to
// replace a file that another PC has open (EACCES) until it closes it: a reader holds it for a moment.
int replaceWith(const std::string& temp, ino_t written, const std::string& path) {
    Wait wait(StoreWaitLimits().retry);
    for (;;) {
        if (files::rename(temp.c_str(), path.c_str()) == 0) return 0;
        const int error = errno;
        if (error == ETIMEDOUT) return error; // the server has been waited for long enough
        struct stat now {};
        if (files::statFresh(path.c_str(), &now) == 0 && now.st_ino == written) return 0;
        const bool passing = IsPassingError(error) || error == EACCES || error == EBUSY;
        if (!passing || !wait.next("le serveur du fichier " + EntreGuillemets(path))) return error;
    }
}

} // namespace

int WriteFileAtomically(const std::string& path, const WriteChain& bytes, std::string* reason) {
    const auto failed = [&](int error) {
        if (reason) *reason = SystemErrorText(error);
        return error;
    };
    const FolderLock lock(path);
    if (!lock.held()) {
        if (reason) *reason = lock.reason();
        return lock.error();
    }
    std::string temp = FolderOf(path) + "/" + std::string(kTempPrefix) + "XXXXXX" + std::string(kTempSuffix);
    Descriptor out(files::makeTemp(temp.data(), static_cast<int>(kTempSuffix.size())));
    if (out.fd < 0) return failed(errno);
    // The new file keeps the mode of the one it replaces; a new one gets the usual mode for the umask.
    struct stat st {};
    mode_t mode = 0;
    if (files::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    struct stat written {};
    int error = writeAll(out.fd, bytes.pieces());
    if (error == 0 && files::fchmod(out.fd, mode) < 0) error = errno;
    if (error == 0 && files::fsync(out.fd) < 0) error = errno;
    if (error == 0 && files::fstat(out.fd, &written) < 0) error = errno;
    if (files::close(out.release()) < 0 && error == 0) error = errno;
    if (error == 0) error = replaceWith(temp, written.st_ino, path);
    if (error != 0) {
        files::inTurn([temp] { files::unlink(temp.c_str()); });
        return failed(error);
    }
    RememberFile(path);
    return 0;
}

std::string SystemErrorText(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "Le chemin d'accès spécifié est introuvable";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "Accès refusé";
    case ENOSPC:
        return "Espace insuffisant sur le disque";
    case EDQUOT:
        return "Espace insuffisant sur le disque : le quota de cet utilisateur sur le serveur est atteint";
    case EFBIG:
        return "Le fichier est trop volumineux";
    case EROFS:
        return "Le support est protégé en écriture";
    case EMFILE:
    case ENFILE:
        return "Le système ne peut pas ouvrir le fichier";
    case EBUSY:
    case ETXTBSY:
        return "Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre "
               "processus";
    case EWOULDBLOCK:
        return "Le fichier est verrouillé par un autre programme ou le serveur est momentanément occupé ; "
               "réessayez dans un instant";
    case ENAMETOOLONG:
        return "Le nom de fichier ou l'extension est trop long";
    case EIO:
        return "Erreur de lecture ou d'écriture sur le périphérique ; si le dossier est sur un serveur, il "
               "ne "
               "répond peut-être plus : vérifiez la connexion et réessayez";
    case ESTALE:
        return "Le fichier a été remplacé ou supprimé sur le serveur pendant l'opération (descripteur NFS "
               "périmé) ; réessayez";
    case ENOLCK:
        return "Le serveur de fichiers ne permet pas de verrouiller le fichier (service de verrouillage "
               "arrêté ou injoignable) ; vérifiez le serveur et réessayez";
    case ETIMEDOUT:
        return "Le serveur de fichiers ne répond pas (délai dépassé) ; l'opération en cours s'achèvera "
               "peut-être "
               "quand il répondra. Vérifiez la connexion, puis réessayez";
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
        return "Le serveur de fichiers est injoignable ; vérifiez la connexion au réseau et réessayez";
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
    case ENOTCONN:
    case ESHUTDOWN:
        return "La connexion au serveur de fichiers a été interrompue ; vérifiez le serveur et réessayez";
    case EOPNOTSUPP:
    case ENOSYS:
        return "Le système de fichiers du dossier ne permet pas cette opération (verrouillage non pris en "
               "charge)";
    case EXDEV:
        return "Le fichier ne peut pas être déplacé vers un autre lecteur";
    case ELOOP:
        return "Le chemin passe par trop de liens symboliques";
    case EINVAL:
        return "Paramètre incorrect";
    case EBADF:
        return "Descripteur de fichier incorrect";
    case ENXIO:
    case ENODEV:
        return "Le périphérique n'est pas prêt";
    case EREMOTEIO:
        return "Erreur d'entrée-sortie sur le serveur distant";
    default:
        return "Erreur système " + std::to_string(error);
    }
}

} // namespace pesavia

#pragma once
#include "base/date.h"

#include <chrono>
#include <optional>
#include <string>

namespace pesavia {

class WindowModel;

enum class MessageKind { Plain, Information, Warning, Error };

// How an attempt to open a document with its associated program ended.
enum class OpenResult {
    Opened,
    FileNotFound,  // the document does not exist
    PathNotFound,  // its folder does not exist
    AccessDenied,  // the document cannot be read
    NoAssociation, // no program is associated with its kind of document
    Failed,        // the program could not be started for another reason
};

// The one interface to the platform. The Qt implementation lives in gui/; tests use a scripted fake.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // A modal message box with one OK button.
    virtual void ShowMessage(const std::string& text, MessageKind kind = MessageKind::Plain) = 0;
    // A question answered "Oui" or "Non" ("Non" when it is dismissed): whether the answer is "Oui".
    virtual bool Confirm(const std::string& question) = 0;
    // Shows another window model modally; returns when it has closed.
    virtual void ShowModal(WindowModel& window) = 0;
    // The folder browser: the chosen folder, or nothing when cancelled.
    virtual std::optional<std::string> BrowseFolder(const std::string& title,
                                                    const std::string& startFolder) = 0;
    // The file-open dialog: the chosen file's full path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFileName(const std::string& filter, const std::string& folder,
                                                    const std::string& fileName) = 0;
    // The file-save dialog, offering `fileName` in `folder` (an empty folder: the user's documents): the
    // chosen file's full path, or nothing when cancelled. Replacing a file that exists is confirmed there.
    virtual std::optional<std::string> SaveFileName(const std::string& filter, const std::string& folder,
                                                    const std::string& fileName) = 0;
    // Opens a document with the desktop's associated program.
    virtual OpenResult OpenDocument(const std::string& path) = 0;
    virtual Date Today() = 0;
    // The system's short date pattern, in the Windows pattern language ("dd/MM/yyyy").
    virtual std::string ShortDatePattern() = 0;
    // The running executable's folder, with a trailing separator.
    virtual std::string ExecutableDir() = 0;
    // Asks the program to end as soon as its event loop runs; the caller goes on to its end.
    virtual void Terminate() = 0;

    // Pesavia is waiting on its data folder (a lock another PC holds, a file server that does not answer):
    // called again and again while the wait lasts, with what is awaited and for how long so far, then
    // EndWaiting once. The operator must see that the program is busy, and on what once it lasts.
    virtual void ShowWaiting(const std::string& /*what*/, std::chrono::milliseconds /*elapsed*/) {}
    virtual void EndWaiting() {}
};

} // namespace pesavia

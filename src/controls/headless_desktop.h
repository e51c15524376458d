#pragma once
#include "base/error.h"
#include "controls/desktop.h"

#include <ctime>

namespace pesavia {

// A desktop without a screen, for commands and benchmarks: messages go nowhere unless a subclass says
// where, no window can be shown, no dialog answers and no document opens.
class HeadlessDesktop : public Desktop {
  public:
    void ShowMessage(const std::string&, MessageKind) override {}
    bool Confirm(const std::string&) override { return false; }
    void ShowModal(WindowModel&) override { throw Error("Aucune fenêtre ne peut s'ouvrir ici."); }
    std::optional<std::string> BrowseFolder(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> OpenFileName(const std::string&, const std::string&,
                                            const std::string&) override {
        return {};
    }
    std::optional<std::string> SaveFileName(const std::string&, const std::string&,
                                            const std::string&) override {
        return {};
    }
    OpenResult OpenDocument(const std::string&) override { return OpenResult::Failed; }
    Date Today() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    std::string ShortDatePattern() override { return "dd/MM/yyyy"; }
    std::string ExecutableDir() override { return "/"; }
    void Terminate() override {}
};

} // namespace pesavia

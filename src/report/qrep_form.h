#pragma once
#include "controls/grid.h"
#include "report/page.h"
#include "sheet/pesee.h"
#include "store/settings.h"

#include <string>
#include <vector>

namespace pesavia {

// The report form: the weighing record (section 1) and the equipment inventory (section 2), with the
// hidden grid that holds the inventory read from its file. Built with every element of its layout; the
// filling operations put the sheet's displayed texts into it.
class TFormQRep {
public:
    static constexpr const char* Caption = "Impression";
    static constexpr const char* Titre = "Rapport de pesée et de centrage avion";

    TFormQRep();
    TFormQRep(const TFormQRep&) = delete;
    TFormQRep& operator=(const TFormQRep&) = delete;

    ReportSection QuickRep1, QuickRep2;
    // The composite report: the sections generated one after the other into one document.
    std::vector<ReportSection*> QRCompositeReport1;
    Grid AdvStringGrid1{5, 2};

    // Looks an element up by name in either section.
    ReportElement& element(const std::string& name);
    const ReportElement& element(const std::string& name) const;

    // The composite's members, asked for at the start of every generation pass.
    void QRCompositeReport1AddReports();
    // The inventory title band always starts a new page.
    void QRBand1BeforePrint(ReportBand& band, bool& print);
    // The inventory section's data: the memos and totals rebuilt from the hidden grid.
    void QuickRep2NeedData(bool& moreData);

    // Fills section 1 from the weighing as the sheet shows it and from the settings; the pictures come
    // from `exeDir` (the landing-gear picture) and from the logo file. Throws Error when an axis minimum is
    // above its maximum.
    void RemplitPesee(const Pesee& pesee, const tparam& param, const std::string& exeDir);
    // Loads the inventory from the aircraft's file when it exists and enables its bands, or disables them.
    void RemplitInventaire(const std::string& fichierInventaire);

private:
    void BuildPageHeader();
    void BuildTitleBand();
    void BuildInventory();
};

} // namespace pesavia

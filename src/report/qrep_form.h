#pragma once
#include "controls/grid.h"
#include "report/page.h"
#include "sheet/pesee.h"
#include "store/settings.h"

#include <string>
#include <vector>

namespace pesavia {

// The report form: the weighing record (section 1), the equipment inventory (section 2) and, for an
// aircraft with limit cases, the loading check (section 3), with the hidden grid that holds the inventory
// read from its file. Built with every element of its layout; the filling operations put the sheet's
// displayed texts into it.
class TFormQRep {
  public:
    static constexpr const char* Caption = "Impression";
    static constexpr const char* Titre = "Rapport de pesée et de centrage avion";

    TFormQRep();
    TFormQRep(const TFormQRep&) = delete;
    TFormQRep& operator=(const TFormQRep&) = delete;

    ReportSection QuickRep1, QuickRep2;
    // The loading check's page, after the inventory, for an aircraft that has limit cases.
    ReportSection QuickRepVerification;
    // Its chart's size in design pixels: page 1's chart, larger.
    static constexpr int VerificationChartWidth = 491, VerificationChartHeight = 397;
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
    // Fills the loading check's page when the aircraft has limit cases: the example load's verdict, each
    // line's range, the extreme loadings and the chart with every loading. Without limit cases the report
    // has no such page.
    void RemplitVerification(const Pesee& pesee);

  private:
    void BuildPageHeader();
    void BuildTitleBand();
    void BuildInventory();
    void BuildVerification();

    bool verification_ = false; // whether the loading check's page is printed
};

} // namespace pesavia

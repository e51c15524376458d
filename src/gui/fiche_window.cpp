/*
 * Builds the weighing-sheet dialog from a TFormFiche model: four stacked bands (sheet header,
 * measures, centre-of-gravity distances, envelope), each filled with widgets at fixed positions.
 * Small helpers create a widget, place it inside its parent and bind it to one model member
 * through the Binder. The Binder also runs the grid and chart events through its error boundary.
 * Only the envelope band rearranges itself later: an event filter on it resizes the example box
 * and moves that box's buttons and verdicts when the band's height changes.
 */
#include "gui/fiche_window.h"

#include "gui/chart_view.h"
#include "gui/grid_view.h"
#include "gui/picture_view.h"
#include "gui/spin_field.h"
#include "gui/window_layout.h"
#include "sheet/fiche.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace pesavia {

namespace {

// The design's sizes: the window is 1024 pixels wide, its bands 1008.
constexpr int kWidth = 1024, kMinHeight = 690, kMaxHeight = 769;
constexpr int kRow = 21; // height of a field or a read-only text

} // namespace

// The bands are built after they are added to the layout, and the window's own visibility is bound
// last. The final call needs masses_, so buildMeasureBand must have run by then.
FicheWindow::FicheWindow(TFormFiche& fiche, Desktop& desktop, QWidget* parent)
    : PlainDialog(parent), fiche_(fiche), binder_(desktop) {
    setWindowTitle(ToQString(TFormFiche::Caption));
    setFont(DesignFont());
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    setMaximumHeight(kMaxHeight);
    // As tall as the screen allows, for the loading check's verdicts under the load sheet.
    const int available = screen() ? screen()->availableGeometry().height() - 40 : kMinHeight;
    resize(kWidth, std::clamp(available, kMinHeight, kMaxHeight));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    auto* sheet = new QGroupBox(QStringLiteral("Fiche de pesée"));
    // The first three bands have fixed heights; only the envelope band, added with stretch 1,
    // takes the height the window gains or loses.
    sheet->setFixedHeight(80);
    auto* measures = new QFrame;
    measures->setFrameShape(QFrame::StyledPanel);
    measures->setFixedHeight(230);
    auto* cg = new QGroupBox(QStringLiteral("Distance du C.G (mètres)"));
    cg->setFixedHeight(49);
    auto* envelope = new QGroupBox(QStringLiteral("Enveloppe de masse et centrage"));
    for (QWidget* band :
         {static_cast<QWidget*>(sheet), static_cast<QWidget*>(measures), static_cast<QWidget*>(cg)})
        layout->addWidget(band);
    layout->addWidget(envelope, 1);
    buildSheetBand(sheet);
    buildMeasureBand(measures);
    buildCgBand(cg);
    // This band reads its own height while the layout has not yet sized it; the resize event
    // filter set up inside it corrects the placement once the layout does.
    buildEnvelopeBand(envelope);
    binder_.window(this, fiche);
    // The weighing starts with the first reading, whose cell the sheet opens on: the keyboard is there.
    masses_->takeKeyboard();
}

// The box is given a parent here, so Qt deletes it together with that parent.
QGroupBox* FicheWindow::box(QWidget* parent, const char* title, QRect where) const {
    auto* b = new QGroupBox(QString::fromUtf8(title), parent);
    b->setGeometry(where);
    return b;
}

// Bold is set on a copy of the label's own font, so the label keeps the inherited design font and
// size.
QLabel* FicheWindow::caption(QWidget* parent, const QString& text, QRect where, bool bold) const {
    auto* l = new QLabel(text, parent);
    l->setGeometry(where);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A sunken panel that fills its background, so the colour the binder sets from the model shows
// behind the text.
QLabel* FicheWindow::shown(QWidget* parent, Text& model, QRect where, bool bold) const {
    auto* l = caption(parent, {}, where, bold);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setIndent(3);
    binder_.label(l, model);
    return l;
}

QLineEdit* FicheWindow::field(QWidget* parent, Text& model, QRect where) const {
    auto* e = new QLineEdit(parent);
    e->setGeometry(where);
    binder_.text(e, model);
    return e;
}

QPushButton* FicheWindow::button(QWidget* parent, Button& model, QRect where, bool keepsEditorFocus) const {
    auto* b = new QPushButton(parent);
    b->setGeometry(where);
    // The small grid buttons act on the cell under edit: pressing one must not end that edit.
    if (keepsEditorFocus) b->setFocusPolicy(Qt::NoFocus);
    binder_.button(b, model);
    return b;
}

QPushButton* FicheWindow::addButton(QWidget* parent, Button& model, QRect where, GridView* grid) const {
    // The binder connected the model's click in button(), before this connection, and Qt calls a
    // signal's slots in the order they were connected.
    QPushButton* b = button(parent, model, where, true);
    // The keyboard follows the selection into the new line, connected after the click itself.
    connect(b, &QPushButton::clicked, grid, &GridView::takeKeyboard);
    return b;
}

GridView* FicheWindow::grid(QWidget* parent, Grid& model, QRect where) const {
    auto* g = new GridView(model, parent);
    g->setGeometry(where);
    // Grid actions go through binder_.run, the same error boundary as every bound widget.
    g->setEventRunner([this](const std::function<void()>& action) { binder_.run(action); });
    return g;
}

void FicheWindow::buildSheetBand(QWidget* band) {
    TFormFiche& f = fiche_;
    // The boxes' two rows of fields sit inside their borders (the frame line runs 3 pixels above a box's
    // bottom edge).
    constexpr int boxTop = 12, boxHeight = 64, row1 = 15, row2 = 38;
    QGroupBox* aircraft = box(band, "Appareil", {6, boxTop, 404, boxHeight});
    caption(aircraft, QStringLiteral("Type"), {8, row1, 40, kRow});
    shown(aircraft, f.StTypeAvion, {50, row1, 170, kRow});
    caption(aircraft, QStringLiteral("Immat"), {232, row1, 40, kRow});
    shown(aircraft, f.STImmatAvion, {276, row1, 120, kRow});
    caption(aircraft, QStringLiteral("MTOW (kg)"), {8, row2, 60, kRow});
    shown(aircraft, f.StMTow, {70, row2, 70, kRow});
    caption(aircraft, QStringLiteral("Train d'atterrissage"), {168, row2, 104, kRow});
    shown(aircraft, f.StTypeTrain, {276, row2, 120, kRow});

    QGroupBox* when = box(band, "Date et lieu", {416, boxTop, 210, boxHeight});
    caption(when, QStringLiteral("Date"), {8, row1, 36, kRow});
    shown(when, f.STDate, {46, row1, 90, kRow});
    caption(when, QStringLiteral("Lieu"), {8, row2, 36, kRow});
    shown(when, f.STLieu, {46, row2, 156, kRow});

    QGroupBox* previous = box(band, "Précédents pesée", {632, boxTop, 210, boxHeight});
    caption(previous, QStringLiteral("Date"), {8, row1, 40, kRow});
    auto* date = new QLineEdit(previous);
    date->setGeometry(50, row1, 84, kRow);
    binder_.date(date, f.MaskEditPrecDate);
    caption(previous, QStringLiteral("Masse"), {8, row2, 40, kRow});
    field(previous, f.EditPrecMasse, {50, row2, 84, kRow});
    // The weighings kept, from which the previous one can be taken.
    button(previous, f.ButtonHistorique, {140, (row1 + row2) / 2, 64, 23});

    // An untitled box holding only the two action buttons.
    QGroupBox* actions = box(band, "", {848, boxTop, 154, boxHeight});
    button(actions, f.Buttonsave, {10, 9, 134, 23});
    button(actions, f.Button2, {10, 35, 134, 23});
}

void FicheWindow::buildMeasureBand(QWidget* band) {
    TFormFiche& f = fiche_;
    // The column of fields is kept narrow so that the landing-gear drawing gets the width it needs to be
    // read.
    constexpr int column = 120;
    // y advances 42 for each field captioned above it (a 16-pixel caption and a 21-pixel field),
    // then 26 for each field with an inline caption. That gives rows at 6, 48, 90 and 116, and the
    // two buttons at 146 and 176.
    int y = 6;
    for (auto [text, model] :
         {std::pair{"Mise à niveau", &f.EditMiseaniveau}, std::pair{"Reférence", &f.EditLRef}}) {
        caption(band, QString::fromUtf8(text), {6, y, column, 16});
        field(band, *model, {6, y + 16, column, kRow});
        y += 42;
    }
    for (auto [text, model] : {std::pair{"d(m)=", &f.Editdvalue}, std::pair{"D(m)=", &f.Editbigdvalue}}) {
        caption(band, QString::fromUtf8(text), {6, y, 40, kRow});
        field(band, *model, {46, y, column - 40, kRow});
        y += 26;
    }
    button(band, f.ButtonGraph, {6, y + 4, column, 25});
    button(band, f.ButtonInventaire, {6, y + 34, column, 25});

    auto* picture = new PictureView(PictureView::Fit::Proportional, band);
    // The drawing starts at x 132 and is 156 wide, so it ends at 288, six pixels before the masses
    // box at 294.
    picture->setGeometry(6 + column + 6, 6, 288 - (12 + column), 218);
    picture->setAutoFillBackground(true);
    QPalette white = picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture->setPalette(white);
    binder_.picture(picture, f.Image1);

    QGroupBox* masses = box(band, "Masses mesurées (kg)", {294, 4, 336, 222});
    masses_ = grid(masses, f.AdvStringGrid1, {7, 20, 322, 98});
    masses_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    masses_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    caption(masses, QString::fromUtf8("Masse mesurée : M (kg)"), {7, 128, 150, kRow});
    shown(masses, f.STMasseMesuree, {160, 128, 100, kRow}, true);

    QGroupBox* corrections = box(band, "Corrections éventuelles (kg)", {636, 4, 366, 222});
    corrections_ = grid(corrections, f.AdvStringGridCorrection, {7, 20, 352, 168});
    corrections_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The menu's captions are read once, here; each entry clicks the same button model as the
    // bar's buttons. Adding a line also gives the grid the keyboard, as addButton does.
    corrections_->setContextMenu(
        {{ToQString(f.AddCorrectLine.caption()),
          [this, &f] {
              f.AddCorrectLine.click();
              corrections_->takeKeyboard();
          }},
         {ToQString(f.DelCorrectLine.caption()), [&f] { f.DelCorrectLine.click(); }}});
    auto* bar = new QFrame(corrections);
    bar->setGeometry(7, 192, 352, 26);
    // The bar's buttons are its children, so they are hidden along with it when the model hides
    // PanelCorrection.
    binder_.control(bar, f.PanelCorrection);
    button(bar, f.ButtonValidCorrection, {2, 2, 24, 22}, true);
    addButton(bar, f.ButtonAddCorrection, {28, 2, 24, 22}, corrections_);
    button(bar, f.ButtonSuppCorrection, {54, 2, 24, 22}, true);
}

void FicheWindow::buildCgBand(QWidget* band) {
    TFormFiche& f = fiche_;
    constexpr int y = 19;
    caption(band, QStringLiteral("Aux roues principales"), {6, y, 112, kRow});
    // The binder draws this text like the others, but it is shown without a panel's frame.
    shown(band, f.Lform1, {120, y, 112, kRow})->setFrameStyle(QFrame::NoFrame);
    shown(band, f.STDTrain, {234, y, 70, kRow});
    caption(band, QString::fromUtf8("A la référence"), {316, y, 80, kRow});
    shown(band, f.LForm2, {398, y, 84, kRow})->setFrameStyle(QFrame::NoFrame);
    shown(band, f.STDrefMesuree, {484, y, 70, kRow});
    caption(band, QString::fromUtf8("M. à vide corrigée (kg)"), {598, y, 130, kRow}, true);
    shown(band, f.STMasseVide, {730, y, 70, kRow}, true);
    caption(band, QStringLiteral("Bras de levier"), {826, y, 84, kRow}, true);
    shown(band, f.STDrefcorr, {912, y, 80, kRow}, true);
}

void FicheWindow::buildEnvelopeBand(QWidget* band) {
    TFormFiche& f = fiche_;
    chart_ = new ChartView(f.Chart1, band);
    chart_->setGeometry(5, 18, 298, 274);
    // The chart's pointer moves go through the same error boundary as the grids.
    chart_->setEventRunner([this](const std::function<void()>& action) { binder_.run(action); });
    chart_->setContextMenu(
        {{ToQString(f.Ajouterunpointici1.caption()), [&f] { f.Ajouterunpointici1.click(); }}});

    auto* limits = new QFrame(band);
    limits->setGeometry(306, 16, 153, 296);
    caption(limits, QStringLiteral("Nbe mineurs"), {84, 2, 66, 16});
    // Each limit is a 34-pixel caption followed by a 56-pixel field on the same row.
    const auto limit = [&](const char* text, Text& model, int y) {
        caption(limits, QString::fromUtf8(text), {2, y, 34, kRow});
        field(limits, model, {36, y, 56, kRow});
    };
    const auto divisions = [&](SpinEdit& model, int y) {
        auto* spin = new SpinField(limits);
        spin->setGeometry(98, y, 52, kRow);
        binder_.spin(spin, model);
    };
    // The X limits take rows 20 and 46, the Y limits rows 82 and 108; the division spinners sit
    // only on the rows of the minimums.
    limit("Xmin", f.EditXmin, 20);
    divisions(f.SpinEditXMineur, 20);
    limit("XMax", f.EditXmax, 46);
    limit("Ymin", f.EditYmin, 82);
    divisions(f.SpinEditYMineur, 82);
    limit("YMax", f.EditYmax, 108);
    QGroupBox* cursor = box(limits, "Position curseur", {2, 146, 148, 70});
    caption(cursor, QStringLiteral("X (m)"), {6, 18, 40, kRow});
    shown(cursor, f.stx, {48, 18, 90, kRow});
    caption(cursor, QStringLiteral("Y (kg)"), {6, 43, 40, kRow});
    shown(cursor, f.sty, {48, 43, 90, kRow});

    QGroupBox* points = box(band, "Enveloppe de centrage", {462, 14, 160, 292});
    binder_.control(points, f.Groupboxpoint);
    envelope_ = grid(points, f.AdvStringGrid2, {2, 18, 156, 238});
    envelope_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    button(points, f.ButtonValid, {4, 262, 24, 22}, true);
    addButton(points, f.ButtonAddPoint, {30, 262, 24, 22}, envelope_);
    button(points, f.ButtonSupppoint, {56, 262, 24, 22}, true);
    // The arrow buttons are not bound with button(): the binder only mirrors SpinPos's visibility
    // and enabled state onto them, and a click calls SpinPos's up or down through the member
    // pointer. Like the grid buttons, they take no focus.
    const auto arrow = [&](Qt::ArrowType direction, int x, void (SpinButton::*press)()) {
        auto* b = new QToolButton(points);
        b->setArrowType(direction);
        b->setGeometry(x, 262, 24, 22);
        b->setFocusPolicy(Qt::NoFocus);
        binder_.control(b, f.SpinPos);
        connect(b, &QToolButton::clicked, this,
                [this, press] { binder_.run([&] { (fiche_.SpinPos.*press)(); }); });
    };
    arrow(Qt::UpArrow, 96, &SpinButton::up);
    arrow(Qt::DownArrow, 122, &SpinButton::down);

    example_ = box(band, "Exemple de devis de masse et centrage", {626, 14, 376, 292});
    binder_.control(example_, f.GroupBoxExemple);
    // Its four columns take the box's whole width, inside the box's frame line. The grid shows the eight
    // rows of a new sheet; the loading check's verdicts take the height left above the buttons.
    devis_ = grid(example_, f.AdvStringGridDevis, {3, 18, 370, 194});
    devis_->setFrameShape(QFrame::NoFrame);
    devis_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A plain container whose vertical layout stacks the two wrapping verdict labels. The final
    // stretch keeps them at the top when the container is taller than they need.
    verdicts_ = new QWidget(example_);
    auto* lines = new QVBoxLayout(verdicts_);
    lines->setContentsMargins(2, 0, 2, 0);
    lines->setSpacing(2);
    for (auto [name, model] : {std::pair{"LabelVerdict", &f.LabelVerdict},
                               std::pair{"LabelVerdictLimites", &f.LabelVerdictLimites}}) {
        auto* verdict = new QLabel(verdicts_);
        verdict->setObjectName(QString::fromLatin1(name));
        verdict->setWordWrap(true);
        verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        binder_.label(verdict, *model);
        // The label binding gives the text and colour, the control binding its visibility, so a
        // verdict with nothing to say can be hidden.
        binder_.control(verdict, *model);
        lines->addWidget(verdict);
    }
    lines->addStretch(1);
    // Kept so that placeLoadSheet can move these four buttons when the band's height changes.
    devisButtons_ = {button(example_, f.ButtonValidDevis, {4, 262, 24, 22}, true),
                     addButton(example_, f.ButtonAddDevis, {30, 262, 24, 22}, devis_),
                     button(example_, f.ButtonSuppDevis, {56, 262, 24, 22}, true),
                     button(example_, f.ButtonLimites, {282, 262, 88, 22})};
    // Installed before the first placement, so every later resize of the band moves the load sheet
    // again.
    band->installEventFilter(this);
    placeLoadSheet(band->height());
}

void FicheWindow::placeLoadSheet(int bandHeight) {
    // The box reaches down to the band's bottom edge, its buttons on its last line.
    const int height = std::max(292, bandHeight - 23);
    example_->setGeometry(626, 14, 376, height);
    for (QPushButton* b : devisButtons_)
        b->move(b->x(), height - 30);
    verdicts_->setGeometry(3, 214, 370, height - 30 - 216);
}

bool FicheWindow::eventFilter(QObject* watched, QEvent* event) {
    // Acts only on the envelope band (the example box's parent), and only once that box exists. It
    // never consumes the event, which always reaches the base filter.
    if (event->type() == QEvent::Resize && example_ && watched == example_->parent())
        placeLoadSheet(static_cast<QWidget*>(watched)->height());
    return PlainDialog::eventFilter(watched, event);
}

} // namespace pesavia

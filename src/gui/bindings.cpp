/*
 * Ties the control models to Qt widgets both ways. Each binding applies the model's state to its
 * widget at once and again on every change signal, through links owned by the widget and
 * disconnected when it is destroyed. Operator actions reach the models' operator methods wrapped
 * by Guarded with the binder's desktop. The sync functions compare before setting, so a model
 * update caused by the widget itself does not write back into it. Models are captured by reference
 * and must outlive their widgets.
 */
#include "gui/bindings.h"

#include "gui/guard.h"
#include "gui/picture_view.h"
#include "gui/spin_field.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace pesavia {

namespace {

// One observer of a model's changes, disconnected when the widget that owns it goes.
class ModelLink : public QObject {
  public:
    // Parented to the owner, so Qt deletes the link with it; the signal must therefore outlive the
    // owner.
    ModelLink(QObject* owner, Signal<>& signal, Signal<>::Slot slot)
        : QObject(owner), signal_(signal), id_(signal.connect(std::move(slot))) {}
    ~ModelLink() override { signal_.disconnect(id_); }

  private:
    Signal<>& signal_;
    int id_;
};

// Runs `sync` now and after every change of the model.
void follow(QObject* owner, Signal<>& changed, const std::function<void()>& sync) {
    // The immediate call makes the widget match the model before any change happens.
    sync();
    new ModelLink(owner, changed, sync);
}

// Calls `leave` when the watched widget loses the focus to another control of its window (not when another
// window or a popup takes it for a while).
class FocusOutFilter : public QObject {
  public:
    FocusOutFilter(QWidget* watched, std::function<void()> leave)
        : QObject(watched), leave_(std::move(leave)) {
        // The filter is parented to the watched widget and goes with it.
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Hidden widgets never report a leave.
        if (event->type() == QEvent::FocusOut && static_cast<QWidget*>(watched)->isVisible()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching windows or opening a popup, such as a drop-down's list, is not leaving the
            // field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leave_();
        }
        // Returning false lets the widget handle the focus change as usual.
        return false;
    }

  private:
    std::function<void()> leave_;
};

void setTextColor(QWidget* widget, QPalette::ColorRole role, Rgb color) {
    const QColor wanted(color.r, color.g, color.b);
    // The palette is only replaced when the colour really differs.
    if (widget->palette().color(role) == wanted) return;
    QPalette palette = widget->palette();
    palette.setColor(role, wanted);
    widget->setPalette(palette);
}

constexpr QChar MaskBlank = u'_';

// A drop-down's items as Qt's list model, read from the control model as they are shown: a list of
// thousands of registrations is not copied item by item into the widget, at start-up or at each change.
class ItemList : public QAbstractListModel {
  public:
    ItemList(QObject* owner, const ComboBox& model)
        : QAbstractListModel(owner), model_(model), rows_(count()) {}

    // A flat list: valid parents have no children, and the count is the one the views were last
    // told.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override {
        const auto& items = model_.items();
        // An index beyond the current list yields no data rather than reading past its end.
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() ||
            static_cast<size_t>(index.row()) >= items.size())
            return {};
        return ToQString(items[static_cast<size_t>(index.row())]);
    }
    // The control model's list changed: the views read it again.
    void reload() {
        // The reset around the new count makes every view read the row count and the items again.
        beginResetModel();
        rows_ = count();
        endResetModel();
    }

  private:
    int count() const { return static_cast<int>(model_.items().size()); }

    const ComboBox& model_;
    int rows_; // the rows the views were told of
};

} // namespace

// Unlike Follow, the slot is not called at once.
void Observe(QObject* owner, Signal<>& signal, Signal<>::Slot slot) {
    new ModelLink(owner, signal, std::move(slot));
}

void Follow(QObject* owner, Signal<>& changed, const std::function<void()>& sync) {
    follow(owner, changed, sync);
}

QString ToQString(const std::string& utf8) {
    // The explicit length keeps any embedded null characters.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToStdString(const QString& text) {
    return text.toStdString();
}

QImage ToQImage(const Image* image) {
    // A missing picture or one without area gives a null image.
    if (!image || image->width <= 0 || image->height <= 0) return {};
    // The view wraps the pixel buffer without copying it, three bytes per pixel per line; copy()
    // detaches the result from image->rgb.
    const QImage view(image->rgb.data(), image->width, image->height, image->width * 3,
                      QImage::Format_RGB888);
    return view.copy();
}

void Binder::run(const std::function<void()>& handler) const {
    // Every operator handler goes through RunGuarded with the binder's desktop.
    RunGuarded(desktop_, handler);
}

void Binder::control(QWidget* widget, Control& model) const {
    follow(widget, model.changed, [widget, &model] {
        if (widget->isEnabled() != model.enabled()) widget->setEnabled(model.enabled());
        // isHidden reflects the widget's own flag, not its parents', so this is a mismatch with
        // the model.
        if (widget->isHidden() == model.visible()) widget->setVisible(model.visible());
        const QString hint = ToQString(model.hint());
        if (widget->toolTip() != hint) widget->setToolTip(hint);
    });
}

void Binder::text(QLineEdit* widget, Text& model) const {
    control(widget, model);
    follow(widget, model.changed, [widget, &model] {
        const QString text = ToQString(model.text());
        // textEdited fires only for the operator's edits, and the model then holds the same text,
        // so typing is not overwritten and the cursor stays where it is.
        if (widget->text() != text) {
            widget->setText(text);
            // A text the program writes that is longer than the field is read from its start, not its end.
            if (!widget->hasFocus() && widget->fontMetrics().horizontalAdvance(text) > widget->width() - 6)
                widget->setCursorPosition(0);
        }
        setTextColor(widget, QPalette::Text, model.color());
    });
    QObject::connect(widget, &QLineEdit::textEdited, widget,
                     Guarded(desktop_, [&model](const QString& typed) { model.type(ToStdString(typed)); }));
    new FocusOutFilter(widget, Guarded(desktop_, [&model] { model.leave(); }));
}

void Binder::label(QLabel* widget, Text& model) const {
    control(widget, model);
    follow(widget, model.changed, [widget, &model] {
        const QString text = ToQString(model.text());
        if (widget->text() != text) widget->setText(text);
        setTextColor(widget, QPalette::WindowText, model.color());
    });
}

void Binder::date(QLineEdit* widget, MaskedDate& model) const {
    control(widget, model);
    // The widget shows underscores for empty places, the model keeps spaces; both directions
    // convert between them.
    widget->setInputMask(QStringLiteral("99/99/9999;_"));
    follow(widget, model.changed, [widget, &model] {
        // The model's blanks are the mask's empty places.
        QString shown = ToQString(model.text());
        shown.replace(u' ', MaskBlank);
        // displayText includes the blanks, so it compares like for like with the converted model
        // text.
        if (widget->displayText() != shown) widget->setText(shown);
        setTextColor(widget, QPalette::Text, model.color());
    });
    QObject::connect(widget, &QLineEdit::textEdited, widget,
                     Guarded(desktop_, [widget, &model](const QString&) {
                         // text() drops the empty places: the model takes the text as shown, blanks kept.
                         QString typed = widget->displayText();
                         typed.replace(MaskBlank, u' ');
                         model.type(ToStdString(typed));
                     }));
    new FocusOutFilter(widget, Guarded(desktop_, [&model] { model.leave(); }));
}

void Binder::combo(QComboBox* widget, ComboBox& model) const {
    control(widget, model);
    widget->setEditable(true);
    widget->setInsertPolicy(QComboBox::NoInsert);
    // The model decides completion and selection: no Qt completer, and no selection made by Qt when the
    // text is left or confirmed.
    widget->setCompleter(nullptr);
    QLineEdit* edit = widget->lineEdit();
    QObject::disconnect(edit, &QLineEdit::editingFinished, widget, nullptr);
    QObject::disconnect(edit, &QLineEdit::returnPressed, widget, nullptr);

    auto* items = new ItemList(widget, model);
    {
        // Blocked so that installing the model and the first current index emits no combo signals.
        const QSignalBlocker blocker(widget);
        widget->setModel(items);
    }
    Observe(widget, model.itemsChanged, [widget, items] {
        const QSignalBlocker blocker(widget);
        // The reload resets the current index; blocking the signals keeps that from reaching the
        // handlers.
        items->reload();
    });
    follow(widget, model.changed, [widget, edit, &model] {
        const QSignalBlocker blocker(widget);
        // In an editable combo, setting the index writes the item's text into the edit, so the
        // model's own text is applied after it.
        if (widget->currentIndex() != model.itemIndex()) widget->setCurrentIndex(model.itemIndex());
        const QString text = ToQString(model.text());
        if (edit->text() != text) edit->setText(text);
    });

    QObject::connect(edit, &QLineEdit::textEdited, widget,
                     Guarded(desktop_, [edit, &model](const QString& typed) {
                         // Taken before the model runs, since its change may rewrite the edit and
                         // move the cursor.
                         const int cursor = edit->cursorPosition();
                         model.edit(ToStdString(typed));
                         // A completion shows its added part selected, for the next key to replace.
                         const QString now = edit->text();
                         // Example: typing "Dup" completed to "Dupont" selects characters 3 to 6,
                         // "ont", so the next key replaces them.
                         if (model.itemIndex() >= 0 && now.size() > typed.size() &&
                             now.startsWith(typed, Qt::CaseInsensitive))
                             edit->setSelection(static_cast<int>(now.size()),
                                                -static_cast<int>(now.size() - typed.size()));
                         else
                             edit->setCursorPosition(std::min(cursor, static_cast<int>(now.size())));
                     }));
    // activated fires only for a choice the operator makes from the list; the model gets its
    // index.
    QObject::connect(widget, &QComboBox::activated, widget,
                     Guarded(desktop_, [&model](int i) { model.pick(i); }));
}

void Binder::radio(const std::vector<QRadioButton*>& buttons, RadioGroup& model) const {
    if (buttons.empty()) return;
    // The group is parented to the first button and deleted with it.
    auto* group = new QButtonGroup(buttons.front());
    for (size_t i = 0; i < buttons.size(); ++i) {
        QRadioButton* button = buttons[i];
        // Button ids are positions, matching the model's item indexes that checkedId and button()
        // use.
        group->addButton(button, static_cast<int>(i));
        // Buttons beyond the model's items keep their own captions.
        if (i < model.items().size()) button->setText(ToQString(model.items()[i]));
        // Every button follows the group model's enabled state, visibility and hint.
        control(button, model);
        QObject::connect(button, &QRadioButton::clicked, button,
                         Guarded(desktop_, [&model, i] { model.click(static_cast<int>(i)); }));
    }
    follow(group, model.changed, [group, &model] {
        const int index = model.itemIndex();
        if (group->checkedId() == index) return;
        if (index < 0) {
            // An exclusive group cannot uncheck its checked button.
            group->setExclusive(false);
            for (QAbstractButton* b : group->buttons())
                b->setChecked(false);
            group->setExclusive(true);
        } else if (QAbstractButton* b = group->button(index)) {
            b->setChecked(true);
        }
    });
}

void Binder::spin(SpinField* widget, SpinEdit& model) const {
    control(widget, model);
    follow(widget, model.changed, [widget, &model] {
        const QString text = ToQString(model.text());
        if (widget->text() != text) widget->setText(text);
    });
    // Both the spin field's typing and its steps go to the model, which decides the text shown.
    QObject::connect(widget, &SpinField::typed, widget,
                     Guarded(desktop_, [&model](const QString& typed) { model.type(ToStdString(typed)); }));
    QObject::connect(widget, &SpinField::stepped, widget,
                     Guarded(desktop_, [&model](int steps) { model.step(steps); }));
    new FocusOutFilter(widget, Guarded(desktop_, [&model] { model.leave(); }));
}

void Binder::picture(PictureView* widget, Picture& model) const {
    control(widget, model);
    // Keeping the shown picture alive makes "same picture" a safe pointer comparison.
    auto shown = std::make_shared<std::shared_ptr<const Image>>();
    follow(widget, model.changed, [widget, &model, shown] {
        if (*shown == model.image()) return;
        *shown = model.image();
        // A null image clears the view through ToQImage.
        widget->setImage(ToQImage(shown->get()));
    });
}

void Binder::button(QPushButton* widget, Button& model) const {
    control(widget, model);
    follow(widget, model.changed, [widget, &model] {
        const QString caption = ToQString(model.caption());
        if (widget->text() != caption) widget->setText(caption);
    });
    // Only presses reach the model's click, under the same guard as the other handlers.
    QObject::connect(widget, &QPushButton::clicked, widget, Guarded(desktop_, [&model] { model.click(); }));
}

void Binder::window(QWidget* widget, WindowModel& model) const {
    // No immediate sync here: the window follows only later visibility changes.
    new ModelLink(widget, model.visibilityChanged, [widget, &model] { widget->setVisible(model.visible()); });
}

} // namespace pesavia

/*
 * Operator actions and program setters for the drop-down, radio and spin controls. Each state
 * change ends in changed(). ComboBox keeps typed_ apart from text_ so that edit can tell what a
 * keystroke added beyond an offered completion.
 */
#include "choice.h"

#include "base/text_case.h"

#include <algorithm>
#include <charconv>

namespace pesavia {

void ComboBox::clearItems() {
    setItems({});
}

void ComboBox::addItem(std::string item) {
    items_.push_back(std::move(item));
    itemsChanged();
    changed();
}

void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    itemsChanged();
    changed();
}

void ComboBox::setText(std::string t) {
    text_ = std::move(t);
    typed_ = text_;
    changed();
}

void ComboBox::setItemIndex(int i) {
    // An index outside the list becomes −1 and leaves the shown text as it was. typed_ is reset
    // either way.
    itemIndex_ = (i >= 0 && i < static_cast<int>(items_.size())) ? i : -1;
    if (itemIndex_ >= 0) text_ = items_[static_cast<size_t>(itemIndex_)];
    typed_ = text_;
    changed();
}

void ComboBox::type(const std::string& typed, bool complete) {
    const std::string upper = ToUpperUtf8(typed);
    itemIndex_ = -1;
    text_ = upper;
    typed_ = upper;
    if (complete && !upper.empty()) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (StartsWithNoCase(items_[i], upper)) {
                itemIndex_ = static_cast<int>(i);
                text_ = items_[i];
                break;
            }
        }
    }
    changed();
    if (itemIndex_ >= 0 && OnSelect) OnSelect();
}

void ComboBox::edit(const std::string& fieldText) {
    // What the edit put in: the field's text less the part it shares with the typed text at each end.
    size_t head = 0;
    while (head < fieldText.size() && head < typed_.size() && fieldText[head] == typed_[head])
        ++head;
    // Both ends stop at size − head so the shared parts never overlap. For example, typed "F-J"
    // completed to "F-JABC": typing X over the completion leaves "F-JX", giving head 3, tail 0 and
    // one added character, so it completes. Leaving "F-J" adds none.
    size_t tail = 0;
    while (tail < fieldText.size() - head && tail < typed_.size() - head &&
           fieldText[fieldText.size() - 1 - tail] == typed_[typed_.size() - 1 - tail])
        ++tail;
    type(fieldText, fieldText.size() - head - tail > 0);
}

void ComboBox::pick(int i) {
    setItemIndex(i);
    if (itemIndex_ >= 0 && OnSelect) OnSelect();
}

void RadioGroup::setItemIndex(int i) {
    const int clamped = std::clamp(i, -1, static_cast<int>(items_.size()) - 1);
    if (clamped == itemIndex_) return;
    itemIndex_ = clamped;
    changed();
    if (itemIndex_ >= 0 && OnClick) OnClick();
}

int SpinEdit::value() const {
    size_t b = 0, e = text_.size();
    while (b < e && text_[b] == ' ')
        ++b;
    while (e > b && text_[e - 1] == ' ')
        --e;
    const char* first = text_.data() + b;
    const char* last = text_.data() + e;
    if (first != last && *first == '+' && ++first != last && *first == '-') return min_; // "+-2"
    int v = 0;
    // from_chars takes a minus sign but no plus, which is why a '+' was stepped over above.
    // Out-of-range numbers also count as the minimum.
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (first == last || ec != std::errc() || ptr != last) return min_;
    return v;
}

void SpinEdit::setValue(int v) {
    text_ = std::to_string(std::clamp(v, min_, max_));
    changed();
}

void SpinEdit::type(std::string typed) {
    text_ = std::move(typed);
    changed();
    if (OnChange) OnChange();
}

void SpinEdit::step(int delta) {
    const int before = value();
    setValue(before + delta);
    // For example, step(+1) at the maximum clamps back to the same value and runs nothing.
    if (value() != before && OnChange) OnChange();
}

void SpinEdit::leave() {
    const std::string before = text_;
    // A text such as " 7" is rewritten as "7" and counts as a change even though its value is the
    // same.
    setValue(value());
    if (text_ != before && OnChange) OnChange();
}

} // namespace pesavia

#include "controls/choice.h"
#include "controls/text.h"

#include <gtest/gtest.h>

namespace pesavia {
namespace {

struct ComboFixture : testing::Test {
    ComboBox combo;
    int selections = 0;
    void SetUp() override {
        for (const char* item : {"F-JABC", "59-DX", "F-JXYZ"})
            combo.addItem(item);
        combo.OnSelect = [this] { ++selections; };
    }
};

TEST_F(ComboFixture, typedPrefixInAnyCaseSelectsCompletesAndRunsTheHandler) {
    combo.type("f-jx");
    EXPECT_EQ(combo.itemIndex(), 2);
    EXPECT_EQ(combo.text(), "F-JXYZ");
    EXPECT_EQ(selections, 1);
}

// Each key leaves the field's text as the line edit has it: the completed part, shown selected, is replaced
// by the key typed. A key that is the completion's next letter still adds one and keeps the item; deleting
// the completion leaves what was typed, with nothing selected.
TEST_F(ComboFixture, keyByKeyAPrefixKeepsItsCompletionWhateverItsLetters) {
    const struct {
        const char* field; // the field's text after the key
        int item;
        const char* shown;
    } keys[] = {
        {"f", 0, "F-JABC"},     {"F-", 0, "F-JABC"},   {"F-J", 0, "F-JABC"},   {"F-Ja", 0, "F-JABC"},
        {"F-JAB", 0, "F-JABC"}, {"F-JA", -1, "F-JA"},  {"F-JAx", -1, "F-JAX"}, {"F-JA", -1, "F-JA"},
        {"F-J", -1, "F-J"},     {"F-JX", 2, "F-JXYZ"}, {"F-JXY", 2, "F-JXYZ"}, {"F-JXYZ", 2, "F-JXYZ"},
    };
    for (const auto& k : keys) {
        combo.edit(k.field);
        EXPECT_EQ(combo.itemIndex(), k.item) << k.field;
        EXPECT_EQ(combo.text(), k.shown) << k.field;
    }
    // A registration chosen from the list, then its last letter deleted: nothing completes it again.
    combo.pick(1);
    combo.edit("59-D");
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(combo.text(), "59-D");
}

// A registration typed with accented letters is upper-cased letter by letter, and its prefix in any case
// finds the listed registration.
TEST(ComboBoxAccents, typedLettersAreUpperCasedAndMatchTheirCapitals) {
    struct {
        const char *typed, *shown;
    } const cases[] = {
        {"f-jéç", "F-JÉÇ"}, {"àâäèêëîïôöùûü", "ÀÂÄÈÊËÎÏÔÖÙÛÜ"}, {"ñ-øå", "Ñ-ØÅ"}, {"÷ß", "÷ß"},
        {"É-1", "É-1"},
    };
    for (const auto& c : cases) {
        ComboBox combo;
        combo.type(c.typed, false);
        EXPECT_EQ(combo.text(), c.shown) << c.typed;
    }
    ComboBox combo;
    for (const char* item : {"F-JABC", "F-JÉTÉ"})
        combo.addItem(item);
    combo.type("f-jé", true);
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_EQ(combo.text(), "F-JÉTÉ");
}

TEST_F(ComboFixture, textThatBeginsNoItemLeavesNoSelection) {
    combo.pick(1);
    combo.type("f-new");
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(combo.text(), "F-NEW");
    EXPECT_EQ(selections, 1); // only the pick
}

TEST_F(ComboFixture, deletionsAndProgramChangesNeverSelectThroughTheHandler) {
    combo.type("F-J", /*complete=*/false);
    EXPECT_EQ(combo.itemIndex(), -1);
    combo.setItemIndex(0);
    EXPECT_EQ(combo.text(), "F-JABC");
    EXPECT_EQ(selections, 0);
}

// A new list replaces the old one whole, with one notification of the list and of the control, the list's
// first; nothing is left selected and the handler does not run.
TEST_F(ComboFixture, newListReplacesTheOldOneInOneNotificationAndSelectsNothing) {
    combo.pick(2);
    std::vector<std::string> seen;
    combo.itemsChanged.connect([&] { seen.push_back("items " + std::to_string(combo.items().size())); });
    combo.changed.connect([&] { seen.push_back("changed " + std::to_string(combo.itemIndex())); });

    combo.setItems({"G-ABCD", "F-JXYZ"});
    EXPECT_EQ(combo.items(), (std::vector<std::string>{"G-ABCD", "F-JXYZ"}));
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"items 2", "changed -1"}));
    EXPECT_EQ(selections, 1); // only the pick
    combo.type("f-j");
    EXPECT_EQ(combo.itemIndex(), 1);
}

TEST(RadioGroup, clampsAndRunsTheClickOnlyForARealItem) {
    RadioGroup radio({"Tricycle", "Classique"});
    int clicks = 0;
    radio.OnClick = [&] { ++clicks; };
    struct Case {
        int set, index, clicksAfter;
    } cases[] = {{5, 1, 1}, {1, 1, 1}, {0, 0, 2}, {-3, -1, 2}, {-1, -1, 2}};
    for (const auto& c : cases) {
        radio.setItemIndex(c.set);
        EXPECT_EQ(radio.itemIndex(), c.index) << c.set;
        EXPECT_EQ(clicks, c.clicksAfter) << c.set;
    }
}

TEST(SpinEdit, countsTypedTextUntilTheFieldIsLeft) {
    SpinEdit spin(1, 100, 10);
    int changes = 0;
    spin.OnChange = [&] { ++changes; };
    spin.type("0");
    EXPECT_EQ(spin.value(), 0);
    spin.type("150");
    EXPECT_EQ(spin.value(), 150);
    spin.leave();
    EXPECT_EQ(spin.text(), "100");
    spin.type("abc");
    EXPECT_EQ(spin.value(), 1);
    spin.type("");
    spin.leave();
    EXPECT_EQ(spin.text(), "1");
    spin.setValue(-4);
    EXPECT_EQ(spin.value(), 1);
    EXPECT_EQ(changes, 6); // four typings and the two clamps on leaving
}

// The handlers run for a change of value only: an arrow pressed at a bound, a field left with a value
// already within the bounds, the selection of the item already selected, or a pick of no item, run nothing.
TEST(Choices, noHandlerRunsWhenNothingChanged) {
    SpinEdit spin(1, 100, 100);
    int changes = 0;
    spin.OnChange = [&] { ++changes; };
    spin.step(+1);
    EXPECT_EQ(spin.text(), "100");
    spin.step(-1);
    spin.step(-1);
    EXPECT_EQ(spin.text(), "98");
    EXPECT_EQ(changes, 2);
    spin.setValue(1);
    spin.step(-1);
    EXPECT_EQ(spin.text(), "1");
    spin.leave();
    EXPECT_EQ(changes, 2);
    spin.type("42");
    spin.leave();
    EXPECT_EQ(spin.text(), "42");
    EXPECT_EQ(changes, 3); // the typing only

    RadioGroup radio({"Tricycle", "Classique"});
    int clicks = 0;
    radio.OnClick = [&] { ++clicks; };
    for (const int i : {1, 1, 7, -1, -5})
        radio.setItemIndex(i);
    EXPECT_EQ(clicks, 1);

    ComboBox combo;
    combo.addItem("F-JABC");
    int selections = 0;
    combo.OnSelect = [&] { ++selections; };
    for (const int i : {-1, 1, 5})
        combo.pick(i);
    EXPECT_EQ(combo.itemIndex(), -1);
    combo.setText("F-JABC");
    EXPECT_EQ(selections, 0);
}

// A spin field's text reads as a whole number with blanks around and an optional "+"; anything else
// counts as the minimum.
TEST(SpinEdit, readsItsTextStrictly) {
    const std::pair<const char*, int> cases[] = {{" 12 ", 12}, {"+7", 7},    {"  ", 1},
                                                 {"1x", 1},    {"12.5", 1},  {"+", 1},
                                                 {"-3", -3},   {"0012", 12}, {"+-2", 1}};
    SpinEdit spin(1, 100, 10);
    for (const auto& [typed, value] : cases) {
        spin.type(typed);
        EXPECT_EQ(spin.value(), value) << '"' << typed << '"';
    }
}

TEST(MaskedDate, emptyTextShowsTheBlankMask) {
    MaskedDate date;
    EXPECT_EQ(date.text(), "  /  /    ");
    date.setText("11/12/2026");
    date.setText("");
    EXPECT_EQ(date.text(), "  /  /    ");
    date.setText("11/12/20261234");
    EXPECT_EQ(date.text(), "11/12/2026");
}

} // namespace
} // namespace pesavia

// The binding kinds the sample page does not use, over a packed struct of the test: fields at
// odd places are read and written by value, and each kind keeps what its control cannot show.
#include "KitFixture.h"

#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpinEdit.h"
#include "vcl/StyledControls.h"

#include <cstdint>
#include <memory>

namespace {

#pragma pack(push, 1)
// Checks how single binding kinds move values between controls and the fields of a packed record.
// A test makes its controls on the page, ties them to fields of rec through Bindings(), fills them
// with LoadStore(0) and writes them back with Store. Between passes it changes rec directly to see
// what a control shows and what a store keeps. Packing puts Word at offset 1 and Small at 5, so a
// binding cannot count on an aligned address.
struct TPacked {
    char Lead;
    std::uint32_t Word;
    std::uint16_t Small;
    std::int8_t Tiny;
    std::uint32_t Hour, Minute, Second;
    std::uint32_t Day, Month, Year;
    char Text[8];
};
#pragma pack(pop)

class BindingKinds : public kittest::KitTest {
protected:
    BindingKinds() : page(std::make_unique<TCfgPage>(&harness.Form(), harness.Args())) {}
    template <class C> C* Make(const char* name) {
        auto* c = new C(page.get());
        c->SetName(name);
        c->SetParent(page->AdvGroupBox1);
        return c;
    }
    TComboBox* Combo(int entries) {
        auto* combo = Make<TComboBox>("Combo");
        combo->SetStyle(TComboBoxStyle::csDropDownList);
        for (int i = 0; i < entries; ++i)
            combo->Items().Add(std::to_string(i));
        return combo;
    }
    // Tests store again after a refusal without resetting StoreError, so they rely on the page's
    // store pass starting from 0.
    bool Store() {
        page->LoadStore(1);
        return harness.Doc().StoreError == 0;
    }
    // Declared before page and therefore destroyed after it, so the bindings do not outlive the
    // record they point into.
    TPacked rec{};
    std::unique_ptr<TCfgPage> page;
};

TEST_F(BindingKinds, BitsOfAWordKeepTheOtherBits) {
    rec.Word = 0xF0F0;
    auto* on = Make<TCheckBox>("On");
    auto* off = Make<TCheckBox>("Off");
    page->Bindings().Bit(on, KIT_FIELD(rec.Word), 0x0010);
    page->Bindings().Bit(off, KIT_FIELD(rec.Word), 0x0101);
    page->LoadStore(0);
    EXPECT_TRUE(on->Checked());
    EXPECT_FALSE(off->Checked());
    on->UserClick();
    off->UserClick();
    ASSERT_TRUE(Store());
    // Clearing 0x0010 gives 0xF0E0, and setting both bits of 0x0101 gives 0xF1E1. The unary plus
    // copies the packed field, so the macro holds no reference to an unaligned address.
    EXPECT_EQ(+rec.Word, 0xF1E1u);
}

TEST_F(BindingKinds, ComboThroughAValueMap) {
    auto* combo = Combo(3);
    page->Bindings().Values(combo, KIT_FIELD(rec.Small), {10, 20, 40});
    // The position in the map is the list index, so 20 shows entry 1 and 40 entry 2. The map lacks
    // 30: nothing is selected, and the store must leave 30 alone.
    for (auto [stored, index] : {std::pair{20, 1}, {40, 2}, {30, -1}}) {
        rec.Small = static_cast<std::uint16_t>(stored);
        page->LoadStore(0);
        EXPECT_EQ(combo->ItemIndex(), index) << stored;
        ASSERT_TRUE(Store());
        EXPECT_EQ(+rec.Small, stored) << "stored back as it was";
    }
    combo->UserSelect(0);
    ASSERT_TRUE(Store());
    EXPECT_EQ(+rec.Small, 10);
}

TEST_F(BindingKinds, NumbersWithinTheRangeAndTheField) {
    auto* small = Make<TEdit>("Small");
    auto* tiny = Make<TEdit>("Tiny");
    // The page allows more than the 16-bit field holds: the field's limit counts too.
    page->Bindings().Number(small, KIT_FIELD(rec.Small), 0, 100000).BlankZero();
    page->Bindings().Number(tiny, KIT_FIELD(rec.Tiny), -10, 10);
    rec.Tiny = -5;
    page->LoadStore(0);
    EXPECT_EQ(small->Text(), "") << "0 shows blank";
    EXPECT_EQ(tiny->Text(), "-5");
    // 70000 is within the page's range but would be cut to 4464 in 16 bits, so the limit of the
    // field itself has to refuse it.
    small->SetText("70000");
    dialogs.ExpectBox("");
    EXPECT_FALSE(Store());
    EXPECT_EQ(+rec.Small, 0);
    small->SetText("65535");
    tiny->SetText("-10");
    EXPECT_TRUE(Store());
    EXPECT_EQ(+rec.Small, 65535);
    EXPECT_EQ(+rec.Tiny, -10);
    small->SetText("");
    EXPECT_TRUE(Store());
    EXPECT_EQ(+rec.Small, 0) << "blank stores 0";

    // An empty field that means its default stores it, and still shows what it holds.
    auto* word = Make<TEdit>("Word");
    page->Bindings().Number(word, KIT_FIELD(rec.Word), 1, 99).EmptyStores(15);
    // 0 lies outside 1 to 99, yet filling shows it as it is instead of refusing or replacing it.
    rec.Word = 0;
    page->LoadStore(0);
    EXPECT_EQ(word->Text(), "0");
    word->SetText("");
    EXPECT_TRUE(Store());
    EXPECT_EQ(+rec.Word, 15u);
    word->SetText("x");
    dialogs.ExpectBox("");
    EXPECT_FALSE(Store()) << "a text that is no number is still refused";
}

TEST_F(BindingKinds, RadioGroupAndSpinEdit) {
    auto* group = Make<TRadioGroup>("Group");
    for (const char* item : {"a", "b", "c"})
        group->Items().Add(item);
    auto* spin = Make<TSpinEdit>("Spin");
    // The last argument is the value of the first item: Hour 2 shows index 1, and choosing index 2
    // stores 3.
    page->Bindings().Radio(group, KIT_FIELD(rec.Hour), 1);
    page->Bindings().Spin(spin, KIT_FIELD(rec.Minute), 0, 9);
    rec.Hour = 2;
    rec.Minute = 7;
    page->LoadStore(0);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(spin->MinValue(), 0);
    EXPECT_EQ(spin->MaxValue(), 9);
    EXPECT_EQ(spin->Value(), 7);
    group->UserSelect(2);
    spin->SetText("12");
    dialogs.ExpectBox("");
    // Bindings store one after another and a refusal undoes nothing: Hour is already 3 when 12
    // fails the spin edit's limit of 9.
    EXPECT_FALSE(Store());
    EXPECT_EQ(+rec.Hour, 3u) << "stored before the refused spin edit";
    EXPECT_EQ(+rec.Minute, 7u);
}

TEST_F(BindingKinds, TimeAndDatePickers) {
    auto* time = Make<TDateTimePicker>("Time");
    time->SetKind(TDateTimeKind::dtkTime);
    auto* date = Make<TDateTimePicker>("Date");
    page->Bindings().Time(time, KIT_FIELD(rec.Hour), KIT_FIELD(rec.Minute), KIT_FIELD(rec.Second));
    page->Bindings().Date(date, KIT_FIELD(rec.Day), KIT_FIELD(rec.Month), KIT_FIELD(rec.Year));
    rec.Hour = 25; // no time of day, from an older file
    rec.Day = 29;
    rec.Month = 2;
    rec.Year = 2024;
    page->LoadStore(0);
    EXPECT_EQ(time->Text(), "00:00:00");
    EXPECT_EQ(date->Text(), "29.02.2024");
    // Writing back the 00:00:00 on show would turn hour 25 into 0 although nobody touched the
    // picker.
    ASSERT_TRUE(Store());
    EXPECT_EQ(+rec.Hour, 25u) << "kept while the picker is not changed";
    TDateTime picked = time->DateTime();
    picked.Hour = 7;
    picked.Minute = 30;
    picked.Second = 15;
    time->UserSetDateTime(picked);
    ASSERT_TRUE(Store());
    EXPECT_EQ(+rec.Hour, 7u);
    EXPECT_EQ(+rec.Minute, 30u);
    EXPECT_EQ(+rec.Second, 15u);
}

TEST_F(BindingKinds, FillingRunsNoChecksAndMarksNothing) {
    int checks = 0, rules = 0;
    auto* edit = Make<TEdit>("Edit");
    page->Bindings()
        .Text(edit, rec.Text)
        .Limit(5)
        .Check([&](kit::TPageKit&, TControl&) { ++checks; })
        .OnChange([&] {
            ++rules;
            EXPECT_EQ(harness.Doc().CfgModified, 1) << "the rule runs once the change is marked";
        });
    rtl::ToRecordText(rec.Text, sizeof rec.Text, "abcdefg");
    page->LoadStore(0);
    EXPECT_EQ(edit->Text(), "abcde");
    EXPECT_EQ(checks + rules, 0);
    EXPECT_EQ(harness.Doc().CfgModified, 0);
    edit->UserSetText("Grüße!!");
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(rules, 1);
    ASSERT_TRUE(Store());
    EXPECT_EQ(rtl::FromRecordText(rec.Text, sizeof rec.Text), "Grüße") << "limited, in code page 1252";
    // "Grüße" takes five bytes in code page 1252, where UTF-8 would need seven, so the terminator
    // lands at index 5, over the "f" of the old text.
    EXPECT_EQ(+rec.Text[5], '\0');
}

} // namespace

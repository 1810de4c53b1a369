/*
 * Ties the controls of a page to fields of the document's records: loading shows the field in its
 * control, storing checks the entry and writes it back. TBindings owns the bindings, and its
 * factory methods return the new one so that options can be chained onto it. A user's change
 * travels from the control's event to Changed, which stays quiet while the kit fills the controls.
 * A store goes binding by binding, first the refusal rules, then the kind's own Write, and ends at
 * the first refusal. Nothing here takes back the fields written before that, so a page that needs
 * all or nothing has to restore them itself.
 */
#include "ui/kit/Bindings.h"

#include "core/CfgDocument.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"
#include "ui/kit/PageKit.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpinEdit.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace kit {

// At points into record number Record, so the window is an offset from there and may be negative.
// With Record 2 of 8 records, a window of 3 moves the pointer three strides to record 5, while a
// window of 6 would mean record 8 and throws. The place is worked out at each call because the
// window may have moved since the last one.
void* TFieldAt::Get() const {
    if (Window == nullptr) return At;
    const int record = Record + *Window;
    if (record < 0 || record >= Records) throw std::out_of_range("the record window lies beyond the area");
    return static_cast<std::uint8_t*>(At) + static_cast<std::ptrdiff_t>(*Window) * Stride;
}

// ---- Number fields ------------------------------------------------------------------------

long long TNumberRef::Get() const {
    // Copying the bytes works for a field at any alignment. The unsigned copy is then read by
    // sign: the byte 0xFF gives -1 for a signed field and 255 for an unsigned one.
    void* at = at_.Get();
    switch (size_) {
    case 1: {
        std::uint8_t v;
        std::memcpy(&v, at, 1);
        return signed_ ? static_cast<std::int8_t>(v) : v;
    }
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        return signed_ ? static_cast<std::int16_t>(v) : v;
    }
    case 4: {
        std::uint32_t v;
        std::memcpy(&v, at, 4);
        return signed_ ? static_cast<std::int32_t>(v) : static_cast<long long>(v);
    }
    // Sizes other than 1, 2 and 4 are taken as eight bytes.
    default: {
        std::uint64_t v;
        std::memcpy(&v, at, 8);
        return static_cast<long long>(v);
    }
    }
}

void TNumberRef::Set(long long value) const {
    // Callers keep the value within Min()..Max(); the low bytes are the field's value.
    void* at = at_.Get();
    // The conversion keeps the two's complement bits, so -2 goes into a two-byte field as 0xFFFE
    // and Get reads -2 again if the field is signed.
    const auto bits = static_cast<std::uint64_t>(value);
    switch (size_) {
    case 1: {
        const auto v = static_cast<std::uint8_t>(bits);
        std::memcpy(at, &v, 1);
        break;
    }
    case 2: {
        const auto v = static_cast<std::uint16_t>(bits);
        std::memcpy(at, &v, 2);
        break;
    }
    case 4: {
        const auto v = static_cast<std::uint32_t>(bits);
        std::memcpy(at, &v, 4);
        break;
    }
    default:
        std::memcpy(at, &bits, 8);
        break;
    }
}

// A signed two-byte field gives -(1 << 15), which is -32768. Eight bytes are answered apart
// because the shift by 63 would leave the range of long long.
long long TNumberRef::Min() const {
    if (!signed_) return 0;
    return size_ >= 8 ? std::numeric_limits<long long>::min() : -(1LL << (size_ * 8 - 1));
}

// One byte gives 127 signed and 255 unsigned. An unsigned eight-byte field is capped at the
// largest long long, since values travel through this class in that type.
long long TNumberRef::Max() const {
    if (size_ >= 8) return std::numeric_limits<long long>::max();
    return signed_ ? (1LL << (size_ * 8 - 1)) - 1 : (1LL << (size_ * 8)) - 1;
}

namespace {

/// A decimal number with an optional sign and nothing else (blanks around it allowed).
bool ParseNumber(std::string_view text, long long& value) {
    return fields::ParseInteger(text, value);
}

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// The control's own change event runs the binding.
void WireChange(TControl* control, TBinding* binding) {
    // The event holds a bare pointer, so the binding has to live as long as its control can still
    // fire. Controls that are neither edit, combo box nor picker, such as check boxes and radio
    // groups, report through OnClick.
    auto changed = [binding](TObject*) { binding->Changed(); };
    if (auto* edit = dynamic_cast<TCustomEdit*>(control))
        edit->OnChange = changed;
    else if (auto* combo = dynamic_cast<TComboBox*>(control))
        combo->OnChange = changed;
    else if (auto* picker = dynamic_cast<TDateTimePicker*>(control))
        picker->OnChange = changed;
    else if (control != nullptr)
        control->OnClick = changed;
}

/// A value the field can hold.
bool Fits(long long value, const TNumberRef& field) {
    // Set cuts off high bytes silently, so the kinds that take free numbers or list values ask
    // here first.
    return value >= field.Min() && value <= field.Max();
}

/// A value in the page's range that the field can hold.
bool InRange(long long value, long long min, long long max, const TNumberRef& field) {
    return value >= min && value <= max && Fits(value, field);
}

} // namespace

// ---- The binding -------------------------------------------------------------------------

TBinding::TBinding(TPageKit& kit, TControl* control) : kit_(kit), control_(control) {}

TBinding::~TBinding() = default;

TBinding& TBinding::Keys(TKeyFilter filter) {
    // Key presses exist for windowed controls; for another control the filter is dropped without
    // notice.
    if (auto* win = dynamic_cast<TWinControl*>(control_))
        win->OnKeyPress = [filter](TObject*, char& key) { filter(key); };
    return *this;
}

TBinding& TBinding::Check(TEntryCheck check) {
    // Runs from Changed at a user's change. A store does not ask it, so a condition that must hold
    // for stored data belongs in Refuse or in the kind's Write.
    check_ = std::move(check);
    return *this;
}

TBinding& TBinding::OnChange(std::function<void()> rule) {
    // Runs after the entry check and so sees the control as the check left it.
    rule_ = std::move(rule);
    return *this;
}

TBinding& TBinding::Refuse(std::function<bool(const std::string&)> when, TTextRef message) {
    // Rules are tried in the order they were added, and the first that applies supplies the
    // message.
    refusals_.push_back({std::move(when), message});
    return *this;
}

TBinding& TBinding::Message(TTextRef message) {
    rangeMessage_ = message;
    return *this;
}

TBinding& TBinding::BlankZero() {
    blankZero_ = true;
    return *this;
}

TBinding& TBinding::EmptyStores(long long value) {
    // At a store this comes before BlankZero. The value is written as given, without scale or
    // range check, so it has to be one the field can hold.
    emptyStores_ = true;
    emptyValue_ = value;
    return *this;
}

TBinding& TBinding::Limit(std::size_t characters) {
    // Counts characters, not bytes; 0 means no limit.
    limit_ = characters;
    return *this;
}

TBinding& TBinding::ZeroPad(int digits) {
    zeroPad_ = digits;
    return *this;
}

TBinding& TBinding::Scale(int scale) {
    // The edit shows the field divided by the scale and a store multiplies again: with a scale of
    // 60 the entry 5 is stored as 300. Zero and negative scales become 1 because Load divides by
    // this number.
    scale_ = scale > 0 ? scale : 1;
    return *this;
}

TBinding& TBinding::StoreAt(int place) {
    storePlace_ = place;
    // Places of 0 need no notice: if all are 0, the stable sort would give the order of adding
    // anyway.
    if (place != 0) kit_.Bindings().NotePlaced();
    return *this;
}

TBinding& TBinding::When(std::function<bool()> loads, std::function<bool()> stores) {
    // Without a condition of its own the store follows the load condition. The copy has to be
    // taken before the next line moves `loads` away, or it would copy a function that has been
    // emptied.
    stores_ = stores ? std::move(stores) : loads;
    loads_ = std::move(loads);
    return *this;
}

void TBinding::SetChoices(std::vector<long long>) {
    throw std::logic_error("only a combo box or a radio group offers choices");
}

void TBinding::Changed() {
    // Events that come from filling the controls are not the user's, so they must neither mark the
    // configuration as modified nor start rules.
    if (kit_.Filling()) return;
    if (kit_.MarksModified) kit_.Gf().SetCfgModified();
    if (check_) check_(kit_, *control_);
    if (rule_) rule_();
    // Comes last so that the page-wide handler sees the results of both the check and the rule.
    if (kit_.AfterChange) kit_.AfterChange();
}

bool TBinding::Store(std::string& refusal) {
    // The rules look at the entry before Write parses it, so they also see text that Write would
    // reject. `refusal` carries a message when the result is false.
    if (!refusals_.empty()) {
        const std::string text = RefusalText();
        for (const TRefusal& r : refusals_)
            if (r.when(text)) {
                refusal = kit_.Ctx().Text(r.message.Section, r.message.Key);
                return false;
            }
    }
    return Write(refusal);
}

std::string TBinding::RefusalText() const {
    // Kinds whose choice is not in their text override this, as the radio group does.
    return control_->Text();
}

std::string TBinding::RangeMessage(long long min, long long max) const {
    const std::string text = kit_.Ctx().Text(rangeMessage_.Section, rangeMessage_.Key);
    // Digits and a minus sign contain no percent sign, so the second replacement cannot hit what
    // the first put in. "%1 to %2" with 0 and 23 becomes "0 to 23".
    return ReplaceAll(ReplaceAll(text, "%1", std::to_string(min)), "%2", std::to_string(max));
}

namespace {

// ---- The kinds -----------------------------------------------------------------------------

class TTextBinding : public TBinding {
public:
    TTextBinding(TPageKit& kit, TControl* control, TFieldAt field, std::size_t size)
        : TBinding(kit, control), field_(field), size_(size) {
        WireChange(control, this);
    }
    // The limit applies here as well, so a longer stored text is shown shortened.
    void Load() override { control_->SetText(Limited(rtl::FromRecordText(Chars(), size_))); }

protected:
    bool Write(std::string& refusal) override {
        // Cutting comes before the character check, so a character beyond the limit causes no
        // refusal.
        const std::string text = Limited(control_->Text());
        // A text put in by the program itself may hold what the field cannot: never half of it.
        if (const std::string outside = rtl::FirstOutsideCp1252(text); !outside.empty()) {
            refusal = ReplaceAll(kit_.Ctx().Text("PageKit", "MsgNoCp1252"), "%1", outside);
            return false;
        }
        rtl::ToRecordText(Chars(), size_, text);
        return true;
    }

private:
    // Cuts between characters, so a letter of several bytes stays whole: with a limit of 3,
    // "Tür1", which is five bytes long, becomes "Tür".
    std::string Limited(std::string text) const {
        if (limit_ == 0 || rtl::Utf8Length(text) <= limit_) return text;
        return rtl::Utf8Mid(text, 0, limit_);
    }
    char* Chars() const { return static_cast<char*>(field_.Get()); }
    TFieldAt field_;
    std::size_t size_;
};

// A decimal entry whose limits are in the field's unit, while the edit and the message use the
// scaled one. With a scale of 10 and limits 0 to 500, the entry 60 becomes 600 and is refused, and
// the message names 0 and 50.
class TNumberBinding : public TBinding {
public:
    TNumberBinding(TPageKit& kit, TControl* control, TNumberRef field, long long min, long long max)
        : TBinding(kit, control), field_(field), min_(min), max_(max) {
        WireChange(control, this);
    }
    void Load() override {
        // Whole-number division: with a scale of 10 a stored 155 shows as 15.
        const long long value = field_.Get() / scale_;
        std::string text = std::to_string(value);
        // Negative numbers are not padded because the zeros would land in front of the minus sign.
        // With four digits 75 shows as 0075.
        if (value >= 0 && static_cast<int>(text.size()) < zeroPad_)
            text.insert(0, static_cast<std::size_t>(zeroPad_) - text.size(), '0');
        // The blank wins over the padding, so a zero is shown empty even when digits are asked
        // for.
        control_->SetText(blankZero_ && value == 0 ? std::string() : text);
    }

protected:
    bool Write(std::string& refusal) override {
        const std::string text = control_->Text();
        long long value = 0;
        // An empty text and one of spaces alone both count as blank.
        const bool blank = text.find_first_not_of(' ') == std::string::npos;
        if (blank && emptyStores_) {
            field_.Set(emptyValue_);
            return true;
        }
        // A blank under BlankZero skips parsing and range check and leaves the value at 0, so 0 is
        // written even where the lower limit is above it.
        if (!(blank && blankZero_) &&
            (!ParseNumber(text, value) || !InRange(value * scale_, min_, max_, field_))) {
            refusal = RangeMessage(min_ / scale_, max_ / scale_);
            return false;
        }
        field_.Set(value * scale_);
        return true;
    }

private:
    TNumberRef field_;
    long long min_;
    long long max_;
};

// Every value other than off_ counts as ticked. With on 1 and off 0, a stored 3 shows a tick and
// survives a store; taking the tick away writes 0, and ticking again after that store writes 1.
class TCheckBinding : public TBinding {
public:
    TCheckBinding(TPageKit& kit, TCheckBox* box, TNumberRef field, long long on, long long off)
        : TBinding(kit, box), box_(box), field_(field), on_(on), off_(off) {
        WireChange(box, this);
    }
    void Load() override { box_->SetChecked(field_.Get() != off_); }

protected:
    bool Write(std::string&) override {
        const long long value = field_.Get();
        // A checked box over a value that already means "on" keeps it.
        if (box_->Checked() && value != off_) return true;
        field_.Set(box_->Checked() ? on_ : off_);
        return true;
    }

private:
    TCheckBox* box_;
    TNumberRef field_;
    long long on_;
    long long off_;
};

// Several boxes can share one field, since each store reads the field again and changes just the
// bits of its own mask. A mask of several bits shows a tick when any of them is set, and a store
// with the tick sets them all.
class TBitBinding : public TBinding {
public:
    TBitBinding(TPageKit& kit, TCheckBox* box, TNumberRef field, std::uint32_t mask)
        : TBinding(kit, box), box_(box), field_(field), mask_(mask) {
        WireChange(box, this);
    }
    void Load() override { box_->SetChecked((static_cast<std::uint64_t>(field_.Get()) & mask_) != 0); }

protected:
    bool Write(std::string&) override {
        auto value = static_cast<std::uint64_t>(field_.Get());
        // The mask is widened before it is inverted; inverted as 32 bits it would clear the upper
        // half of an eight-byte field. A field of 0x05 with mask 0x04 becomes 0x01 when the box is
        // not ticked.
        value = box_->Checked() ? (value | mask_) : (value & ~static_cast<std::uint64_t>(mask_));
        field_.Set(static_cast<long long>(value));
        return true;
    }

private:
    TCheckBox* box_;
    TNumberRef field_;
    std::uint32_t mask_;
};

/// Entry n stands for values[n], or for n + offset without a map.
class TChoice {
public:
    TChoice(int offset, std::vector<long long> values) : offset_(offset), values_(std::move(values)) {}
    void SetValues(std::vector<long long> values) {
        // The offset goes too, so that an empty list afterwards means entry n stands for n.
        offset_ = 0;
        values_ = std::move(values);
    }
    // `count` is the number of entries the control has; a value whose entry lies beyond them gives
    // -1, no selection. With offset 1 the value 3 gives entry 2 and the value 0 gives -1. If the
    // map holds a value twice, the first entry is taken.
    int IndexOf(long long value, int count) const {
        if (values_.empty()) {
            const long long index = value - offset_;
            return index >= 0 && index < count ? static_cast<int>(index) : -1;
        }
        for (std::size_t i = 0; i < values_.size() && static_cast<int>(i) < count; ++i)
            if (values_[i] == value) return static_cast<int>(i);
        return -1;
    }
    // False, with `value` left alone, for no selection and for an entry the map does not reach.
    bool ValueOf(int index, long long& value) const {
        if (index < 0) return false;
        if (values_.empty()) {
            value = index + offset_;
            return true;
        }
        if (static_cast<std::size_t>(index) >= values_.size()) return false;
        value = values_[static_cast<std::size_t>(index)];
        return true;
    }

private:
    int offset_;
    std::vector<long long> values_;
};

class TComboBinding : public TBinding {
public:
    TComboBinding(TPageKit& kit, TComboBox* combo, TNumberRef field, TChoice choice)
        : TBinding(kit, combo), combo_(combo), field_(field), choice_(std::move(choice)) {
        WireChange(combo, this);
    }
    // The entries have to be in the combo box before this runs, because their count bounds the
    // search.
    void Load() override { combo_->SetItemIndex(choice_.IndexOf(field_.Get(), combo_->Items().Count())); }
    // Neither the selection nor the field moves here; the new map takes effect at the next load or
    // store.
    void SetChoices(std::vector<long long> values) override { choice_.SetValues(std::move(values)); }

protected:
    bool Write(std::string&) override {
        long long value = 0;
        // No selection (a stored value the list does not have) keeps the stored value.
        if (choice_.ValueOf(combo_->ItemIndex(), value) && Fits(value, field_)) field_.Set(value);
        return true;
    }

private:
    TComboBox* combo_;
    TNumberRef field_;
    TChoice choice_;
};

class TRadioBinding : public TBinding {
public:
    TRadioBinding(TPageKit& kit, TRadioGroup* group, TNumberRef field, TChoice choice)
        : TBinding(kit, group), group_(group), field_(field), choice_(std::move(choice)) {
        WireChange(group, this);
    }
    // As with the combo box, the buttons must exist first, and a stored value without a button
    // leaves none selected.
    void Load() override { group_->SetItemIndex(choice_.IndexOf(field_.Get(), group_->Items().Count())); }
    void SetChoices(std::vector<long long> values) override { choice_.SetValues(std::move(values)); }

protected:
    bool Write(std::string&) override {
        long long value = 0;
        // No selection writes nothing, so a value that has no button survives the store.
        if (choice_.ValueOf(group_->ItemIndex(), value) && Fits(value, field_)) field_.Set(value);
        return true;
    }
    // Refusal rules on a group get the index as text: "0" for the first button, "-1" for none.
    std::string RefusalText() const override { return std::to_string(group_->ItemIndex()); }

private:
    TRadioGroup* group_;
    TNumberRef field_;
    TChoice choice_;
};

class TSpinBinding : public TBinding {
public:
    TSpinBinding(TPageKit& kit, TSpinEdit* spin, TNumberRef field, int min, int max)
        : TBinding(kit, spin), spin_(spin), field_(field), min_(min), max_(max) {
        // The limits are set before the event is wired, so nothing the control fires while taking
        // them reaches Changed.
        spin->SetMinValue(min);
        spin->SetMaxValue(max);
        WireChange(spin, this);
    }
    // The stored value is shown as it is, also outside the limits: the store refuses it
    // rather than the page changing it unseen.
    void Load() override { spin_->SetText(std::to_string(field_.Get())); }

protected:
    bool Write(std::string& refusal) override {
        long long value = 0;
        // Works from the text, which Load may have filled with a value outside the limits. Such a
        // value is refused at the store until the user enters another.
        if (!ParseNumber(spin_->Text(), value) || !InRange(value, min_, max_, field_)) {
            refusal = RangeMessage(min_, max_);
            return false;
        }
        field_.Set(value);
        return true;
    }

private:
    TSpinEdit* spin_;
    TNumberRef field_;
    int min_;
    int max_;
};

/// Date and time pickers over three number fields.
class TMomentBinding : public TBinding {
public:
    // Time has no seconds field: Load shows the seconds as 0 and Write leaves them out.
    enum class Part { Time, TimeWithSeconds, Date };
    TMomentBinding(TPageKit& kit, TDateTimePicker* picker, Part part, TNumberRef a, TNumberRef b,
                   TNumberRef c)
        : TBinding(kit, picker), picker_(picker), part_(part), a_(a), b_(b), c_(c) {
        WireChange(picker, this);
    }
    void Load() override {
        // Starting from the picker's own moment lets a date binding keep the time of day and a
        // time binding keep the date.
        TDateTime moment = picker_->DateTime();
        const long long a = a_.Get(), b = b_.Get(), c = part_ == Part::Time ? 0 : c_.Get();
        TDateTime wanted = moment;
        if (part_ == Part::Date) {
            wanted.Day = static_cast<int>(a);
            wanted.Month = static_cast<int>(b);
            wanted.Year = static_cast<int>(c);
        } else {
            wanted.Hour = static_cast<int>(a);
            wanted.Minute = static_cast<int>(b);
            wanted.Second = static_cast<int>(c);
        }
        // The bounds are tested on the wide values, because the casts to int above could turn a
        // huge value into a believable one: 4294967297 would become 1.
        valid_ = a >= 0 && b >= 0 && c >= 0 && a <= 9999 && b <= 9999 && c <= 9999 && wanted.IsValid();
        if (valid_) {
            moment = wanted;
        } else if (part_ == Part::Date) {
            moment.Day = 1;
            moment.Month = 1;
            moment.Year = 2000;
        } else {
            moment.Hour = moment.Minute = moment.Second = 0;
        }
        picker_->SetDateTime(moment);
        // Write compares the picker with this to see whether the user has picked something else.
        shown_ = moment;
    }

protected:
    bool Write(std::string&) override {
        const TDateTime& m = picker_->DateTime();
        // A stored moment that was none is kept until the user picks one.
        if (!valid_ && m == shown_) return true;
        if (part_ == Part::Date) {
            a_.Set(m.Day);
            b_.Set(m.Month);
            c_.Set(m.Year);
            return true;
        }
        a_.Set(m.Hour);
        b_.Set(m.Minute);
        // For a plain time c_ is the minute field once more, so writing seconds to it would
        // overwrite the minutes just stored.
        if (part_ == Part::TimeWithSeconds) c_.Set(m.Second);
        return true;
    }

private:
    TDateTimePicker* picker_;
    Part part_;
    TNumberRef a_, b_, c_;
    bool valid_ = true;
    TDateTime shown_;
};

// Leaves both directions to the page's functions, while change events, refusal rules and
// conditions work as for the other kinds. Either function may be empty: then a load does nothing,
// or a store counts as successful. A store function that returns false should fill the refusal
// text.
class TCustomBinding : public TBinding {
public:
    TCustomBinding(TPageKit& kit, TControl* control, std::function<void()> load,
                   std::function<bool(std::string&)> store)
        : TBinding(kit, control), load_(std::move(load)), store_(std::move(store)) {
        WireChange(control, this);
    }
    void Load() override {
        if (load_) load_();
    }

protected:
    bool Write(std::string& refusal) override { return !store_ || store_(refusal); }

private:
    std::function<void()> load_;
    std::function<bool(std::string&)> store_;
};

// Stores the text of the chosen entry, not its number, so the list may be sorted or extended
// without changing what stored records mean.
class TItemBinding : public TBinding {
public:
    TItemBinding(TPageKit& kit, TComboBox* combo, TFieldAt field, std::size_t size)
        : TBinding(kit, combo), combo_(combo), field_(field), size_(size) {
        WireChange(combo, this);
    }
    void Load() override {
        // An exact match: names that differ in letter case are different files to the device.
        const std::string text = rtl::FromRecordText(Chars(), size_);
        int index = -1;
        for (int i = 0; i < combo_->Items().Count() && index < 0; ++i)
            if (combo_->Items()[i] == text) index = i;
        // A stored text that is not in the list clears the selection, and Write then keeps the
        // stored text.
        combo_->SetItemIndex(index);
    }

protected:
    bool Write(std::string&) override {
        if (combo_->ItemIndex() >= 0) rtl::ToRecordText(Chars(), size_, combo_->Items()[combo_->ItemIndex()]);
        return true;
    }

private:
    char* Chars() const { return static_cast<char*>(field_.Get()); }
    TComboBox* combo_;
    TFieldAt field_;
    std::size_t size_;
};

/// A number as hexadecimal digits.
class THexBinding : public TBinding {
public:
    THexBinding(TPageKit& kit, TCustomEdit* edit, TNumberRef field, int digits)
        : TBinding(kit, edit), field_(field), digits_(digits) {
        WireChange(edit, this);
    }
    void Load() override { control_->SetText(fields::HexText(field_.Get(), digits_)); }

protected:
    bool Write(std::string&) override {
        // The leading hexadecimal digits count; what follows them does not.
        const long long value = fields::LeadingHex(control_->Text(), digits_);
        // A number too large for the field is dropped without a refusal and the field keeps its
        // value.
        if (Fits(value, field_)) field_.Set(value);
        return true;
    }

private:
    TNumberRef field_;
    int digits_;
};

/// A two-letter event code, or a code word that is hexadecimal without the SIA option.
class TCodeBinding : public TBinding {
public:
    TCodeBinding(TPageKit& kit, TCustomEdit* edit, TNumberRef field, long long hexUpTo)
        : TBinding(kit, edit), field_(field), hexUpTo_(hexUpTo) {
        WireChange(edit, this);
    }
    void Load() override {
        // Shows the field by the same rule that Write uses to read the entry back; the two must
        // stay in step.
        control_->SetText(Letters() ? fields::SiaCodeText(field_.Get()) : fields::HexText(field_.Get(), 2));
    }

protected:
    bool Write(std::string& refusal) override {
        const std::string text = control_->Text();
        if (!Letters()) {
            // At most two digits are read. With hexUpTo 153 the entry 9A is 154 and is refused,
            // and the message gives the limits in decimal.
            const long long value = fields::LeadingHex(text, 2);
            if (value > hexUpTo_) {
                refusal = RangeMessage(0, hexUpTo_);
                return false;
            }
            field_.Set(value);
            return true;
        }
        // The bytes as the record holds them; one letter keeps its place as the high byte.
        const std::string bytes = text == "--" ? std::string() : rtl::Utf8ToCp1252(text);
        // "BA" gives 0x4241 and "B" alone 0x4200; an empty entry and "--" give 0. The casts to
        // unsigned char keep letters above 127 from turning negative. No range check follows, so
        // the field needs at least two bytes.
        const long long hi = bytes.size() > 0 ? static_cast<unsigned char>(bytes[0]) : 0;
        const long long lo = bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
        field_.Set((hi << 8) + lo);
        return true;
    }

private:
    // A hexUpTo of 0 or less means letters in any case; otherwise the customer's SIA option
    // decides. It is asked at each load and store, so the page has to be loaded again when the
    // option changes, or the shown text would be read by the other rule.
    bool Letters() const { return hexUpTo_ <= 0 || (kit_.Doc().CfgKunde.OptFlags & kCfgOptSia) != 0; }
    TNumberRef field_;
    long long hexUpTo_;
};

/// Minutes after midnight as "HH:MM".
class TTimeOfDayBinding : public TBinding {
public:
    TTimeOfDayBinding(TPageKit& kit, TCustomEdit* edit, TNumberRef field)
        : TBinding(kit, edit), field_(field) {
        WireChange(edit, this);
    }
    void Load() override { control_->SetText(fields::TimeOfDayText(field_.Get())); }

protected:
    bool Write(std::string& refusal) override {
        // Blanks of a masked edit's unfilled places read as zeros.
        std::string text = control_->Text();
        // An entry of " 7:30" is thus read as 07:30 and stored as 450 minutes.
        std::replace(text.begin(), text.end(), ' ', '0');
        long long minutes = 0;
        if (!fields::ParseTimeOfDay(text, minutes)) {
            // The message names the range of the hours, not that of the stored minutes.
            refusal = RangeMessage(0, 23);
            return false;
        }
        field_.Set(minutes);
        return true;
    }

private:
    TNumberRef field_;
};

/// Four octets as a dotted address.
class TIpAddressBinding : public TBinding {
public:
    TIpAddressBinding(TPageKit& kit, TCustomEdit* edit, TFieldAt octets)
        : TBinding(kit, edit), octets_(octets) {
        WireChange(edit, this);
    }
    void Load() override {
        std::array<std::uint8_t, 4> o{};
        std::memcpy(o.data(), octets_.Get(), 4);
        // The address of four 255s appears as an empty edit, and Write turns an empty edit into
        // four 255s again.
        control_->SetText(o == kNone ? std::string() : fields::DottedText(o));
    }

protected:
    bool Write(std::string& refusal) override {
        const std::string text = control_->Text();
        // Parsing goes into a local copy, so a refused entry leaves the field untouched, and an
        // empty text falls through with kNone.
        std::array<std::uint8_t, 4> o = kNone;
        if (!text.empty() && !fields::ParseOctets(text, o)) {
            refusal = RangeMessage(0, 255);
            return false;
        }
        std::memcpy(octets_.Get(), o.data(), 4);
        return true;
    }

private:
    /// All four octets 255: no address.
    static constexpr std::array<std::uint8_t, 4> kNone{255, 255, 255, 255};
    TFieldAt octets_;
};

} // namespace

// ---- The list ----------------------------------------------------------------------------

TBindings::TBindings(TPageKit& kit) : kit_(kit) {}

TBindings::~TBindings() = default;

TBinding& TBindings::Add(std::unique_ptr<TBinding> binding) {
    // The list holds pointers, so the returned reference and the pointers kept in the control
    // events stay good while the vector grows. They end with Clear or with the list.
    bindings_.push_back(std::move(binding));
    return *bindings_.back();
}

TBinding& TBindings::Text(TControl* control, char* field, std::size_t size) {
    // A place without a window: TFieldAt::Get hands this pointer back as it is, so it has to stay
    // valid as long as the binding is used.
    return Text(control, TFieldAt{field}, size);
}

TBinding& TBindings::Text(TControl* control, TFieldAt field, std::size_t size) {
    return Add(std::make_unique<TTextBinding>(kit_, control, field, size));
}

TBinding& TBindings::Number(TCustomEdit* edit, TNumberRef field, long long min, long long max) {
    // The limits are in the field's unit, also when Scale is chained on afterwards.
    return Add(std::make_unique<TNumberBinding>(kit_, edit, field, min, max));
}

TBinding& TBindings::Spin(TSpinEdit* spin, TNumberRef field, int min, int max) {
    return Add(std::make_unique<TSpinBinding>(kit_, spin, field, min, max));
}

TBinding& TBindings::Check(TCheckBox* box, TNumberRef field, long long on, long long off) {
    return Add(std::make_unique<TCheckBinding>(kit_, box, field, on, off));
}

TBinding& TBindings::Bit(TCheckBox* box, TNumberRef field, std::uint32_t mask) {
    return Add(std::make_unique<TBitBinding>(kit_, box, field, mask));
}

TBinding& TBindings::Index(TComboBox* combo, TNumberRef field, int offset) {
    // The empty map selects the offset rule: with offset 1 the first entry stores 1.
    return Add(std::make_unique<TComboBinding>(kit_, combo, field, TChoice(offset, {})));
}

TBinding& TBindings::Values(TComboBox* combo, TNumberRef field, std::initializer_list<long long> values) {
    return Values(combo, field, std::vector<long long>(values));
}

TBinding& TBindings::Values(TComboBox* combo, TNumberRef field, std::vector<long long> values) {
    // An empty vector does not mean "no choices": entry n then stands for n.
    return Add(std::make_unique<TComboBinding>(kit_, combo, field, TChoice(0, std::move(values))));
}

TBinding& TBindings::Radio(TRadioGroup* group, TNumberRef field, int offset) {
    return Add(std::make_unique<TRadioBinding>(kit_, group, field, TChoice(offset, {})));
}

TBinding& TBindings::Radio(TRadioGroup* group, TNumberRef field, std::initializer_list<long long> values) {
    return Add(
        std::make_unique<TRadioBinding>(kit_, group, field, TChoice(0, std::vector<long long>(values))));
}

TBinding& TBindings::Time(TDateTimePicker* picker, TNumberRef hour, TNumberRef minute) {
    // The minute goes in twice just to fill the third place; Part::Time neither reads nor writes
    // it there.
    return Add(
        std::make_unique<TMomentBinding>(kit_, picker, TMomentBinding::Part::Time, hour, minute, minute));
}

TBinding& TBindings::Time(TDateTimePicker* picker, TNumberRef hour, TNumberRef minute, TNumberRef second) {
    return Add(std::make_unique<TMomentBinding>(kit_, picker, TMomentBinding::Part::TimeWithSeconds, hour,
                                                minute, second));
}

TBinding& TBindings::Date(TDateTimePicker* picker, TNumberRef day, TNumberRef month, TNumberRef year) {
    return Add(std::make_unique<TMomentBinding>(kit_, picker, TMomentBinding::Part::Date, day, month, year));
}

TBinding& TBindings::Item(TComboBox* combo, char* field, std::size_t size) {
    return Item(combo, TFieldAt{field}, size);
}

TBinding& TBindings::Item(TComboBox* combo, TFieldAt field, std::size_t size) {
    return Add(std::make_unique<TItemBinding>(kit_, combo, field, size));
}

TBinding& TBindings::Hex(TCustomEdit* edit, TNumberRef field, int digits) {
    return Add(std::make_unique<THexBinding>(kit_, edit, field, digits));
}

TBinding& TBindings::Code(TCustomEdit* edit, TNumberRef field, long long hexUpTo) {
    return Add(std::make_unique<TCodeBinding>(kit_, edit, field, hexUpTo));
}

TBinding& TBindings::TimeOfDay(TCustomEdit* edit, TNumberRef field) {
    return Add(std::make_unique<TTimeOfDayBinding>(kit_, edit, field));
}

TBinding& TBindings::IpAddress(TCustomEdit* edit, TFieldAt octets) {
    // The place must offer four bytes, which are read and written as one block.
    return Add(std::make_unique<TIpAddressBinding>(kit_, edit, octets));
}

TBinding& TBindings::Custom(TControl* control, std::function<void()> load,
                            std::function<bool(std::string& refusal)> store) {
    return Add(std::make_unique<TCustomBinding>(kit_, control, std::move(load), std::move(store)));
}

// The pointers are borrowed from the list and made for one pass. Equal places keep the order of
// adding: places 0, 2, 0 and -1 run as fourth, first, third, second.
std::vector<TBinding*> TBindings::Ordered() const {
    std::vector<TBinding*> order;
    order.reserve(bindings_.size());
    for (const auto& b : bindings_)
        order.push_back(b.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const TBinding* a, const TBinding* b) { return a->StorePlace() < b->StorePlace(); });
    return order;
}

void TBindings::Load() {
    // Held for the whole load, so the events the controls fire while being set end at once in
    // Changed.
    const TPageKit::TFillGuard fill(kit_);
    if (!placed_) {
        // The condition is asked right before its own binding loads, so it may depend on a control
        // that an earlier binding has just filled. Moving a binding in the list can therefore
        // change what is shown.
        for (const auto& b : bindings_)
            if (b->Loads()) b->Load();
        return;
    }
    for (TBinding* b : Ordered())
        if (b->Loads()) b->Load();
}

bool TBindings::Store() {
    const auto store = [this](TBinding& b) {
        // A binding whose store condition does not hold counts as stored: its entry is not checked
        // and its field stays as it is.
        if (!b.Stores()) return true;
        std::string refusal;
        if (b.Store(refusal)) return true;
        // The kit hears of one refusal per store, as the loops below end at the first false.
        kit_.Refuse(refusal);
        return false;
    };
    if (!placed_) {
        for (const auto& b : bindings_)
            if (!store(*b)) return false;
        return true;
    }
    for (TBinding* b : Ordered())
        if (!store(*b)) return false;
    return true;
}

// If several bindings share the control, the one added first is returned; without a binding the
// result is null.
TBinding* TBindings::Find(const TControl* control) const {
    for (const auto& b : bindings_)
        if (b->Control() == control) return b.get();
    return nullptr;
}

void TBindings::Clear() {
    // Destroys the bindings, so references from the factory methods end here, and a control wired
    // to one must not fire until it has been bound again.
    bindings_.clear();
    // A new set of bindings starts in the order of adding until one of them asks for a place.
    placed_ = false;
}

} // namespace kit

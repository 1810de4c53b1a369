#pragma once
// Controls bound to record fields: a page declares, per control, the field it edits, in the
// order of its storing rule; one load fills them all, one store writes them in that order.
#include "ui/kit/Field.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCheckBox;
class TComboBox;
class TControl;
class TCustomEdit;
class TDateTimePicker;
class TRadioGroup;
class TSpinEdit;

namespace fields {
struct TField;
}

namespace kit {

class TPageKit;

/// A text of the language file by section and key.
struct TTextRef {
    std::string_view Section;
    std::string_view Key;
};

/// Drops or changes a typed key (Global_Fkt's filters: KeyPressDigits, KeyPressDialDigits...).
using TKeyFilter = bool (*)(char& key);
/// Runs on the user's change of a control, after the configuration was marked modified
/// (the entry checks of ui/kit/Checks.h).
using TEntryCheck = std::function<void(TPageKit& kit, TControl& control)>;

/// Where a binding's field lies: at a fixed place, or at the place of record `Record` moved
/// with a record window the page owns (the first record its rows show, read at every load and
/// store), `Stride` bytes per record. The destination pages page through their records so.
struct TFieldAt {
    void* At = nullptr;
    const int* Window = nullptr;
    std::ptrdiff_t Stride = 0;
    int Record = 0;
    int Records = 1;

    /// The field's place now; throws std::out_of_range when the window moved past the area.
    void* Get() const;
};

/// A whole-number field of any width, as the bindings keep it.
class TNumberRef {
public:
    template <class T>
    TNumberRef(TField<T> field) // NOLINT: a field converts where a binding takes one
        : at_{field.Address()}, size_(sizeof(T)), signed_(std::is_signed_v<T>) {}
    TNumberRef(TFieldAt at, std::size_t size, bool isSigned)
        : at_(at), size_(static_cast<std::uint8_t>(size)), signed_(isSigned) {}
    long long Get() const;
    void Set(long long value) const;
    /// The smallest and largest value the field can hold.
    long long Min() const;
    long long Max() const;

private:
    TFieldAt at_;
    std::uint8_t size_;
    bool signed_;
};

/// One control bound to one field. The options return the binding, so that a declaration
/// reads as one line: `Bindings().Text(EditOrt, k.Ort).Keys(NoSemicolon);`.
class TBinding {
public:
    virtual ~TBinding();
    TBinding(const TBinding&) = delete;
    TBinding& operator=(const TBinding&) = delete;

    TControl* Control() const { return control_; }
    TPageKit& Kit() const { return kit_; }
    /// The catalogue row the binding edits; null for a binding the page declared by hand.
    const fields::TField* Field() const { return field_; }
    void SetField(const fields::TField* field) { field_ = field; }
    /// The place in the storing order (ui/kit/Layout.h, TEntry::StoreAt); 0 in the order made.
    int StorePlace() const { return storePlace_; }
    TBinding& StoreAt(int place);

    /// The key filter of the control's typing.
    TBinding& Keys(TKeyFilter filter);
    /// An entry check on the user's change (never while the page fills its controls).
    TBinding& Check(TEntryCheck check);
    /// The page's rule after the user's change, once the configuration is marked modified.
    TBinding& OnChange(std::function<void()> rule);
    /// Refuses the store when `when` holds for the control's text: the page shows `message`,
    /// the store error is set and the store ends here. Several refusals are checked in order.
    TBinding& Refuse(std::function<bool(const std::string& text)> when, TTextRef message);
    /// The message of the binding's own refusal (a number outside its range, no number).
    /// "%1" and "%2" stand for the lowest and the highest value. Default: ("PageKit", "MsgRange").
    TBinding& Message(TTextRef message);
    /// Number fields: 0 shows as an empty field and an empty field stores 0.
    TBinding& BlankZero();
    /// Number fields: an empty field stores `value` instead of being refused (a field whose
    /// empty edit means its default).
    TBinding& EmptyStores(long long value);
    /// Text fields: at most `characters` are shown and stored.
    TBinding& Limit(std::size_t characters);
    /// Number fields: shown with at least `digits` digits, zeros in front (a masked edit
    /// "90,0" shows 20 as "02,0").
    TBinding& ZeroPad(int digits);
    /// Number fields: shown divided by `scale` and stored multiplied by it (seconds shown in
    /// minutes).
    TBinding& Scale(int scale);
    /// Combo boxes and radio groups: entry n now stands for values[n] (the page offers part of
    /// a list). The items are the page's to fill; kit::Offer (ui/kit/FieldBinding.h) fills them
    /// from the catalogue.
    virtual void SetChoices(std::vector<long long> values);
    /// The binding takes part in loading only while `loads` holds and in storing only while
    /// `stores` holds (without it, `loads` for both): a row beyond its area, a tab not shown, a
    /// module slot of the other bus. The control keeps what it shows, the field what it holds.
    TBinding& When(std::function<bool()> loads, std::function<bool()> stores = {});
    bool Loads() const { return !loads_ || loads_(); }
    bool Stores() const { return !stores_ || stores_(); }

    /// The control's change event: marks modified, checks, runs the rule; nothing while filling.
    void Changed();
    /// Fills the control from the field.
    virtual void Load() = 0;
    /// Writes the control's value into the field. False with the message text when refused.
    bool Store(std::string& refusal);

protected:
    TBinding(TPageKit& kit, TControl* control);
    /// The control's text as the refusals see it.
    virtual std::string RefusalText() const;
    /// Writes the value; false with `refusal` set when the value cannot be stored.
    virtual bool Write(std::string& refusal) = 0;
    /// The range message with its two values.
    std::string RangeMessage(long long min, long long max) const;

    TPageKit& kit_;
    TControl* control_;
    bool blankZero_ = false;
    bool emptyStores_ = false;
    long long emptyValue_ = 0;
    std::size_t limit_ = 0;
    int zeroPad_ = 0;
    int scale_ = 1;

private:
    struct TRefusal {
        std::function<bool(const std::string&)> when;
        TTextRef message;
    };
    std::vector<TRefusal> refusals_;
    const fields::TField* field_ = nullptr;
    int storePlace_ = 0;
    TEntryCheck check_;
    std::function<void()> rule_;
    std::function<bool()> loads_;
    std::function<bool()> stores_;
    TTextRef rangeMessage_{"PageKit", "MsgRange"};
};

/// The bindings of a page, in storing order.
class TBindings {
public:
    explicit TBindings(TPageKit& kit);
    ~TBindings();
    TBindings(const TBindings&) = delete;
    TBindings& operator=(const TBindings&) = delete;

    /// A text field of code page 1252, zero-terminated in `size` bytes (at most size - 1
    /// characters are stored). Edits, memos, masked edits and combo boxes with an edit.
    template <std::size_t N> TBinding& Text(TControl* control, char (&field)[N]) {
        return Text(control, field, N);
    }
    TBinding& Text(TControl* control, char* field, std::size_t size);
    TBinding& Text(TControl* control, TFieldAt field, std::size_t size);
    /// A number typed as decimal text; a value outside min..max or no number is refused.
    TBinding& Number(TCustomEdit* edit, TNumberRef field, long long min, long long max);
    /// A spin edit's value; its limits become min..max, and a text outside them is refused.
    TBinding& Spin(TSpinEdit* spin, TNumberRef field, int min, int max);
    /// A check box over a whole field: checked stores `on`, unchecked `off`. A stored value
    /// other than `off` shows checked and is kept while the box stays checked.
    TBinding& Check(TCheckBox* box, TNumberRef field, long long on = 1, long long off = 0);
    /// A check box over the bits `mask` of a word; the other bits are kept.
    TBinding& Bit(TCheckBox* box, TNumberRef field, std::uint32_t mask);
    /// A combo box whose entry n stands for the value n + offset. A stored value without an
    /// entry selects none and is kept by the store, as is a combo without a selection.
    TBinding& Index(TComboBox* combo, TNumberRef field, int offset = 0);
    /// A combo box whose entry n stands for values[n]; the same rule for other values.
    TBinding& Values(TComboBox* combo, TNumberRef field, std::initializer_list<long long> values);
    TBinding& Values(TComboBox* combo, TNumberRef field, std::vector<long long> values);
    /// A radio group, by index or through a value map, with the combo's rule.
    TBinding& Radio(TRadioGroup* group, TNumberRef field, int offset = 0);
    TBinding& Radio(TRadioGroup* group, TNumberRef field, std::initializer_list<long long> values);
    /// A time picker over hour and minute fields (and seconds when given); a stored time that
    /// is no time of day shows 00:00 and is kept while the picker is not changed.
    TBinding& Time(TDateTimePicker* picker, TNumberRef hour, TNumberRef minute);
    TBinding& Time(TDateTimePicker* picker, TNumberRef hour, TNumberRef minute, TNumberRef second);
    /// A date picker over day, month and year fields, with the time picker's rule.
    TBinding& Date(TDateTimePicker* picker, TNumberRef day, TNumberRef month, TNumberRef year);
    /// A drop-down list whose entries are the texts the field may hold (file names): the stored
    /// text selects its entry (exact match). A stored text without an entry selects none and
    /// is kept by the store, as is a combo without a selection.
    template <std::size_t N> TBinding& Item(TComboBox* combo, char (&field)[N]) {
        return Item(combo, field, N);
    }
    TBinding& Item(TComboBox* combo, char* field, std::size_t size);
    TBinding& Item(TComboBox* combo, TFieldAt field, std::size_t size);
    /// An edit of a number shown as `digits` hexadecimal digits ("FF"): what the edit's first
    /// digits read is stored (0 for an empty edit), as the tamper message code is.
    TBinding& Hex(TCustomEdit* edit, TNumberRef field, int digits);
    /// An edit of minutes after midnight as "HH:MM" (a masked edit "!90:00"); a text that is no
    /// time of day is refused with the range message.
    TBinding& TimeOfDay(TCustomEdit* edit, TNumberRef field);
    /// An edit of four octets as a dotted address; all 255 shows empty and an empty edit stores
    /// all 255; a text that is no address is refused with the range message.
    TBinding& IpAddress(TCustomEdit* edit, TFieldAt octets);
    /// What no kind above covers, in its place of the storing order: `store` returns false with
    /// the refusal's message text.
    TBinding& Custom(TControl* control, std::function<void()> load,
                     std::function<bool(std::string& refusal)> store);

    /// Fills every bound control under the page's filling guard, in storing order (the
    /// bindings whose condition holds, TBinding::When).
    void Load();
    /// Stores in storing order (the order of declaration, or the bindings' store places where
    /// some have one, the others first); at the first refused value the page shows its message, the
    /// store-error flag is set and false returned (the fields before it are stored).
    bool Store();

    /// The binding of a control; nullptr when it has none.
    TBinding* Find(const TControl* control) const;
    int Count() const { return static_cast<int>(bindings_.size()); }
    /// The bindings in the order they were declared.
    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& b : bindings_)
            visit(*b);
    }
    /// Forgets every binding (a page that binds other records, as the line page per module).
    void Clear();
    /// A binding took a place in the storing order (TBinding::StoreAt).
    void NotePlaced() { placed_ = true; }

private:
    TBinding& Add(std::unique_ptr<TBinding> binding);
    /// The bindings in storing order, once some binding has a place in it.
    std::vector<TBinding*> Ordered() const;

    TPageKit& kit_;
    std::vector<std::unique_ptr<TBinding>> bindings_;
    bool placed_ = false;
};

} // namespace kit

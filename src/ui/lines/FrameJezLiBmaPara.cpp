/*
 * Edits the resistor, the alarm and Ruhe values and the option boxes of the line at LineIndex.
 * Ctx().BMARuheFkt picks the mode when the frame is built: voltage mode offers 12 V or 24 V, which
 * stand for the alarm value, and threshold mode offers two number edits. Bind ties controls to the
 * record, LoadStore runs the exchange, and EntryCheck and CheckRange correct typed values.
 * ButtonMessClick opens the measurement dialog, and ShowExtModuleMeasResult puts a reported
 * measurement into the controls, from where a later store takes it.
 */
#include "ui/lines/FrameJezLiBmaPara.h"

#include "core/CfgDocument.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/LinieBmaPara.h"
#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "core/fields/Linie.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace LF = fields::Linie;
using Bma = TFrameJEZ_Line_BMA_Para;
using kit::Entry;
using kit::Into;
using kit::kCaption;
constexpr const char* kBmaPanel = "AdvSmoothPanel1";
constexpr int kBmaWidth = 410;
constexpr int kBmaHeight = 104;

// The field rows name record 0: the frame's record window is the line it edits.
// clang-format off
constexpr kit::TCtl<Bma> kBmaLayout[] = {
    {Into<&Bma::AdvSmoothPanel1>, kBmaPanel, {0, 0, kBmaWidth + 1, kBmaHeight + 1}, 0, -1, kit::kPlain},
    {Into<&Bma::LabelAllg>, "LabelAllg", {4, 5, 200, 14}, 0, -1, kCaption, kBmaPanel},
    {Into<&Bma::ButtonMess>, "ButtonMess", {304, 1, 100, 22}, 0, 5, kCaption, kBmaPanel},
    {Into<&Bma::ButtonRuhe>, "ButtonRuhe", {304, 78, 100, 22}, 0, -1, kit::kHidden | kit::kDisabled, kBmaPanel},
    {Into<&Bma::LabelAbWiderstand>, "LabelAbWiderstand", {4, 29, 122, 14}, LF::Widerstand, -1, kCaption, kBmaPanel},
    {Into<&Bma::CoBoxWiderstand>, "CoBoxWiderstand", {128, 26, 76, 21}, 0, 0, kit::kDropDownList, kBmaPanel},
    {Into<&Bma::LabelBMASts>, "LabelBMASts", {210, 29, 94, 14}, 0, -1, kCaption, kBmaPanel},
    {Into<&Bma::RadioButton12V>, "RadioButton12V", {306, 28, 46, 17}, 0, 6, 0, kBmaPanel},
    {Into<&Bma::RadioButton24V>, "RadioButton24V", {356, 28, 46, 17}, 0, 7, 0, kBmaPanel},
    {Into<&Bma::LabelAlarm>, "LabelAlarm", {4, 55, 122, 14}, LF::WertAlarm, -1, kCaption, kBmaPanel},
    {Into<&Bma::EditWertAlarm>, "EditWertAlarm", {128, 52, 30, 21}, 2, 4, 0, kBmaPanel},
    {Into<&Bma::Label1>, "Label1", {162, 55, 20, 14}, 0, -1, kCaption, kBmaPanel},
    {Into<&Bma::LabelRuhe>, "LabelRuhe", {210, 55, 122, 14}, LF::WertRuhe, -1, kCaption, kBmaPanel},
    {Into<&Bma::EditWertRuhe>, "EditWertRuhe", {334, 52, 30, 21}, 2, 3, 0, kBmaPanel},
    {Into<&Bma::Label2>, "Label2", {368, 55, 20, 14}, 0, -1, kCaption, kBmaPanel},
    {Into<&Bma::LabelABOption>, "LabelABOption", {4, 81, 122, 14}, 0, -1, kCaption, kBmaPanel},
    {Into<&Bma::ChBoxOption1>, "ChBoxOption1", {128, 80, 78, 17}, Entry(LF::Option1).Inverted(), 1, kCaption, kBmaPanel},
    // Exchanged, never shown.
    {Into<&Bma::ChBoxOption2>, "ChBoxOption2", {128, 80, 78, 17}, LF::Option2, 2, kCaption | kit::kHidden, kBmaPanel},
    {Into<&Bma::ChBoxPuls>, "ChBoxPuls", {210, 80, 82, 17}, LF::Puls, 8, kCaption, kBmaPanel},
    {Into<&Bma::ChBoxPol>, "ChBoxPol", {296, 80, 90, 17}, LF::Pol, 9, kCaption, kBmaPanel},
};
// clang-format on

constexpr kit::TAlias kBmaAliases[] = {
    {"ButtonMess", "ButtonMessung"},
    {"Label1", "LabelEinheit"},
    {"Label2", "LabelEinheit"},
};

/// The resistor's text of the catalogue's list.
std::string BmaResistorName(std::uint32_t code, const TTextService& texts) {
    // A code without a catalogue entry gives an empty text. FillResistors still adds it, so the
    // list positions keep matching WiderstandCode.
    const fields::TField& f = fields::Field(LF::Widerstand);
    for (const fields::TValueItem& item : f.Items())
        if (item.Value == code) return fields::ItemText(*f.Type.Values, item, texts);
    return {};
}

/// A decimal number of digits only (the edits take no sign).
bool BmaDigits(const std::string& text, long long& value) {
    // Nine digits at most: 999999999 fits into 32 bits, so the cast in BindThreshold loses
    // nothing. On a wrong character the digits read so far stay in value ("12a" leaves 12), so
    // callers have to go by the result.
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

TFrameJEZ_Line_BMA_Para::TFrameJEZ_Line_BMA_Para(TCfgPage& page, linemess::TMeasurement& measurement,
                                                 int lineIndex)
    : TKitFrame(page, "LinieBMAPara"), LineIndex(lineIndex), measurement_(measurement) {
    // FramesReady at 0 makes EntryCheck return at once, so texts set during building and the first
    // load raise no entry messages. The former value goes back at the end.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    SetName("FrameJEZ_Line_BMA_Para");
    SetBounds(0, 0, kBmaWidth, kBmaHeight);
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    Texts().SetAliases(kBmaAliases);
    kit::Build(*this, this, kBmaLayout, &Texts(), &LineIndex);
    Texts().Apply(*this);
    for (auto [control, key] : {std::pair<TControl*, const char*>{LabelAbWiderstand, "HintAbWiderstand"},
                                {LabelABOption, "HintABOption"},
                                {LabelBMASts, "HintBMASts"},
                                {EditWertRuhe, "HintWertRuhe"},
                                {EditWertAlarm, "HintWertAlarm"}}) {
        control->SetHint(Texts().Text(key));
        control->ShowHint = true;
    }
    RadioButton12V->SetCaption("12V");
    RadioButton24V->SetCaption("24V");
    // Gives the list a first content for 12 V; in the load below the voltage binding lays it out
    // anew.
    FillResistors(true, "");
    ButtonMess->SetVisible(Ctx().JEZEinMessButtonAktiv != 0);
    msgSchwelleError_ = Texts().Text("MsgSchwelleError");
    msgSchwelleDefault_ = Texts().Text("MsgSchwelleDefault");
    msgSchwellError_ = Texts().Text("MsgSchwellError");
    for (TEdit* e : {EditWertAlarm, EditWertRuhe})
        e->MaxLength = 2;
    Bind();
    ButtonMess->OnClick = [this](TObject*) { ButtonMessClick(); };
    // Both voltage buttons show for the first exchange, which picks 12 V or 24 V and fills the
    // resistor list for it; in threshold mode they hide afterwards and the list stays so.
    RadioButton12V->SetVisible(true);
    RadioButton24V->SetVisible(true);
    LoadStore(0);
    // From here the buttons' visibility carries the mode, since VoltageMode asks RadioButton12V.
    // Hiding them before the load would skip the voltage choice and its resistor list in threshold
    // mode.
    const bool voltage = Ctx().BMARuheFkt == 0;
    ShowRuheControls(!voltage);
    for (TControl* c : {static_cast<TControl*>(LabelAlarm), static_cast<TControl*>(EditWertAlarm),
                        static_cast<TControl*>(Label1)})
        c->SetVisible(!voltage);
    Label2->SetVisible(!voltage);
    for (TControl* c : {static_cast<TControl*>(RadioButton12V), static_cast<TControl*>(RadioButton24V),
                        static_cast<TControl*>(LabelBMASts)})
        c->SetVisible(voltage);
    OnResize = [this](TObject*) { ApplyStyle(); };
    Doc().FramesReady = ready;
}

TFrameJEZ_Line_BMA_Para::~TFrameJEZ_Line_BMA_Para() = default;

void TFrameJEZ_Line_BMA_Para::ApplyStyle() {
    AdvSmoothPanel1->SetBounds(0, 0, Width() + 1, Height() + 1);
    AdvSmoothPanel1->SetVisible(true);
}

// Visibility is thus part of the logic: hiding RadioButton12V for another reason would also switch
// the store and the range checks to threshold mode.
bool TFrameJEZ_Line_BMA_Para::VoltageMode() const {
    // The voltage buttons show in voltage mode only, and for the first exchange.
    return RadioButton12V->Visible();
}

int TFrameJEZ_Line_BMA_Para::Module() const {
    return Page().PageModule;
}

void TFrameJEZ_Line_BMA_Para::Bind() {
    kit::TBindings& b = Bindings();
    // The record is looked up at each call, so the exchange reaches the line that LineIndex names
    // at that moment.
    const auto line = [this]() -> TCfgLinie& { return Doc().CfgData.Linie[LineIndex]; };
    // The voltage buttons come first: choosing one lays out the resistor list the resistor's
    // load selects in, and storing puts the alarm value of the voltage into its edit.
    b.Custom(
         RadioButton12V,
         [this, line] {
             if (!VoltageMode()) return;
             // Up to 12 counts as 12 V and anything above as 24 V: a stored 12 picks the first
             // button, a stored 24 the second, and a stored 0 is judged by BMASchwellwertA
             // instead.
             const long long alarm = line().WertAlarm != 0 ? line().WertAlarm : Ctx().BMASchwellwertA;
             (alarm <= 12 ? RadioButton12V : RadioButton24V)->SetChecked(true);
             // The fill runs no change rules: the list follows the voltage here.
             FillResistors(RadioButton12V->Checked(), CoBoxWiderstand->Text());
         },
         [this](std::string&) {
             if (VoltageMode()) EditWertAlarm->SetText(RadioButton12V->Checked() ? "12" : "24");
             return true;
         })
        .OnChange([this] { RadioButton12VClick(); })
        .SetField(&fields::Field(LF::WertAlarm));
    // The pair is one choice: the 12 V button loads and stores it.
    b.Custom(
         RadioButton24V, [] {}, [](std::string&) { return true; })
        .OnChange([this] { RadioButton12VClick(); })
        .SetField(&fields::Field(LF::WertAlarm));
    BindThreshold(EditWertAlarm, LF::WertAlarm, true);
    BindThreshold(EditWertRuhe, LF::WertRuhe, false);
    // A stored code the list lacks shows its first item (10k); a list left without a choice
    // (a reported resistor the list does not offer) keeps the stored code.
    b.Custom(
         CoBoxWiderstand,
         [this, line] { CoBoxWiderstand->SetItemIndex(std::max(0, ResistorItem(line().Widerstand))); },
         [this, line](std::string&) {
             const int item = CoBoxWiderstand->ItemIndex();
             if (item >= 0 && item < ResistorCount())
                 line().Widerstand = WiderstandCode[static_cast<std::size_t>(item)];
             return true;
         })
        .OnChange([this] {
            // In voltage mode the alarm value is fixed at 12 or 24, so the resistor's limit is not
            // applied.
            if (!VoltageMode()) CheckRange();
        })
        .SetField(&fields::Field(LF::Widerstand));
}

void TFrameJEZ_Line_BMA_Para::BindThreshold(TEdit* edit, fields::TFieldId id, bool alarm) {
    const fields::TField& f = fields::Field(id);
    // The word of the line now edited (the record is packed: read and written byte-wise).
    const auto word = [this, &f] {
        return reinterpret_cast<unsigned char*>(&Doc().CfgData.Linie[LineIndex]) + f.Offset;
    };
    const auto fallback = [this, alarm] { return alarm ? Ctx().BMASchwellwertA : Ctx().BMASchwellwertR; };
    // A threshold of 0 shows the settings file's default; a text that is no number stores it.
    Bindings()
        .Custom(
            edit,
            [edit, word, fallback] {
                std::uint32_t v = 0;
                std::memcpy(&v, word(), sizeof v);
                edit->SetText(std::to_string(v != 0 ? static_cast<long long>(v) : fallback()));
            },
            [edit, word, fallback](std::string&) {
                long long typed = 0;
                // An empty edit stores the default and "07" stores 7. A "0" that gets here stores
                // 0, which the next load shows as the default.
                const auto v =
                    static_cast<std::uint32_t>(BmaDigits(edit->Text(), typed) ? typed : fallback());
                // In a packed record the word may lie at an address that is no multiple of four,
                // so it is copied as bytes instead of through a 32-bit pointer.
                std::memcpy(word(), &v, sizeof v);
                return true;
            })
        .Keys(Global_Fkt::KeyPressDigits)
        .OnChange([this, edit, alarm] { EntryCheck(edit, alarm); })
        .SetField(&f);
}

void TFrameJEZ_Line_BMA_Para::LoadStore(int dir) {
    if (LineIndex < 0 || LineIndex > 255) return;
    if (dir == 0) {
        Bindings().Load();
        Kit().MarkFilled();
        return;
    }
    if (Doc().CfgKunde.ViewOnly != 0) return;
    Doc().StoreError = 0;
    // The comparison below reads the edit, so the chosen voltage has to be in it now and not just
    // when the bindings store.
    if (VoltageMode()) EditWertAlarm->SetText(RadioButton12V->Checked() ? "12" : "24");
    long long alarm = 0, ruhe = 0;
    // Text that is no number is replaced by the same default that BindThreshold would store, so
    // the check judges the values that would reach the record.
    if (!BmaDigits(EditWertAlarm->Text(), alarm)) alarm = Ctx().BMASchwellwertA;
    if (!BmaDigits(EditWertRuhe->Text(), ruhe)) ruhe = Ctx().BMASchwellwertR;
    // A refusal returns before Bindings().Store(), so the record keeps its former values.
    if (!bmapara::AlarmAboveRuhe(alarm, ruhe)) {
        Kit().Refuse(msgSchwellError_);
        return;
    }
    Bindings().Store();
}

// The constructor passes true in threshold mode. Hiding changes the display alone: the controls
// stay bound and still take part in load and store.
void TFrameJEZ_Line_BMA_Para::ShowRuheControls(bool show) {
    for (TControl* c : {static_cast<TControl*>(ChBoxPuls), static_cast<TControl*>(ChBoxPol),
                        static_cast<TControl*>(LabelRuhe), static_cast<TControl*>(EditWertRuhe),
                        static_cast<TControl*>(Label2)})
        c->SetVisible(show);
}

int TFrameJEZ_Line_BMA_Para::ResistorCount() const {
    // The smaller of the two counts keeps an index valid for the list and for WiderstandCode.
    return std::min<int>(CoBoxWiderstand->Items().Count(), static_cast<int>(WiderstandCode.size()));
}

int TFrameJEZ_Line_BMA_Para::ResistorItem(std::uint32_t code) const {
    for (int i = 0; i < ResistorCount(); ++i)
        if (WiderstandCode[static_cast<std::size_t>(i)] == code) return i;
    return -1;
}

void TFrameJEZ_Line_BMA_Para::FillResistors(bool v12, const std::string& keepText) {
    // ResistorCodes takes the flag for 24 V, hence the negation.
    const auto codes = bmapara::ResistorCodes(!v12);
    std::vector<std::string> items;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // WiderstandCode[i] belongs to list item i, so both have to be rewritten together, and its
        // size bounds how many codes ResistorCodes may return. Codes left over from a longer list
        // stay behind, but ResistorCount keeps them out of reach.
        WiderstandCode[i] = codes[i];
        items.push_back(BmaResistorName(codes[i], Ctx().Texts()));
    }
    CoBoxWiderstand->Items().Assign(items);
    // The choice is kept by text, because a resistor can stand at another position in the other
    // voltage's list. A text not found there selects the first item.
    const int keep = CoBoxWiderstand->Items().IndexOf(keepText);
    CoBoxWiderstand->SetItemIndex(keep >= 0 ? keep : 0);
}

void TFrameJEZ_Line_BMA_Para::RadioButton12VClick() {
    // Read before FillResistors replaces the items and selects anew.
    const std::string shown = CoBoxWiderstand->Text();
    if (VoltageMode()) EditWertAlarm->SetText(RadioButton12V->Checked() ? "12" : "24");
    FillResistors(RadioButton12V->Checked(), shown);
}

void TFrameJEZ_Line_BMA_Para::EntryCheck(TEdit* edit, bool alarm) {
    // Putting a value back changes the edit again: that change is not checked once more.
    if (checking_ || Doc().FramesReady == 0) return;
    checking_ = true;
    long long v = 0;
    // This runs on a change of the edit, so clearing the field already counts as no number: the
    // message appears and the default is put in.
    if (!BmaDigits(edit->Text(), v)) {
        rtl::ShowMessage(Ctx().MsgAllgText("MsgOnlyNumeric"));
        edit->SetText(std::to_string(alarm ? Ctx().BMASchwellwertA : Ctx().BMASchwellwertR));
    }
    // A stored 0 is read back as "use the default", so the alarm value is lifted to 1.
    if (alarm && edit->Text() == "0") edit->SetText("1");
    if (!VoltageMode()) CheckRange();
    // No path between setting and clearing checking_ returns early; one that did would switch the
    // entry checks off from then on.
    checking_ = false;
}

void TFrameJEZ_Line_BMA_Para::CheckRange() {
    const int item = CoBoxWiderstand->ItemIndex();
    if (item < 0 || item >= ResistorCount()) return;
    const auto max = bmapara::MaxThreshold(WiderstandCode[static_cast<std::size_t>(item)]);
    if (!max) return;
    const std::string message = msgSchwelleError_ + " " + std::to_string(*max) + " " + Label1->Caption() +
                                "    " + msgSchwelleDefault_;
    // The limit itself is allowed: with a limit of 20, 20 stays and 21 is replaced by the default.
    // Text that is no number does not count as over.
    const auto over = [max](TEdit* e) {
        long long v = 0;
        return BmaDigits(e->Text(), v) && v > *max;
    };
    if (over(EditWertAlarm)) {
        rtl::ShowMessage(message);
        EditWertAlarm->SetText(std::to_string(Ctx().BMASchwellwertA));
    }
    if (over(EditWertRuhe)) {
        rtl::ShowMessage(message);
        EditWertRuhe->SetText(std::to_string(Ctx().BMASchwellwertR));
    }
}

void TFrameJEZ_Line_BMA_Para::ShowExtModuleMeasResult() {
    // What follows changes the controls, not the record, which LoadStore(1) writes. Values marked
    // kNotReported leave their controls alone.
    Gf().SetCfgModified();
    const linemess::TMeasurement& m = measurement_;
    if (m.Widerstand != linemess::kNotReported) {
        // The reported resistor is chosen by its code; one the list does not offer (none at
        // 24 V, a byte the device should not send) shows no item, and the stored code stays.
        const auto code = bmapara::ReportedResistor(m.Widerstand);
        CoBoxWiderstand->SetItemIndex(code ? ResistorItem(*code) : -1);
    }
    // Level and class both 0 count as no result, so the edit keeps its value; a level of 0 with
    // another class is still used.
    if ((m.RuhePegel != 0 || m.RuheKlasse != 0) && m.RuhePegel != linemess::kNotReported)
        EditWertRuhe->SetText(std::to_string(m.RecommendedRuhe()));
    // In voltage mode this text does not last, since LoadStore(1) sets the edit to 12 or 24 again.
    if ((m.AlarmPegel != 0 || m.AlarmKlasse != 0) && m.AlarmPegel != linemess::kNotReported)
        EditWertAlarm->SetText(std::to_string(m.RecommendedAlarm()));
    if (m.Flags != linemess::kNotReported) {
        ChBoxPol->SetChecked(linemess::ReversedPolarity(m.Flags));
        ChBoxPuls->SetChecked(linemess::Pulse(m.Flags));
    }
}

void TFrameJEZ_Line_BMA_Para::ButtonMessClick() {
    if (Doc().StoreError != 0) return;
    TPageHost* host = Page().Host();
    TPageArgs args;
    args.Doc = &Doc();
    args.Ctx = &Ctx();
    args.GlobalFkt = &Gf();
    args.Host = host;
    auto dialog = std::make_unique<TFormNeutral>(this, "4", args);
    // The host can be null. It is told before the dialog opens and again after Cancel has ended
    // the measurement.
    if (host != nullptr) host->SetMeasurementOpen(true);
    // Cleared before the dialog runs, so the result of an earlier measurement is not taken for a
    // new one.
    measurement_.Clear();
    dialog->ShowModal();
    dialog.reset();
    // A report that comes after the dialog closed answers nobody.
    measurement_.Cancel();
    if (host != nullptr) host->SetMeasurementOpen(false);
}

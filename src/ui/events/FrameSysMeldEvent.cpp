/*
 * Builds, fills and checks one row of the system-message page: the tick for an event with its
 * delay, codes, text or announcement. The constructor makes the controls that the channel and
 * event need and binds them through the channel's kit; the set index is read through a pointer
 * into the page, so one row serves whichever set is shown. On load the page fills the bindings and
 * then calls AfterLoad and UpdateLayout; before a store it calls ResetUnchecked and CompleteCodes.
 * The handlers keep dependent controls in step and ask the page for default codes and the
 * message-type lists.
 */
#include "ui/events/FrameSysMeldEvent.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/SysMeldEvents.h"
#include "core/fields/SysMeldNsl.h"
#include "rtl/Cp1252.h"
#include "ui/events/EventControls.h"
#include "ui/events/FrameSysMeldg.h"
#include "ui/iface/FormS1Dev.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageKit.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

#include <algorithm>
#include <initializer_list>

using namespace sysmeld;
using events::In;
using events::Make;

namespace {

constexpr const char* kSection = "SysMeld";

/// The interface functions whose fault the interface event names, first found first.
struct TInterfaceKey {
    int Function;
    const char* Key;
};
// The order is the priority, not the function number: with functions 5 and 3 both present, 3 wins
// because its entry stands earlier.
constexpr TInterfaceKey kInterfaceKeys[] = {
    {8, "Abi/S1Stoer"},       {3, "Daitem/S1Stoer"}, {4, "Hager/S1Stoer"},
    {6, "GMACM2031/S1Stoer"}, {5, "GMA/S1Stoer"},    {13, "GMA/Sintony"},
};

} // namespace

// The steps depend on each other: EventKey decides ResetRow and RevisionRow, these decide which
// controls BuildControls makes, and Bind, ApplyCaption and UpdateLayout dereference those
// controls. `set` must stay valid as long as the row, since it is kept as a pointer and read on
// each use.
TFrame_SysMeldEvent::TFrame_SysMeldEvent(TFrame_SysMeldg& page, kit::TPageKit& kit, int channel, int event,
                                         const int* set)
    : TFrame(&page), Channel(channel), Event(event), page_(page), kit_(kit), set_(set) {
    EventKey = sysmeld::Event(event).Key;
    if (event == kS1Stoer) {
        // Fallback key, kept when none of the listed interface functions is present.
        EventKey = "S1Stoer";
        for (const TInterfaceKey& k : kInterfaceKeys)
            if (kit.Gf().HasSchnittstFunction(k.Function)) {
                EventKey = k.Key;
                break;
            }
    }
    // Only the receiving centres have the reset choice and the block box, so the same event in
    // another channel is an ordinary row.
    ResetRow = channel == kNsl && EventKey == "Reset";
    RevisionRow = EventKey == "Revision";
    BuildControls();
    Bind();
    ApplyCaption();
    UpdateLayout();
}

TFrame_SysMeldEvent::~TFrame_SysMeldEvent() = default;

bool TFrame_SysMeldEvent::Sia() const {
    return (kit_.Doc().CfgKunde.OptFlags & kCfgOptSia) != 0;
}

// Controls that do not fit the channel or event stay null, so code shared by all channels has to
// test the pointer or the channel before it uses one.
void TFrame_SysMeldEvent::BuildControls() {
    const TCfgData& d = kit_.Doc().CfgData;
    const bool nsl = Channel == kNsl, voice = Channel == kVoice;
    // Without the reset controls the width is the right edge of the "..." button placed below: 317
    // + 25 = 342, 497 + 25 = 522 and 462 + 25 = 487.
    SetBounds(0, 0, nsl ? (ResetRow ? 582 : 342) : (voice ? 522 : 487), 22);
    // Each row makes the controls its channel and event have; the event's caption column is
    // as wide as its longest caption.
    ChBoxEvent = Make<TCheckBox>(this, this, "ChBoxEvent", {0, 2, ResetRow ? 55 : 172, 17});
    // The box stays disabled until AfterLoad knows whether the channel has destinations and the
    // device allows the event.
    ChBoxEvent->SetEnabled(false);
    if (sysmeld::Event(Event).HasDelay) {
        CoBoxDelayEvent = Make<TComboBox>(this, this, "CoBoxDelayEvent", {174, 0, 70, 21});
        CoBoxDelayEvent->SetStyle(TComboBoxStyle::csDropDownList);
    }
    if (voice) {
        CoBoxVoiceEvent = Make<TComboBox>(this, this, "CoBoxVoiceEvent", {247, 0, 245, 21});
        CoBoxVoiceEvent->SetStyle(TComboBoxStyle::csDropDownList);
        CoBoxVoiceEvent->OnEnter = [this](TObject* s) { CoBoxVoiceEventEnter(s); };
        if (kit_.Doc().CfgKunde.UseVoice != 0) {
            Global_Fkt& gf = kit_.Gf();
            gf.ScanAnsagenFolder();
            TStrings& items = CoBoxVoiceEvent->Items();
            items.Add(kNoAnsage);
            for (const auto& entry : kit_.Doc().AnsageDir.Entry) {
                // The first empty name ends the directory; entries behind it are not offered.
                if (entry.Name[0] == '\0') break;
                items.Add(rtl::FromRecordText(entry.Name));
            }
        }
    } else if (nsl) {
        EditEvMeldArt = Make<TEdit>(this, this, "EditEvMeldArt", {247, 0, 30, 21});
        EditEvMeldArt->MaxLength = 2;
        EditEvMeldArtRuhe = Make<TEdit>(this, this, "EditEvMeldArtRuhe", {279, 0, 20, 21});
        EditEvMeldArtRuhe->MaxLength = 2;
        // The restore code is used with the SIA option only; UpdateLayout shows the edit and moves
        // the line number aside for it.
        EditEvMeldArtRuhe->SetVisible(false);
        for (TEdit* code : {EditEvMeldArt, EditEvMeldArtRuhe})
            code->OnKeyPress = [this](TObject* s, char& key) { EditEvMeldArtKeyPress(s, key); };
        EditEvMeldArt->OnExit = [this](TObject* s) { EditEvMeldArtExit(s); };
        EditEvMeldArtRuhe->OnExit = [this](TObject* s) { EditEvMeldArtRuheExit(s); };
        EditTextEvent = Make<TEdit>(this, this, "EditTextEvent", {287, 0, 25, 21});
        EditTextEvent->MaxLength = 3;
        EditTextEvent->SetVisible(false);
    } else {
        EditTextEvent = Make<TEdit>(this, this, "EditTextEvent", {247, 0, 210, 21});
        EditTextEvent->MaxLength = 30;
    }
    if (ResetRow) {
        CoBoxResetR = Make<TComboBox>(this, this, "CoBoxResetR", {322, 0, 134, 21});
        CoBoxResetR->SetStyle(TComboBoxStyle::csDropDownList);
        CoBoxResetR->SetVisible(!Sia());
        CBoxBlocksts = Make<TCheckBox>(this, this, "CBoxBlocksts", {466, 2, 110, 17});
        CBoxBlocksts->SetCaption(kit_.Ctx().Text(kSection, "Blocksts"));
        CBoxBlocksts->SetVisible((kit_.Doc().CfgKunde.OptFlags & kCfgOptBlockSts) != 0);
    }
    if (Event == kS1Dev) {
        ButtonS1Cfg = Make<TButton>(this, this, "ButtonS1Cfg", {nsl ? 317 : (voice ? 497 : 462), 0, 25, 21});
        ButtonS1Cfg->SetCaption("...");
        ButtonS1Cfg->OnClick = [this](TObject* s) { ButtonS1CfgClick(s); };
        // UpdateLayout repeats this test, so the row appears or goes when the setting changes
        // while the page is open.
        if (d.SchnittstAllg.S1GerSeparat == 0) SetVisible(false);
    }
    if (Event == kRReset) SetVisible(false);
}

void TFrame_SysMeldEvent::Bind() {
    if (Event == kRReset) return;
    const auto bind = [this](TControl& control, const TSlot& slot) -> kit::TBinding& {
        return events::BindField(kit_, control, kit::Entry(slot.Id).Elem(slot.Element), set_);
    };
    bind(*ChBoxEvent, EnableOf(Channel, Event)).OnChange([this] { ChBoxEventClick(ChBoxEvent); });
    // DelayOf and HasDelay must agree: a valid slot for an event without a delay would dereference
    // a combo box that was never made.
    if (const TSlot delay = DelayOf(Channel, Event); delay.Valid()) bind(*CoBoxDelayEvent, delay);
    const TCfgKunde& k = kit_.Doc().CfgKunde;
    switch (Channel) {
    case kNsl: {
        // The condition is a lambda over the document's option word, so it sees a later change of
        // the option; a value copied here would stay as it was when the row was built.
        bind(*EditTextEvent, LineOf(Event)).Message({"Allg", "MsgAnzLine"}).When([&k] {
            return k.OptLiNr != 0;
        });
        bind(*EditEvMeldArt, CodeOf(Event)).OnChange([this] { EditEvMeldArtChange(EditEvMeldArt); });
        bind(*EditEvMeldArtRuhe, RestoreOf(Event)).When([this] { return Sia(); });
        // The code edits type by the SIA option, not by the field's kind.
        EditEvMeldArtRuhe->OnKeyPress = [this](TObject* s, char& key) { EditEvMeldArtKeyPress(s, key); };
        if (ResetRow) {
            bind(*CoBoxResetR, {fields::SysMeldNsl::ResetArt, 0}).OnChange([this] {
                CoBoxResetRChange(CoBoxResetR);
            });
            bind(*CBoxBlocksts, {fields::SysMeldNsl::Blocksts, 0});
        }
        break;
    }
    case kVoice:
        bind(*CoBoxVoiceEvent, TextOf(Channel, Event)).OnChange([this] {
            CoBoxVoiceEventChange(CoBoxVoiceEvent);
        });
        break;
    default:
        bind(*EditTextEvent, TextOf(Channel, Event));
        break;
    }
}

void TFrame_SysMeldEvent::ApplyCaption() {
    Global_Fkt& gf = kit_.Gf();
    std::string caption = kit_.Ctx().Text(kSection, EventKey);
    if (caption.find('%') != std::string::npos) caption = gf.InsertWegTypNames(caption);
    // On this variant the two paths share one text and differ by their number: kWeg1 gets its own
    // caption with 1, and kLan2 drops its own text for that of "Weg1" with 2.
    if (kit_.Doc().CfgData.Geraet.DevSubTyp == 5) {
        if (Event == kWeg1) caption = gf.NumberIpWegName(caption, 1);
        if (Event == kLan2)
            caption = gf.NumberIpWegName(gf.InsertWegTypNames(kit_.Ctx().Text(kSection, "Weg1")), 2);
    }
    ChBoxEvent->SetCaption(caption);
}

// Every test can only refuse; what passes them all is allowed. Example: the kLan2 row of the SMS
// channel with sub type 3, LanFunction 1 and kind 1 passes the switch, but is refused below
// because kind 1 is not in the list.
bool TFrame_SysMeldEvent::DeviceAllows() const {
    const TCfgData& d = kit_.Doc().CfgData;
    const std::uint32_t typ = d.Geraet.DevTyp, sub = d.Geraet.DevSubTyp, kind = kit_.Doc().CfgKunde.DevKind;
    switch (Event) {
    case kWeg2:
        if (In(typ, {6, 9, 10}) || sub == 4) return false;
        break;
    case kLan2:
        // Read positively: sub type 4 always passes, other sub types need a LanFunction that is
        // neither 0 nor 5.
        if (!(sub == 4 || !In(d.WegIP.LanFunction, {0, 5}))) return false;
        break;
    case kNetzStoeAL:
    case kAkkuStoeAL:
        if (d.SchnittstAllg.NetzTyp == 0) return false;
        break;
    default:
        break;
    }
    // SMS and e-mail report one of the two paths' faults only on some device kinds, voice the
    // second path's on the fourth variant.
    if ((Channel == kSms || Channel == kEMail) && !In(kind, {2, 7, 3, 4}) &&
        Event == (sub == 4 ? kWeg2 : kLan2))
        return false;
    if (Channel == kVoice && sub == 4 && !In(kind, {2, 7, 4}) && Event == kWeg2) return false;
    return true;
}

// The mains setting is tested first, so its hint wins over the one for missing destinations. A box
// that is greyed for the device type alone gets an empty string and with it no hint.
std::string TFrame_SysMeldEvent::OffReason(bool destinations) const {
    const TProgramContext& ctx = kit_.Ctx();
    if ((Event == kNetzStoeAL || Event == kAkkuStoeAL) && kit_.Doc().CfgData.SchnittstAllg.NetzTyp == 0) {
        std::string text = ctx.Text("SysMeld", "HintNetzAus");
        text = Global_Fkt::ReplacePlaceholder(text, "%1", ctx.Text("FrameSystemSchnittSt", "LabelNetzTyp"));
        text = Global_Fkt::ReplacePlaceholder(text, "%2", ctx.Text("TreeView", "42_System_Schnittst"));
        return Global_Fkt::ReplacePlaceholder(text, "%3", ctx.Text("FrameSystemSchnittSt", "SpgStoerGesperrt"));
    }
    return destinations ? std::string() : ctx.Text("SysMeld", "LabelKeineZiele");
}

bool TFrame_SysMeldEvent::Ticked() const {
    return ChBoxEvent->Checked();
}

bool TFrame_SysMeldEvent::Shown() const {
    return Visible();
}

void TFrame_SysMeldEvent::AfterLoad(bool destinations) {
    // Kept for UpdateLayout, which decides again on the revision row's box and is not told about
    // the destinations.
    destinations_ = destinations;
    if (Event == kRReset) return;
    // An unticked SIA row shows the event's defaults instead of the codes in the record, the same
    // texts ResetUnchecked puts there before a store.
    if (Channel == kNsl && Sia() && !Ticked()) {
        EditEvMeldArt->SetText(page_.DefaultCode(0, Event));
        EditEvMeldArtRuhe->SetText(page_.DefaultCode(1, Event));
    }
    // Only a record without a name falls back to the first entry. A stored name that the list does
    // not hold leaves the combo box without a choice, so a missing recording is not passed off as
    // "none".
    if (Channel == kVoice && CoBoxVoiceEvent->ItemIndex() < 0 && CoBoxVoiceEvent->Items().Count() > 0 &&
        rtl::FromRecordText(kit_.Doc().CfgData.SysMeldVoice[Set()].Ansage[Event]).empty())
        CoBoxVoiceEvent->SetItemIndex(0);
    ChBoxEvent->SetEnabled(DeviceAllows() && destinations);
    // A box greyed for a setting elsewhere tells the pointer which (the page's note says it
    // for the destinations too).
    const std::string why = OffReason(destinations);
    ChBoxEvent->ShowHint = !why.empty();
    ChBoxEvent->SetHint(why);
    // Brings the reset controls in line with the loaded tick; the page's fill guard is active
    // here, so the click handler does not take this for a user's action.
    if (ResetRow) {
        ChBoxEventClick(nullptr);
        CoBoxResetRChange(nullptr);
    }
    EnableRowControls();
}

void TFrame_SysMeldEvent::UpdateLayout() {
    const TCfgKunde& k = kit_.Doc().CfgKunde;
    if (Channel == kNsl) {
        EditTextEvent->SetVisible(k.OptLiNr != 0);
        if (CBoxBlocksts != nullptr) {
            CBoxBlocksts->SetVisible((k.OptFlags & kCfgOptBlockSts) != 0);
            // A hidden box must not keep its tick, or the next store would write a flag the user
            // cannot see.
            if ((k.OptFlags & kCfgOptBlockSts) == 0) CBoxBlocksts->SetChecked(false);
        }
        // With SIA two narrow code edits stand side by side: the first at 247 is 20 wide, so the
        // restore code starts at 247 + 20 + 2 = 269 and the line number at 269 + 20 + 5 = 294.
        if (Sia()) {
            EditEvMeldArt->SetWidth(20);
            EditEvMeldArtRuhe->SetWidth(20);
            EditEvMeldArtRuhe->SetVisible(true);
            EditEvMeldArtRuhe->SetLeft(EditEvMeldArt->Left() + EditEvMeldArt->Width() + 2);
            EditTextEvent->SetLeft(EditEvMeldArtRuhe->Left() + EditEvMeldArtRuhe->Width() + 5);
        } else {
            EditEvMeldArt->SetWidth(30);
            EditEvMeldArtRuhe->SetWidth(30);
            EditEvMeldArtRuhe->SetVisible(false);
            EditTextEvent->SetLeft(287);
        }
        if (ResetRow) CoBoxResetR->SetVisible(!Sia());
    }
    if (RevisionRow) {
        // Replaces the enabling set by AfterLoad, so for this row UpdateLayout has to run after
        // it.
        ChBoxEvent->SetEnabled(destinations_ && k.OptWartHlpdsk != 0);
        if (k.OptWartHlpdsk == 0) {
            ChBoxEvent->SetChecked(false);
            // Switched on elsewhere: the greyed box names the option and where it is.
            const TProgramContext& ctx = kit_.Ctx();
            ChBoxEvent->ShowHint = true;
            ChBoxEvent->SetHint(Global_Fkt::ReplacePlaceholder(ctx.Text("SysMeld", "HintRevisionAus"), "%1",
                                                               ctx.Text("FormErwCfg", "ChWartHlpdsk")));
        }
    }
    if (Event == kS1Dev) {
        const bool shown = kit_.Doc().CfgData.SchnittstAllg.S1GerSeparat != 0;
        SetVisible(shown);
        if (!shown) ChBoxEvent->SetChecked(false);
    }
}

void TFrame_SysMeldEvent::EnableRowControls() {
    const bool on = Ticked();
    for (TControl* c :
         std::initializer_list<TControl*>{CoBoxDelayEvent, EditTextEvent, CoBoxVoiceEvent, EditEvMeldArt,
                                          CBoxBlocksts, CoBoxResetR, ButtonS1Cfg, EditEvMeldArtRuhe})
        if (c != nullptr) c->SetEnabled(on);
    // The loop above has just enabled the code edit along with the rest; this disables it again
    // where the reset choice or the SIA option forbids typing a code.
    if (ResetRow && on) CoBoxResetRChange(nullptr);
    if (Channel == kNsl) page_.EnableMeldArtCombo(Event, on);
}

// ---- Store rules ---------------------------------------------------------------------------------

void TFrame_SysMeldEvent::ResetUnchecked() {
    // A ticked row keeps what the user entered. An unticked one is reset, so that leftovers in its
    // greyed fields do not reach the record.
    if (Event == kRReset || Ticked()) return;
    const sysmeld::TEventInfo& info = sysmeld::Event(Event);
    if (CoBoxDelayEvent != nullptr && CoBoxDelayEvent->Visible())
        CoBoxDelayEvent->SetItemIndex(DelayPosition(info.DefaultDelay));
    switch (Channel) {
    case kNsl:
        if (EditTextEvent->Visible()) EditTextEvent->SetText("0");
        if (Sia()) {
            EditEvMeldArt->SetText(page_.DefaultCode(0, Event));
            EditEvMeldArtRuhe->SetText(page_.DefaultCode(1, Event));
            if (ResetRow) CoBoxResetR->SetVisible(false);
        } else {
            // Without SIA the default is the event's number written as two hex digits, and there
            // is no restore code.
            EditEvMeldArt->SetText(Global_Fkt::IntToHex2(info.HexDefault));
            EditEvMeldArtRuhe->SetVisible(false);
            EditEvMeldArtRuhe->SetText("");
            if (ResetRow) CoBoxResetR->SetVisible(true);
        }
        break;
    case kVoice:
        if (CoBoxVoiceEvent->Visible() && CoBoxVoiceEvent->Items().Count() > 0)
            CoBoxVoiceEvent->SetItemIndex(0);
        break;
    default:
        if (EditTextEvent->Visible()) EditTextEvent->SetText("");
        break;
    }
}

void TFrame_SysMeldEvent::CompleteCodes() {
    if (Channel != kNsl || !Sia() || Event == kRReset) return;
    // A code of fewer than two letters is completed from the event's default, as leaving its
    // edit does; the store then takes the two letters.
    for (int part = 0; part < 2; ++part) {
        // Part 0 is the event's code and part 1 its restore code, the same numbering DefaultCode
        // uses. A single letter is dropped, not padded: the default replaces the whole text.
        TEdit* edit = part == 0 ? EditEvMeldArt : EditEvMeldArtRuhe;
        if (edit->Text().size() < 2) edit->SetText(page_.DefaultCode(part, Event));
    }
}

// ---- Handlers ------------------------------------------------------------------------------------

void TFrame_SysMeldEvent::ChBoxEventClick(TObject*) {
    // False while the page is built or filled, when a changed tick comes from the record;
    // otherwise loading a ticked device row would open its dialog.
    const bool ready = kit_.Doc().FramesReady != 0 && !kit_.Filling();
    // Read before the button is switched below, because the decision to open the dialog needs its
    // former state.
    const bool buttonWasEnabled = ButtonS1Cfg != nullptr && ButtonS1Cfg->Enabled();
    const bool on = Ticked();
    if (ResetRow) {
        CoBoxResetR->SetEnabled(on);
        CBoxBlocksts->SetEnabled(on);
        if (!on) {
            CoBoxResetR->SetItemIndex(CoBoxResetR->Items().Count() > 0 ? 0 : -1);
            CBoxBlocksts->SetChecked(false);
        }
    }
    if (Event == kS1Dev) {
        ButtonS1Cfg->SetEnabled(on);
        const bool alreadySet = kit_.Doc().CfgData.SysMeldNsl[Set()].EinS1Dev != 0 && buttonWasEnabled;
        if (ready && on && !alreadySet) ButtonS1CfgClick(nullptr);
    }
    // Ticked() is read afresh in there; the dialog may have cleared the tick since `on` was taken.
    if (ready) EnableRowControls();
}

void TFrame_SysMeldEvent::ButtonS1CfgClick(TObject*) {
    TFormS1Dev dialog(&page_, kit_.Doc(), kit_.Ctx(), kit_.Gf(), Channel, Set());
    dialog.ShowModal();
    // Without a chosen device there is nothing to report, so leaving the dialog empty-handed takes
    // the tick back.
    if (dialog.DevGewaehlt == 0) ChBoxEvent->SetChecked(false);
}

void TFrame_SysMeldEvent::EditEvMeldArtKeyPress(TObject*, char& key) {
    // Raised to upper case before the filter, which then sees the character that will be stored.
    key = events::Upper(key);
    if (Sia())
        Global_Fkt::KeyPressLettersHyphen(key);
    else
        Global_Fkt::KeyPressHex(key);
}

void TFrame_SysMeldEvent::EditEvMeldArtChange(TObject*) {
    if (Sia()) return;
    // Code words run from 00 to 7F.
    const std::string text = EditEvMeldArt->Text();
    // Two characters compare as text in hex order: "7F" stays, while "80" and "FF" become "0". A
    // single character is left alone, as the user may still be typing.
    if (text == "ff" || (text.size() == 2 && text >= "80")) EditEvMeldArt->SetText("0");
}

void TFrame_SysMeldEvent::EditEvMeldArtExit(TObject*) {
    if (Sia()) {
        if (EditEvMeldArt->Text().size() < 2) EditEvMeldArt->SetText(page_.DefaultCode(0, Event));
    } else if (EditEvMeldArt->Text() == "ff") {
        EditEvMeldArt->SetText("0");
    }
    // Comes last, so the lists are matched against the corrected code and not the one typed.
    page_.SyncMeldArtCombos();
}

void TFrame_SysMeldEvent::EditEvMeldArtRuheExit(TObject*) {
    if (EditEvMeldArtRuhe->Text().size() < 2) EditEvMeldArtRuhe->SetText(page_.DefaultCode(1, Event));
}

void TFrame_SysMeldEvent::CoBoxResetRChange(TObject*) {
    if (!ResetRow) return;
    if (Sia()) {
        // With SIA the reset row's code cannot be typed at all, whatever the tick.
        EditEvMeldArt->SetEnabled(false);
        return;
    }
    // A restart message carries no code word of its own.
    if (ChBoxEvent->Enabled()) EditEvMeldArt->SetEnabled(Ticked() && CoBoxResetR->ItemIndex() == 0);
}

void TFrame_SysMeldEvent::CoBoxVoiceEventEnter(TObject*) {
    kit_.Gf().ShowAnsagePlayer(CoBoxVoiceEvent->Text());
}

void TFrame_SysMeldEvent::CoBoxVoiceEventChange(TObject*) {
    const std::string name = CoBoxVoiceEvent->Text();
    // The "none" entry has no recording to play or convert.
    if (name == kNoAnsage || name.empty()) return;
    CoBoxVoiceEventEnter(CoBoxVoiceEvent);
    // A recording the device form cannot be made of is not kept as the choice.
    if (!kit_.Gf().OfferAnsage(name)) CoBoxVoiceEvent->SetItemIndex(0);
}

/*
 * Runs the system-message page: a tab for each channel in use, four sets chosen by buttons, and on
 * each tab the event rows with a destination selector. Rows, selectors and bindings share `set_`
 * by pointer, so showing another set means storing, changing `set_` and loading again, in that
 * order. LoadStore exchanges the active tab only; tab changes and set buttons both store first and
 * stay where they are when the store reports an error. Each channel has a kit of its own, and a
 * null kit marks a channel not in use.
 */
#include "ui/events/FrameSysMeldg.h"

#include "core/AreaSnapshot.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/SysMeldCheck.h"
#include "core/fields/SysMeldNsl.h"
#include "ui/events/EventControls.h"
#include "ui/events/FrameSysMeldEvent.h"
#include "ui/events/FrameSysMeldgLayout.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageButtons.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <initializer_list>

using namespace sysmeld;
using events::In;

namespace {

constexpr TColor kPageColour = 0xFF00001C;

constexpr kit::TAlias kAliases[] = {
    {"LabelAuslSms", "LabelAuslNsl"}, {"LabelAuslVoice", "LabelAuslNsl"}, {"LabelAuslEmail", "LabelAuslNsl"},
    {"LabelZeitSms", "LabelZeitNsl"}, {"LabelZeitVoice", "LabelZeitNsl"}, {"LabelZeitEMail", "LabelZeitNsl"},
};

/// The message-type lists: the event whose code field each fills and the codes of entries 1, 2.
struct TMeldArt {
    int Event;
    const char* Keys[3];
    const char* Codes[2];
};
// Entry 0 stands for a code typed by hand and has none of its own. In the kWeg1 list "34" belongs
// to entry 1, "3A" to entry 2 and every other code to entry 0; the kWeg2 list differs only in
// "3B".
constexpr TMeldArt kMeldArt[3] = {
    {kWeg1, {"MldgArt_Manu", "Allgemein", "Wegespez"}, {"34", "3A"}},
    {kWeg2, {"MldgArt_Manu", "Allgemein", "Wegespez"}, {"34", "3B"}},
    {kS1Stoer, {"MldgArt_Manu", "MldgArt_System_Def", "MldgArt_System_Allg"}, {"55", "30"}},
};

// The event number counted from 1 is appended, so event 2 of the SMS channel is named "EventSms3".
constexpr const char* kRowPrefix[kChannels] = {"Event", "EventSms", "EventVo", "EventEMail"};
constexpr const char* kSelectorName[kChannels] = {"ZNsl_Sys", "ZSms_Sys", "ZVo_Sys", "ZEMail_Sys"};

} // namespace

TFrame_SysMeldg::TFrame_SysMeldg(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::SysMeldg)) {
    // Held at 0 until the last line of the constructor, so that handlers run by building and
    // filling do not act as if the user had clicked.
    Doc().FramesReady = 0;
    SetName("Frame_SysMeldg");
    SetBounds(0, 0, 770, 640);
    SetColor(kPageColour);
    AdvGroupBox1->SetBounds(0, 0, 770, 640);
    AdvGroupBox1->SetColor(kPageColour);
    // Needed before the first load, when the rows ask DefaultCode for the texts of unticked SIA
    // events.
    defaults_ = PageDefaultCodes(Gf());

    BuildSysMeldgLayout(*this, &Texts());
    // The aliases must be known before ApplyTexts: the SMS, voice and e-mail headings take their
    // texts from the receiving centres' keys.
    Texts().SetAliases(kAliases);
    ApplyTexts();
    LabelDestAck->SetCaption(Ctx().Text("Linie", "LabelDestAck"));
    ChBoxPQuitt1->SetCaption(Ctx().Text("Routine", "ChBoxPQuitt1"));
    LabelKeineZiele->WordWrap = true;
    LabelKeineZiele->AutoSize = false;
    const std::pair<TTabSheet*, const char*> tabs[] = {{TabSheetNSL, "PageCtrlNsl"},
                                                       {TabSheetSMS, "PageCtrlSMS"},
                                                       {TabSheetVoice, "PageCtrlVoice"},
                                                       {TabSheetEMail, "PageCtrlEMail"}};
    for (const auto& [sheet, key] : tabs)
        sheet->SetCaption(Ctx().Text("PageCtrl", key));
    TComboBox* lists[3] = {ComboBoxWeg1Stoer, ComboBoxWeg2Stoer, ComboBoxS1Stoer};
    for (int i = 0; i < 3; ++i) {
        Texts().Items(lists[i]->Items(), {kMeldArt[i].Keys[0], kMeldArt[i].Keys[1], kMeldArt[i].Keys[2]});
        lists[i]->SetItemIndex(0);
        // Attached after the first entry is chosen, because the handler marks the configuration as
        // modified.
        lists[i]->OnChange = [this](TObject* s) { ComboBoxWeg1StoerChange(s); };
    }
    TButton* buttons[4] = {Button1, Button2, Button3, Button4};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->SetCaption(std::to_string(i + 1));
        buttons[i]->OnClick = [this](TObject* s) { Button1Click(s); };
    }
    kit::MarkButton(Button1, true);
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);

    PageControlLinie->SetActivePage(TabSheetNSL);
    const TCfgKunde& k = Doc().CfgKunde;
    const std::uint32_t used[kChannels] = {k.UseNsl, k.UseSms, k.UseVoice, k.UseEMail};
    for (int c = 0; c < kChannels; ++c) {
        // A channel not in use loses its tab and gets no kit; its rows and selector stay null,
        // which the other methods test for.
        if (used[c] == 0) {
            Sheet(c)->SetTabVisible(false);
            continue;
        }
        channelKit_[static_cast<std::size_t>(c)] =
            std::make_unique<kit::TPageKit>(Doc(), Ctx(), Gf(), std::string("SysMeld"));
        BuildEventRows(c);
    }
    // The receiving centres' LoA box belongs to the set shown.
    if (channelKit_[kNsl])
        events::BindField(ChannelKit(kNsl), *ChBoxPQuitt1, kit::Entry(fields::SysMeldNsl::PQuitt), &set_);
    ShowSet(0);
    // Attached only now, so that choosing the first page and hiding tabs above cannot start a
    // store of half-built controls. The direct call below then makes the first selector and fills
    // the tab.
    PageControlLinie->OnChanging = [this](TObject* s, bool& allow) { PageControlLinieChanging(s, allow); };
    PageControlLinie->OnChange = [this](TObject* s) { PageControlLinieChange(s); };
    PageControlLinieChange(nullptr);
    Doc().FramesReady = 1;
}

// The player is opened from the voice rows, so it can only be running when voice is in use.
TFrame_SysMeldg::~TFrame_SysMeldg() {
    if (Doc().CfgKunde.UseVoice != 0) Gf().StopAnsagePlayer();
}

TCfgPage* MakeSysMeldgPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_SysMeldg(owner, args);
}

TTabSheet* TFrame_SysMeldg::Sheet(int channel) const {
    TTabSheet* const sheets[kChannels] = {TabSheetNSL, TabSheetSMS, TabSheetVoice, TabSheetEMail};
    return sheets[channel];
}

const kit::TBindings* TFrame_SysMeldg::ChannelBindings(int channel) const {
    const auto& kit = channelKit_[static_cast<std::size_t>(channel)];
    return kit ? &kit->Bindings() : nullptr;
}

// Gives -1 when the active page is none of the four sheets; callers must test for it before using
// it as an index.
int TFrame_SysMeldg::ActiveChannel() const {
    for (int c = 0; c < kChannels; ++c)
        if (PageControlLinie->ActivePage() == Sheet(c)) return c;
    return -1;
}

// Stored by event first and part second, the reverse of the parameters. An index out of range
// throws instead of reading past the table.
const std::string& TFrame_SysMeldg::DefaultCode(int part, int event) const {
    return defaults_.at(static_cast<std::size_t>(event)).at(static_cast<std::size_t>(part));
}

// ---- Rows and selectors ----------------------------------------------------------------------------

void TFrame_SysMeldg::BuildEventRows(int channel) {
    kit::TPageKit& kit = ChannelKit(channel);
    for (int e = 0; e < kEvents; ++e) {
        // A row that exists is kept, so calling this again makes no duplicates.
        if (Rows[channel][e] != nullptr) continue;
        Rows[channel][e] = new TFrame_SysMeldEvent(*this, kit, channel, e, &set_);
        PlaceEventRow(channel, e);
    }
    const TCfgData& d = Doc().CfgData;
    const std::uint32_t typ = d.Geraet.DevTyp, sub = d.Geraet.DevSubTyp;
    // A device without a second LAN reports no fault of it.
    if (Doc().CfgKunde.DevKind == 3 || In(typ, {0, 1, 4, 6, 8, 10, 11, 12})) {
        Rows[channel][kLan2]->SetVisible(false);
        if (channel == kNsl) {
            ComboBoxWeg1Stoer->SetTop(32);
            ComboBoxWeg2Stoer->SetTop(57);
        }
    }
    // UpdateLayout sets the list's visibility again by the same conditions; change both together,
    // or the list comes back without its row.
    if (In(typ, {6, 9, 10}) || (channel == kNsl && sub == 4)) {
        Rows[channel][kWeg2]->SetVisible(false);
        if (channel == kNsl) ComboBoxWeg2Stoer->SetVisible(false);
    }
    if (channel == kNsl) {
        // The lists follow their rows in the tab order; the interface fault's stands at its row.
        ComboBoxS1Stoer->SetTop(Rows[kNsl][kS1Stoer]->Top() + 3);
        ComboBoxWeg1Stoer->TabOrder = Rows[kNsl][kWeg1]->TabOrder + 1;
        ComboBoxWeg2Stoer->TabOrder = Rows[kNsl][kWeg2]->TabOrder + 1;
        ComboBoxS1Stoer->TabOrder = Rows[kNsl][kS1Stoer]->TabOrder + 1;
    }
}

void TFrame_SysMeldg::PlaceEventRow(int channel, int event) {
    TFrame_SysMeldEvent* row = Rows[channel][event];
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    // The fourth variant shows both path faults on one line.
    const bool shared = Doc().CfgData.Geraet.DevSubTyp == 4 && !In(kind, {2, 7, 4});
    const int line = shared && event >= 2 ? event - 1 : event;
    row->SetName(kRowPrefix[channel] + std::to_string(event + 1));
    row->SetParent(Sheet(channel));
    row->SetColor(kPageColour);
    row->SetLeft(25);
    row->SetTop(29 + 25 * line);
    row->TabOrder = event;
}

// Makes the selector when its tab is first shown, once per channel. It has to run before
// LoadStore(0), which loads the bindings added here together with those of the rows.
void TFrame_SysMeldg::CreateSelector(int channel) {
    if (Selector[channel] != nullptr || !channelKit_[static_cast<std::size_t>(channel)]) return;
    kit::TPageKit& kit = ChannelKit(channel);
    // Wide enough for eight slots in a line, each showing the "no destination" line whole.
    auto* z = new TFrameZieleRec(this, kit, channel, false, 668, 8, true);
    // The number is that of the set shown at creation; the name does not follow later set changes.
    z->SetName(kSelectorName[channel] + std::to_string(set_));
    z->SetParent(Sheet(channel));
    z->SetLeft(40);
    z->SetTop(401);
    // Rows use their event number as tab order, so kEvents puts the selector behind the last of
    // them.
    z->TabOrder = kEvents;
    z->Bind(ZielOf(channel), QuittMaskOf(channel), 0, &set_);
    if (channel == kVoice) {
        // The voice selector's box is never ticked: voice sets store no all-destinations flag.
        kit.Bindings().Custom(
            nullptr, [z] { z->CBoxAlleZiele->SetChecked(false); },
            [this](std::string&) {
                Doc().CfgData.SysMeldVoice[set_].AlleZiele = 0;
                return true;
            });
    } else {
        events::BindField(kit, *z->CBoxAlleZiele, kit::Entry(AlleZieleOf(channel)), &set_);
    }
    const bool allShown = channel == kNsl || channel == kSms;
    z->CBoxAlleZiele->SetVisible(allShown);
    z->LabelAlle->SetVisible(allShown);
    Selector[channel] = z;
}

// ---- Exchange ------------------------------------------------------------------------------------

void TFrame_SysMeldg::LoadStore(int dir) {
    const int c = ActiveChannel();
    if (c < 0 || !channelKit_[static_cast<std::size_t>(c)]) return;
    kit::TPageKit& kit = ChannelKit(c);
    if (dir == 0) {
        // Marks the kit as filling until the load branch ends, which keeps the rows' click
        // handlers quiet while ticks and texts come from the record.
        const kit::TPageKit::TFillGuard fill(kit);
        kit.Bindings().Load();
        TFrameZieleRec* z = Selector[c];
        // Counted after the bindings are loaded, since the selector shows the new set's
        // destinations only then. The rows use the answer to offer or grey their boxes.
        const bool destinations = z != nullptr && z->DestinationCount() > 0;
        if (z != nullptr && c == kNsl) z->CBoxAlleZiele->SetEnabled(z->CBoxAlleZiele->Checked());
        if (z != nullptr && (c == kSms || c == kEMail)) {
            // SMS and e-mail always address all destinations of the set, so the box is ticked
            // whatever the record holds and cannot be changed.
            z->CBoxAlleZiele->SetChecked(true);
            z->CBoxAlleZiele->SetEnabled(false);
        }
        for (TFrame_SysMeldEvent* row : Rows[c])
            row->AfterLoad(destinations);
        // Greyed rows with no word of why look broken; the destinations are set up elsewhere.
        LabelKeineZiele->SetParent(Sheet(c));
        LabelKeineZiele->SetVisible(!destinations);
        // Reads the code edits, so it has to follow the loading of the rows.
        if (c == kNsl) SyncMeldArtCombos();
        UpdateLayout();
        Kit().MarkFilled(); // the page's main-window store runs only after the user's changes
        return;
    }
    if (StoreLocked()) return;
    Doc().StoreError = 0;
    storeMessage_.clear();
    // Taken before any binding writes. Each refusal below restores it, so the channel's area is
    // either stored whole or left as it was; the controls are not reloaded.
    const fields::TAreaSnapshot before(Doc(), {AreaOf(c)});
    {
        const kit::TPageKit::TFillGuard quiet(kit);
        // Runs before the codes are completed: it may still change the texts of unticked rows, and
        // the bindings must find the final ones.
        ResetUncheckedRows(c);
        for (TFrame_SysMeldEvent* row : Rows[c])
            row->CompleteCodes();
    }
    if (!kit.Bindings().Store()) {
        before.Restore();
        return;
    }
    // The check reads the document, not the controls, so it can only run after the bindings have
    // stored; a finding then undoes that store.
    if (const TFinding finding = CheckDestinations(Doc().CfgData, c, set_)) {
        storeMessage_ = FindingText(Ctx(), finding);
        kit.Refuse(storeMessage_);
        before.Restore();
    }
}

void TFrame_SysMeldg::ResetUncheckedRows(int channel) {
    bool anyTicked = false;
    for (TFrame_SysMeldEvent* row : Rows[channel]) {
        row->ResetUnchecked();
        anyTicked = anyTicked || row->Ticked();
    }
    TFrameZieleRec* z = Selector[channel];
    if (z == nullptr) return;
    // With this option a receiving-centre set without events keeps its all-destinations tick.
    // Without it the tick is cleared, and for voice it is cleared either way.
    const bool primAlter = (Doc().CfgKunde.OptFlags & kCfgOptPrimAlter) != 0;
    // The reset may have put default codes into the edits, so the lists are matched again.
    if (channel == kNsl) SyncMeldArtCombos();
    if (!anyTicked && ((channel == kNsl && !primAlter) || channel == kVoice))
        z->CBoxAlleZiele->SetChecked(false);
    // A set without events keeps no destination.
    if (!anyTicked) z->ClearSlots();
}

void TFrame_SysMeldg::EnableControls(bool enable) {
    for (int c = 0; c < kChannels; ++c)
        Sheet(c)->SetEnabled(enable);
}

void TFrame_SysMeldg::UpdateLayout() {
    const TCfgKunde& k = Doc().CfgKunde;
    const TCfgData& d = Doc().CfgData;
    const bool sia = (k.OptFlags & kCfgOptSia) != 0;
    LabelLineNsl->SetVisible(k.OptLiNr != 0);
    const int c = ActiveChannel();
    if (c >= 0)
        for (TFrame_SysMeldEvent* row : Rows[c])
            if (row != nullptr) row->UpdateLayout();
    // The acknowledgement box needs both sub type 3 and the bank option; one alone leaves it
    // hidden.
    const bool bank = d.Geraet.DevSubTyp == 3 && (k.OptFlags & kCfgOptQIJBBank) != 0;
    LabelQuitt1->SetVisible(bank);
    ChBoxPQuitt1->SetVisible(bank);
    LabelMeldart->SetCaption(Text(sia ? "LabelMeldartSia" : "LabelMeldart"));
    LabelMeldart->SetLeft(sia ? 280 : 278);
    LabelLineNsl->SetCaption(Text(sia ? "LabelLineSia" : "LabelLineNsl"));
    LabelLineNsl->SetLeft(sia ? 320 : 316);
    LabelMeldart->SetTop(LabelLineNsl->Top());
    LabelMeldart->SetHeight(LabelLineNsl->Height());
    LabelMeld->SetVisible(!sia);
    // The lists write hex codes, which have no place in edits that hold SIA letters.
    ComboBoxWeg1Stoer->SetVisible(!sia);
    ComboBoxS1Stoer->SetVisible(!sia);
    ComboBoxWeg2Stoer->SetVisible(!sia && !In(d.Geraet.DevTyp, {6, 9, 10}) && d.Geraet.DevSubTyp != 4);
    if (Selector[kNsl] != nullptr) Selector[kNsl]->UpdateLayout();
}

// ---- Message-type lists --------------------------------------------------------------------------

void TFrame_SysMeldg::ComboBoxWeg1StoerChange(TObject* Sender) {
    // Every choice counts as a change, even entry 0, which leaves the code as it is.
    Gf().SetCfgModified();
    TComboBox* lists[3] = {ComboBoxWeg1Stoer, ComboBoxWeg2Stoer, ComboBoxS1Stoer};
    for (int i = 0; i < 3; ++i) {
        if (Sender != lists[i] || Rows[kNsl][kMeldArt[i].Event] == nullptr) continue;
        // Entries 1 and 2 write their code into the event's row: entry 2 of the kWeg2 list takes
        // Codes[1] and sets "3B".
        const int pos = lists[i]->ItemIndex();
        if (pos == 1 || pos == 2)
            Rows[kNsl][kMeldArt[i].Event]->EditEvMeldArt->SetText(kMeldArt[i].Codes[pos - 1]);
    }
}

void TFrame_SysMeldg::SyncMeldArtCombos() {
    // Nothing to match with SIA, where the lists are hidden, or when the receiving centres are not
    // in use and their rows were never built.
    if ((Doc().CfgKunde.OptFlags & kCfgOptSia) != 0 || Rows[kNsl][0] == nullptr) return;
    TComboBox* lists[3] = {ComboBoxWeg1Stoer, ComboBoxWeg2Stoer, ComboBoxS1Stoer};
    for (int i = 0; i < 3; ++i) {
        // The text must match exactly: for the interface fault "55" selects entry 1, "30" entry 2,
        // and "31" or an empty edit entry 0.
        const std::string code = Rows[kNsl][kMeldArt[i].Event]->EditEvMeldArt->Text();
        lists[i]->SetItemIndex(code == kMeldArt[i].Codes[0] ? 1 : code == kMeldArt[i].Codes[1] ? 2 : 0);
    }
}

// Called for each receiving-centre row; an event without a list matches none and changes nothing.
void TFrame_SysMeldg::EnableMeldArtCombo(int event, bool enable) {
    TComboBox* lists[3] = {ComboBoxWeg1Stoer, ComboBoxWeg2Stoer, ComboBoxS1Stoer};
    for (int i = 0; i < 3; ++i)
        if (kMeldArt[i].Event == event) lists[i]->SetEnabled(enable);
}

// ---- Tabs and sets ---------------------------------------------------------------------------------

void TFrame_SysMeldg::PageControlLinieChanging(TObject*, bool& AllowChange) {
    // Stores the tab being left while it is still the active one; with an error the change is
    // refused and the user stays on it.
    LoadStore(1);
    AllowChange = Doc().StoreError == 0;
}

void TFrame_SysMeldg::PageControlLinieChange(TObject*) {
    // The former value is put back rather than 1, because the constructor also calls this while
    // the page is not yet ready.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    const int c = ActiveChannel();
    if (c >= 0) CreateSelector(c);
    LoadStore(0);
    Doc().FramesReady = ready;
}

void TFrame_SysMeldg::Button1Click(TObject* Sender) {
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    // Stores under the old `set_`; only when that succeeds does ShowSet move on.
    LoadStore(1);
    // Put back before the error test, so that the early return does not leave the page marked as
    // not ready.
    Doc().FramesReady = ready;
    if (Doc().StoreError != 0) return;
    TButton* buttons[4] = {Button1, Button2, Button3, Button4};
    for (int i = 0; i < 4; ++i)
        if (Sender == buttons[i]) ShowSet(i);
    Doc().FramesReady = 0;
    LoadStore(0);
    Doc().FramesReady = ready;
}

// Only moves the index and the marks. Called without a store before and a load after, it would
// leave the old set's values in controls that now write to the new one.
void TFrame_SysMeldg::ShowSet(int set) {
    set_ = set;
    for (TLabel* l : {LabelNrNsl, LabelNrSms, LabelNrVo, LabelNrEMail})
        l->SetCaption(std::to_string(set + 1));
    TButton* buttons[4] = {Button1, Button2, Button3, Button4};
    for (int i = 0; i < 4; ++i)
        kit::MarkButton(buttons[i], i == set);
}

/*
 * Edits one message format at a time as a list of field names and two free texts, with an example
 * text beside them. LoadFormat(0) brings a format into the controls through ShowList; edits then
 * raise the pending state, and LoadFormat(1) turns the names back into field numbers and writes
 * them to the configuration. Choosing another event type or channel, or closing the window, asks
 * first while edits are pending. shownEvt_ and shownChannel_ hold the choice to return to when the
 * user cancels. ready_ is false while code, not the user, changes the controls.
 */
#include "ui/dest/FormFormatTxt.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/MsgFormatRules.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/RadioGroup.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <cstring>

namespace {

using kit::Into;
using kit::kCaption;
using FP = TForm_FormatTxt;
namespace MF = msgformat;

constexpr const char* kFormatSection = "FormatTxt";

// clang-format off
constexpr kit::TCtl<FP> kFormatLayout[] = {
    {Into<&FP::LabelOption>, "LabelOption", {12, 10, 250, 13}, 0, -1, kCaption},
    {Into<&FP::CBoxAuswahl>, "CBoxAuswahl", {12, 26, 250, 21}, 0, 0, kit::kDropDownList},
    {Into<&FP::RadioGroupText>, "RadioGroupText", {330, 6, 330, 42}, 0, 1},
    {Into<&FP::LabelQuelle>, "LabelQuelle", {12, 88, 250, 13}, 0, -1, kCaption},
    {Into<&FP::TreeViewSrc>, "TreeViewSrc", {12, 107, 250, 260}, 0, 2},
    {Into<&FP::ButtonAdd>, "ButtonAdd", {272, 160, 45, 25}, 0, 3},
    {Into<&FP::ButtonDel>, "ButtonDel", {272, 192, 45, 25}, 0, 4},
    {Into<&FP::ButtonUp>, "ButtonUp", {272, 240, 45, 25}, 0, 5},
    {Into<&FP::ButtonDown>, "ButtonDown", {272, 272, 45, 25}, 0, 6},
    {Into<&FP::LabelZiel>, "LabelZiel", {330, 88, 330, 13}, 0, -1, kCaption},
    {Into<&FP::EditBetreffausZiele>, "EditBetreffausZiele", {330, 104, 330, 21}, 0, -1, kit::kDisabled | kit::kHidden},
    {Into<&FP::ListBox>, "ListBox", {330, 107, 330, 260}, 0, 7},
    {Into<&FP::LabelFTxt>, "LabelFTxt", {12, 376, 400, 13}, 0, -1, kCaption},
    {Into<&FP::EditFTxt1>, "EditFTxt1", {12, 392, 200, 21}, MF::kFreeText, 8},
    {Into<&FP::EditFTxt2>, "EditFTxt2", {222, 392, 200, 21}, MF::kFreeText, 9},
    {Into<&FP::LabelBsp>, "LabelBsp", {12, 422, 400, 13}, 0, -1, kCaption},
    {Into<&FP::RichEditBsp>, "RichEditBsp", {12, 438, 648, 84}, 0, -1, kit::kReadOnly},
    {Into<&FP::ButtonLoadStandard>, "ButtonLoadStandard", {12, 536, 150, 25}, 0, 10},
    {Into<&FP::ButtonStoreStandard>, "ButtonStoreStandard", {170, 536, 150, 25}, 0, 11},
    {Into<&FP::ButtonStore>, "ButtonStore", {400, 536, 125, 25}, 0, 12, kit::kDisabled},
    {Into<&FP::ButtonOk>, "ButtonOk", {535, 536, 125, 25}, 0, 13},
};
// clang-format on

constexpr kit::TAlias kFormatAliases[] = {{"ButtonOk", "ButtonOK"}};

// The item is removed before it is inserted, so `to` is the index it ends up at: moving 0 to 2 in
// A, B, C gives B, C, A. The text is copied first because Delete discards it.
void MoveItem(TStrings& items, int from, int to) {
    const std::string text = items[from];
    items.Delete(from);
    items.Insert(to, text);
}

} // namespace

TForm_FormatTxt::TForm_FormatTxt(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf)
    : TForm(owner), doc_(doc), ctx_(ctx), gf_(gf),
      texts_(std::make_unique<kit::TPageTexts>(ctx.Texts(), kFormatSection)) {
    SetName("Form_FormatTxt");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    FormStyle = TFormStyle::fsStayOnTop;
    SetClientSize(678, 576);
    doc_.FramesReady = 0;
    // The order matters: ReadTexts needs the controls and fills the event types and FieldName,
    // which the source tree and the first format are then built from. ready_ is still false, so
    // none of this counts as an edit.
    BuildControls();
    ReadTexts();
    BuildSourceTree();
    LoadFormat(0);
    doc_.FramesReady = 1;
    ready_ = true;
}

// Defined here because the header only forward-declares kit::TPageTexts, and destroying the
// unique_ptr needs the complete type.
TForm_FormatTxt::~TForm_FormatTxt() = default;

std::string TForm_FormatTxt::Text(const char* key) const {
    return ctx_.Text(kFormatSection, key);
}

void TForm_FormatTxt::BuildControls() {
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 678, 576);
    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetStyle(static_cast<int>(ctx_.StyleIndex));
    // The control is named ButtonOk but its text key is ButtonOK; the alias connects the two.
    texts_->SetAliases(kFormatAliases);
    kit::Build(*this, AdvSmoothPanel1, kFormatLayout, texts_.get());
    RadioGroupText->SetColumns(2);
    TreeViewSrc->SetReadOnly(true);
    TreeViewSrc->DragMode = TDragMode::dmAutomatic;
    ListBox->DragMode = TDragMode::dmAutomatic;
    ButtonAdd->SetCaption(">");
    ButtonDel->SetCaption("<");
    ButtonUp->SetCaption("^");
    ButtonDown->SetCaption("v");

    CBoxAuswahl->OnEnter = Bind(this, &TForm_FormatTxt::CBoxAuswahlEnter);
    CBoxAuswahl->OnChange = Bind(this, &TForm_FormatTxt::CBoxAuswahlChange);
    RadioGroupText->OnClick = Bind(this, &TForm_FormatTxt::RadioGroupTextClick);
    ButtonAdd->OnClick = Bind(this, &TForm_FormatTxt::ButtonAddClick);
    ButtonDel->OnClick = Bind(this, &TForm_FormatTxt::ButtonDelClick);
    ButtonUp->OnClick = Bind(this, &TForm_FormatTxt::MoveEntry);
    ButtonDown->OnClick = Bind(this, &TForm_FormatTxt::MoveEntry);
    ListBox->OnKeyDown = Bind(this, &TForm_FormatTxt::ListBoxKeyDown);
    // ListBoxDragDrop needs the starting entry to know which one to move.
    ListBox->OnStartDrag = [this](TObject*, TObject*&) { dragFrom_ = ListBox->ItemIndex(); };
    ListBox->OnDragOver = [this](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        accept = source == TreeViewSrc || source == ListBox;
    };
    ListBox->OnDragDrop = Bind(this, &TForm_FormatTxt::ListBoxDragDrop);
    TreeViewSrc->OnChange = [this](TObject*, TTreeNode*) { UpdateButtons(); };
    // Typing marks the format as changed at once, but the example is rebuilt only when the field
    // is left.
    for (TEdit* e : {EditFTxt1, EditFTxt2}) {
        e->OnChange = [this](TObject*) {
            if (ready_) SetPending(true);
        };
        e->OnExit = [this](TObject*) { UpdatePreview(); };
    }
    ButtonLoadStandard->OnClick = Bind(this, &TForm_FormatTxt::ButtonLoadStandardClick);
    ButtonStoreStandard->OnClick = Bind(this, &TForm_FormatTxt::ButtonStoreStandardClick);
    ButtonStore->OnClick = Bind(this, &TForm_FormatTxt::ButtonStoreClick);
    // Closes without storing; FormClose asks about pending edits.
    ButtonOk->OnClick = [this](TObject*) { Close(); };
    OnClose = Bind(this, &TForm_FormatTxt::FormClose);
}

void TForm_FormatTxt::ReadTexts() {
    SetCaption(Text("FormName"));
    texts_->Apply(*this);
    RadioGroupText->SetCaption(Text("RadioGroupText"));
    for (const char* key : {"ButtonStore", "ButtonStoreStandard", "ButtonLoadStandard"})
        if (auto* b = dynamic_cast<TButton*>(FindComponent(key))) b->SetCaption(Text(key));
    ButtonOk->SetCaption(Text("ButtonOK"));
    EditBetreffausZiele->SetText(Text("EditBetreffausZiele"));
    msgStoreError_ = Text("MsgStoreError");
    TStrings& channels = RadioGroupText->Items();
    channels.Add(Text("RadioGroupItem1"));
    channels.Add(Text("RadioGroupItem2"));
    // ready_ is still false here, so a click event raised by this has no effect.
    RadioGroupText->SetItemIndex(0);
    const TTextService& texts = ctx_.Texts();
    // Stops at the first missing text, so that the position in the box is always the event type:
    // with EvtTyp3 missing, only types 0 and 1 are offered even if EvtTyp4 exists.
    for (int n = 1; n <= MF::kEventTypes && texts.Has(kFormatSection, "EvtTyp" + std::to_string(n)); ++n)
        CBoxAuswahl->Items().Add(texts.Text(kFormatSection, "EvtTyp" + std::to_string(n)));
    // With no event types the index is -1, which the tree, load and store methods take as nothing
    // to do.
    CBoxAuswahl->SetItemIndex(CBoxAuswahl->Items().Count() > 0 ? 0 : -1);
    // Field k ends up at index k - 1, so field 5 is FieldName[4]; stopping at the first gap keeps
    // that relation intact.
    for (int k = 1; k <= MF::kFields && texts.Has(kFormatSection, "Fmt" + std::to_string(k)); ++k)
        FieldName.push_back(texts.Text(kFormatSection, "Fmt" + std::to_string(k)));
}

int TForm_FormatTxt::Channel() const {
    // No selection counts as SMS, like the first radio item.
    return RadioGroupText->ItemIndex() == 1 ? MF::kEMail : MF::kSms;
}

// Zero-based, or -1 without a selection. It is used directly as an array index into the standard
// formats, so callers have to rule out -1 first.
int TForm_FormatTxt::EventType() const {
    return CBoxAuswahl->ItemIndex();
}

bool TForm_FormatTxt::Pending() const {
    return ButtonStore->Enabled();
}

std::vector<std::string> TForm_FormatTxt::Entries() const {
    std::vector<std::string> e;
    for (int i = 0; i < ListBox->Items().Count(); ++i)
        e.push_back(ListBox->Items()[i]);
    return e;
}

void TForm_FormatTxt::SetPending(bool pending) {
    ButtonStore->SetEnabled(pending);
}

void TForm_FormatTxt::BuildSourceTree() {
    const int evt = EventType();
    if (evt < 0) return;
    // The offered fields depend on both channel and event type, so the tree is rebuilt when either
    // changes.
    TreeViewSrc->LoadFromText(MF::SourceTreeText(Channel(), evt, FieldName));
    // Selecting the first node gives the add button something to work on right away.
    if (TTreeNode* first = TreeViewSrc->Items().GetFirstNode()) TreeViewSrc->SetSelected(first);
    TreeViewSrc->FullExpand();
    UpdateButtons();
}

void TForm_FormatTxt::ShowList(const std::vector<int>& fields, const std::string& text1,
                               const std::string& text2) {
    TStrings& items = ListBox->Items();
    items.BeginUpdate();
    items.Clear();
    // A number without a loaded name is skipped: with 40 names, field 41 would not appear.
    for (const int f : fields)
        if (f >= 1 && f <= static_cast<int>(FieldName.size()))
            items.Add(FieldName[static_cast<std::size_t>(f - 1)]);
    items.EndUpdate();
    // The old value is put back instead of true, because the constructor also comes through here
    // before the form is ready.
    const bool wasReady = ready_;
    ready_ = false; // showing a format is no edit
    EditFTxt1->SetText(text1);
    EditFTxt2->SetText(text2);
    ready_ = wasReady;
    ListBox->SetItemIndex(items.Count() > 0 ? 0 : -1);
    UpdateButtons();
}

// Keeps the row's order and drops values outside the field range, so 3, 0, 7 yields 3, 7. The
// event type is not checked here and must be a valid index.
std::vector<int> TForm_FormatTxt::StandardFields(int channel, int evt) const {
    const auto& row =
        channel == MF::kSms ? ctx_.StdMsgFormat.EvtTypSMS[evt] : ctx_.StdMsgFormat.EvtTypEMail[evt];
    std::vector<int> fields;
    for (const std::uint32_t v : row)
        if (v >= 1 && v <= MF::kFields) fields.push_back(static_cast<int>(v));
    return fields;
}

namespace {
// The limit of 20 leaves out the last of the 21 chars, the place of the closing zero.
std::string Cut(const char (&text)[21]) {
    return rtl::FromRecordText(text, 20);
}
} // namespace

void TForm_FormatTxt::LoadFormat(int dir) {
    const int c = Channel();
    const int e = EventType();
    if (e < 0) return;
    TCfgMsgFormat& fmt = doc_.CfgData.MsgFormat;
    if (dir == 0) {
        // An empty stored list means this event type has no format of its own. The standard is
        // then shown with its own free texts, and the configuration stays untouched until a store.
        const std::vector<int> stored = MF::ListOf(fmt, c, e);
        if (!stored.empty()) {
            ShowList(stored, MF::FreeText(fmt, c, e, 0), MF::FreeText(fmt, c, e, 1));
        } else {
            const TStdMsgFormat& std = ctx_.StdMsgFormat;
            ShowList(StandardFields(c, e), Cut(c == MF::kSms ? std.FTxt1Sms[e] : std.FTxt1EMail[e]),
                     Cut(c == MF::kSms ? std.FTxt2Sms[e] : std.FTxt2EMail[e]));
        }
        // The example is composed from the controls, so it has to follow ShowList.
        UpdatePreview();
        SetPending(false);
        return;
    }
    if (dir != 1) return;
    // An empty list is replaced by the standard before storing. This also replaces both free
    // texts, and the pending state it raises is cleared again below.
    if (ListBox->Items().Count() == 0) ButtonLoadStandardClick(nullptr);
    // The list holds only names, so they are translated back to field numbers through FieldName;
    // their order is the order of the message.
    MF::StoreList(fmt, c, e, MF::FieldsOf(Entries(), FieldName));
    MF::SetFreeText(fmt, c, e, 0, EditFTxt1->Text());
    MF::SetFreeText(fmt, c, e, 1, EditFTxt2->Text());
    SetPending(false);
    doc_.SetCfgModified();
}

// Composes the example from the list and free texts as they stand in the window, stored or not.
// Sample values come from the language texts, while the device text and the separators are the
// real settings.
void TForm_FormatTxt::UpdatePreview() {
    MF::TPreviewTexts t;
    t.TxtFehlt = Text("FmtTxtFehlt");
    t.EreignisText = Text("FmtEreignisText");
    t.StatusTxt0 = Text("FmtStatusTxt(0)");
    t.StatusWay0 = Text("FmtStatusWay0");
    t.StatusActiv = Text("FmtStatusActiv");
    t.SpgNameBat = Text("FmtSpgName(Bat)");
    t.EMailAdresse = Text("FmtEMailAdresse");
    t.DeviceText = rtl::FromRecordText(doc_.CfgData.SysAllg.SmsDeviceText);
    for (std::size_t k = 0; k < t.Separators.size(); ++k)
        t.Separators[k] = rtl::FromRecordText(ctx_.FmtSymbol[k]);
    t.FreeText1 = EditFTxt1->Text();
    t.FreeText2 = EditFTxt2->Text();
    // Without an event type the index -1 becomes 0, so the example always gets a usable type.
    RichEditBsp->SetText(MF::Preview(Entries(), FieldName, std::max(0, EventType()), t));
}

// The arrow buttons are not handled here; MoveEntry ignores a move past either end.
void TForm_FormatTxt::UpdateButtons() {
    ButtonAdd->SetEnabled(TreeViewSrc->Selected() != nullptr);
    ButtonDel->SetEnabled(ListBox->Items().Count() > 0);
}

void TForm_FormatTxt::MoveEntry(TObject* Sender) {
    const int i = ListBox->ItemIndex();
    const int to = Sender == ButtonUp ? i - 1 : i + 1;
    // With three entries, moving index 0 up gives -1 and moving index 2 down gives 3; both are
    // ignored, as is a missing selection.
    if (i < 0 || to < 0 || to >= ListBox->Items().Count()) return;
    MoveItem(ListBox->Items(), i, to);
    ListBox->SetItemIndex(to);
    UpdatePreview();
    if (ready_) SetPending(true);
}

void TForm_FormatTxt::ButtonAddClick(TObject*) {
    TTreeNode* node = TreeViewSrc->Selected();
    if (node == nullptr) return;
    ListBox->Items().Add(node->Text());
    // The new entry goes to the end and is selected, so the arrow buttons can move it at once.
    ListBox->SetItemIndex(ListBox->Items().Count() - 1);
    UpdateButtons();
    UpdatePreview();
    if (ready_) SetPending(true);
}

void TForm_FormatTxt::ButtonDelClick(TObject*) {
    const int i = ListBox->ItemIndex();
    if (i < 0) return;
    ListBox->Items().Delete(i);
    const int count = ListBox->Items().Count();
    // The selection stays at the same place so that repeated deleting works: removing index 0 of
    // three selects the next entry, now 0, and removing index 2 selects the new last one, 1.
    ListBox->SetItemIndex(count == 0 ? -1 : std::min(i, count - 1));
    UpdateButtons();
    UpdatePreview();
    if (ready_) SetPending(true);
}

void TForm_FormatTxt::ListBoxKeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_DELETE) ButtonDelClick(nullptr);
}

void TForm_FormatTxt::ListBoxDragDrop(TObject*, TObject* Source, int X, int Y) {
    if (Source == TreeViewSrc) {
        // A drop from the tree adds the selected node at the end, wherever in the list it was
        // dropped.
        ButtonAddClick(nullptr);
        return;
    }
    if (Source != ListBox || dragFrom_ < 0) return;
    const int count = ListBox->Items().Count();
    int to = ListBox->ItemAtPos(X, Y, true);
    // A drop on the empty area below the entries moves the entry to the end.
    if (to < 0) to = count - 1;
    if (to == dragFrom_) return;
    MoveItem(ListBox->Items(), dragFrom_, to);
    ListBox->SetItemIndex(to);
    // Forgets the starting entry, so another drop within the list needs a new drag start.
    dragFrom_ = -1;
    UpdatePreview();
    if (ready_) SetPending(true);
}

// Replaces the contents of the window only. Unlike the standard shown by LoadFormat(0), this one
// counts as a pending edit, because the user has yet to store it.
void TForm_FormatTxt::ButtonLoadStandardClick(TObject*) {
    const int c = Channel();
    const int e = EventType();
    if (e < 0) return;
    const TStdMsgFormat& std = ctx_.StdMsgFormat;
    ShowList(StandardFields(c, e), Cut(c == MF::kSms ? std.FTxt1Sms[e] : std.FTxt1EMail[e]),
             Cut(c == MF::kSms ? std.FTxt2Sms[e] : std.FTxt2EMail[e]));
    UpdatePreview();
    SetPending(true);
}

// Saves the window's format as the standard for this channel and event type. The configuration is
// not written, so edits that were pending stay pending.
void TForm_FormatTxt::ButtonStoreStandardClick(TObject*) {
    const int e = EventType();
    if (e < 0) return;
    if (!MF::WriteStandard(ctx_.SettingsFileName(), Channel(), e, MF::StandardValue(Entries(), FieldName),
                           EditFTxt1->Text(), EditFTxt2->Text()))
        return;
    // Reloads the formats after a successful write, so that the standards in memory follow the
    // settings file.
    ctx_.LoadTxtFormate();
}

void TForm_FormatTxt::ButtonStoreClick(TObject*) {
    LoadFormat(1);
}

int TForm_FormatTxt::AskStore(TObject* Sender) {
    if (!Pending()) return 0;
    const int answer = rtl::MsgBox(msgStoreError_, Caption(), rtl::MB_YESNOCANCEL | rtl::MB_ICONQUESTION);
    if (answer == rtl::IDYES) {
        if (Sender == RadioGroupText && RadioGroupText->ItemIndex() != shownChannel_) {
            // The list belongs to the channel shown before the click.
            const bool wasReady = ready_;
            // Keeps RadioGroupTextClick from reacting while the channel is switched back and
            // forth; LoadFormat stores under whatever channel the radio group shows.
            ready_ = false;
            const int now = RadioGroupText->ItemIndex();
            RadioGroupText->SetItemIndex(shownChannel_);
            LoadFormat(1);
            RadioGroupText->SetItemIndex(now);
            ready_ = wasReady;
        } else {
            LoadFormat(1);
        }
    } else if (answer == rtl::IDCANCEL || answer == 0) {
        // An answer of 0 is treated like Cancel, so edits are not lost without a decision. Only
        // the event type is put back here; RadioGroupTextClick puts the channel back itself.
        if (Sender == CBoxAuswahl) CBoxAuswahl->SetItemIndex(shownEvt_);
        if (Sender == CBoxAuswahl || Sender == RadioGroupText) ButtonStore->SetFocus();
        return rtl::IDCANCEL;
    }
    // After No the edits are still in the window and still pending; they go when the caller loads
    // another format.
    return answer;
}

void TForm_FormatTxt::CBoxAuswahlEnter(TObject*) {
    // Filling an empty list raises the pending state, so the question below is asked in that case
    // too.
    if (ListBox->Items().Count() == 0) ButtonLoadStandardClick(nullptr);
    // Recorded on entry, while the box still shows the event type the list belongs to.
    shownEvt_ = EventType();
    AskStore(CBoxAuswahl);
}

void TForm_FormatTxt::CBoxAuswahlChange(TObject*) {
    // A change the question before it refused is no change.
    if (Pending()) {
        // On Cancel, AskStore has already put the old event type back, so the list still fits the
        // box.
        if (AskStore(CBoxAuswahl) == rtl::IDCANCEL) return;
    }
    shownEvt_ = EventType();
    BuildSourceTree();
    LoadFormat(0);
}

void TForm_FormatTxt::RadioGroupTextClick(TObject*) {
    // Ignores clicks raised while code sets the channel.
    if (!ready_) return;
    if (RadioGroupText->ItemIndex() != shownChannel_) {
        if (ListBox->Items().Count() == 0) ButtonLoadStandardClick(nullptr);
        if (AskStore(RadioGroupText) == rtl::IDCANCEL) {
            // Putting the old channel back must not run this handler again.
            ready_ = false;
            RadioGroupText->SetItemIndex(shownChannel_);
            ready_ = true;
            LayoutForChannel();
            return;
        }
    }
    shownChannel_ = RadioGroupText->ItemIndex();
    BuildSourceTree();
    LoadFormat(0);
    LayoutForChannel();
}

// Makes room for the subject line above the list in e-mail mode. The list's lower edge stays where
// it is, as 107 + 260 and 127 + 240 are both 367, and the subject edit ends at 104 + 21 = 125,
// just above the shortened list.
void TForm_FormatTxt::LayoutForChannel() {
    const bool mail = Channel() == MF::kEMail;
    ListBox->SetTop(mail ? 127 : 107);
    ListBox->SetHeight(mail ? 240 : 260);
    EditBetreffausZiele->SetVisible(mail);
}

// Asks here instead of through AskStore because the answer decides whether the window may close.
// No lets it close, and the edits vanish with the controls that held them.
void TForm_FormatTxt::FormClose(TObject*, TCloseAction& Action) {
    if (!Pending()) return;
    const int answer = rtl::MsgBox(msgStoreError_, Caption(), rtl::MB_YESNOCANCEL | rtl::MB_ICONQUESTION);
    if (answer == rtl::IDYES) {
        LoadFormat(1);
        // An error reported by the document keeps the window open, so the user still has the
        // entries.
        if (doc_.StoreError != 0) Action = TCloseAction::caNone;
    } else if (answer != rtl::IDNO) {
        // Cancel, or a question that returned no valid answer, keeps the window open with the
        // edits still pending.
        Action = TCloseAction::caNone;
    }
}

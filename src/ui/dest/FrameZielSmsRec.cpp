/*
 * Shows one SMS destination as a row of controls and moves its values between them and the record
 * that recordIndex_ selects. The layout table creates the controls and binds name and number,
 * while times, boxes and path get their own load and store functions. The path list is read by
 * position together with two arrays of server codes and numbers, and the chosen code decides which
 * characters and what length the number edit accepts. The constructor loads nothing: its user
 * calls LoadStore(0) afterwards, and SetRecord later moves the row without storing what it showed.
 */
#include "ui/dest/FrameZielSmsRec.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ZielSms.h"
#include "core/ZielTexts.h"
#include "core/ZielUsers.h"
#include "core/fields/ZielSms.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/dest/ZieleRowHost.h"
#include "ui/iface/FormServerEdit.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"

#include <stdexcept>

namespace {

namespace SF = fields::ZielSms;
using kit::Entry;
using kit::Into;
using kit::IntoAt;
using SP = TFrameSmsRec;

// The "1" in the second mask field keeps the colon in the text, so the edits deliver "00:00" and
// CheckStore can compare against that string.
constexpr const char* kSmsTimeMask = "!90:00;1; ";

// clang-format off
constexpr kit::TCtl<SP> kSmsLayout[] = {
    {Into<&SP::LabelNr>, "LabelNr", {4, 5, 22, 13}},
    {Into<&SP::EditBez>, "EditBez", {28, 2, 150, 21}, SF::Name, 0},
    {Into<&SP::CBoxWeg>, "CBoxWeg", {182, 2, 118, 21}, 0, 1, kit::kDropDownList},
    {Into<&SP::ButtonServerDetails>, "ButtonServerDetails", {302, 1, 28, 23}, 0, 2},
    {Into<&SP::EditRufNr>, "EditRufNr", {332, 2, 170, 21}, SF::RufNr, 3},
    {Into<&SP::LabelVon>, "LabelVon", {510, 5, 30, 13}, 0, -1, kit::kCaption},
    {Into<&SP::MaskEditTime1>, "MaskEditTime1", {542, 2, 40, 21}, 0, 4},
    {Into<&SP::LabelBis>, "LabelBis", {588, 5, 24, 13}, 0, -1, kit::kCaption},
    {Into<&SP::MaskEditTime2>, "MaskEditTime2", {614, 2, 40, 21}, 0, 5},
    {IntoAt<&SP::ChBox, 0>, "ChBox1", {670, 4, 17, 17}, 0, 6},
    {IntoAt<&SP::ChBox, 1>, "ChBox2", {710, 4, 17, 17}, 0, 7},
    {IntoAt<&SP::ChBox, 2>, "ChBox3", {750, 4, 17, 17}, 0, 8},
    {IntoAt<&SP::ChBox, 3>, "ChBox4", {790, 4, 17, 17}, 0, 9},
};
// clang-format on

/// The servers of the settings file in list order: text key, number key, code.
struct TServer {
    const char* TextKey;
    const char* NumberKey;
    std::uint32_t Code;
};
// The order here is the order of the list entries, not of the codes: code 3 stands before code 2.
// Code that needs an entry therefore searches by code and never derives its position from it.
constexpr TServer kServerKeys[] = {
    {"ServTxt0 ", "Serv_GSM", 1},     {"ServTxt1", "Serv_VODAFONE", 3}, {"ServTxt2", "Serv_TCOM", 2},
    {"ServTxt3", "Serv_SWISSCOM", 4}, {"ServTxt4", "Serv_EPLUS", 5},    {"ServTxt5", "Serv_AnyWay", 6},
};

// The code preselected for a record without a name and for a name the user has emptied.
constexpr std::uint32_t kAnyWay = 6;

// Runs in the constructor's initializer list, so the exception leaves before any control of the
// row exists. The three pointers are dereferenced right after the test.
kit::TPageKit* NewSmsKit(const TPageArgs& args) {
    const TPageArgs done = pages::Completed(args);
    if (done.Doc == nullptr || done.Ctx == nullptr || done.GlobalFkt == nullptr)
        throw std::logic_error("an SMS row needs a document, a context and a service object");
    return new kit::TPageKit(*done.Doc, *done.Ctx, *done.GlobalFkt, "Ziele");
}

// An empty text counts as all digits. CheckStore has reported an empty number before it gets here.
bool AllDigitsText(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

TFrameSmsRec::TFrameSmsRec(TComponent* owner, TZieleRowHost& host, int recordIndex, const TPageArgs& args)
    : TFrame(owner), host_(host), kit_(NewSmsKit(args)), recordIndex_(recordIndex) {
    SetName("SMSZielRec" + std::to_string(recordIndex));
    SetBounds(0, 0, 820, 26);
    // The layout gets the address of recordIndex_, not its value, because SetRecord moves the row
    // to another record by changing that member.
    kit::Build(*this, this, kSmsLayout, &kit_->Texts(), &recordIndex_);
    LabelNr->SetCaption(std::to_string(recordIndex + 1));
    ButtonServerDetails->SetCaption(" ...");
    for (TMaskEdit* time : {MaskEditTime1, MaskEditTime2}) {
        time->SetEditMask(kSmsTimeMask);
        time->SetText("00:00");
    }
    // Comes after the controls are built and locks the whole row. LoadStore refuses to store in
    // this mode on its own account.
    if (kit_->Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    const char* keys[4] = {"MsgZiel", "MsgWirdVerwendet", "MsgSperrZeitError", "MsgCheckRufnr"};
    for (int i = 0; i < 4; ++i)
        messages_[i] = ziele::PageMessage(kit_->Ctx().Texts(), keys[i]);
    kit_->Texts().Apply(*this);
    BuildPathList();
    CBoxWeg->SetItemIndex(CBoxWeg->Items().Count() > 0 ? 0 : -1);
    BindFields();
    EditBez->OnExit = Bind(this, &TFrameSmsRec::EditBezExit);
    EditRufNr->OnKeyPress = Bind(this, &TFrameSmsRec::EditRufNrKeyPress);
    ButtonServerDetails->OnClick = Bind(this, &TFrameSmsRec::ButtonServerDetailsClick);
    ShowSperrColumns(kit_->Doc().CfgData.SysErw.EspaTyp != 0);
}

TFrameSmsRec::~TFrameSmsRec() = default;

// Fills the list and the two arrays from the device type and the settings file. Type 1 gets the
// GSM entry at position 0 with code 1 and number "0", followed by the servers of section "Server";
// type 4 gets the same GSM entry but reads "ServerPstn"; type 5 has no GSM entry and starts with
// the servers.
void TFrameSmsRec::BuildPathList() {
    const std::uint32_t dev = kit_->Doc().CfgData.Geraet.DevTyp;
    int n = 0;
    TStrings& items = CBoxWeg->Items();
    items.Clear();
    if (dev == 1 || dev == 3 || dev == 4 || dev == 10 || dev == 11) {
        items.Add(kit_->Ctx().Text("MainForm", "JQTYP_GSM"));
        serverNumbers_[n] = "0";
        serverCodes_[n] = 1;
        ++n;
    }
    // Types 3, 10 and 11 stop with GSM as their single entry, type 12 with an empty list. The
    // constructor then selects -1 for type 12.
    if (dev == 3 || dev == 10 || dev == 11 || dev == 12) return;
    const std::string file = kit_->Gf().SettingsFileName();
    if (file.empty()) return;
    const rtl::TIniFile ini(file);
    const char* section = (dev == 4 || dev == 5 || dev == 6) ? "ServerPstn" : "Server";
    for (const TServer& s : kServerKeys) {
        // "**" is the default for an absent key, which keeps a missing entry apart from one that
        // is present.
        const std::string text = ini.ReadString(section, s.TextKey, "**");
        if (text != "**") items.Add(text);
        const std::string number = ini.ReadString(section, s.NumberKey, "**");
        if (number == "**" || n >= kServers) continue;
        // The record holds 20 characters of a server's number.
        serverNumbers_[n] = number.substr(0, 20);
        serverCodes_[n] = s.Code;
        ++n;
    }
}

// Takes the list's ItemIndex as it is: -1 for no selection gives 0, and so does a slot that was
// never filled, because the array starts zeroed.
std::uint32_t TFrameSmsRec::ServerCodeOf(int item) const {
    return item >= 0 && item < kServers ? serverCodes_[item] : 0;
}

const std::string& TFrameSmsRec::ServerNumberOf(int item) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string kNone;
    return item >= 0 && item < kServers ? serverNumbers_[item] : kNone;
}

// Looked up anew on each call, so the functions stored in the bindings follow SetRecord. The index
// is not checked here; the caller must pass a valid record.
TCfgZielSms& TFrameSmsRec::Record() const {
    return kit_->Doc().CfgData.ZielSms[recordIndex_];
}

std::string TFrameSmsRec::Message(int i) const {
    return messages_[i];
}

// Searching from the end matters when a code occurs twice. If the device gives GSM at position 0
// and the settings file lists Serv_GSM at position 1, both have code 1 and position 1 is selected.
// Without a match the earlier selection stays.
void TFrameSmsRec::SelectCode(std::uint32_t code) {
    for (int i = CBoxWeg->Items().Count() - 1; i >= 0; --i)
        if (ServerCodeOf(i) == code) {
            CBoxWeg->SetItemIndex(i);
            return;
        }
}

std::uint32_t TFrameSmsRec::SelectedCode() const {
    return ServerCodeOf(CBoxWeg->ItemIndex());
}

// The path is registered after the other controls because LoadStore counts on it being loaded
// last, when the number it limits is already in its edit.
void TFrameSmsRec::BindFields() {
    kit::TBindings& b = kit_->Bindings();
    // Name and number come bound from their catalogue rows; the times, the boxes and the path
    // are the row's own rules.
    for (TMaskEdit* time : {MaskEditTime1, MaskEditTime2}) {
        // Captured by value below, since the functions outlive this loop.
        const bool von = time == MaskEditTime1;
        b.Custom(
             time,
             [this, time, von] {
                 const TCfgZielSms& z = Record();
                 time->SetText(ziele::MinutesToText(von ? z.SperrVon : z.SperrBis));
             },
             [this, time, von](std::string&) {
                 const std::uint32_t minutes = ziele::TextToMinutes(time->Text());
                 TCfgZielSms& z = Record();
                 if (von)
                     z.SperrVon = minutes;
                 else
                     z.SperrBis = minutes;
                 return true;
             })
            .Keys(Global_Fkt::KeyPressDigits)
            .OnChange([this, time] { MaskEditTimeChange(time); });
    }
    for (int k = 0; k < 4; ++k)
        b.Custom(
            ChBox[k],
            [this, k] {
                const TCfgZielSms& z = Record();
                const std::uint32_t line = z.SperrLinie[k];
                ChBox[k]->SetChecked(line != 255 && !(z.Name[0] == '\0' && line == 0));
            },
            [this, k](std::string&) {
                // A box ticked while the page's choice shows no line stores 0.
                Record().SperrLinie[k] =
                    ChBox[k]->Checked()
                        ? static_cast<std::uint32_t>(ziele::NumberOr(host_.BlockLineText(k), 0) & 0xFFFFFFFF)
                        : 255;
                return true;
            });
    b.Custom(
         CBoxWeg,
         [this] {
             const TCfgZielSms& z = Record();
             // An unnamed record shows the AnyWay server whatever code it holds. The null sender
             // in the next call marks a load, so the number is not tested as it would be after a
             // user's choice.
             SelectCode(z.Name[0] == '\0' ? kAnyWay : z.ServerCode);
             CBoxWegChange(nullptr);
         },
         [this](std::string&) {
             // No entry chosen (no path listed): no server, rather than one the device type
             // does not offer.
             const int item = CBoxWeg->ItemIndex();
             // Number, code and the words derived from them are written together, so the record
             // does not mix the values of two servers. The code has to be set before
             // WriteServerWords, which is passed the new value.
             TCfgZielSms& z = Record();
             rtl::ToRecordText(z.ServerRufNr, item < 0 ? std::string() : ServerNumberOf(item));
             z.ServerCode = item < 0 ? 0 : ServerCodeOf(item);
             ziele::WriteServerWords(z, z.ServerCode, kit_->Doc().CfgData.Geraet.DevTyp);
             return true;
         })
        .OnChange([this] { CBoxWegChange(CBoxWeg); });
    // Dereferenced without a test: the binding exists because the layout row of EditRufNr names
    // the field SF::RufNr. Removing that field from the table would break this line.
    kit::TBinding& number = *b.Find(EditRufNr);
    number.OnChange([this] {
        // Also tests when no path is selected, since the code is then 0. Pasted text is covered
        // here, which the key filter does not see.
        if (SelectedCode() != 1) GlobalFktControls::CheckNumericEdit(kit_->Gf(), EditRufNr);
    });
}

// Does not store the record shown so far. The page stores first and moves its rows only when that
// succeeded.
void TFrameSmsRec::SetRecord(int recordIndex) {
    recordIndex_ = recordIndex;
    LabelNr->SetCaption(std::to_string(recordIndex + 1));
    LoadStore(0);
}

void TFrameSmsRec::LoadStore(int dir) {
    kit::TBindings& b = kit_->Bindings();
    if (dir == 0) {
        // The path is loaded last and applies its limits to the record's own number.
        b.Load();
        return;
    }
    // A read-only view leaves before StoreError is touched, so an earlier value stays.
    if (kit_->Doc().CfgKunde.ViewOnly != 0) return;
    // Cleared on each storing call, so afterwards it speaks for this row alone.
    kit_->Doc().StoreError = 0;
    // The removal check comes first because it may put the old name back or empty the number, and
    // CheckStore has to see the result. When it refuses, CheckStore is skipped and the user gets
    // one message.
    if (CheckZielRemoval(EditBez->Text(), recordIndex_ + 1) || !CheckStore()) {
        kit_->Doc().StoreError = 1;
        return;
    }
    b.Store();
}

// A row without a name passes unchecked, as it describes no destination. Otherwise the first
// failing test supplies the message and the later ones are not reached.
bool TFrameSmsRec::CheckStore() {
    if (EditBez->Text().empty()) return true;
    const std::string n = std::to_string(recordIndex_ + 1);
    std::string message;
    // Equal times are refused except "00:00" twice. "08:00" to "08:00" fails, while "22:00" to
    // "06:00" passes because the order is not tested.
    const std::string from = MaskEditTime1->Text(), to = MaskEditTime2->Text();
    // While the ESPA interface is active, the number must be all digits or contain both '@' and
    // '.'; a number with a slash is refused.
    const std::string number = EditRufNr->Text();
    if (number.empty())
        message = n + kit_->Ctx().Text("Allg", "MsgRufNr");
    else if (from == to && from != "00:00")
        message = n + " " + messages_[2];
    else if (kit_->Doc().CfgData.SysErw.EspaTyp != 0 && !AllDigitsText(number) &&
             !(number.find('@') != std::string::npos && number.find('.') != std::string::npos))
        message = n + " " + messages_[3];
    if (message.empty()) return true;
    rtl::ShowMessage(message);
    return false;
}

bool TFrameSmsRec::CheckZielRemoval(const std::string& newName, int zielNo) {
    const TCfgData& d = kit_->Doc().CfgData;
    // zielNo counts from 1, and the range test protects the array access. A record whose stored
    // name is already empty cannot be in use and skips the search.
    if (newName.empty() && zielNo >= 1 && zielNo <= 32 && d.ZielSms[zielNo - 1].Name[0] != '\0') {
        const ziele::TZielUse use = ziele::FindUse(d, ziele::TChannel::Sms, zielNo);
        if (use.Found()) {
            {
                // The inner block ends the guard before the message box opens, so it covers
                // nothing but putting the name back.
                const kit::TPageKit::TFillGuard quiet(*kit_);
                EditBez->SetText(rtl::FromRecordText(d.ZielSms[zielNo - 1].Name));
            }
            rtl::ShowMessage(ziele::InUseMessage(kit_->Ctx().Texts(), zielNo, use));
            if (EditBez->CanFocus()) EditBez->SetFocus();
            return true;
        }
    }
    // Reached when nothing uses the destination, or when the name is not empty and nothing is to
    // be done.
    if (EditBez->Text().empty()) {
        SelectCode(kAnyWay);
        EditRufNr->SetText("");
    }
    return false;
}

void TFrameSmsRec::EnableControls(bool enable) {
    SetEnabled(enable);
}

// Hides the controls without unbinding them.
void TFrameSmsRec::ShowSperrColumns(bool show) {
    for (TControl* c : std::initializer_list<TControl*>{MaskEditTime1, MaskEditTime2, LabelVon, LabelBis,
                                                        ChBox[0], ChBox[1], ChBox[2], ChBox[3]})
        c->SetVisible(show);
}

// The result can be ignored: a refused removal has already restored the name.
void TFrameSmsRec::EditBezExit(TObject*) {
    CheckZielRemoval(EditBez->Text(), recordIndex_ + 1);
}

// Runs for a user's choice, with the list as sender, and after loading, with null. It keeps the
// number's length limit and the details button in step with the selected code.
void TFrameSmsRec::CBoxWegChange(TObject* Sender) {
    // The binding marked a user's choice modified before this rule runs.
    if (SelectedCode() == 1) {
        ButtonServerDetails->SetEnabled(false);
        EditRufNr->MaxLength = 62;
        return;
    }
    // Only the user's choice of a server tests the number: a record being shown keeps its
    // number as stored.
    if (Sender == CBoxWeg) GlobalFktControls::CheckNumericEdit(kit_->Gf(), EditRufNr);
    EditRufNr->MaxLength = 21;
    // Without a selection there is no server whose details could be edited.
    ButtonServerDetails->SetEnabled(CBoxWeg->ItemIndex() >= 0);
}

void TFrameSmsRec::EditRufNrKeyPress(TObject*, char& Key) {
    if (SelectedCode() != 1) Global_Fkt::KeyPressDigitsW(Key);
}

// The text is written back only when the conversion reports a correction, so a valid time is not
// rewritten while the user types.
void TFrameSmsRec::MaskEditTimeChange(TMaskEdit* edit) {
    std::string corrected;
    ziele::TextToMinutes(edit->Text(), &corrected);
    if (!corrected.empty()) edit->SetText(corrected);
}

void TFrameSmsRec::ButtonServerDetailsClick(TObject*) {
    const int item = CBoxWeg->ItemIndex();
    if (item < 0) return;
    TCfgZielSms& z = Record();
    // Decides what the dialog shows. If the record holds "111" for code 3 and the list has "222"
    // for code 3, the dialog opens with "111"; if an entry with another code is selected, it opens
    // with that entry's number.
    const std::string stored = rtl::FromRecordText(z.ServerRufNr);
    // The record's own number is shown while it is not the listed one of its own server.
    const bool listed =
        stored == serverNumbers_[item] || stored.empty() || serverCodes_[item] != z.ServerCode;
    TFormServer_Edit dialog(this, kit_->Doc(), kit_->Ctx(), kit_->Gf(), static_cast<int>(serverCodes_[item]),
                            listed ? serverNumbers_[item] : stored);
    dialog.ShowModal();
    if (dialog.Result == TFormServer_Edit::kAccepted) {
        serverNumbers_[item] = dialog.EditRuf->Text().substr(0, 20);
        // Goes into the record at once, without waiting for LoadStore(1). The server code follows
        // only when the row is stored.
        rtl::ToRecordText(z.ServerRufNr, serverNumbers_[item]);
    } else if (stored.empty()) {
        serverNumbers_[item].clear();
    }
}

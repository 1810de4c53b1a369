/*
 * Edits the eight mail account records of the working configuration, one at a time, through a
 * single set of fields. KontoIdx names the shown record, LoadStore moves data between it and the
 * fields, and FillServerCombo rebuilds the list from the records in use. Switching, creating and
 * storing an account all run LoadStore's store direction first, then read the document's
 * StoreError to learn whether to go on. FramesReady, loading_ and takingPassword_ keep the change
 * handlers quiet while code, not the user, fills the fields. Two further buttons carry the
 * accounts to and from a file with sealed passwords.
 */
#include "ui/iface/FormEMailServer.h"

#include "core/CfgDocument.h"
#include "core/EMailAccountFile.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "crypto/SecretSeal.h"
#include "crypto/SecureWipe.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FormPwdTest.h"
#include "ui/iface/DialogLook.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

namespace {

using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using MailP = TFormEMail_Server;

// Left edge of the labels, then left edge and width of the input fields. The fields end at 150 +
// 250 = 400 in a client area 424 wide.
constexpr int kMailLx = 12, kMailEx = 150, kMailEw = 250;

// Hidden rows reserve no room: LabelEingangServer at 235 lies across the heading LabelAllg3 at
// 240, so showing it means moving everything below. EditEing and EditEingPort split one field's
// width, 150 to 320 and 330 to 400. ButtonNeu starts at 12 + 308 = 320, 8 past the end of the
// list.
constexpr kit::TCtl<MailP> kMailLayout[] = {
    {Into<&MailP::LabelAllg>, "LabelAllg", {kMailLx, 12, 300, 16}, 0, -1, kCaption},
    {Into<&MailP::CBoxServ>, "CBoxServ", {kMailLx, 36, 300, 21}, 0, 0, kDropDownList},
    {Into<&MailP::ButtonNeu>, "ButtonNeu", {kMailLx + 308, 35, 36, 23}, 0, 1, 0},
    {Into<&MailP::ButtonDel>, "ButtonDel", {kMailLx + 348, 35, 36, 23}, 0, 2, 0},
    {Into<&MailP::LabelAllg1>, "LabelAllg1", {kMailLx, 72, 300, 16}, 0, -1, kCaption},
    {Into<&MailP::LabelName>, "LabelName", {kMailLx, 97, 130, 14}, 0, -1, kCaption},
    {Into<&MailP::EditBez>, "EditBez", {kMailEx, 94, kMailEw, 21}, 30, 3},
    {Into<&MailP::LabelAdr>, "LabelAdr", {kMailLx, 124, 130, 14}, 0, -1, kCaption},
    {Into<&MailP::EditAdr>, "EditAdr", {kMailEx, 121, kMailEw, 21}, 60, 4},
    {Into<&MailP::LabelAllg2>, "LabelAllg2", {kMailLx, 156, 300, 16}, 0, -1, kCaption},
    {Into<&MailP::LabelAusgangServer>, "LabelAusgangServer", {kMailLx, 181, 130, 14}, 0, -1, kCaption},
    {Into<&MailP::EditAbs>, "EditAbs", {kMailEx, 178, kMailEw, 21}, 60, 5},
    {Into<&MailP::LabelPort>, "LabelPort", {kMailLx, 208, 130, 14}, 0, -1, kCaption},
    {Into<&MailP::EditAbsPort>, "EditAbsPort", {kMailEx, 205, 70, 21}, 6, 6},
    {Into<&MailP::LabelEingangServer>,
     "LabelEingangServer",
     {kMailLx, 235, 130, 14},
     0,
     -1,
     kCaption | kHidden},
    {Into<&MailP::EditEing>, "EditEing", {kMailEx, 232, kMailEw - 80, 21}, 60, -1, kHidden},
    {Into<&MailP::EditEingPort>, "EditEingPort", {kMailEx + kMailEw - 70, 232, 70, 21}, 6, -1, kHidden},
    {Into<&MailP::LabelAllg3>, "LabelAllg3", {kMailLx, 240, 300, 16}, 0, -1, kCaption},
    {Into<&MailP::LabelUser>, "LabelUser", {kMailLx, 265, 130, 14}, 0, -1, kCaption},
    {Into<&MailP::EditUser>, "EditUser", {kMailEx, 262, kMailEw, 21}, 60, 7},
    {Into<&MailP::LabelPwd>, "LabelPwd", {kMailLx, 292, 130, 14}, 0, -1, kCaption},
    {Into<&MailP::EditPwd>, "EditPwd", {kMailEx, 289, kMailEw, 21}, 20, 8},
    {Into<&MailP::ButtonOk>, "ButtonOk", {kMailLx, 330, 100, 25}, 0, 9, kCaption},
    {Into<&MailP::ButtonStore>, "ButtonStore", {kMailLx + 108, 330, 100, 25}, 0, 10, kCaption},
    {Into<&MailP::ButtonAbb>, "ButtonAbb", {kMailLx + 216, 330, 100, 25}, 0, -1, kCaption | kHidden},
    {Into<&MailP::ButtonStoreServ>, "ButtonStoreServ", {kMailLx, 362, 100, 25}, 0, -1, kHidden},
    {Into<&MailP::ButtonLoadServ>, "ButtonLoadServ", {kMailLx + 108, 362, 100, 25}, 0, -1, kHidden},
};

// These controls take their text under a key that differs from their own name. A control renamed
// in the layout must be renamed here too, or its alias no longer matches.
constexpr kit::TAlias kMailAliases[] = {
    {"LabelAllg", "FormEMailAllg"},   {"LabelAllg1", "FormEMailAllg1"}, {"LabelAllg2", "FormEMailAllg2"},
    {"LabelAllg3", "FormEMailAllg3"}, {"LabelName", "FormEMailName"},   {"LabelAdr", "FormEMailLabelAdr"},
};

// The installation's sealing of the passwords in the account file.
class TSealCodec : public mailfile::TPasswordCodec {
public:
    // The codec holds its own copy of the key, so it does not depend on how long the caller's key
    // lives.
    explicit TSealCodec(const crypto::SealKey& key) : key_(key) {}
    // The copy is wiped before its memory is released, so it does not outlive the save or load it
    // was made for.
    ~TSealCodec() override { crypto::SecureWipe(key_.data(), key_.size()); }
    std::optional<std::string> Protect(std::string_view password) const override {
        return crypto::Seal(key_, password);
    }
    // Decides from the value alone, without the key, so a yes does not promise that Reveal will
    // succeed.
    bool IsProtected(std::string_view value) const override { return crypto::IsSealed(value); }
    std::optional<std::string> Reveal(std::string_view value) const override {
        return crypto::Unseal(key_, value);
    }

private:
    crypto::SealKey key_;
};

// Saving and loading must ask for the key under the same name. Under another name a different key
// would be read or made, and passwords sealed earlier could not be opened with it.
constexpr std::string_view kSealKeyName = "MailAccountKey";

} // namespace

TFormEMail_Server::TFormEMail_Server(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx,
                                     Global_Fkt& gf, int index, TEMailServerHost host)
    : TForm(owner), doc_(doc), ctx_(ctx), gf_(gf), host_(std::move(host)),
      texts_(std::make_unique<kit::TPageTexts>(ctx.Texts(), "FormEMailServer")) {
    // Held at 0 until the fields and the list are filled. Otherwise the change handlers would take
    // the first fill for user input, and CBoxServChange would store half-filled fields into a
    // record.
    doc_.FramesReady = 0;
    SetName("FormEMail_Server");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(424, 399);
    BuildControls();
    ApplyStyle();
    // An index outside 0 to 7 falls back to record 0, so -1 and 8 both open the first record.
    KontoIdx = index >= 0 && index < 8 ? static_cast<std::uint32_t>(index) : 0;
    NeuesKonto = 0;
    texts_->SetAliases(kMailAliases);
    SetCaption(texts_->Text("FormEMailServerName"));
    texts_->Apply(*this);
    // Set after Apply so that the text table cannot replace the two signs.
    ButtonNeu->SetCaption("+");
    ButtonDel->SetCaption("-");
    ButtonStoreServ->SetCaption(texts_->Text("ButtonStoreServ"));
    ButtonLoadServ->SetCaption(texts_->Text("ButtonLoadServ"));
    // The file name is appended directly, so both paths must already end in a separator.
    if (host_.AccountFile.empty())
        host_.AccountFile =
            (ctx_.ProgramPath.empty() ? ctx_.UserPath : ctx_.ProgramPath) + mailfile::kFileName;
    LoadStore(0, nullptr);
    // With nothing selected yet this picks the first list entry. The call below then moves
    // KontoIdx to the record of that name, without storing, because FramesReady is still 0.
    FillServerCombo("");
    CBoxServChange(nullptr);
    doc_.FramesReady = 1;
    // The file buttons stay hidden unless the settings file switches them on; a missing entry
    // reads as 0 and leaves them hidden.
    if (rtl::TIniFile(ctx_.SettingsFileName()).ReadInteger("Sonderfunktion", "ServerEMailAccount", 0) != 0) {
        ButtonLoadServ->SetVisible(true);
        ButtonStoreServ->SetVisible(true);
    }
}

TFormEMail_Server::~TFormEMail_Server() = default;

void TFormEMail_Server::BuildControls() {
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    kit::Build(*this, AdvSmoothPanel1, kMailLayout, texts_.get());
    iface::Headings({LabelAllg, LabelAllg1, LabelAllg2, LabelAllg3});
    EditPwd->PasswordChar = '*';
    CBoxServ->OnChange = Bind(this, &TFormEMail_Server::CBoxServChange);
    ButtonNeu->OnClick = Bind(this, &TFormEMail_Server::ButtonNeuClick);
    ButtonDel->OnClick = Bind(this, &TFormEMail_Server::ButtonDelClick);
    ButtonStore->OnClick = Bind(this, &TFormEMail_Server::ButtonStoreClick);
    ButtonOk->OnClick = Bind(this, &TFormEMail_Server::ButtonOkClick);
    ButtonOk->Default = true;
    // ButtonAbb shares the OK handler. FormClose tells the two apart by asking whether ButtonAbb
    // has the focus.
    ButtonAbb->OnClick = Bind(this, &TFormEMail_Server::ButtonOkClick);
    ButtonStoreServ->OnClick = Bind(this, &TFormEMail_Server::ButtonStoreServClick);
    ButtonLoadServ->OnClick = Bind(this, &TFormEMail_Server::ButtonLoadServClick);
    EditBez->OnChange = Bind(this, &TFormEMail_Server::EditBezChange);
    for (TEdit* e : {EditAdr, EditAbs, EditUser, EditEing, EditEingPort})
        e->OnChange = Bind(this, &TFormEMail_Server::EditFieldChange);
    EditAbsPort->OnChange = Bind(this, &TFormEMail_Server::EditAbsPortChange);
    EditPwd->OnChange = Bind(this, &TFormEMail_Server::EditPwdChange);
    // The key filter stops typed letters but not pasted text, which is why EditAbsPortChange tests
    // the digits again.
    for (TEdit* e : {EditAbsPort, EditEingPort})
        e->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    OnClose = Bind(this, &TFormEMail_Server::FormClose);
    OnResize = [this](TObject*) { ApplyStyle(); };
}

void TFormEMail_Server::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(ctx_.StyleIndex));
    // The panel starts one pixel above the client area and is one pixel taller, so its lower edge
    // still meets the bottom: with a height of 399 it spans -1 to 399.
    AdvSmoothPanel1->SetBounds(0, -1, ClientWidth(), ClientHeight() + 1);
    AdvSmoothPanel1->SetVisible(true);
}

std::string TFormEMail_Server::Msg(const char* key) const {
    return texts_->Text(key);
}

// True when a change in a field comes from the user. LoadStore sets loading_ while it fills the
// fields, or showing an account would at once mark it as changed.
bool TFormEMail_Server::Ready() const {
    return doc_.FramesReady == 1 && !loading_;
}

// Returns the live record, not a copy: writing through the reference changes the configuration,
// even though the method is const. A number above 7 yields record 0 instead of reading past the
// array.
TCfgEMailKonto& TFormEMail_Server::Konto(std::uint32_t n) const {
    return doc_.CfgData.EMailKonto[n < 8 ? n : 0];
}

std::uint32_t TFormEMail_Server::LastNamed(const std::string& name, std::uint32_t keep) const {
    // The test runs before the decrement, so the body sees 7 down to 0 and the unsigned counter
    // never indexes below 0. If records 2 and 5 share a name, 5 is returned.
    for (std::uint32_t n = 8; n-- > 0;)
        if (rtl::FromRecordText(Konto(n).Bez) == name) return n;
    return keep;
}

bool TFormEMail_Server::UsedByDestination(std::uint32_t n) const {
    // Rows without a name are undefined and their Server value is ignored. Otherwise an empty row
    // holding 0 would block the deletion of account 0.
    for (const TCfgZielEMail& z : doc_.CfgData.ZielEMail)
        if (z.Name[0] != '\0' && z.Server == n) return true;
    return false;
}

// Searches the list without regard to letter case, then the records with the exact text of the
// entry found. With no match the selection is cleared and KontoIdx stays. The fields are reloaded
// either way, so edits not yet stored are dropped.
void TFormEMail_Server::SelectServer(const std::string& name) {
    int found = -1;
    for (int i = 0; i < CBoxServ->Items().Count() && found < 0; ++i)
        if (rtl::SameText(CBoxServ->Items()[i], name)) found = i;
    CBoxServ->SetItemIndex(found);
    // The record is the one the list now shows, also where the letter case differs.
    KontoIdx = LastNamed(found >= 0 ? CBoxServ->Items()[found] : name, KontoIdx);
    LoadStore(0, nullptr);
}

// Direction 0 fills the fields from the record; any other value checks the fields and writes them
// back. All checks come before the first write, so a refused store leaves the record as it was.
void TFormEMail_Server::LoadStore(int dir, TObject* sender) {
    TCfgEMailKonto& k = Konto(KontoIdx);
    if (dir == 0) {
        loading_ = true;
        if (k.Aktiv != 0) {
            // A record without a port is shown with 25. The record itself changes only when the
            // account is next stored.
            const std::string port = rtl::FromRecordText(k.AbsPort);
            EditBez->SetText(rtl::FromRecordText(k.Bez));
            EditAdr->SetText(rtl::FromRecordText(k.Adr));
            EditAbsPort->SetText(port.empty() ? "25" : port);
            EditAbs->SetText(rtl::FromRecordText(k.Abs));
            EditUser->SetText(rtl::FromRecordText(k.User));
            EditPwd->SetText(rtl::FromRecordText(k.Pwd));
            loading_ = false;
            ButtonStore->SetEnabled(false);
            UpdateDelButton();
            NeuesKonto = 0;
            return;
        }
        // A free record shows empty fields and an enabled Store button, ready to become an
        // account. NeuesKonto is left alone here; ButtonNeuClick sets it once this load is done.
        for (TEdit* e : {EditBez, EditAdr, EditAbs, EditUser, EditPwd})
            e->SetText("");
        EditAbsPort->SetText("25");
        loading_ = false;
        ButtonStore->SetEnabled(true);
        UpdateDelButton();
        return;
    }
    // In view-only mode nothing is checked, shown as an error or written.
    if (doc_.CfgKunde.ViewOnly != 0) return;
    // Cleared first, so that the callers judge this attempt and not an earlier refusal.
    doc_.StoreError = 0;
    const std::string name = EditBez->Text();
    for (std::uint32_t n = 0; n < 8; ++n) {
        // The record itself is skipped so that it can be stored again under its own name. An empty
        // name is not compared, since the free records all have one.
        if (n == KontoIdx || name.empty()) continue;
        if (rtl::FromRecordText(Konto(n).Bez) == name) {
            rtl::ShowMessage(Global_Fkt::ReplacePlaceholder(Msg("MsgKontoVorh"), "%1", name));
            doc_.StoreError = 1;
            return;
        }
    }
    // The captions of all empty fields are gathered, so one message names everything that is
    // missing. An empty password or port is not refused.
    std::string missing;
    if (name.empty() && NeuesKonto == 0) missing += LabelName->Caption() + "\n";
    if (EditAdr->Text().empty()) missing += LabelAdr->Caption() + "\n";
    if (EditAbs->Text().empty()) missing += LabelAusgangServer->Caption() + "\n";
    if (EditUser->Text().empty()) missing += LabelUser->Caption() + "\n";
    if (!missing.empty()) {
        const std::string text = Msg("MsgKonfigError") + "\n" + missing;
        // A new account gives the user a choice. OK sets StoreError, so the caller stops and the
        // entry can be completed. Cancel leaves StoreError at 0 with nothing written, so the
        // caller carries on and the incomplete entry is given up.
        if (NeuesKonto == 1) {
            if (rtl::MsgBox(text, Caption(), rtl::MB_OKCANCEL | rtl::MB_ICONQUESTION) == rtl::IDOK) {
                doc_.StoreError = 1;
                CBoxServ->SetItemIndex(-1);
                UpdateDelButton();
            }
            return;
        }
        rtl::ShowMessage(text);
        doc_.StoreError = 1;
        return;
    }
    const std::string adr = EditAdr->Text();
    if (adr.find('@') == std::string::npos || adr.find('.') == std::string::npos) {
        rtl::ShowMessage(Msg("MsgEMailAdrError"));
        doc_.StoreError = 1;
        return;
    }
    // The Store button alone turns a free record into an account. With any other sender a free
    // record stays free, and the lines below write empty texts into it whatever the fields hold.
    if (sender == ButtonStore) k.Aktiv = 1;
    const bool keep = k.Aktiv != 0;
    rtl::ToRecordText(k.Bez, keep ? name : "");
    rtl::ToRecordText(k.Adr, keep ? adr : "");
    rtl::ToRecordText(k.AbsPort, keep ? EditAbsPort->Text() : "");
    rtl::ToRecordText(k.Abs, keep ? EditAbs->Text() : "");
    rtl::ToRecordText(k.User, keep ? EditUser->Text() : "");
    rtl::ToRecordText(k.Pwd, keep ? EditPwd->Text() : "");
    ButtonStore->SetEnabled(false);
    NeuesKonto = 0;
    gf_.SetCfgModified();
}

void TFormEMail_Server::FillServerCombo(const std::string& select) {
    // Read before Clear, which empties the list the index refers to. Without a selection the first
    // entry is taken.
    const int keep = CBoxServ->ItemIndex() >= 0 ? CBoxServ->ItemIndex() : 0;
    CBoxServ->Items().Clear();
    for (std::uint32_t n = 0; n < 8; ++n) {
        const TCfgEMailKonto& k = Konto(n);
        // An unnamed account is left out, because the list finds its record again by name.
        if (k.Aktiv != 0 && k.Bez[0] != '\0') CBoxServ->Items().Add(rtl::FromRecordText(k.Bez));
    }
    const int count = CBoxServ->Items().Count();
    if (!select.empty()) {
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i)
            if (rtl::SameText(CBoxServ->Items()[i], select)) found = i;
        CBoxServ->SetItemIndex(found);
    } else {
        // The position is kept, not the name. If the list has become too short, for example
        // position 2 with two entries left, nothing is selected.
        CBoxServ->SetItemIndex(keep < count ? keep : -1);
    }
    // Without accounts the list shows a notice and is locked. ButtonNeu is not needed then: the
    // shown record is free, and Store makes it the first account.
    if (count == 0) {
        CBoxServ->Items().Add(Msg("MsgNoKonto"));
        CBoxServ->SetItemIndex(0);
        ButtonNeu->SetEnabled(false);
        ButtonDel->SetEnabled(false);
        CBoxServ->SetEnabled(false);
        return;
    }
    CBoxServ->SetEnabled(true);
    ButtonNeu->SetEnabled(count < 8);
}

void TFormEMail_Server::UpdateDelButton() {
    // Every destination row counts, and so does the destination page's own choice: an account
    // in use anywhere stays.
    bool inUse = Konto(KontoIdx).Aktiv == 0 || UsedByDestination(KontoIdx);
    // The opener is asked when the record's own destinations do not already decide. The function
    // may be unset, and calling an empty std::function would throw.
    if (!inUse && host_.IsServerInUse) inUse = host_.IsServerInUse(static_cast<int>(KontoIdx));
    ButtonDel->SetEnabled(!inUse);
}

void TFormEMail_Server::CBoxServChange(TObject*) {
    if (doc_.FramesReady == 1) {
        // A new account in which nothing was typed is dropped silently. Without this test, leaving
        // it would bring up the message about missing fields.
        const bool nothingTyped = EditBez->Text().empty() && EditAdr->Text().empty() &&
                                  EditAbs->Text().empty() && EditUser->Text().empty() &&
                                  EditPwd->Text().empty();
        if (!(NeuesKonto == 1 && nothingTyped)) {
            LoadStore(1, nullptr);
            if (doc_.StoreError != 0) return;
        }
    }
    // The notice shown for an empty list matches no record name, so KontoIdx then stays where it
    // is.
    KontoIdx = LastNamed(CBoxServ->Text(), KontoIdx);
    LoadStore(0, nullptr);
    if (doc_.FramesReady == 1) UpdateDelButton();
}

void TFormEMail_Server::ButtonNeuClick(TObject*) {
    // A new entry is already open, so a second click just returns to its name field.
    if (NeuesKonto == 1) {
        if (EditBez->CanFocus()) EditBez->SetFocus();
        return;
    }
    // The shown account is stored before its fields are reused. After a refusal the user stays on
    // it with the edits intact.
    LoadStore(1, nullptr);
    if (doc_.StoreError != 0) return;
    // Takes the lowest free record: with 0, 1 and 3 in use the new account becomes record 2.
    for (std::uint32_t n = 0; n < 8; ++n)
        if (Konto(n).Aktiv == 0) {
            KontoIdx = n;
            break;
        }
    // With no entry selected, EditBezChange finds nothing to rename. Otherwise typing the new name
    // would overwrite the entry of the account shown before.
    CBoxServ->SetItemIndex(-1);
    LoadStore(0, nullptr);
    if (EditBez->CanFocus()) EditBez->SetFocus();
    // Set after the load, because LoadStore clears the flag when it shows a record in use.
    NeuesKonto = 1;
}

void TFormEMail_Server::ButtonStoreClick(TObject*) {
    LoadStore(1, ButtonStore);
    // The refill adds a new account to the list and selects it by the name just stored.
    if (doc_.StoreError == 0) FillServerCombo(EditBez->Text());
    UpdateDelButton();
}

void TFormEMail_Server::ButtonDelClick(TObject*) {
    // An account a destination uses is never deleted, whichever way the click came.
    if (UsedByDestination(KontoIdx) || Konto(KontoIdx).Aktiv == 0) return;
    const std::string text = Global_Fkt::ReplacePlaceholder(Msg("MsgDelKonto"), "%1", CBoxServ->Text());
    if (rtl::MsgBox(text, Caption(), rtl::MB_YESNO | rtl::MB_ICONQUESTION) == rtl::IDYES) {
        TCfgEMailKonto& k = Konto(KontoIdx);
        // The record is emptied in place and the others do not move up, because destinations refer
        // to accounts by record number. After record 1 is deleted, a destination using 2 still
        // finds its account.
        k.Aktiv = 0;
        rtl::ToRecordText(k.Bez, "");
        rtl::ToRecordText(k.Adr, "");
        rtl::ToRecordText(k.Abs, "");
        rtl::ToRecordText(k.AbsPort, "");
        rtl::ToRecordText(k.User, "");
        rtl::ToRecordText(k.Pwd, "");
        // The record changed: the configuration must be saved again.
        gf_.SetCfgModified();
    }
    // Position 0 is what FillServerCombo keeps, so the first remaining account is shown next.
    CBoxServ->SetItemIndex(0);
    FillServerCombo("");
    KontoIdx = LastNamed(CBoxServ->Text(), KontoIdx);
    LoadStore(0, nullptr);
}

// Stores nothing itself: Close leads to FormClose, which asks about unstored edits and can keep
// the form open.
void TFormEMail_Server::ButtonOkClick(TObject*) {
    SetModalResult(mrOk);
    Close();
}

void TFormEMail_Server::EditBezChange(TObject*) {
    if (!Ready()) return;
    ButtonStore->SetEnabled(true);
    const int at = CBoxServ->ItemIndex();
    if (at < 0) return;
    // The selected entry follows the typing, so the name in the list still matches the record once
    // the edit is stored. The index is set again so that the renamed entry remains the selected
    // one.
    CBoxServ->Items().SetString(at, EditBez->Text());
    CBoxServ->SetItemIndex(at);
}

void TFormEMail_Server::EditFieldChange(TObject*) {
    if (Ready()) ButtonStore->SetEnabled(true);
}

void TFormEMail_Server::EditAbsPortChange(TObject*) {
    const std::string t = EditAbsPort->Text();
    long v = 0;
    // At most six digits reach stol, so the conversion cannot overflow.
    if (!t.empty() && t.size() <= 6 && t.find_first_not_of("0123456789") == std::string::npos)
        v = std::stol(t);
    // Zero, text that is not a number and values above 65535 empty the field: 70000 is cleared,
    // 65535 stays.
    if (v == 0 || v > 65535) EditAbsPort->SetText("");
    if (Ready()) ButtonStore->SetEnabled(true);
}

void TFormEMail_Server::EditPwdChange(TObject* Sender) {
    // takingPassword_ covers the moment the confirmed text is put back. That assignment is a
    // change too and would open a second confirmation.
    if (Sender != EditPwd || !Ready() || takingPassword_) return;
    const std::string stored = rtl::FromRecordText(Konto(KontoIdx).Pwd);
    const std::string typed = EditPwd->Text();
    // Returning to the stored password needs no confirmation, and clearing the field below needs
    // none either.
    if (typed == stored) return;
    ButtonStore->SetEnabled(true);
    if (typed.empty()) return;
    TFormPwd_Test confirm(this, nullptr);
    // The confirmation opens with the first differing character and takes it along, so typing goes
    // on there. Its second field supplies the password if accepted; otherwise the stored one
    // returns.
    confirm.EditPwd->SetText(typed);
    confirm.ShowModal();
    takingPassword_ = true;
    EditPwd->SetText(confirm.Accepted ? confirm.EditPwd1->Text() : stored);
    takingPassword_ = false;
    // Both fields are emptied so that the dialog does not keep the password as text until it is
    // destroyed.
    confirm.EditPwd->SetText("");
    confirm.EditPwd1->SetText("");
}

void TFormEMail_Server::FormClose(TObject*, TCloseAction& Action) {
    // An enabled Store button is the sign of unstored edits. Leaving through ButtonAbb skips the
    // question and drops them.
    if (!ButtonStore->Enabled() || ButtonAbb->Focused()) return;
    const int answer =
        rtl::MsgBox(Msg("MsgEMailStoreError"), Caption(), rtl::MB_YESNOCANCEL | rtl::MB_ICONQUESTION);
    if (answer == rtl::IDCANCEL) {
        Action = TCloseAction::caNone;
        return;
    }
    if (answer != rtl::IDYES) return;
    // The button is passed on inside, so a free record becomes an account here as well. If the
    // store is refused the form stays open for correction.
    ButtonStoreClick(ButtonStore);
    if (doc_.StoreError != 0) Action = TCloseAction::caNone;
}

void TFormEMail_Server::ButtonStoreServClick(TObject*) {
    // The shown account is stored as the Store button would, but a free record stays free;
    // the file is written whatever that store says.
    LoadStore(1, nullptr);
    const crypto::SealKeyResult key = crypto::ReadOrMakeSealKey(ctx_.SettingsFileName(), kSealKeyName);
    if (!key.ok) {
        rtl::MsgBox(Global_Fkt::ReplacePlaceholder(Msg("MsgFileKeyError"), "%1", key.problem), Caption(),
                    rtl::MB_OK | rtl::MB_ICONERROR);
        return;
    }
    // Made after the key is known to be good, and it wipes its copy of the key when the method
    // ends.
    const TSealCodec codec(key.key);
    const mailfile::TResult r = mailfile::SaveAccounts(host_.AccountFile, doc_.CfgData.EMailKonto, codec);
    if (!r.ok)
        rtl::MsgBox(Global_Fkt::ReplacePlaceholder(Msg("MsgFileWriteError"), "%1", r.problem), Caption(),
                    rtl::MB_OK | rtl::MB_ICONERROR);
}

void TFormEMail_Server::ButtonLoadServClick(TObject*) {
    const crypto::SealKeyResult key = crypto::ReadOrMakeSealKey(ctx_.SettingsFileName(), kSealKeyName);
    if (!key.ok) {
        rtl::MsgBox(Global_Fkt::ReplacePlaceholder(Msg("MsgFileKeyError"), "%1", key.problem), Caption(),
                    rtl::MB_OK | rtl::MB_ICONERROR);
        return;
    }
    // The account records are handed over directly, so the file's accounts land in the working
    // configuration and not in a separate list.
    const TSealCodec codec(key.key);
    const mailfile::TResult r = mailfile::LoadAccounts(host_.AccountFile, doc_.CfgData.EMailKonto, codec);
    if (!r.ok) {
        rtl::MsgBox(Global_Fkt::ReplacePlaceholder(Msg("MsgFileReadError"), "%1", r.problem), Caption(),
                    rtl::MB_OK | rtl::MB_ICONERROR);
        return;
    }
    // Loaded accounts are part of the configuration now: it must be saved to keep them.
    if (r.loaded > 0) gf_.SetCfgModified();
    // The records may have changed beneath the form, so fields and list are both rebuilt from
    // them. Edits that were not stored are lost.
    KontoIdx = 0;
    LoadStore(0, nullptr);
    FillServerCombo("");
}

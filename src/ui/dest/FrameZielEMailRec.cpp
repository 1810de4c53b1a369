/*
 * Runs one row for an e-mail destination: name, path, mail account and address. The row has a kit
 * of its own, so loading or storing it touches only its own bindings; `index_` selects the record,
 * and SetRecord moves the row to another one. The account list holds only usable accounts, so
 * `serverMap_` translates between list entries and account numbers. The row's host supplies the
 * path names and keeps the account lists of the rows in step with the account dialog.
 */
#include "ui/dest/FrameZielEMailRec.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ZielUsers.h"
#include "core/fields/ZielEMail.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/dest/ZieleRowHost.h"
#include "ui/iface/FormEMailServer.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <stdexcept>

namespace {

namespace EF = fields::ZielEMail;
using kit::Into;
using EP = TFrameEMailRec;

// Stands as entry 0 of the account list and means that no account is chosen.
constexpr const char* kNoAccount = "----";

// Left to right: number, name, path, account, the account button, address.
// clang-format off
constexpr kit::TCtl<EP> kEMailLayout[] = {
    {Into<&EP::LabelNr>, "LabelNr", {4, 12, 22, 13}},
    {Into<&EP::EditBez>, "EditBez", {28, 9, 190, 21}, EF::Name, 0},
    {Into<&EP::CBoxWeg>, "CBoxWeg", {222, 9, 70, 21}, EF::Weg, 4, kit::kDropDownList},
    {Into<&EP::CBoxServ>, "CBoxServ", {296, 9, 150, 21}, 0, 1, kit::kDropDownList},
    {Into<&EP::ButtonServerDetails>, "ButtonServerDetails", {450, 8, 45, 23}, 0, 3},
    {Into<&EP::EditRufNr>, "EditRufNr", {499, 9, 280, 21}, EF::Adresse, 2},
};
// clang-format on

kit::TPageKit* NewEMailKit(const TPageArgs& args) {
    // Missing arguments are completed first; what is still null then ends in an exception before
    // it is dereferenced.
    const TPageArgs done = pages::Completed(args);
    if (done.Doc == nullptr || done.Ctx == nullptr || done.GlobalFkt == nullptr)
        throw std::logic_error("an e-mail row needs a document, a context and a service object");
    return new kit::TPageKit(*done.Doc, *done.Ctx, *done.GlobalFkt, "Ziele");
}

bool IsMailAddressText(const std::string& text) {
    return text.find('@') != std::string::npos && text.find('.') != std::string::npos;
}

} // namespace

// Prepares the lists and bindings but shows no record; that takes SetRecord or LoadStore(0).
TFrameEMailRec::TFrameEMailRec(TComponent* owner, TZieleRowHost& host, int index, const TPageArgs& args)
    : TFrame(owner), host_(host), kit_(NewEMailKit(args)), index_(index) {
    SetName("EMailRec" + std::to_string(index));
    SetBounds(0, 0, 789, 40);
    kit::Build(*this, this, kEMailLayout, &kit_->Texts(), &index_);
    LabelNr->SetCaption(std::to_string(index + 1));
    if (kit_->Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    ButtonServerDetails->SetCaption(kit_->Text("ButtonServerDetails"));
    FillServerCombo();
    // The path list is still empty here, so this only sets whether the user may choose;
    // FillPathCombo makes the selection.
    SetPathByDevType();
    // The paths are listed before any record is shown, so that a stored path is never lost to
    // a list that was still empty.
    FillPathCombo();
    BindFields();
    EditBez->OnExit = Bind(this, &TFrameEMailRec::EditBezExit);
    CBoxServ->OnEnter = Bind(this, &TFrameEMailRec::CBoxServEnter);
    ButtonServerDetails->OnClick = Bind(this, &TFrameEMailRec::ButtonServerDetailsClick);
    // Another chance to fill the list if the host had no path names before; a filled list is left
    // alone.
    OnResize = [this](TObject*) { FillPathCombo(); };
}

TFrameEMailRec::~TFrameEMailRec() = default;

TCfgZielEMail& TFrameEMailRec::Record() const {
    return kit_->Doc().CfgData.ZielEMail[index_];
}

// Entry 0, no selection (-1) and unused entries all give 255, the number for no account.
std::uint32_t TFrameEMailRec::AccountOf(int entry) const {
    return entry >= 0 && entry < 9 ? serverMap_[entry] : 255;
}

// Accounts that are inactive or have no name are left out, so entries and account numbers drift
// apart. With only accounts 0 and 3 usable the map starts 255, 0, 3, and entry 2 means account 3.
// The selection falls back to entry 0, so a caller that wants to keep it has to set it again.
void TFrameEMailRec::FillServerCombo() {
    TStrings& items = CBoxServ->Items();
    items.BeginUpdate();
    items.Clear();
    for (std::uint32_t& m : serverMap_)
        m = 255;
    items.Add(kNoAccount);
    int n = 1;
    for (std::uint32_t k = 0; k < 8; ++k) {
        const TCfgEMailKonto& a = kit_->Doc().CfgData.EMailKonto[k];
        if (a.Aktiv == 0 || a.Bez[0] == '\0') continue;
        items.Add(rtl::FromRecordText(a.Bez));
        serverMap_[n++] = k;
    }
    items.EndUpdate();
    CBoxServ->SetItemIndex(0);
}

// Fills the list only once. Sub-type 5 has two fixed WAN paths; the others take the names from the
// host.
void TFrameEMailRec::FillPathCombo() {
    TStrings& items = CBoxWeg->Items();
    if (items.Count() > 0) return;
    if (kit_->Doc().CfgData.Geraet.DevSubTyp == 5) {
        items.Add(kit_->Ctx().Text("FrameWeg", "IpWAN1"));
        items.Add(kit_->Ctx().Text("FrameWeg", "IpWAN2"));
    } else {
        for (const std::string& name : host_.PathNames())
            items.Add(name);
        if (CBoxWeg->Visible() && items.Count() > 0) CBoxWeg->SetItemIndex(0);
    }
    if (CBoxWeg->ItemIndex() < 0) SetPathByDevType();
}

// The device type fixes the path and whether it may be changed. Types 3 and 9 leave the choice
// open only with sub-type 5, type 12 leaves the enabled state as it is, and types not named here
// change nothing.
void TFrameEMailRec::SetPathByDevType() {
    const TCfgGeraet& g = kit_->Doc().CfgData.Geraet;
    // An entry beyond the list is ignored, which allows calls before the list is filled.
    const auto select = [this](int entry) {
        if (entry < CBoxWeg->Items().Count()) CBoxWeg->SetItemIndex(entry);
    };
    switch (g.DevTyp) {
    case 2:
    case 5:
    case 8:
        select(1);
        CBoxWeg->SetEnabled(false);
        break;
    case 3:
    case 9:
        select(0);
        CBoxWeg->SetEnabled(g.DevSubTyp == 5);
        break;
    case 11:
        select(0);
        CBoxWeg->SetEnabled(false);
        break;
    case 12:
        select(0);
        break;
    default:
        break;
    }
}

// Numbers above 7 show the none entry. An account that is not in the list leaves the combo without
// a selection (-1), which the store takes as a sign to keep the stored number.
void TFrameEMailRec::SelectAccount(std::uint32_t account) {
    int entry = -1;
    if (account > 7) {
        entry = 0;
    } else {
        const std::string name = rtl::FromRecordText(kit_->Doc().CfgData.EMailKonto[account].Bez);
        entry = CBoxServ->Items().IndexOf(name);
        if (entry == 0) entry = -1; // the none entry is no account's name
    }
    CBoxServ->SetItemIndex(entry);
}

void TFrameEMailRec::BindFields() {
    kit::TBindings& b = kit_->Bindings();
    b.Custom(
        CBoxServ,
        [this] {
            const TCfgZielEMail& z = Record();
            if (z.Name[0] == '\0')
                CBoxServ->SetItemIndex(0);
            else
                SelectAccount(z.Server);
        },
        [this](std::string&) {
            // An account the list cannot show keeps the stored number.
            const int entry = CBoxServ->ItemIndex();
            if (entry >= 0) Record().Server = AccountOf(entry);
            return true;
        });
}

// Nothing of the previous record is stored first. The index changes before the load, because
// Record and the controls' bindings, which hold its address, go by it.
void TFrameEMailRec::SetRecord(int index) {
    index_ = index;
    LabelNr->SetCaption(std::to_string(index + 1));
    LoadStore(0);
}

// A store clears StoreError, checks the name and then the address and account, and writes only
// when all of them pass. A refusal leaves StoreError at 1 and the record unwritten. A row without
// a name skips the address and account checks.
void TFrameEMailRec::LoadStore(int dir, TObject* sender) {
    kit::TBindings& b = kit_->Bindings();
    if (dir == 0) {
        b.Load();
        // A device type with one path for e-mail shows it whatever the record holds.
        if (!CBoxWeg->Enabled()) SetPathByDevType();
        return;
    }
    if (kit_->Doc().CfgKunde.ViewOnly != 0) return;
    kit_->Doc().StoreError = 0;
    const int n = index_ + 1;
    if (CheckNameChange(EditBez->Text(), n)) {
        kit_->Doc().StoreError = 1;
        return;
    }
    if (!EditBez->Text().empty()) {
        std::string message;
        // An account is required, and -1 counts as none too. The details button is exempt, since
        // its dialog is where an account can be set up.
        if (!IsMailAddressText(EditRufNr->Text()))
            message = std::to_string(n) + ". " + kit_->Ctx().Text("Allg", "MsgEMailError");
        else if (CBoxServ->ItemIndex() <= 0 && sender != ButtonServerDetails)
            message = std::to_string(n) + ". " + kit_->Ctx().Text("Allg", "MsgEMailServerError");
        if (!message.empty()) {
            rtl::ShowMessage(message);
            kit_->Doc().StoreError = 1;
            return;
        }
    }
    b.Store();
}

// Returns true when the change is refused: a name still used elsewhere cannot be emptied.
// `recordNo` counts from 1, so 5 means ZielEMail[4]. An emptied name that is allowed also clears
// the address and resets a path the user may choose.
bool TFrameEMailRec::CheckNameChange(const std::string& name, int recordNo) {
    const TCfgData& d = kit_->Doc().CfgData;
    if (name.empty() && recordNo >= 1 && recordNo <= 32 && d.ZielEMail[recordNo - 1].Name[0] != '\0') {
        const ziele::TZielUse use = ziele::FindUse(d, ziele::TChannel::EMail, recordNo);
        if (use.Found()) {
            {
                // The guard covers only putting the old name back and ends before the message is
                // shown.
                const kit::TPageKit::TFillGuard quiet(*kit_);
                EditBez->SetText(rtl::FromRecordText(d.ZielEMail[recordNo - 1].Name));
            }
            rtl::ShowMessage(ziele::InUseMessage(kit_->Ctx().Texts(), recordNo, use));
            if (EditBez->CanFocus()) EditBez->SetFocus();
            return true;
        }
    }
    if (EditBez->Text().empty()) {
        if (CBoxWeg->Visible() && CBoxWeg->Enabled() && CBoxWeg->Items().Count() > 0)
            CBoxWeg->SetItemIndex(0);
        EditRufNr->SetText("");
    }
    return false;
}

void TFrameEMailRec::EditBezExit(TObject*) {
    CheckNameChange(EditBez->Text(), index_ + 1);
}

// Rebuilds the list on entry, as accounts may have changed since. The chosen account is noted
// before the refill resets the selection and is then found again by name, at whatever entry it now
// has; if it is gone, the none entry is shown. A row without a name just keeps its entry number
// while the list is long enough.
void TFrameEMailRec::CBoxServEnter(TObject*) {
    const int entry = CBoxServ->ItemIndex();
    const std::uint32_t account = AccountOf(entry);
    std::string accountName;
    if (account <= 7) accountName = rtl::FromRecordText(kit_->Doc().CfgData.EMailKonto[account].Bez);
    FillServerCombo();
    if (EditBez->Text().empty()) {
        CBoxServ->SetItemIndex(entry < CBoxServ->Items().Count() ? entry : 0);
        return;
    }
    const int found = account <= 7 ? CBoxServ->Items().IndexOf(accountName) : -1;
    CBoxServ->SetItemIndex(found > 0 ? found : 0);
}

// The accounts are stored before the dialog opens, because it works on the document, and the rows'
// lists are refreshed once it has closed. The dialog starts on the account shown in this row, if
// there is one.
void TFrameEMailRec::ButtonServerDetailsClick(TObject*) {
    host_.StoreEMailServers();
    TEMailServerHost dialogHost;
    dialogHost.IsServerInUse = [this](int account) { return host_.IsEMailServerInUse(account); };
    TFormEMail_Server dialog(this, kit_->Doc(), kit_->Ctx(), kit_->Gf(), 0, dialogHost);
    const std::string shown = CBoxServ->Text();
    if (!shown.empty() && shown != kNoAccount) dialog.SelectServer(shown);
    dialog.ShowModal();
    host_.RefreshEMailServerCombos();
}

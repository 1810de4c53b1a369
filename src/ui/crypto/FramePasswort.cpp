/*
 * Edits the password records: one row per record, with a password field and a check box for each
 * right. Loading maps rows to records, shows the used rows and hides the rest; storing checks the
 * rows, closes up the records and writes the fields back. A stored password normally appears only
 * as a placeholder, and a new one comes from the entry dialog, whether a key, the context menu or
 * a paste started it. Two states steer the change handlers: the document's ready flag, which is
 * off during construction, and a counter that marks changes the page makes itself.
 */
#include "ui/crypto/FramePasswort.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/PasswordRecords.h"
#include "core/ProgramContext.h"
#include "crypto/SecretSettings.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Utf8.h"
#include "ui/crypto/FormPwdTest.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/crypto/FramePasswortLayout.h"
#include "ui/crypto/FrameWartungsParameter.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

using namespace passwort_layout;

/// Caption keys that are not their label's name.
constexpr kit::TAlias kAliases[] = {{"LSpX5", "LSpX2"}};

/// Device types without an ISDN, a PSTN or a GSM path have no right 4.
bool NoDialPath(std::uint32_t devTyp) {
    return devTyp == 7 || devTyp == 9 || devTyp == 12;
}
/// Device types with a GSM path.
bool HasGsmPath(std::uint32_t devTyp) {
    // A type may be in neither list: 7 has no dial path and no GSM path, so it loses rights 4 and
    // 14, while 2 loses only right 14.
    return devTyp == 1 || devTyp == 3 || devTyp == 4 || devTyp == 10 || devTyp == 11;
}

std::uint32_t DevTyp(const TCfgDocument& doc) {
    return doc.CfgData.Geraet.DevTyp;
}
bool WartHlpdsk(const TCfgDocument& doc) {
    return doc.CfgKunde.OptWartHlpdsk != 0;
}
bool AlarmBoxMode(const TProgramContext& ctx) {
    return ctx.AlarmBox != 0;
}

/// The record's password in clear (UTF-8).
std::string StoredPassword(const TCfgPasswort& record) {
    // The length is bounded by the array, so a field filled to its last byte without a terminator
    // is not read past its end.
    const std::string scrambled(record.Pwd, ::strnlen(record.Pwd, sizeof record.Pwd));
    // The same routine scrambles and unscrambles; StorePassword relies on this too. The result is
    // clear text, which the caller has to wipe.
    std::string clear = Global_Fkt::ScrambleText(scrambled);
    std::string text = rtl::Cp1252ToUtf8(clear);
    crypto::SecureWipe(clear);
    return text;
}

void StorePassword(TCfgPasswort& record, const std::string& utf8) {
    // Clearing the whole field first removes the rest of a longer old password. The copy takes at
    // most one byte less than the field, so the last byte stays zero as terminator.
    std::memset(record.Pwd, 0, sizeof record.Pwd);
    std::string clear = rtl::Utf8ToCp1252(utf8);
    std::string scrambled = Global_Fkt::ScrambleText(clear);
    std::memcpy(record.Pwd, scrambled.data(), std::min(scrambled.size(), sizeof record.Pwd - 1));
    crypto::SecureWipe(clear);
    crypto::SecureWipe(scrambled);
}

/// "Part of" the placeholder: what deleting characters from it leaves.
bool IsPartOfPlaceholder(const std::string& text) {
    // An empty text counts as a part too, since find reports it at position 0.
    return std::string(TFrame_Passwort::kPlaceholder).find(text) != std::string::npos;
}

} // namespace

TFrame_Passwort::TFrame_Passwort(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::Passwort)) {
    SetName("Frame_Passwort");
    // Keeps the handlers from marking the configuration modified while the page is built and
    // loaded; set to 1 again as the last step.
    Doc().FramesReady = 0;
    // Without a usable maker's password no row is shown in clear as the maker's; the user is
    // told once a run.
    crypto::SecretValue maker =
        crypto::ReadSecretSetting(Ctx().SettingsFileName(), crypto::Secret::MakerServicePwd);
    makerServicePwd_ = std::move(maker.value);
    if (!maker.ok && Ctx().FirstTime(maker.problem))
        rtl::MsgBox(maker.problem, "", rtl::MB_OK | rtl::MB_ICONERROR);
    CreateControls();
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
    ReadCaptions();
    BindFields();
    ApplyColumn11Rule();
    LoadStore(0);
    UpdateDevTypeColumns();
    // Comes after loading because it only narrows what is enabled: a box disabled by an earlier
    // rule stays disabled.
    ApplyAlarmBoxRule();
    LayOutColumns();
    Doc().FramesReady = 1;
}

TFrame_Passwort::~TFrame_Passwort() {
    crypto::SecureWipe(makerServicePwd_);
    for (std::string& text : focusText_)
        crypto::SecureWipe(text);
}

// ---- Construction -------------------------------------------------------------------------

void TFrame_Passwort::CreateControls() {
    SetBounds(0, 0, 912, 430);
    AdvGroupBox1->SetBounds(0, 0, 912, 430);
    kit::TPageTexts* texts = &Texts();
    kit::Build(*this, AdvGroupBox1, Fixed(), texts);
    kit::BuildRows(*this, AdvGroupBox1, RightLabel(), kRights, 0, 0, texts);
    // Hidden until ApplyColumn11Rule has decided whether this device uses right 11.
    LSp[10]->SetVisible(false);
    kit::BuildRows(*this, AdvGroupBox1, GroupLabel(), 6, 0, 0, texts);
    // This group label may wrap and has a fixed size, because LayOutColumns gives it a height of
    // 28 where the others get 13.
    LSpX[3]->WordWrap = true;
    LSpX[3]->AutoSize = false;
    // The row builder receives rowShift_ as well, so the boxes it binds follow the same row to
    // record mapping as the passwords.
    kit::BuildRowsOver(*this, AdvGroupBox1, Row(), kRows, 0, kRowHeight, nullptr, rowShift_);
    kit::Build(*this, AdvGroupBox1, BelowRows(), texts);

    for (int r = 0; r < kRows; ++r) {
        TEdit* edit = EditPassw[r];
        edit->PasswordChar = '*';
        // The first row is for display only: readable, disabled and without the handlers that
        // change a password.
        if (r == 0) {
            edit->PasswordChar = 0;
            edit->SetReadOnly(true);
            edit->SetEnabled(false);
            continue;
        }
        edit->OnEnter = Bind(this, &TFrame_Passwort::EditPassw2Enter);
        edit->OnKeyPress = Bind(this, &TFrame_Passwort::EditPassw3KeyPress);
        edit->OnKeyDown = Bind(this, &TFrame_Passwort::EditPassw3KeyDown);
        edit->OnMouseDown = Bind(this, &TFrame_Passwort::EditPassw3MouseDown);
    }
    ButtonPwd->OnClick = Bind(this, &TFrame_Passwort::ButtonPwdClick);
    FrameWartung = new TFrameWartungsParameter(*this);
    FrameWartung->SetParent(AdvGroupBox1);
    FrameWartung->SetLeft(kWartungLeft);
    FrameWartung->SetTop(kComboTop - 6);
    // The list index times 5 is the time in minutes: entry 0 stands for no time, entry 3 for 15
    // and entry 12 for 60. The lock time binding relies on this order.
    CoBoxLocktime->Items().Add("----");
    for (int m = 5; m <= 60; m += 5)
        CoBoxLocktime->Items().Add(std::to_string(m));
}

void TFrame_Passwort::BindFields() {
    // The rows' rights and the retries are bound by their layout rows; the passwords go through
    // the entry dialog, and lock times of 1 to 4 minutes show as 5 (other values by their
    // 5-minute step).
    kit::TBindings& b = Bindings();
    for (int r = 0; r < kRows; ++r)
        b.Custom(
            EditPassw[r], [this, r] { LoadField(r); },
            [this, r](std::string&) {
                StoreField(r);
                return true;
            });
    const kit::TField<std::uint32_t> lockTime = KIT_FIELD(Doc().CfgData.Geraet.PwdLockTime);
    b.Custom(
        CoBoxLocktime,
        [this, lockTime] {
            const std::uint32_t minutes = lockTime.Get();
            // 3 minutes select entry 1, 17 select entry 3 (15 minutes), and 61 select nothing.
            CoBoxLocktime->SetItemIndex(minutes >= 1 && minutes <= 4 ? 1
                                        : minutes <= 60              ? static_cast<int>(minutes / 5)
                                                                     : -1);
        },
        [this, lockTime](std::string&) {
            // Without a selection the stored value is kept, so a time above 60 minutes survives a
            // store that did not touch the list.
            if (CoBoxLocktime->ItemIndex() >= 0)
                lockTime.Set(static_cast<std::uint32_t>(CoBoxLocktime->ItemIndex() * 5));
            return true;
        });
    WireRules();
}

void TFrame_Passwort::WireRules() {
    // The rules after a user's change of a bound control.
    Binding(EditPassw[0]).OnChange([this] { EditPassw1Change(EditPassw[0]); });
    for (int r = 1; r < kRows; ++r)
        Binding(EditPassw[r]).OnChange([this, r] { EditPassw2Change(EditPassw[r]); });
    for (int k = 0; k < kRights; ++k)
        for (int r = 0; r < kRows; ++r) {
            TCheckBox* box = Sp[k][r];
            // Most boxes only mark the configuration modified. Rights 7, 8, 9 and 12 have rules
            // that also change boxes. Rights count from 1 and the arrays from 0, hence k + 1.
            void (TFrame_Passwort::*rule)(TObject*) = &TFrame_Passwort::EditPassw1Change;
            if (k + 1 == 7) rule = &TFrame_Passwort::Sp7Pwd1Click;
            if (k + 1 == 8) rule = &TFrame_Passwort::Sp8Pwd1Click;
            if (k + 1 == 9) rule = &TFrame_Passwort::Sp9Pwd1Click;
            if (k + 1 == 12) rule = &TFrame_Passwort::Sp12Pwd1Click;
            Binding(box).OnChange([this, rule, box] { (this->*rule)(box); });
        }
    Binding(CoBoxRetrys).OnChange([this] { CoBoxRetrysChange(CoBoxRetrys); });
    Binding(CoBoxLocktime).OnChange([this] { CoBoxLocktimeChange(CoBoxLocktime); });
}

void TFrame_Passwort::ReadCaptions() {
    // The aliases must be known before the captions are looked up. ApplyColumn11Rule in turn
    // starts from the caption set here, so it runs after this method.
    Texts().SetAliases(kAliases);
    ApplyTexts();
    MsgNoTime = Text("MsgNoTime");
}

void TFrame_Passwort::ApplyColumn11Rule() {
    bool shown = false;
    std::string caption = LSp[10]->Caption();
    // The first chain decides by priority, function 8 before the others; the block after it may
    // override the result. With functions 6 and 3 the column is hidden first and then shown again,
    // while function 4 changes the caption but not the visibility.
    if (Gf().HasSchnittstFunction(8)) {
        shown = true;
        caption = Text("LSp11");
    } else if (Gf().HasSchnittstFunction(6) || Gf().HasSchnittstFunction(5) ||
               Gf().HasSchnittstFunction(13)) {
        shown = false;
    } else if (Doc().CfgData.IpReceiver.Name[0] != 0) {
        shown = true;
        caption = Text("LSp11Seconet");
    }
    if (Gf().HasSchnittstFunction(3)) {
        caption = Text("LSp11Daitem");
        shown = true;
    } else if (Gf().HasSchnittstFunction(4)) {
        caption = Text("LSp11Hager");
    }
    LSp[10]->SetCaption(caption);
    LSp[10]->SetVisible(shown);
    for (int r = 0; r < kRows; ++r)
        Sp[10][r]->SetVisible(shown);
}

void TFrame_Passwort::ApplyAlarmBoxRule() {
    if (!AlarmBoxMode(Ctx())) return;
    auto column = [this](int right, bool visible, bool enabled) {
        LSp[right - 1]->SetVisible(visible);
        LSp[right - 1]->SetEnabled(enabled);
        for (int r = 0; r < kRows; ++r) {
            Sp[right - 1][r]->SetVisible(visible);
            // Combined with the current state, so that a box of an empty row is not enabled by
            // this rule.
            Sp[right - 1][r]->SetEnabled(enabled && Sp[right - 1][r]->Enabled());
        }
    };
    column(1, false, true);
    // Right 4 stays visible but disabled; ApplyRowEnabling tests the same mode, otherwise the next
    // password change would enable it again.
    column(4, true, false);
    column(10, false, true);
    column(12, false, true);
    column(13, false, true);
    // These two group labels stand over rights 10 and 12 to 13, whose columns were just hidden.
    LSpX[4]->SetVisible(false);
    LSpX[5]->SetVisible(false);
}

void TFrame_Passwort::LayOutColumns() {
    // kColumnPos gives the place of a right on the page, so columns need not stand in the order of
    // their numbers. Subtracting half the label width centres a label on the point 8 pixels into
    // its column.
    auto columnLeft = [](int right) { return kRowLeft + kBoxesLeft + kColumnStep * kColumnPos[right - 1]; };
    for (int k = 0; k < kRights; ++k)
        LSp[k]->SetLeft(columnLeft(k + 1) + 8 - kLabelWidth / 2);
    // Group labels start over their first column and may use the room up to the next group.
    constexpr int kGroupFirstRight[6] = {3, 5, 7, 8, 10, 12};
    constexpr int kGroupColumns[6] = {3, 2, 1, 2, 1, 2};
    for (int g = 0; g < 6; ++g) {
        LSpX[g]->SetLeft(columnLeft(kGroupFirstRight[g]) + 8 - kLabelWidth / 2);
        // The width covers the group's columns less a gap of 2 pixels: a group of three gets 3 *
        // kColumnStep - 2.
        LSpX[g]->SetWidth(kColumnStep * kGroupColumns[g] - 2);
        LSpX[g]->SetHeight(g == 3 ? 28 : 13);
    }
}

// ---- Rules --------------------------------------------------------------------------------

bool TFrame_Passwort::Ready() const {
    return Doc().FramesReady != 0;
}

bool TFrame_Passwort::HasPassword(int row) const {
    // Judged by the field and not by the record, so the placeholder counts as a password and an
    // entry not yet stored does too.
    return !EditPassw[row]->Text().empty();
}

void TFrame_Passwort::UpdateDevTypeColumns() {
    // This rule only disables. It must therefore run after ApplyRowEnabling, which enables right
    // 14 in each row with a password whatever the device type.
    auto disable = [this](int right) {
        LSp[right - 1]->SetEnabled(false);
        for (int r = 0; r < kRows; ++r)
            Sp[right - 1][r]->SetEnabled(false);
    };
    if (NoDialPath(DevTyp(Doc()))) disable(4);
    if (!HasGsmPath(DevTyp(Doc()))) disable(14);
}

void TFrame_Passwort::UpdateOptionColumn() {
    const bool option = WartHlpdsk(Doc());
    for (int r = 0; r < kRows; ++r) {
        // Without the option the right is also taken away, not just locked, so no row can store
        // it.
        if (!option) Sp[2][r]->SetChecked(false);
        Sp[2][r]->SetEnabled(option);
    }
    LSp[2]->SetEnabled(option);
}

void TFrame_Passwort::ApplyRowEnabling(int changedRow) {
    // A row that lost its password loses its rights as well. Row 0 is exempt, which is why
    // AfterLoad can pass 0 to refresh the other rows only.
    if (changedRow >= 1 && !HasPassword(changedRow)) {
        for (int k = 0; k < kRights; ++k) {
            Sp[k][changedRow]->SetChecked(false);
            Sp[k][changedRow]->SetEnabled(false);
        }
    }
    const bool option = WartHlpdsk(Doc());
    const bool right4 = !NoDialPath(DevTyp(Doc())) && !AlarmBoxMode(Ctx());
    for (int r = 1; r < kRows; ++r) {
        // Rows without a password are left as they are, so their boxes stay locked until a
        // password is entered.
        if (!HasPassword(r)) continue;
        for (int k = 0; k < kRights; ++k) {
            const int right = k + 1;
            bool enabled = true;
            if (right == 3) enabled = option;
            if (right == 4) enabled = right4;
            Sp[k][r]->SetEnabled(enabled);
        }
        LSp[2]->SetEnabled(option);
    }
}

bool TFrame_Passwort::CheckRights() {
    // A password without a right is refused, starting with the second row; the first is not
    // checked. The first offending row ends the check, and StoreError tells the caller that the
    // store failed.
    for (int r = 1; r < kRows; ++r) {
        if (!HasPassword(r)) continue;
        bool any = false;
        for (int k = 0; k < kRights && !any; ++k)
            any = Sp[k][r]->Checked();
        if (any) continue;
        rtl::MsgBox(Ctx().Text("Allg", "MsgPwdOptionError"), "", rtl::MB_OK);
        Doc().StoreError = 1;
        return false;
    }
    return true;
}

void TFrame_Passwort::ApplyRight7Rule() {
    // Right 7 includes right 8: checking 7 checks 8 here, and Sp8Pwd1Click clears 7 when 8 is
    // cleared.
    for (int r = 0; r < kRows; ++r)
        if (HasPassword(r) && Sp[6][r]->Checked()) Sp[7][r]->SetChecked(true);
}

void TFrame_Passwort::ApplyRight12Rule() {
    // Right 12 brings right 13 with it in the same way, for rows with a password.
    for (int r = 0; r < kRows; ++r)
        if (HasPassword(r) && Sp[11][r]->Checked()) Sp[12][r]->SetChecked(true);
}

void TFrame_Passwort::ShowRowCount(int rows) {
    LabelCnt->SetCaption(std::to_string(rows) + "/10");
}

void TFrame_Passwort::PlaceButtonPwd(int row) {
    TPanel* panel = PanelPwd[row];
    // The button sits directly below the given row, where the next row would appear, and is hidden
    // once the last row is in use.
    ButtonPwd->SetBounds(panel->Left() + EditPassw[row]->Left(), panel->Top() + panel->Height() + kFieldTop,
                         ButtonPwd->Width(), ButtonPwd->Height());
    ButtonPwd->SetVisible(row + 1 < kRows);
}

// ---- LoadStore ----------------------------------------------------------------------------

void TFrame_Passwort::SetFieldText(int row, const std::string& text, bool quiet) {
    // A quiet change runs under the fill guard, so EditPassw2Change returns at once. Otherwise the
    // handler does run and updates the rights, but the raised counter tells it not to open the
    // entry dialog.
    if (quiet) {
        const TFillGuard fill(Kit());
        EditPassw[row]->SetText(text);
        return;
    }
    ++ownChange_;
    EditPassw[row]->SetText(text);
    --ownChange_;
}

void TFrame_Passwort::LoadStore(int dir) {
    if (dir == 0) {
        const std::array<int, kRows> records = passwords::RowRecords(Doc().CfgData);
        // The shift is the distance from row to record: if row 2 shows record 4, it is 2. It must
        // be set before the base class loads, because LoadField finds its record through it.
        for (int r = 0; r < kRows; ++r)
            rowShift_[r] = records[static_cast<std::size_t>(r)] - r;
    }
    TCfgPage::LoadStore(dir);
}

void TFrame_Passwort::LoadField(int row) {
    const int record = Record(row);
    std::string clear = StoredPassword(Doc().CfgData.Passwort[record]);
    TEdit* field = EditPassw[row];
    field->PasswordChar = row == 0 ? 0 : '*';
    // The empty text and record 0 are shown as they are. Record 1 is readable only while it equals
    // the maker's password; in other cases the field gets the placeholder and the clear text is
    // wiped.
    if (clear.empty() || record == 0) {
        field->SetText(clear);
    } else if (record == 1 && !makerServicePwd_.empty() && clear == makerServicePwd_) {
        field->PasswordChar = 0;
        field->SetText(clear);
    } else {
        field->SetText(kPlaceholder);
    }
    crypto::SecureWipe(clear);
}

void TFrame_Passwort::StoreField(int row) {
    TCfgPasswort& record = Doc().CfgData.Passwort[Record(row)];
    std::string text = EditPassw[row]->Text();
    std::string stored = StoredPassword(record);
    // An empty field erases the password. The placeholder means that nothing was entered, so the
    // record keeps its password, as it does when the text equals the stored one.
    if (text.empty())
        std::memset(record.Pwd, 0, sizeof record.Pwd);
    else if (text != kPlaceholder && text != stored)
        StorePassword(record, text);
    crypto::SecureWipe(text);
    crypto::SecureWipe(stored);
}

void TFrame_Passwort::AfterLoad() {
    // The rows of the used records are shown; the others hidden, emptied and without rights.
    LastRow = 0;
    ShowRowCount(0);
    ButtonPwd->SetVisible(false);
    for (int r = 0; r < kRows; ++r) {
        focusText_[r].clear();
        contextMark_[r] = false;
        const bool used = HasPassword(r);
        PanelPwd[r]->SetVisible(used);
        if (used) {
            // Ends as the last used row. With rows 0 to 3 used the count reads 4/10 and the button
            // stands below row 3.
            LastRow = r;
            ShowRowCount(r + 1);
            PlaceButtonPwd(r);
            continue;
        }
        for (int k = 0; k < kRights; ++k)
            Sp[k][r]->SetChecked(false);
    }
    // The order matters: this call enables the boxes of rows with a password, and the next two
    // take back what the device type and the option do not allow.
    ApplyRowEnabling(0);
    UpdateDevTypeColumns();
    UpdateOptionColumn();
    // Called directly to derive the state of the lock time list from the loaded number of retries.
    CoBoxRetrysChange(CoBoxRetrys);
    FrameWartung->LoadStore(0);
}

bool TFrame_Passwort::CheckStore() {
    if (!CheckRights()) return false;
    // A limit on retries needs a lock time; entry 0 of that list means none.
    if (CoBoxRetrys->ItemIndex() != 0 && CoBoxLocktime->ItemIndex() == 0) {
        Refuse(MsgNoTime);
        return false;
    }
    passwords::CloseUp(Doc().CfgData);
    // After closing up, row and record numbers agree again. With the old shifts the fields would
    // be written to the wrong records.
    std::fill(std::begin(rowShift_), std::end(rowShift_), 0);
    return true;
}

void TFrame_Passwort::AfterStore() {
    // Each record is marked valid, those without a password included.
    for (TCfgPasswort& record : Doc().CfgData.Passwort)
        record.Valid = 1;
    // Last: a refused time leaves the store error for the caller, the rows already stored.
    FrameWartung->LoadStore(1);
}

// ---- Handlers -----------------------------------------------------------------------------

int TFrame_Passwort::RowOf(TObject* sender) const {
    for (int r = 0; r < kRows; ++r)
        if (sender == EditPassw[r]) return r;
    return -1;
}

int TFrame_Passwort::BoxRowOf(int right, TObject* sender) const {
    for (int r = 0; r < kRows; ++r)
        if (sender == Sp[right - 1][r]) return r;
    return -1;
}

void TFrame_Passwort::EditPassw1Change(TObject*) {
    if (Ready()) Gf().SetCfgModified();
}

void TFrame_Passwort::EditPassw2Enter(TObject* Sender) {
    const int row = RowOf(Sender);
    if (row < 0 || !Ready()) return;
    // Remembers the text on entering the field, so that EditPassw2Change can put it back after a
    // change from outside.
    focusText_[row] = EditPassw[row]->Text();
}

void TFrame_Passwort::EditPassw3MouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int) {
    const int row = RowOf(Sender);
    if (row < 0) return;
    lastMouseButton_[row] = static_cast<int>(Button);
    // The right button opens the field's context menu: its next change is the menu's.
    if (Button == TMouseButton::mbRight) contextMark_[row] = true;
}

bool TFrame_Passwort::AskNewPassword(std::uint16_t key, const std::string& firstEntry,
                                     std::string& password) {
    auto dialog = std::make_unique<TFormPwd_Test>(Host() != nullptr ? Host()->DialogOwner() : nullptr, &key);
    // Used together with key 8, which the dialog does not turn into a character; a printable key
    // would replace this preset text on activation.
    if (!firstEntry.empty()) dialog->EditPwd->SetText(firstEntry);
    dialog->ShowModal();
    const bool accepted = dialog->Accepted;
    // Both entries are equal after OK, so either would do. The copy has to be taken before the
    // fields are emptied below; password stays untouched on cancel.
    if (accepted) password = dialog->EditPwd1->Text();
    // The main window's result word is the dialog's answer to whoever asks it; it is read here.
    std::uint32_t& result = cryptoforms::ResultWord();
    // Only the dialog's own two answers are reset; another value in the shared word is left for
    // its reader.
    if (result == cryptoforms::kResultAccepted || result == cryptoforms::kResultCancelled) result = 0;
    dialog->EditPwd->SetText("");
    dialog->EditPwd1->SetText("");
    return accepted;
}

void TFrame_Passwort::EditPassw3KeyPress(TObject* Sender, char& Key) {
    const int row = RowOf(Sender);
    // Excludes the first row as well as unknown senders.
    if (row < 1 || !Ready()) return;
    if (Key == 3) return; // Ctrl+C
    // Backspace empties the whole password, since single characters of a hidden text cannot be
    // edited sensibly.
    if (Key == 8) {
        Key = 0;
        SetFieldText(row, "", false);
        return;
    }
    // The detour over unsigned char keeps the code within one byte: 0xE4 stays 0x00E4 and does not
    // become 0xFFE4 where char is signed.
    const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(Key));
    // The field itself never receives the character; it goes to the dialog as its start key, and
    // cancelling there leaves the old password in place.
    Key = 0;
    std::string password;
    if (AskNewPassword(code, {}, password)) SetFieldText(row, password, false);
    crypto::SecureWipe(password);
}

void TFrame_Passwort::EditPassw3KeyDown(TObject* Sender, WORD& Key, TShiftState) {
    const int row = RowOf(Sender);
    if (row < 1 || !Ready() || Key != VK_DELETE) return;
    TEdit* field = EditPassw[row];
    Key = 0;
    if (field->ReadOnly()) return;
    // Without a selection the character right of the caret is deleted, as Delete does in a plain
    // field; at the end of the text there is nothing to delete.
    if (field->SelLength() == 0) {
        if (field->SelStart() >= static_cast<int>(rtl::Utf8Length(field->Text()))) return;
        field->SetSelLength(1);
    }
    // Counts as the page's own change, so the change handler does not open the dialog but checks
    // what is left of the placeholder.
    ++ownChange_;
    field->SetSelText("");
    --ownChange_;
}

void TFrame_Passwort::EditPassw2Change(TObject* Sender) {
    if (Filling()) return;
    const int row = RowOf(Sender);
    if (row < 0) return;
    TEdit* field = EditPassw[row];
    // A change the page did not make itself (the context menu, a paste) never sets a
    // password directly: the field gets its text back and the entry dialog opens.
    if (Ready() && (contextMark_[row] || ownChange_ == 0)) {
        // Must be reset before the accepted password is set below: that runs this handler again,
        // and a mark still set would open a second dialog.
        contextMark_[row] = false;
        std::string changed = field->Text();
        SetFieldText(row, focusText_[row], true);
        // Text pasted into an empty field becomes the first entry and needs only its repetition.
        // If the field had a text, the change is mixed with it, so the dialog starts empty.
        const std::string start = focusText_[row].empty() ? changed : std::string();
        std::string password;
        if (AskNewPassword(8, start, password)) {
            SetFieldText(row, password, false);
            focusText_[row] = password;
        }
        crypto::SecureWipe(changed);
        crypto::SecureWipe(password);
        return;
    }
    if (Ready()) Gf().SetCfgModified();
    const std::string text = field->Text();
    if (row == 1) field->PasswordChar = (!makerServicePwd_.empty() && text == makerServicePwd_) ? 0 : '*';
    // A placeholder that was shortened or extended is no password. The field is emptied quietly,
    // and the row then loses its rights in ApplyRowEnabling.
    if (focusText_[row] == kPlaceholder && text != kPlaceholder &&
        (IsPartOfPlaceholder(text) || text.find(kPlaceholder) != std::string::npos)) {
        SetFieldText(row, "", true);
        focusText_[row].clear();
    }
    ApplyRowEnabling(row);
    UpdateDevTypeColumns();
}

void TFrame_Passwort::ButtonPwdClick(TObject*) {
    // A new row opens only when the last one has a password, so no empty row is left in between by
    // this button.
    if (LastRow >= kRows - 1 || !HasPassword(LastRow)) return;
    ++LastRow;
    PanelPwd[LastRow]->SetVisible(true);
    if (EditPassw[LastRow]->CanFocus()) EditPassw[LastRow]->SetFocus();
    ShowRowCount(LastRow + 1);
    // The handler is called directly for the empty new row to lock its boxes; without the raised
    // counter it would take this for a foreign change and open the dialog.
    ++ownChange_;
    EditPassw2Change(EditPassw[LastRow]);
    --ownChange_;
    PlaceButtonPwd(LastRow);
}

void TFrame_Passwort::Sp7Pwd1Click(TObject*) {
    if (!Ready()) return;
    ApplyRight7Rule();
    Gf().SetCfgModified();
}

void TFrame_Passwort::Sp8Pwd1Click(TObject*) {
    if (!Ready()) return;
    // The counterpart of ApplyRight7Rule: right 7 cannot stay without right 8.
    for (int r = 0; r < kRows; ++r)
        if (HasPassword(r) && !Sp[7][r]->Checked()) Sp[6][r]->SetChecked(false);
    Gf().SetCfgModified();
}

void TFrame_Passwort::Sp12Pwd1Click(TObject*) {
    if (!Ready()) return;
    ApplyRight12Rule();
    Gf().SetCfgModified();
}

void TFrame_Passwort::Sp9Pwd1Click(TObject* Sender) {
    if (!Ready()) return;
    bool any = false;
    for (int r = 0; r < kRows && !any; ++r)
        any = Sp[8][r]->Checked();
    // At least one row must keep right 9. If the last box is cleared in row 3, it is checked again
    // there when row 3 has a password, otherwise in row 0.
    if (!any) {
        rtl::MsgBox(Ctx().Text("Allg", "MsgPWDWriteCfg"), "", rtl::MB_OK);
        const int row = BoxRowOf(9, Sender);
        Sp[8][(row >= 0 && HasPassword(row)) ? row : 0]->SetChecked(true);
    }
    Gf().SetCfgModified();
}

void TFrame_Passwort::CoBoxRetrysChange(TObject*) {
    if (Ready()) Gf().SetCfgModified();
    const bool limited = CoBoxRetrys->ItemIndex() != 0;
    CoBoxLocktime->SetEnabled(limited);
    // Entry 0 is stored as 0 minutes, so no lock time remains when the retries are not limited.
    if (!limited) CoBoxLocktime->SetItemIndex(0);
}

void TFrame_Passwort::CoBoxLocktimeChange(TObject*) {
    if (Ready()) Gf().SetCfgModified();
}

TCfgPage* MakePasswortPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_Passwort(owner, args);
}

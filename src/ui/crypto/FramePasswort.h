#pragma once
// The editor page of the ten device passwords, their fourteen right flags each and the
// device's reaction to wrong passwords (retries and lock time). Passwords stand scrambled in
// the record; a new password is never typed into the page itself but always goes through the
// two-field entry dialog.
#include "ui/kit/CfgPage.h"

#include <cstdint>
#include <string>

class TLabel;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TPanel;
class TFrameWartungsParameter;

class TFrame_Passwort : public TCfgPage {
public:
    static constexpr int kRows = 10;
    static constexpr int kRights = 14;
    /// What a hidden stored password shows; storing it keeps the stored password.
    static constexpr const char* kPlaceholder = "*****";

    explicit TFrame_Passwort(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_Passwort() override;
    const char* ClassName() const override { return "TFrame_Passwort"; }

    /// Right 3 exists only while the extended configuration allows maintenance through the
    /// helpdesk.
    void UpdateOptionColumn();
    /// The extended options: the column of right 3 follows the helpdesk maintenance option.
    void ApplyOptions(const TOptionsChange&) override { UpdateOptionColumn(); }
    void UpdateDevTypeColumns();
    /// Every shown password of rows 2..10 has a right; false after the message.
    bool CheckRights();
    void ApplyRight7Rule();
    void ApplyRight12Rule();

    void EditPassw1Change(TObject* Sender);
    void EditPassw2Change(TObject* Sender);
    void EditPassw2Enter(TObject* Sender);
    void EditPassw3KeyPress(TObject* Sender, char& Key);
    /// Delete inside a field: the page edits the text itself so that the placeholder rule
    /// sees the change.
    void EditPassw3KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    /// button: 0 left, 1 right, 2 middle. A right press marks that the next change comes from
    /// the field's context menu.
    void EditPassw3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    /// The mouse button last pressed on a row's field (left 0, right 1, middle 2).
    int LastMouseButton(int row) const { return row >= 0 && row < kRows ? lastMouseButton_[row] : 0; }
    void ButtonPwdClick(TObject* Sender);
    void Sp7Pwd1Click(TObject* Sender);
    void Sp8Pwd1Click(TObject* Sender);
    void Sp9Pwd1Click(TObject* Sender);
    void Sp12Pwd1Click(TObject* Sender);
    void CoBoxRetrysChange(TObject* Sender);
    void CoBoxLocktimeChange(TObject* Sender);

    /// The check box of right `right` (1..14) in row `row` (1..10).
    TCheckBox* Box(int right, int row) const { return Sp[right - 1][row - 1]; }

    TLabel* LabelPasswort = nullptr;
    TLabel* LabelCnt = nullptr;
    TLabel* LabelPwd = nullptr;
    TLabel* LSp[kRights] = {};
    TLabel* LSpX[6] = {};
    TPanel* PanelPwd[kRows] = {};
    TEdit* EditPassw[kRows] = {};
    /// By right, then row.
    TCheckBox* Sp[kRights][kRows] = {};
    TButton* ButtonPwd = nullptr;
    TLabel* LabelRetrys = nullptr;
    TLabel* LabelLockTime = nullptr;
    TComboBox* CoBoxRetrys = nullptr;
    TComboBox* CoBoxLocktime = nullptr;
    /// The maintenance times below the rows, filled and stored after them.
    TFrameWartungsParameter* FrameWartung = nullptr;

    /// Index of the last shown row (0 also with no row shown).
    int LastRow = 0;
    std::string MsgNoTime;

    /// The rows show the used records first (row r shows record `Record(r)`); the record is
    /// not changed by a fill.
    void LoadStore(int dir) override;
    int Record(int row) const { return row + rowShift_[row]; }

protected:
    /// The rows beyond the used records hidden and emptied, the row rules applied.
    void AfterLoad() override;
    /// Refused, with a message and the store error, when a password has no right or retries
    /// have no lock time. Accepted, the used records close up, so that row r stores into
    /// record r.
    bool CheckStore() override;
    /// Every record stored is valid.
    void AfterStore() override;

private:
    void CreateControls();
    void BindFields();
    void WireRules();
    void LoadField(int row);
    void StoreField(int row);
    void ReadCaptions();
    void ApplyColumn11Rule();
    void ApplyAlarmBoxRule();
    void LayOutColumns();
    /// Rows 2..10: the emptied row loses its rights; rows with a password get theirs.
    void ApplyRowEnabling(int changedRow);
    void ShowRowCount(int rows);
    void PlaceButtonPwd(int row);
    /// Opens the entry dialog; true with the repeated entry in `password`.
    bool AskNewPassword(std::uint16_t key, const std::string& firstEntry, std::string& password);
    /// Sets a field's text without the page treating it as the user's edit.
    void SetFieldText(int row, const std::string& text, bool quiet);
    int RowOf(TObject* sender) const;
    int BoxRowOf(int right, TObject* sender) const;
    bool Ready() const;
    bool HasPassword(int row) const;

    /// The record window of each row: row r shows record r + rowShift_[r].
    int rowShift_[kRows] = {};
    std::string makerServicePwd_;
    std::string focusText_[kRows];
    int lastMouseButton_[kRows] = {};
    bool contextMark_[kRows] = {};
    /// Changes the page makes itself (keys it handled, dialog results): the handler runs, but
    /// never takes them for the user's typing.
    int ownChange_ = 0;
};

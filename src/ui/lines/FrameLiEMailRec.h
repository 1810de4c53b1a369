#pragma once
// The e-mail routing of one line row on the line page's e-mail tab: whether and when the line
// sends an e-mail, its text, and to which e-mail destinations (up to eight).
#include "ui/kit/KitFrame.h"

#include <string>

class TCheckBox;
class TComboBox;
class TEdit;
class TFrame_Linie;
class TLabel;
class TPanel;

/// Edits `CfgData.LinieEMail[LineIndex]`; the page sets the line before every load and store.
class TFrameLiEMail_Rec : public kit::TKitFrame {
public:
    static constexpr int kSlots = 8;

    TFrameLiEMail_Rec(TFrame_Linie& page, int rowPosition);
    ~TFrameLiEMail_Rec() override;
    const char* ClassName() const override { return "TFrameLiEMail_Rec"; }

    /// 0 shows record `LineIndex`; 1 stores it, then checks it while the e-mail tab is the one
    /// shown (not in a read-only view). False when the check refused: its message showed, the
    /// store error is set, and the stored values stay for the page to keep or put back.
    bool LoadStore(int dir);
    /// The checks of the row's text, trigger and destinations; true = an error, its text kept.
    bool CheckEntries();
    const std::string& ErrorText() const { return errorText_; }
    int RowPosition() const { return rowPosition_; }

    int LineIndex = 0;

    TPanel* PSMSHideLine4 = nullptr;
    TLabel* LabelNr = nullptr;
    TEdit* EditEMailTxt = nullptr;
    TComboBox* CBoxEMailAusl = nullptr;
    TCheckBox* ChBoxEMailNak = nullptr;
    TCheckBox* ChBoxEMailOne = nullptr;
    TLabel* LabelZ[kSlots] = {};
    TComboBox* CBoxEMailZ[kSlots] = {};
    TEdit* EditInfo = nullptr;
    TLabel* LabelInfoTxt = nullptr;

private:
    void EditEMailTxtExit();
    TFrame_Linie& page_;
    int rowPosition_;
    std::string errorText_;
};

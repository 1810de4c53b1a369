#pragma once
// One SMS destination of the destination page: its name, the way the SMS leaves the device
// (the device's GSM modem or an SMS server of the settings file), its number, and, while the
// ESPA interface sends SMS, a blocking window and four blocking-line boxes.
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <cstdint>
#include <memory>
#include <string>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TMaskEdit;
class TZieleRowHost;
struct TCfgZielSms;

namespace kit {
class TPageKit;
}

/// Exchanges record `recordIndex` of `CfgData.ZielSms`; the page moves the row to other records
/// (`SetRecord`). The row never writes the page-wide blocking lines or the gateway number.
class TFrameSmsRec : public TFrame {
public:
    static constexpr int kServers = 10;

    TFrameSmsRec(TComponent* owner, TZieleRowHost& host, int recordIndex, const TPageArgs& args = {});
    ~TFrameSmsRec() override;
    const char* ClassName() const override { return "TFrameSmsRec"; }

    kit::TPageKit& Kit() const { return *kit_; }

    /// 0 shows the record; 1 checks and stores it (nothing in a read-only view). A refusal
    /// shows its message, sets StoreError and leaves the record as it was.
    void LoadStore(int dir);
    void EnableControls(bool enable);
    void ShowSperrColumns(bool show);
    /// Shows another record (the page's group buttons); the row loads it.
    void SetRecord(int recordIndex);
    int RecordIndex() const { return recordIndex_; }
    /// True when the name may not be emptied: destination `zielNo` is still used (its name goes
    /// back into the edit). An emptied destination that nobody uses gets the AnyWay server and
    /// an empty number.
    bool CheckZielRemoval(const std::string& newName, int zielNo);

    /// The code and the number of a path list entry; code 0 and "" for none.
    std::uint32_t ServerCodeOf(int item) const;
    const std::string& ServerNumberOf(int item) const;

    void EditBezExit(TObject* Sender);
    void CBoxWegChange(TObject* Sender);
    void EditRufNrKeyPress(TObject* Sender, char& Key);
    void MaskEditTimeChange(TMaskEdit* edit);
    void ButtonServerDetailsClick(TObject* Sender);

    TLabel* LabelNr = nullptr;
    TEdit* EditBez = nullptr;
    TComboBox* CBoxWeg = nullptr;
    TButton* ButtonServerDetails = nullptr;
    TEdit* EditRufNr = nullptr;
    TLabel* LabelVon = nullptr;
    TMaskEdit* MaskEditTime1 = nullptr;
    TLabel* LabelBis = nullptr;
    TMaskEdit* MaskEditTime2 = nullptr;
    TCheckBox* ChBox[4] = {};

private:
    void BuildPathList();
    void BindFields();
    /// Selects the last list entry of the code; nothing when none has it.
    void SelectCode(std::uint32_t code);
    std::uint32_t SelectedCode() const;
    /// The row's checks before storing; false after a message.
    bool CheckStore();
    TCfgZielSms& Record() const;
    std::string Message(int i) const;

    TZieleRowHost& host_;
    std::unique_ptr<kit::TPageKit> kit_;
    int recordIndex_ = 0;
    std::uint32_t serverCodes_[kServers] = {};
    std::string serverNumbers_[kServers];
    /// " " + "MsgZiel", "MsgWirdVerwendet", "MsgSperrZeitError", "MsgCheckRufnr".
    std::string messages_[4];
};

#pragma once
// The e-mail server accounts of a configuration: select, create, change, store and delete
// them one at a time, and carry them to other configurations through the account file.
#include "vcl/Form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Global_Fkt;
class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TComboBox;
class TEdit;
class TLabel;
class TProgramContext;
struct TCfgEMailKonto;

namespace kit {
class TPageTexts;
}

/// What the opener may give besides the document.
struct TEMailServerHost {
    /// The destination page's own check: whether one of its e-mail rows has chosen the account
    /// (its record number). The record's 32 destinations are checked in any case.
    std::function<bool(int account)> IsServerInUse;
    /// The account file; empty: "E_MailAccount.ini" in the program folder (the user folder
    /// where there is no program folder).
    std::string AccountFile;
};

/// Works on `CfgData.EMailKonto` of the working configuration. A name is stored only when
/// no other record carries it; an account that an e-mail destination uses cannot be deleted.
class TFormEMail_Server : public TForm {
public:
    TFormEMail_Server(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf, int index,
                      TEMailServerHost host = {});
    ~TFormEMail_Server() override;
    const char* ClassName() const override { return "TFormEMail_Server"; }

    /// Shows the last record of that name and selects its list entry.
    void SelectServer(const std::string& name);
    /// 0 shows record KontoIdx; 1 stores the edits into it (`sender` ButtonStore makes a free
    /// record an account). A refusal shows its message and sets the document's StoreError.
    void LoadStore(int dir, TObject* sender);
    void FillServerCombo(const std::string& select);
    void UpdateDelButton();
    void ApplyStyle();
    const std::string& AccountFile() const { return host_.AccountFile; }

    void CBoxServChange(TObject* Sender);
    void ButtonNeuClick(TObject* Sender);
    void ButtonStoreClick(TObject* Sender);
    void ButtonDelClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
    void ButtonStoreServClick(TObject* Sender);
    void ButtonLoadServClick(TObject* Sender);
    void EditBezChange(TObject* Sender);
    void EditFieldChange(TObject* Sender);
    void EditAbsPortChange(TObject* Sender);
    void EditPwdChange(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelAllg1 = nullptr;
    TLabel* LabelAllg2 = nullptr;
    TLabel* LabelAllg3 = nullptr;
    TLabel* LabelName = nullptr;
    TLabel* LabelAdr = nullptr;
    TLabel* LabelAusgangServer = nullptr;
    TLabel* LabelPort = nullptr;
    TLabel* LabelUser = nullptr;
    TLabel* LabelPwd = nullptr;
    TLabel* LabelEingangServer = nullptr;
    TComboBox* CBoxServ = nullptr;
    TButton* ButtonNeu = nullptr;
    TButton* ButtonDel = nullptr;
    TEdit* EditBez = nullptr;
    TEdit* EditAdr = nullptr;
    TEdit* EditAbs = nullptr;
    TEdit* EditAbsPort = nullptr;
    TEdit* EditUser = nullptr;
    TEdit* EditPwd = nullptr;
    TEdit* EditEing = nullptr;
    TEdit* EditEingPort = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonStore = nullptr;
    TButton* ButtonAbb = nullptr;
    TButton* ButtonLoadServ = nullptr;
    TButton* ButtonStoreServ = nullptr;

    std::uint32_t KontoIdx = 0;
    std::uint8_t NeuesKonto = 0;

private:
    void BuildControls();
    TCfgEMailKonto& Konto(std::uint32_t n) const;
    /// The last record whose name is `name`, or `keep` when none is.
    std::uint32_t LastNamed(const std::string& name, std::uint32_t keep) const;
    /// Whether a defined e-mail destination of the record uses account `n` (all 32 rows).
    bool UsedByDestination(std::uint32_t n) const;
    std::string Msg(const char* key) const;
    bool Ready() const;

    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    TEMailServerHost host_;
    std::unique_ptr<kit::TPageTexts> texts_;
    bool loading_ = false;
    bool takingPassword_ = false;
};

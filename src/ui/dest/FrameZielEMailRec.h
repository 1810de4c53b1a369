#pragma once
// One e-mail destination of the destination page: its name, the path the device sends over,
// the e-mail account it sends through and the recipient's address.
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <cstdint>
#include <memory>
#include <string>

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TZieleRowHost;
struct TCfgZielEMail;

namespace kit {
class TPageKit;
}

/// Exchanges record `index` of `CfgData.ZielEMail`; the page moves the row to other records
/// (`SetRecord`). Accounts are edited in the account dialog the row opens.
class TFrameEMailRec : public TFrame {
public:
    TFrameEMailRec(TComponent* owner, TZieleRowHost& host, int index, const TPageArgs& args = {});
    ~TFrameEMailRec() override;
    const char* ClassName() const override { return "TFrameEMailRec"; }

    kit::TPageKit& Kit() const { return *kit_; }

    /// 0 shows the record; 1 checks and stores it. `sender` is what asked for the store: the
    /// row's own account button stores a destination that has no account yet.
    void LoadStore(int dir, TObject* sender = nullptr);
    void SetRecord(int index);
    int Index() const { return index_; }
    /// True when the name may not be emptied (the destination is used; its name comes back).
    bool CheckNameChange(const std::string& name, int recordNo);
    void FillServerCombo();
    /// The path list from the page's paths, once; then the device type's fixed path.
    void FillPathCombo();
    void SetPathByDevType();
    /// The account behind an entry of the account list; 255 for none.
    std::uint32_t AccountOf(int entry) const;

    void EditBezExit(TObject* Sender);
    void CBoxServEnter(TObject* Sender);
    void ButtonServerDetailsClick(TObject* Sender);

    TLabel* LabelNr = nullptr;
    TEdit* EditBez = nullptr;
    TComboBox* CBoxWeg = nullptr;
    TComboBox* CBoxServ = nullptr;
    TButton* ButtonServerDetails = nullptr;
    TEdit* EditRufNr = nullptr;

private:
    void BindFields();
    void SelectAccount(std::uint32_t account);
    TCfgZielEMail& Record() const;

    TZieleRowHost& host_;
    std::unique_ptr<kit::TPageKit> kit_;
    int index_ = 0;
    std::uint32_t serverMap_[9] = {};
};

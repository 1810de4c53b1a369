#pragma once
// The central-server destinations: four rows, the primary destination and three alternatives,
// each with its name, path, server address and port, and on the primary row the device id, the
// options and the re-route and validity times.
#include "ui/kit/CfgPage.h"
#include "ui/kit/KitFrame.h"

#include <memory>
#include <string>

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TScrollBox;
class TServerAddressEntry;
struct TCfgCentralServerZiel;

/// Row `index` (0 the primary destination) edits record `index` of `CfgData.CentralServerZiel`.
class TFrameKZV_Ziel : public kit::TKitFrame {
public:
    static constexpr int kHeight = 100;

    TFrameKZV_Ziel(TCfgPage& page, int index);
    ~TFrameKZV_Ziel() override;
    const char* ClassName() const override { return "TFrameKZV_Ziel"; }

    /// 0 shows the record; 1 stores the row (its checks ran before, in `Check`).
    void LoadStore(int dir);
    /// The row's checks before anything of the page is stored: the octet entry, the
    /// missing parts of a named or addressed row, the address format. False after a message.
    bool Check();
    /// Host names enabled: the free address edit; otherwise the octet entry.
    void UpdateOwnAdrFrame();
    int Index() const { return index_; }
    TServerAddressEntry& Address() const { return *address_; }

    void EditName1Change();

    TLabel* LabelNr = nullptr;
    TLabel* LabelAllg = nullptr;
    TEdit* EditName1 = nullptr;
    TComboBox* CoBoxVbDir1 = nullptr;
    TEdit* EditKZVAdr1 = nullptr;
    TEdit* EditKZVPort1 = nullptr;
    TEdit* EditKZVId = nullptr;
    TCheckBox* ChBoxOpt1 = nullptr;
    TCheckBox* ChBoxOpt2 = nullptr;
    TLabel* LabelReRouteTime = nullptr;
    TEdit* EditReRouteTime = nullptr;
    TLabel* LabelReRouteIVal = nullptr;
    TEdit* EditReRouteIVal = nullptr;
    TLabel* LabelValidTime = nullptr;
    TEdit* EditValidTime = nullptr;

private:
    TCfgCentralServerZiel& Record() const;
    /// The customer number replaces the id where the row asks for it (not in a locked view,
    /// which stores nothing).
    void TakeCustomerNumber();

    int index_;
    std::unique_ptr<TServerAddressEntry> address_;
};

class TFrame_KZV : public TCfgPage {
public:
    static constexpr int kRows = 4;

    explicit TFrame_KZV(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrame_KZV"; }

    /// Every row switches its address entry for the host-name option and shows its record again.
    void UpdateLayout() override;
    void EnableControls(bool enable) override;

    TLabel* LabelKZV = nullptr;
    TLabel* LabelZielName = nullptr;
    TLabel* LabelVbDir = nullptr;
    TLabel* LabelAdr = nullptr;
    TLabel* LabelPort = nullptr;
    TLabel* LabelID = nullptr;
    TScrollBox* ScrollBoxKZVZiel = nullptr;
    TFrameKZV_Ziel* Rows[kRows] = {};

protected:
    bool CheckStore() override;
    void AfterLoad() override;
    void AfterStore() override;
};

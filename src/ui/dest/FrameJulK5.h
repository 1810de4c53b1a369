#pragma once
// The IP receiver's server destination of the page host dialog: one row with the name, the
// server address (host name or four octets) with its port, the user name and the password.
#include "ui/kit/CfgPage.h"
#include "ui/kit/KitFrame.h"

#include <memory>

class TCheckBox;
class TEdit;
class TLabel;
class TScrollBox;
class TServerAddressEntry;

/// Edits `CfgData.IpReceiver`. The port is shown, never typed: an empty one shows the
/// receiver's usual port.
class TFrameJulK5_Ziel : public kit::TKitFrame {
public:
    TFrameJulK5_Ziel(TCfgPage& page, int index);
    ~TFrameJulK5_Ziel() override;
    const char* ClassName() const override { return "TFrameJulK5_Ziel"; }

    /// 0 shows the record; 1 checks and stores it (nothing in a read-only view). A refusal
    /// shows its message, sets the store-error flag and leaves the record as it was.
    void LoadStore(int dir);
    void UpdateAddressEntry();
    TServerAddressEntry& Address() const { return *address_; }

    TLabel* LabelNr1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelZielName = nullptr;
    TLabel* LabelAdr = nullptr;
    TLabel* LabelPort = nullptr;
    TLabel* LabelZielBen = nullptr;
    TLabel* LabelZielPass = nullptr;
    TEdit* EditName1 = nullptr;
    TEdit* EditAdr = nullptr;
    TEdit* EditPort = nullptr;
    TEdit* EditBen = nullptr;
    TEdit* EditPass = nullptr;
    TCheckBox* ChBoxOpt1 = nullptr;

private:
    bool Check();

    int index_;
    std::unique_ptr<TServerAddressEntry> address_;
};

class TFrame_JulK5 : public TCfgPage {
public:
    explicit TFrame_JulK5(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrame_JulK5"; }

    void LoadStore(int dir) override;
    void UpdateLayout() override;

    TLabel* LabelAllg = nullptr;
    TScrollBox* ScrollBoxJulK5Ziel = nullptr;
    TFrameJulK5_Ziel* Row = nullptr;
};

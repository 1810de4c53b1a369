#pragma once
// One panel IP destination: a hazard panel reached over IP, with its name, address and port,
// poll value, encryption and fast-request switches, and the panel's seven status reports.
#include "ui/kit/KitFrame.h"

#include <cstdint>
#include <memory>
#include <string>

class TButton;
class TCheckBox;
class TEdit;
class TFrameGMASts;
class TGroupBox;
class TLabel;
class TServerAddressEntry;
struct TCfgGmaIpZiel;

/// Row `index` (0 to 3) edits record `index` of `CfgData.GmaIpZiel`, its status record and
/// module slot index + 1. The row makes its status frame and deletes it with itself.
class TFrameIpGma_Ziel : public kit::TKitFrame {
public:
    static constexpr int kWidth = 556;
    static constexpr int kHeight = 150;

    /// `groupType`: the panel group type the interface page chose (the module variant).
    TFrameIpGma_Ziel(TCfgPage& page, int index, std::uint32_t groupType);
    ~TFrameIpGma_Ziel() override;
    const char* ClassName() const override { return "TFrameIpGma_Ziel"; }

    int Index() const { return index_; }
    /// 0 shows the record. 1 stores the row, its status switches and its module slot; Check ran
    /// before.
    void LoadStore(int dir);
    /// The row's checks: the octets, the missing parts of a destination in use, the address and
    /// port. False after the message.
    bool Check();
    /// Host names enabled: the free address edit; otherwise the octet entry.
    void UpdateAddressEntry();
    /// The address as the page compares rows: the address edit, or the octet fields joined.
    std::string AddressText() const;
    TServerAddressEntry& Address() const { return *address_; }
    /// The delete button: refused while a line or an output port uses the destination, else
    /// after the user's yes the row shows an empty destination (stored with the row).
    void ButtonDelClick();

    TLabel* LabelAllg = nullptr;
    TLabel* LabelZielName = nullptr;
    TLabel* LabelAdr = nullptr;
    TLabel* LabelPort = nullptr;
    TLabel* LabelZielPoll = nullptr;
    TEdit* EditName1 = nullptr;
    TEdit* EditAdr = nullptr;
    TEdit* EditPort = nullptr;
    TEdit* EditPoll = nullptr;
    TCheckBox* ChBoxKrypt = nullptr;
    TCheckBox* ChBoxFastReq = nullptr;
    TCheckBox* ChBoxOpt1 = nullptr;
    TButton* ButtonDel = nullptr;
    TFrameGMASts* Status = nullptr;

private:
    TCfgGmaIpZiel& Record() const;
    /// The poll default and the delete button follow the name.
    void NameChanged();
    bool InUse() const;

    int index_;
    std::uint32_t groupType_;
    std::unique_ptr<TServerAddressEntry> address_;
};

#pragma once
// One remote-access row: one caller (or, on the IP path, one peer) authorised for remote access
// over one path, the acknowledgement of its call and what it may do.
#include "core/RemoteAccess.h"
#include "ui/kit/CfgPage.h"

#include <string>

class TCheckBox;
class TComboBox;
class TEdit;
class TFrameIP_Adr;
class TFramePPPFernZuga;

/// Edits row `Row` of the remote-access rows of its path: ISDN, GSM (also on the UMTS device
/// types), IP or PSTN; another path code gives a row that edits nothing. Its rules keep the
/// rights consistent: a receiving-centre, panel or serial right excludes the other two; on GSM
/// and PSTN rows the rights exclude each other as the device requires, and a callback needs
/// an acknowledgement. A row whose stored rights break a rule loads in the state the rules
/// leave.
class TFrame_FernzugaRec : public TCfgPage {
public:
    TFrame_FernzugaRec(TComponent* owner, int row, remote::TPathKind path, const TPageArgs& args = {});
    ~TFrame_FernzugaRec() override;
    const char* ClassName() const override { return "TFrame_FernzugaRec"; }

    /// The service-access rules and the remote destination's option again (after a change of
    /// the customer options, and at every load). Changes nothing in the record.
    void UpdateLayout() override;
    /// Shows and hides the controls of the path, and those of the interface functions; remote
    /// access off takes the service, panel and serial rights away.
    void SetPathLayout();
    /// The picker's choice: the panel and serial rights are not offered while a PPP
    /// destination carries the row (unless the receiving-centre right holds them off anyway).
    void EnableGmaSerial(bool enable);

    // ---- The rules, by the control that changed ----------------------------------------------
    void CBoxRufQuittChange();
    /// The announcement shown goes to the main window's player.
    void CBoxRufQuittEnter(TObject* Sender);
    void ChBoxNslClick(TCheckBox* sender);
    void ChBoxDtmfClick();
    void ChBoxRRClick();
    void ChBoxPortClick();
    void ChBoxQevClick(TCheckBox* sender);
    void ChBoxGmaClick(TCheckBox* sender);

    int Row() const { return row_; }
    remote::TPathKind Path() const { return path_; }

    TEdit* EditMsn = nullptr;
    TEdit* EditNr = nullptr;
    TComboBox* CBoxRufQuitt = nullptr;
    TCheckBox* ChBoxNsl = nullptr;
    TCheckBox* ChBoxDtmf = nullptr;
    TCheckBox* ChBoxPort = nullptr;
    TCheckBox* ChBoxRR = nullptr;
    TCheckBox* ChBoxSerial = nullptr;
    TCheckBox* ChBoxQev = nullptr;
    TCheckBox* ChBoxGma = nullptr;
    TEdit* RZiel = nullptr;
    /// The PPP destination of an ISDN row (packet-data devices of variant 4); null otherwise.
    TFramePPPFernZuga* Picker = nullptr;
    /// The peer's address of an IP row; null otherwise.
    TFrameIP_Adr* IpAdrEntry = nullptr;

protected:
    bool CheckStore() override;
    void AfterLoad() override;
    void AfterStore() override;

private:
    void Tell(const std::string& message);
    /// Sets a box and, when its state changes, runs its rules as a click does.
    void SetBox(TCheckBox* box, bool checked);
    void Clicked(TCheckBox* box);
    /// The mutual exclusions of GSM and PSTN rows after a change of `sender` (a box, or the
    /// combo when it is null).
    void Exclusions(TCheckBox* sender);
    void PppLock(TCheckBox* sender);
    void SelectStoredAcknowledgement();
    void LoadAcknowledgement();
    bool StoreAcknowledgement();
    /// The combo entry of an announcement (its list position + 2); -1 when it is not listed.
    int AnnouncementEntry(const std::string& name) const;
    bool GsmOrPstn() const;
    /// The rules run for the user's change, not while the row or its page fills.
    bool UsersChange() const;
    bool ModeOn() const;
    bool OptionOn() const;

    int row_;
    remote::TPathKind path_;
    /// The row as the record window of the layout's field rows.
    int window_;
    std::string txtOhneQuitt_;
    std::string txtTonQuitt_;
};

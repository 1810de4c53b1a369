#pragma once
// One PPP destination as a row of controls: name, direction, authentication, user and
// password, permanence and times, firewall and ping, dial-in node, DNS mode and servers, the
// local and remote addresses.
#include "core/FieldId.h"
#include "core/PppRules.h"
#include "ui/kit/CfgPage.h"

#include <cstdint>
#include <string>

class TAdvSmoothPanel;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
struct TCfgPppZiel;

/// Edits record `Row` of `CfgData.PppZiel`. Rows live in a destination list (TFrame_PPP), one
/// under the other on the tree page or one in a narrow layout inside a path page.
///
/// A store refuses an address that is not four octets 0 to 255 (some octets typed, not all),
/// a named outgoing destination of device type 2 without dial-in node, and an authentication
/// without user or password: nothing of the row is written then. A name emptied while another
/// part of the configuration still uses the destination comes back with a message, and a named
/// destination that is neither permanent nor limited in time is stored with a message; both
/// leave the store error set, so that the page stays open.
class TFramePPP_Ziel : public TCfgPage {
public:
    /// What the row needs of its list: the row, how the list is used, and the captions of the
    /// list's address and DNS columns (the address messages begin with them).
    struct TSpec {
        int Row = 0;
        ppp::TListKind Kind = ppp::TListKind::TreePage;
        std::string IpCaption;
        std::string DnsCaption;
    };
    /// Four octet edits laid over a background edit that draws the dots.
    struct TAddress {
        TEdit* Back = nullptr;
        TEdit* Octet[4] = {};
    };

    TFramePPP_Ziel(TComponent* owner, TSpec spec, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFramePPP_Ziel"; }

    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    /// The narrow layout inside a path page: no number, name and direction; the dial-in node
    /// only on the IP path page (mode 3), columns moved left by `shift`.
    void SetCompactLayout(int shift, int mode);
    /// Empties the row's controls (the name was emptied): the record follows at the next store.
    void ClearRow();
    /// An empty name takes this one (the device's default destination names).
    void SetDefaultName(const std::string& name);

    // ---- Rules -----------------------------------------------------------------------------
    /// The name was emptied: a destination still in use gets its name back, with a message
    /// and the store error set; otherwise the row is cleared.
    void EditName1Exit(TObject* Sender);
    void CoBoxPrtk1Change(bool user);
    /// A changed direction of a destination in use goes back with a message; otherwise the
    /// dial-in node and DNS columns follow the device type.
    void CoBoxVbDir1Change(bool user);
    void ChBoxPermaClick(bool user);
    void CoBoxDNSTypChange(bool user);
    /// A time edit shows its number again, 0 (time) or 30 (idle time) for no number.
    void TimeChanged(TEdit* edit);

    int Row() const { return spec_.Row; }

    TLabel* LabelNr1 = nullptr;
    TEdit* EditName1 = nullptr;
    TComboBox* CoBoxVbDir1 = nullptr;
    TComboBox* CoBoxPrtk1 = nullptr;
    TLabel* LabelBen = nullptr;
    TEdit* EditUser1 = nullptr;
    TLabel* LabelPas = nullptr;
    TEdit* EditPwd1 = nullptr;
    TCheckBox* ChBoxPerma = nullptr;
    TLabel* LabelMax = nullptr;
    TEdit* EditVBTime1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* LabeloDat = nullptr;
    TEdit* EditIdelTime1 = nullptr;
    TLabel* Label2 = nullptr;
    TCheckBox* ChBoxFirewall = nullptr;
    TCheckBox* ChBoxPing = nullptr;
    TEdit* EditEinwKnoten = nullptr;
    TComboBox* CoBoxDNSTyp = nullptr;
    TLabel* LabelDns = nullptr;
    TLabel* LabelDns1 = nullptr;
    TLabel* LabelLoc = nullptr;
    TLabel* LabelRem = nullptr;
    TAddress EditIp1Adr;
    TAddress EditIp2Adr;
    TAddress EditDns1Adr;
    TAddress EditDns2Adr;
    /// The background of device type 2 with variant 4; the group box for every other.
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;

protected:
    bool CheckStore() override;
    void AfterLoad() override;
    void AfterStore() override;

private:
    TCfgPppZiel& Record() const;
    TAddress MakeAddress(const char* name, int left, int top, const std::string& hint);
    void BindAddress(TAddress& a, std::uint8_t (TCfgPppZiel::*field)[4], fields::TFieldId id);
    /// The address check of a store; false after its message.
    bool CheckAddress(const TAddress& a, const std::string& caption);
    void ShowDnsControls();
    void MoveAddress(TAddress& a, int dx);
    /// The DNS modes offered: "two from the peer" and "none", and a stored mode 1 or 2 as
    /// itself.
    void OfferDnsModes();
    std::string RowText() const;
    std::uint32_t DevTyp() const;

    TSpec spec_;
    /// The row number as the record window of the layout's field rows.
    int window_ = 0;
    /// A store that goes on but leaves the store error set.
    bool flagged_ = false;
};

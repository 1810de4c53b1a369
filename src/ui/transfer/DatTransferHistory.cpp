// The transfer dialog's call-number and address history: the last numbers dialled over the
// dial-up ways and the last addresses of the TCP and central-server ways, offered in a list
// under the number field; with [System] RufNrCfg the open configuration's own numbers or
// address come first and never enter the files.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"
#include "ui/transfer/TransferHistory.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"

#include <algorithm>
#include <cstring>

namespace {

std::string Field(const char* text, std::size_t size) {
    return rtl::FromRecordText(text, size);
}

std::string Dotted(const std::uint8_t (&a)[4]) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
           std::to_string(a[3]);
}

/// A text for a field of `limit` characters: a longer one from a file or the record is cut.
std::string Fit(const std::string& text, int limit) {
    // A limit of 0 or less means no limit. The sign is tested before the cast, since a negative
    // limit would turn into a huge unsigned number.
    return limit > 0 && text.size() > static_cast<std::size_t>(limit) ? text.substr(0, limit) : text;
}

// Copies the lines out, so the result survives SetEntries clearing the same list.
std::vector<std::string> Entries(const TListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Items().Count(); ++i)
        out.push_back(list.Items()[i]);
    return out;
}

void SetEntries(TListBox& list, const std::vector<std::string>& entries) {
    list.Items().Clear();
    for (const std::string& e : entries)
        list.Items().Add(e);
}

} // namespace

// The histories are the user's, in the user folder: the data folder moves with every
// configuration opened elsewhere, and a history kept there would move with it.
std::string TFormDatTransfer::DialHistoryFile() const {
    return Ctx().UserPath + "ISDNListe.ini";
}

std::string TFormDatTransfer::TcpHistoryFile() const {
    return Ctx().UserPath + "TCPIPLISTE.ini";
}

// Fills the list from the file of the checked way, then fills the number field. StoreNumberHistory
// calls it again to put the configuration's entries back on top, so the file must be written
// before that call.
void TFormDatTransfer::LoadNumberHistory() {
    const TCfgDocument& m = Doc();
    const bool ipWay = TcpWay() || ServerWay();
    AuswListe->Items().Clear();
    AuswListe->SetItemIndex(-1);
    if (DialWay()) {
        SetEntries(*AuswListe, transfer::ReadHistoryFile(DialHistoryFile()));
        // Without this, a number left from another way would stay in the field when this way has
        // no history.
        if (AuswListe->Items().Count() == 0) EditRufNr->SetText("");
    } else if (ipWay) {
        SetEntries(*AuswListe, transfer::ReadHistoryFile(TcpHistoryFile()));
        if (AuswListe->Items().Count() == 0) EditRufNr->SetText("");
    } else {
        return; // the serial and USB ways have no history
    }
    if (m.CfgKunde.RufNrCfg == 0) {
        if (AuswListe->Items().Count() > 0) {
            // AuswListeClick reads the selected index, so the selection has to be set before the
            // call.
            AuswListe->SetItemIndex(0);
            AuswListeClick(nullptr);
        }
        return;
    }
    if (ipWay) {
        const TCfgWegIP& ip = m.CfgData.WegIP;
        // The first port that is not 0 wins: 0, 8000 and 9000 give 8000. If all three are 0, the
        // text is "0".
        std::uint32_t port = ip.TcpRPort != 0         ? ip.TcpRPort
                             : ip.TcpSerialRPort != 0 ? ip.TcpSerialRPort
                                                      : ip.TcpGMARPort;
        const std::string portText = std::to_string(port);
        const std::string dhcpName = Field(ip.DHCPName, sizeof ip.DHCPName);
        std::string address;
        // One byte other than 0 is enough for the fixed address to win. The name counts only with
        // DhcpIP set; otherwise the address stays empty and the first history entry is used.
        if (ip.OwnAdr[0] != 0 || ip.OwnAdr[1] != 0 || ip.OwnAdr[2] != 0 || ip.OwnAdr[3] != 0)
            address = Dotted(ip.OwnAdr);
        else if (ip.DhcpIP != 0 && !dhcpName.empty())
            address = dhcpName;
        if (!address.empty()) {
            EditRufNr->SetText(Fit(address, EditRufNr->MaxLength));
            EditIp5->SetText(Fit(portText, EditIp5->MaxLength));
            AuswListe->Items().Insert(0, address + ":" + portText);
        } else if (AuswListe->Items().Count() > 0 && !AuswListe->Items()[0].empty()) {
            AuswListe->SetItemIndex(0);
            AuswListeClick(nullptr);
        }
        return;
    }
    const std::string first = Field(m.CfgKunde.Fernzu, sizeof m.CfgKunde.Fernzu);
    const std::string second = Field(m.CfgKunde.Fernzu2, sizeof m.CfgKunde.Fernzu2);
    // The second number goes in before the first because each insert takes the top place: "100"
    // and "200" over a history of "300" give 100, 200, 300.
    if (!second.empty()) AuswListe->Items().Insert(0, second);
    if (!first.empty()) AuswListe->Items().Insert(0, first);
    EditRufNr->SetText(AuswListe->Items().Count() > 0 ? Fit(AuswListe->Items()[0], EditRufNr->MaxLength)
                                                      : "");
}

// Serves both the user's click and calls from code. The latter pass nullptr as Sender, which
// matters on the server way.
void TFormDatTransfer::AuswListeClick(TObject* Sender) {
    const int i = AuswListe->ItemIndex();
    if (i < 0 || i >= AuswListe->Items().Count()) return;
    const std::string entry = AuswListe->Items()[i];
    if (TcpWay() || ServerWay()) {
        std::string address, port;
        transfer::SplitAddressEntry(entry, address, port);
        // A call from code prefers the server address last stored, while a real click keeps the
        // entry clicked. A stored text without a colon, such as the empty default, is ignored.
        if (ServerWay() && Sender != AuswListe) {
            const std::string stored =
                rtl::TIniFile(Ctx().SettingsFileName()).ReadString("System", "KZVAdr", "");
            if (stored.find(':') != std::string::npos) transfer::SplitAddressEntry(stored, address, port);
        }
        EditRufNr->SetText(Fit(address, EditRufNr->MaxLength));
        EditIp5->SetText(Fit(port, EditIp5->MaxLength));
    } else {
        EditRufNr->SetText(Fit(entry, EditRufNr->MaxLength));
    }
    AuswListe->SetVisible(false);
}

void TFormDatTransfer::EditRufNrClick(TObject*) {
    // The serial and USB ways are excluded, and an empty list is never opened.
    if (AuswListe->Items().Count() > 0 && (DialWay() || TcpWay() || ServerWay())) AuswListe->SetVisible(true);
}

void TFormDatTransfer::EditRufNrDblClick(TObject*) {
    AuswListe->SetVisible(false);
}

void TFormDatTransfer::StoreNumberHistory() {
    const TCfgDocument& m = Doc();
    const bool ipWay = TcpWay() || ServerWay();
    if (!DialWay() && !ipWay) return;
    // On a dial-up way, a number already at the top leaves the file untouched.
    if (AuswListe->Items().Count() > 0 && AuswListe->Items()[0] == EditRufNr->Text()) return;
    const bool fromCfg = m.CfgKunde.RufNrCfg != 0;
    const std::string first = Field(m.CfgKunde.Fernzu, sizeof m.CfgKunde.Fernzu);
    const std::string second = Field(m.CfgKunde.Fernzu2, sizeof m.CfgKunde.Fernzu2);
    const TCfgWegIP& ip = m.CfgData.WegIP;
    const std::string s1 = Dotted(ip.OwnAdr) + ":" + std::to_string(ip.TcpRPort);
    const std::string s2 = Field(ip.DHCPName, sizeof ip.DHCPName) + ":" + std::to_string(ip.TcpRPort);
    std::string reselect;
    std::vector<std::string> entries = Entries(*AuswListe);
    if (fromCfg) {
        // The configuration's own numbers and addresses are offered, never stored.
        if (!ipWay && (EditRufNr->Text() == first || EditRufNr->Text() == second)) return;
        if (ipWay && (EditRufNr->Text() + ":" + EditIp5->Text() == s1 ||
                      EditRufNr->Text() + ":" + EditIp5->Text() == s2))
            return;
        // The choice is remembered as text, because the refilled list can hold it at another
        // index. It must be read before SetEntries clears the list.
        const int sel = AuswListe->ItemIndex();
        if (sel >= 0 && sel < AuswListe->Items().Count())
            reselect = AuswListe->Items()[sel];
        else
            reselect = EditRufNr->Text();
        // The list shown also holds the entries LoadNumberHistory inserted, so matching ones are
        // dropped here before writing. The remaining entries keep their order.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const std::string& e) {
                                         return (!first.empty() && e == first) ||
                                                (!second.empty() && e == second) || e == s1 || e == s2;
                                     }),
                      entries.end());
    }
    // The colon form is the one SplitAddressEntry takes apart again in AuswListeClick.
    const std::string entry = ipWay ? EditRufNr->Text() + ":" + EditIp5->Text() : EditRufNr->Text();
    // Must be written before the closing AuswListeClick call, which reads this key back.
    if (ServerWay()) rtl::TIniFile(Ctx().SettingsFileName()).WriteString("System", "KZVAdr", entry);
    transfer::PushHistoryEntry(entries, entry);
    transfer::WriteHistoryFile(ipWay ? TcpHistoryFile() : DialHistoryFile(), entries);
    SetEntries(*AuswListe, entries);
    // Without RufNrCfg the list already equals what was written, and the fields keep what the user
    // typed.
    if (!fromCfg) return;
    LoadNumberHistory();
    if (AuswListe->Items().Count() == 0) return;
    // The top entry is the fallback when the remembered text is no longer in the list; with
    // duplicates the loop settles on the last one.
    AuswListe->SetItemIndex(0);
    for (int i = 0; i < AuswListe->Items().Count(); ++i)
        if (AuswListe->Items()[i] == reselect) AuswListe->SetItemIndex(i);
    // With nullptr as Sender, the server way fills the fields from the address just stored,
    // whichever entry is selected.
    AuswListeClick(nullptr);
}

// The panel IP destinations of the page host dialog: the row's fields, status switches and
// module slot as record bytes and through an image, its checks with the record kept, the delete
// button, the rows checked against each other, and the dialog opened from the interface page.
#include "ServerDestFixture.h"

#include "support/ModalScript.h"
#include "ui/dest/FrameIpGMA.h"
#include "ui/dest/FrameIpGMAZiel.h"
#include "ui/dest/ServerAddressEntry.h"
#include "ui/iface/FrameGMASts.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <array>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

using desttest::TextAt;
using desttest::U32At;

class IpGmaPage : public desttest::ServerDest {
public:
    IpGmaPage() {
        D().Geraet.GrpTyp = 4;
        HostNames(true);
        // A transmission key the row never touches.
        for (std::size_t k = 0; k < sizeof G(0).Key; ++k)
            G(0).Key[k] = static_cast<std::uint8_t>(0xA0 + k);
        G(0).KeyFlag = 1;
    }
    TFrame_IpGMA& Open(int rows = 1) { return static_cast<TFrame_IpGMA&>(harness.OpenHosted("8", rows)); }
    TCfgGmaIpZiel& G(int i) { return D().GmaIpZiel[i]; }
    void Fill(TFrameIpGma_Ziel& row, const char* name, const char* address, const char* port) {
        row.EditName1->UserSetText(name);
        row.EditAdr->UserSetText(address);
        row.EditPort->UserSetText(port);
    }
    void Octets(TFrameIpGma_Ziel& row, std::array<const char*, 4> o) {
        for (int k = 0; k < 4; ++k)
            row.Address().OctetFrame()->EditAdr[k]->UserSetText(o[static_cast<std::size_t>(k)]);
    }
    bool KeyKept() {
        for (std::size_t k = 0; k < sizeof G(0).Key; ++k)
            if (G(0).Key[k] != 0xA0 + k) return false;
        return G(0).KeyFlag == 1;
    }
};

TEST_F(IpGmaPage, FieldsAsRecordBytesAndThroughAnImage) {
    TFrame_IpGMA& page = Open();
    ASSERT_EQ(page.RowCount(), 1);
    TFrameIpGma_Ziel& row = *page.Rows[0];
    EXPECT_FALSE(row.ButtonDel->Enabled()) << "nothing to delete in an empty record";
    EXPECT_EQ(row.EditPoll->Text(), "");
    Fill(row, "Panel A", "panel.example.org", "5000");
    EXPECT_EQ(row.EditPoll->Text(), "8") << "a named destination polls 8 by default";
    row.EditPoll->UserSetText("3");
    row.ChBoxKrypt->UserClick();
    row.Status->ChBoxSum->UserClick();
    row.Status->ChBoxWegKrit->UserClick();
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    const void* r = &G(0);
    EXPECT_EQ(TextAt(r, 4, 31), "Panel A");
    EXPECT_EQ(TextAt(r, 35, 63), "panel.example.org:5000");
    EXPECT_EQ(U32At(r, 110), 1u);
    EXPECT_EQ(U32At(r, 114), 0u);
    EXPECT_EQ(U32At(r, 118), 3u);
    EXPECT_EQ(U32At(r, 122), 1u) << "every store marks the record";
    EXPECT_TRUE(KeyKept());
    const TCfgModul& m = D().Modul[1];
    EXPECT_EQ(std::make_tuple(+m.Typ, +m.Variante, +m.DirektNr, +m.Anbindung),
              std::make_tuple(10u, 27u, 0u, 1u));
    EXPECT_EQ(+D().GmaStatus.Sum, 1u);
    EXPECT_EQ(+D().GmaStatus.WegKrit, 1u);

    const auto back = ThroughImage();
    const TCfgGmaIpZiel& b = back->CfgData.GmaIpZiel[0];
    EXPECT_STREQ(b.Name, "Panel A");
    EXPECT_STREQ(b.Adr, "panel.example.org:5000");
    EXPECT_EQ(+b.Krypt, 1u);
    EXPECT_EQ(+b.Poll, 3u);
    EXPECT_EQ(std::memcmp(b.Key, G(0).Key, sizeof b.Key), 0);
}

TEST_F(IpGmaPage, TheOctetEntryShowsAndStoresTheAddressText) {
    HostNames(false);
    rtl::ToRecordText(G(0).Name, "Panel A");
    rtl::ToRecordText(G(0).Adr, "192.0.2.1:5000");
    {
        TFrame_IpGMA& page = Open();
        TFrameIpGma_Ziel& row = *page.Rows[0];
        ASSERT_NE(row.Address().OctetFrame(), nullptr);
        EXPECT_FALSE(row.EditAdr->Visible());
        EXPECT_EQ(row.Address().OctetFrame()->EditAdr[3]->Text(), "1");
        EXPECT_EQ(row.EditPort->Text(), "5000");
        Octets(row, {"10", "0", "0", "7"});
        page.LoadStore(1);
        ASSERT_EQ(Doc().StoreError, 0);
        EXPECT_STREQ(G(0).Adr, "10.0.0.7:5000");
        EXPECT_EQ(G(0).AdrOctets[3], 7);
    }
    for (const char* text : {"192.0.2.1:0", "192.0.2.1:255"}) {
        rtl::ToRecordText(G(0).Adr, text);
        TFrame_IpGMA& page = Open();
        EXPECT_EQ(page.Rows[0]->EditPort->Text(), "") << text;
    }
}

TEST_F(IpGmaPage, RefusalsKeepTheRecord) {
    const std::string heading = "1. " + Msg("GMA2465Ziel", "LabelZiel") + ":   ";
    const std::string allg = Msg("GMA2465Ziel", "MsgErrorAllg");
    struct TCase {
        const char* What;
        bool Names;
        const char* Name;
        const char* Address;
        const char* Port;
        std::string Message;
    };
    const TCase cases[] = {
        {"a name alone", true, "Panel A", "", "",
         heading + Msg("GMA2465Ziel", "MsgErrorAdr") + ", " + Msg("GMA2465Ziel", "MsgErrorPort") + ", " +
             allg},
        {"an address without a name", true, "", "panel.example.org", "80",
         heading + Msg("GMA2465Ziel", "MsgErrorBez") + ", " + allg},
        {"a numeric address with port 0", true, "Panel A", "192.0.2.1", "0", MsgAllg("MsgIpErrorDatF")},
        {"a host name with a port too large", true, "Panel A", "panel.example.org", "70000",
         MsgAllg("MsgHostPortError")},
        {"an octet above 255", false, "Panel A", "", "80", MsgAllg("MsgIpErrorDatF")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        HostNames(c.Names);
        TFrame_IpGMA& page = Open();
        TFrameIpGma_Ziel& row = *page.Rows[0];
        row.EditName1->UserSetText(c.Name);
        if (c.Names)
            row.EditAdr->UserSetText(c.Address);
        else
            Octets(row, {"10", "0", "0", "300"});
        row.EditPort->UserSetText(c.Port);
        row.Status->ChBoxNak->UserClick();
        StoreRefused(page, c.Message);
    }
    // A host name may name port 0.
    HostNames(true);
    TFrame_IpGMA& page = Open();
    Fill(*page.Rows[0], "Panel A", "panel.example.org", "0");
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 0);
    EXPECT_STREQ(G(0).Adr, "panel.example.org:0");
}

TEST_F(IpGmaPage, AnEmptyRowEmptiesItsModuleSlotAndTheGroupTypeGivesTheVariant) {
    D().Modul[1] = {3, 1, 1, 10, 27, 0, 0, 7, 7, 1};
    {
        TFrame_IpGMA& page = Open();
        page.LoadStore(1);
        ASSERT_EQ(Doc().StoreError, 0);
        const TCfgModul none{};
        EXPECT_EQ(std::memcmp(&D().Modul[1], &none, sizeof none), 0);
        EXPECT_STREQ(G(0).Adr, "") << "no address is stored for an unused destination";
    }
    for (const auto& [type, variant] : {std::pair<std::uint32_t, std::uint32_t>{2, 24}, {4, 27}, {1, 5}}) {
        SCOPED_TRACE(type);
        D().Geraet.GrpTyp = type;
        D().Modul[1].Variante = 5;
        TFrame_IpGMA& page = Open();
        Fill(*page.Rows[0], "Panel A", "panel.example.org", "5000");
        page.LoadStore(1);
        ASSERT_EQ(Doc().StoreError, 0);
        EXPECT_EQ(+D().Modul[1].Variante, variant);
    }
}

TEST_F(IpGmaPage, DeleteIsRefusedWhileUsedAndOtherwiseEmptiesTheRow) {
    rtl::ToRecordText(G(0).Name, "Panel A");
    rtl::ToRecordText(G(0).Adr, "panel.example.org:5000");
    G(0).Krypt = 1;
    D().Linie[4].RTyp = 20;
    D().Port[2].Ausl = 20;
    // The row's status record: the first switch on, and the first word after the four records.
    const auto statusWord = [this](int record, int offset) {
        return U32At(&D().GmaStatus, static_cast<std::size_t>(32 * record + offset));
    };
    const std::uint32_t on = 1;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&D().GmaStatus), &on, sizeof on);
    TFrame_IpGMA& page = Open();
    TFrameIpGma_Ziel& row = *page.Rows[0];
    ASSERT_TRUE(row.Status->ChBoxSum->Checked());
    ASSERT_TRUE(row.ButtonDel->Enabled());
    dialogs.ExpectBox(Msg("Allg", "MsgGMAinUsed") + " 5");
    row.ButtonDel->UserClick();
    D().Linie[4].RTyp = 0;
    dialogs.ExpectBox(Msg("Allg", "MsgGMAinUsedPo") + " 3");
    row.ButtonDel->UserClick();
    D().Port[2].Ausl = 0;
    dialogs.ExpectBox(Msg("GMA2465Ziel", "MsgDelete"), rtl::IDNO);
    row.ButtonDel->UserClick();
    EXPECT_EQ(row.EditName1->Text(), "Panel A");
    dialogs.ExpectBox(Msg("GMA2465Ziel", "MsgDelete"), rtl::IDYES);
    row.ButtonDel->UserClick();
    EXPECT_EQ(row.EditName1->Text(), "");
    EXPECT_FALSE(row.Status->ChBoxSum->Checked()) << "the status switches are emptied too";
    EXPECT_STREQ(G(0).Name, "Panel A") << "the record changes with the store";
    EXPECT_EQ(statusWord(0, 0), 1u);
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_STREQ(G(0).Name, "");
    EXPECT_EQ(statusWord(0, 0), 0u);
    EXPECT_EQ(+G(0).Krypt, 0u);
    EXPECT_EQ(+D().Modul[1].Typ, 0u);
    EXPECT_TRUE(KeyKept());
}

TEST_F(IpGmaPage, RowsAreCheckedAgainstEachOther) {
    TFrame_IpGMA& page = Open(2);
    TFrameIpGma_Ziel& a = *page.Rows[0];
    TFrameIpGma_Ziel& b = *page.Rows[1];
    Fill(a, "Panel", "panel.example.org", "5000");
    Fill(b, "Panel", "other.example.org", "5000");
    StoreRefused(page, "1" + MsgAllg("MsgDoppelteNamen"));
    b.EditName1->UserSetText("");
    b.EditAdr->UserSetText("panel.example.org");
    StoreRefused(page, Msg("GMA2465Ziel", "MsgSameAdrPort"));
    // One address with two ports is two destinations.
    b.EditName1->UserSetText("Panel B");
    b.EditPort->UserSetText("5001");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_STREQ(G(1).Adr, "panel.example.org:5001");
    EXPECT_EQ(+D().Modul[2].DirektNr, 1u);
}

// The interface page's button opens the dialog for a panel group read from a file; the dialog
// starts from the status switches the page shows, and deleting its page leaves the page's own
// status frame alone.
TEST_F(IpGmaPage, TheInterfacePagesButtonOpensTheDialogOfAPanelGroup) {
    D().Geraet.DevTyp = 3; // the device type with the IP group
    auto& iface = static_cast<TFrame_System_Schnittst&>(harness.Open(TPageSlot::System_Schnittst, 42));
    ASSERT_TRUE(iface.ButtonCfg->Enabled());
    iface.FrameGMASts->SetVisible(true);
    iface.FrameGMASts->ChBoxMeldBuff->UserClick();
    // A mains mode chosen but not stored yet: the dialog's mains and battery boxes follow it.
    ASSERT_EQ(+D().SchnittstAllg.NetzTyp, 0u);
    iface.CoBoxNetzTyp->UserSelect(1);
    testing_support::ModalScript modal;
    modal.Then<TFormNeutral>([this](TFormNeutral& dialog) {
        ASSERT_NE(dialog.FrameIpGMA, nullptr);
        EXPECT_EQ(dialog.Caption(), Msg("GMA2465Ziel", "LabelAllg"));
        TFrameIpGma_Ziel& row = *static_cast<TFrame_IpGMA*>(dialog.FrameIpGMA)->Rows[0];
        EXPECT_TRUE(row.Status->ChBoxMeldBuff->Checked());
        EXPECT_TRUE(row.Status->ChBoxAkku->Enabled());
        Fill(row, "Panel A", "panel.example.org", "5000");
        row.Status->ChBoxSum->UserClick();
        dialog.ButtonStore->UserClick();
    });
    iface.ButtonCfg->UserClick();
    EXPECT_EQ(modal.Runs(), 1);
    EXPECT_STREQ(G(0).Name, "Panel A");
    EXPECT_TRUE(iface.FrameGMASts->ChBoxSum->Checked()) << "the page shows what the dialog stored";
    iface.FrameGMASts->ChBoxNak->UserClick(); // the page's frame still works
    iface.LoadStore(1);
    EXPECT_EQ(+D().GmaStatus.Nak, 1u);
}

} // namespace

// The IP receiver destination of the page host dialog: its fields at the record's offsets and
// through an image, the usual port of an empty record, the refusals with the record kept, and
// an address text that never runs past its 21 bytes into the user name.
#include "ServerDestFixture.h"

#include "ui/dest/FrameJulK5.h"
#include "ui/dest/ServerAddressEntry.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/PageTable.h"
#include "vcl/Edit.h"

namespace {

using desttest::TextAt;

class JulK5Page : public desttest::ServerDest {
public:
    JulK5Page() {
        D().Geraet.GrpTyp = 1; // the group type that reports to the IP receiver
        HostNames(true);
    }
    TFrame_JulK5& Open() { return static_cast<TFrame_JulK5&>(harness.OpenHosted("5")); }
    TCfgIpReceiver& R() { return D().IpReceiver; }
    void Octets(TFrameJulK5_Ziel& row, const char* a, const char* b, const char* c, const char* d) {
        const char* o[4] = {a, b, c, d};
        for (int k = 0; k < 4; ++k)
            row.Address().OctetFrame()->EditAdr[k]->UserSetText(o[k]);
    }
};

TEST_F(JulK5Page, FieldsAsRecordBytesAndThroughAnImage) {
    TFrame_JulK5& page = Open();
    TFrameJulK5_Ziel& row = *page.Row;
    EXPECT_EQ(row.EditPort->Text(), "11113"); // an empty record shows the usual port
    EXPECT_FALSE(row.EditPort->Enabled());
    row.EditName1->UserSetText("Receiver");
    row.EditAdr->UserSetText("rx.example.org");
    row.EditBen->UserSetText("operator");
    row.EditPass->UserSetText("s3cret");
    EXPECT_EQ(row.EditPass->PasswordChar, '*');
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    const void* r = &R();
    EXPECT_EQ(TextAt(r, 4, 31), "Receiver");
    EXPECT_EQ(TextAt(r, 35, 21), "rx.example.org:11113");
    EXPECT_EQ(TextAt(r, 56, 21), "operator");
    EXPECT_EQ(TextAt(r, 77, 21), "s3cret");

    const auto back = ThroughImage();
    const TCfgIpReceiver& b = back->CfgData.IpReceiver;
    EXPECT_STREQ(b.Name, "Receiver");
    EXPECT_STREQ(b.Adr, "rx.example.org:11113");
    EXPECT_STREQ(b.User, "operator");
    EXPECT_STREQ(b.Pwd, "s3cret");
}

TEST_F(JulK5Page, RefusalsKeepTheRecord) {
    const std::string allg = Msg("JulK5", "MsgErrorAllg");
    {
        SCOPED_TRACE("an address without a name");
        TFrame_JulK5& page = Open();
        page.Row->EditAdr->UserSetText("rx.example.org");
        StoreRefused(page, "(JulK5 1) " + Msg("JulK5", "MsgErrorBez") + ", " + allg);
    }
    {
        SCOPED_TRACE("a dotted address with the port is 21 characters");
        HostNames(false);
        TFrame_JulK5& page = Open();
        page.Row->EditName1->UserSetText("Receiver");
        Octets(*page.Row, "192", "168", "100", "100");
        StoreRefused(page, Msg("JulK5", "MsgErrorAdrLen"));
    }
    {
        SCOPED_TRACE("an octet above 255");
        HostNames(false);
        TFrame_JulK5& page = Open();
        page.Row->EditName1->UserSetText("Receiver");
        Octets(*page.Row, "10", "0", "0", "300");
        StoreRefused(page, MsgAllg("MsgIpErrorDatF"));
    }
}

TEST_F(JulK5Page, AnUnusedRecordStaysWithinItsAddressText) {
    // Without host names an empty address is the address of none; with the usual port its
    // dotted text would take 21 characters, one more than the record holds.
    HostNames(false);
    std::memset(R().User, 'u', sizeof R().User - 1);
    TFrame_JulK5& page = Open();
    page.Row->EditBen->UserSetText("operator");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_STREQ(R().Adr, ":11113");
    EXPECT_STREQ(R().User, "operator");
    // A dotted address that fits is stored as typed and shown again.
    page.Row->EditName1->UserSetText("Receiver");
    Octets(*page.Row, "10", "1", "2", "3");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_STREQ(R().Adr, "10.1.2.3:11113");
    page.LoadStore(0);
    EXPECT_EQ(page.Row->Address().OctetFrame()->EditAdr[3]->Text(), "3");
    EXPECT_EQ(page.Row->EditPort->Text(), "11113");
}

} // namespace

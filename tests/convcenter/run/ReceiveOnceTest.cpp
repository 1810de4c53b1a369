// A receive outside read mode on a row that has no customer file yet, as an import leaves it:
// the configuration comes once, goes to its customer file with one history copy, the row takes
// its name, and the helpdesk follows on the connection that stays; the receive is never started
// again on the same row.
#include "ConvRunFixture.h"

#include "link/Cfgdatenfkt.h"
#include "ui/helpdesk/FrameHlpDsk.h"

namespace convrun {
namespace {

using namespace convcenter;

class ReceiveOnceTest : public ConvRunTest {
protected:
    int HistoryCopies() const {
        return static_cast<int>(rtl::FindFiles(form->Ctx().DataPath + "History\\", "*.*").size());
    }
};

struct TLoopCase {
    int DevTyp;
    std::uint8_t Board;
    std::uint8_t Slots[3];
    const char* TypeText;
};

class ReceiveOnceCases : public ReceiveOnceTest, public ::testing::WithParamInterface<TLoopCase> {};

// An IP device, and the ISDN board the loop was first seen on.
INSTANTIATE_TEST_SUITE_P(Devices, ReceiveOnceCases,
                         ::testing::Values(TLoopCase{9, 0, {0, 0, 0}, "\x01IP V7.11"},
                                           TLoopCase{0, 182, {2, 4, 0}, nullptr}));

TEST_P(ReceiveOnceCases, ARowWithoutAFileIsReceivedOnceAndTheHelpdeskFollows) {
    const TLoopCase c = GetParam();
    const Bytes image = DeviceImage(c.DevTyp, "Mueller", "Mueller IP");
    sim::SimDevice& device = Device(image, [&c](sim::SimSettings& s) {
        s.identity.devType = static_cast<std::uint8_t>(c.DevTyp);
        s.identity.serial = "SERLOOP1";
        if (c.Board != 0) {
            s.identity.boardType = c.Board;
            s.identity.slot1 = c.Slots[0];
            s.identity.slot2 = c.Slots[1];
            s.identity.slot3 = c.Slots[2];
        }
        if (c.TypeText != nullptr) s.identity.devTypeText = c.TypeText;
    });
    // The first way has a leftover way and no number; the address is the second way's.
    // Its rows after it: the new site sorts behind them.
    Table({RowOf({{fStandort, "Alpha"}, {fWeg, "Object"}, {fWeg2, "IP"}, {fRufnummer2, OnTcp(device)}}),
           RowOf({{fStandort, "Bravo"}, {fWeg, "Object"}, {fWeg2, "IP"}, {fRufnummer2, "127.0.0.1:1"}}),
           RowOf({{fStandort, "Charlie"}, {fWeg, "Object"}, {fWeg2, "IP"}, {fRufnummer2, "127.0.0.1:2"}})});
    TFormConversion_Center& cc = Open();
    ASSERT_TRUE(cc.RadioButtonEmpf->Checked());
    ASSERT_FALSE(cc.RadioButtonHelpdesk->Enabled()) << "a row without a file can only be received";
    dialogs.ExpectBox(Text("MsgStandortChange"), rtl::IDOK);
    cc.ButtonAnwahl->UserClick();
    // The run goes on after the receive: either to the helpdesk, or (the fault) to the same
    // receive again, which makes a second history copy.
    const bool settled = loop.AdvanceUntil([&] { return Live(form->HlpDskFrame) || HistoryCopies() > 1; },
                                           120 * 1000);
    ASSERT_TRUE(settled) << Info() << LogTail();
    EXPECT_EQ(HistoryCopies(), 1) << Info();
    EXPECT_TRUE(Live(form->HlpDskFrame)) << Info();
    EXPECT_EQ(cc.VerbAktion, static_cast<std::uint32_t>(Cfg_Daten_Fkt::HELPDESK));
    const TDeviceRow& row = RowOfSite("Mueller IP");
    EXPECT_EQ(row[fDateiname], "Mueller");
    EXPECT_EQ(row[fSerienNr], "SERLOOP1");
    EXPECT_EQ(StoredRows().at(0), row) << "the record keeps its place in the file";
    EXPECT_TRUE(
        rtl::FileExists(rtl::ToFsPath(form->Ctx().DataPath + "Mueller." + form->Ctx().TypText[c.DevTyp])));

    // The helpdesk session lasts without another receive until the disconnect.
    loop.Advance(30 * 1000);
    EXPECT_EQ(HistoryCopies(), 1);
    cc.ButtonTrennen->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return form->HlpDskFrame == nullptr && cc.CfgDaten_ISDN1 == nullptr; },
                                  30 * 1000));
    EXPECT_EQ(HistoryCopies(), 1);
}

} // namespace
} // namespace convrun

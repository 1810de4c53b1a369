// Read mode over a selection of rows, each reaching a simulated device of its own: directly
// over TCP, on the second way through the dial program when the first fails, behind the
// central server, and devices that refuse the password, drop the link mid-transfer or never
// answer. The run goes through the whole selection without a box; every row that was read
// holds what its device reported, the others are as they were, and the table on disk is what
// the window shows.
#include "ConvRunFixture.h"

#include "convcenter/ProductionIndex.h"

namespace convrun {
namespace {

using namespace convcenter;

struct TDev {
    const char* Site;
    const char* Name;
    int DevTyp;
    const char* Serial;
};

sim::DeviceIdentity Identity(const TDev& d) {
    sim::DeviceIdentity id;
    id.serial = d.Serial;
    id.devType = static_cast<std::uint8_t>(d.DevTyp);
    id.fwMajor = 7;
    id.fwMinor = 11;
    id.devTypeText = "\x01IP V7.11";
    return id;
}

class ReadModeRunTest : public ConvRunTest {};

TEST_F(ReadModeRunTest, GoesThroughTheWholeSelectionAndWritesOnlyWhatTheDevicesReported) {
    const TDev a{"Site A", "DevA", 9, "SER0000A"}, b{"Site B", "DevB", 0, "SER0000B"},
        c{"Site C", "DevC", 9, "SER0000C"}, d{"Site D", "DevD", 9, "SER0000D"},
        e{"Site E", "DevE", 9, "SER0000E"}, f{"Site F", "DevF", 9, "SER0000F"},
        g{"Site G", "DevG", 3, "SER0000G"};
    auto make = [&](const TDev& dev,
                    const std::function<void(sim::SimSettings&)>& more = {}) -> sim::SimDevice& {
        return Device(DeviceImage(dev.DevTyp, dev.Name, dev.Site), [&](sim::SimSettings& s) {
            s.identity = Identity(dev);
            if (more) more(s);
        });
    };
    sim::SimDevice& devA = make(a);
    sim::SimDevice& devB = make(b);
    sim::SimDevice& devC = make(c);
    sim::SimDevice& devD = make(d, [](sim::SimSettings& s) { s.password = "9999"; });
    // Its frames come one by one on the clock, so the link can go between two of them.
    sim::SimDevice& devE = make(e, [](sim::SimSettings& s) {
        s.outFrames.delayPct = 100;
        s.outFrames.delayMs = 20;
    });
    sim::SimDevice& devF = make(f, [](sim::SimSettings& s) { s.silent = true; });
    sim::SimDevice& devG = make(g, [](sim::SimSettings& s) {
        s.gsm.entries[0] = {2, "NetA", 26201};
        s.gsm.simNumber = "89490200001";
        s.gsm.imsi = "262011234567890";
    });
    Dial().AddNumber("0301111C18", devB);
    // The server takes twelve characters of an id: the row's thirteenth is cut off.
    Server().AddDevice("471100000000", devC);
    const std::string tcpA = OnTcp(devA), tcpD = OnTcp(devD), tcpE = OnTcp(devE), tcpF = OnTcp(devF),
                      tcpG = OnTcp(devG);
    const std::vector<TDeviceRow> rows{
        RowOf({{fStandort, a.Site}, {fWeg, "IP"}, {fRufnummer, tcpA}}),
        // The first way reaches nobody (nothing listens on port 1); the second does.
        RowOf({{fStandort, b.Site},
               {fWeg, "IP"},
               {fRufnummer, "127.0.0.1:1"},
               {fWeg2, "ISDN"},
               {fRufnummer2, "0301111"}}),
        RowOf({{fStandort, c.Site}, {fWeg, "KZV"}, {fRufnummer, "4711000000001"}}),
        RowOf({{fStandort, d.Site}, {fWeg, "IP"}, {fRufnummer, tcpD}}),
        RowOf({{fStandort, e.Site}, {fWeg, "IP"}, {fRufnummer, tcpE}}),
        RowOf({{fStandort, f.Site}, {fWeg, "IP"}, {fRufnummer, tcpF}}),
        RowOf({{fStandort, g.Site}, {fWeg, "IP"}, {fRufnummer, tcpG}}),
        RowOf({{fStandort, "Site H"}}),
    };
    Table(rows);
    TFormConversion_Center& cc = Open();

    bool dropped = false;
    RunReadMode({"Site A", "Site B", "Site C", "Site D", "Site E", "Site F", "Site G", "Site H"}, [&] {
        // Site E goes in the middle of the configuration's blocks, for good: a hang-up that
        // crossed an acknowledgement would be a broken line, which the run dials once more.
        if (!dropped && devE.Stats().framesOut > 20) {
            TcpOf(2).Unplug();
            dropped = true;
        }
    });
    EXPECT_TRUE(dropped);
    // An unattended run asks nothing.
    for (const auto& box : dialogs.Shown())
        ADD_FAILURE() << "box: " << box.text;

    const std::string* typText = form->Ctx().TypText;
    for (const TDev* dev : {&a, &b, &c, &g}) {
        SCOPED_TRACE(dev->Site);
        const TDeviceRow& row = RowOfSite(dev->Site);
        EXPECT_EQ(row[fDateiname], dev->Name);
        EXPECT_EQ(row[fJQTyp], rtl::Utf8ToCp1252(typText[dev->DevTyp]));
        EXPECT_EQ(row[fLW_Vers], "7.11");
        EXPECT_EQ(row[fSerienNr], dev->Serial);
        EXPECT_FALSE(row[fOrvl_Vers].empty());
        // Stored under its customer name.
        EXPECT_TRUE(
            rtl::FileExists(rtl::ToFsPath(form->Ctx().DataPath + dev->Name + "." + typText[dev->DevTyp])));
    }
    // The provider query of the GSM device: its modem's provider code comes from the list the
    // device reported (none configured), then its SIM and IMSI.
    const TDeviceRow& rowG = RowOfSite(g.Site);
    EXPECT_EQ(rowG[fSimNr1], "Code:26201/ SIM89490200001/ IMSI:262011234567890");
    EXPECT_NE(rowG[fGSMQuall].find('%'), std::string::npos) << rowG[fGSMQuall];
    EXPECT_EQ(devG.ProviderRequests().size(), 1u);
    // The received image of the last device read is what the user folder's Konfig.bin holds.
    std::vector<std::uint8_t> konfig;
    ASSERT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().UserPath + "Konfig.bin"), konfig));
    EXPECT_EQ(konfig, devG.StoredImage());
    // Every row that was not read is as it was.
    for (const std::size_t i : {3u, 4u, 5u, 7u})
        EXPECT_EQ(RowOfSite(rows[i][fStandort]), rows[i]) << rows[i][fStandort];
    for (const TDev* dev : {&d, &e, &f})
        EXPECT_FALSE(
            rtl::FileExists(rtl::ToFsPath(form->Ctx().DataPath + dev->Name + "." + typText[dev->DevTyp])));

    EXPECT_TRUE(InfoHas(a.Site + std::string(": ") + Text("TxtRowRead"))) << Info();
    EXPECT_TRUE(InfoHas(b.Site + std::string(": ") + Text("TxtRowWay2"))) << Info();
    EXPECT_TRUE(InfoHas(d.Site + std::string(": ") + Text("TxtRowNotRead"))) << Info();
    EXPECT_TRUE(InfoHas("4 " + Text("MsgLoadError"))) << Info();
    EXPECT_EQ(dial->LastNumber(), "0301111C18");
    EXPECT_EQ(server->Stats().deviceConnects, 1);

    // The table on disk is the table the window shows, byte for byte as a save writes it.
    EXPECT_EQ(StoredRows(), cc.Table().Rows());
    std::string table;
    ASSERT_TRUE(rtl::ReadFileBytes(user + "dbf/ConvCfg.dbf", table));
    EXPECT_EQ(table, WriteDeviceTable(cc.Table().Rows()));
    // Its index, written behind the run, is in step with it.
    std::string index;
    ASSERT_TRUE(rtl::ReadFileBytes(user + "dbf/ConvCfg.mdx", index));
    EXPECT_TRUE(IndexInStep(index, cc.Table().Rows()));
}

// The files of a read-mode run go to disk behind it: one that cannot be written is told in its
// row's line and counts as not read; the others, their history copies and the table are whole
// on disk when the run has ended.
TEST_F(ReadModeRunTest, AFileThatCannotBeWrittenBehindTheRunIsToldInItsRow) {
    const TDev a{"Site A", "DevA", 9, "SER0000A"}, b{"Site B", "DevB", 9, "SER0000B"};
    sim::SimDevice& devA =
        Device(DeviceImage(a.DevTyp, a.Name, a.Site), [&](sim::SimSettings& s) { s.identity = Identity(a); });
    sim::SimDevice& devB =
        Device(DeviceImage(b.DevTyp, b.Name, b.Site), [&](sim::SimSettings& s) { s.identity = Identity(b); });
    const std::string tcpA = OnTcp(devA), tcpB = OnTcp(devB);
    Table({RowOf({{fStandort, a.Site}, {fWeg, "IP"}, {fRufnummer, tcpA}}),
           RowOf({{fStandort, b.Site}, {fWeg, "IP"}, {fRufnummer, tcpB}})});
    TFormConversion_Center& cc = Open();
    const std::string type = form->Ctx().TypText[9];
    // A folder stands where Site A's customer file would go.
    const std::string blocked = rtl::ToFsPath(form->Ctx().DataPath + a.Name + "." + type);
    ASSERT_TRUE(rtl::ForceDirectories(blocked));

    RunReadMode({a.Site, b.Site});
    EXPECT_TRUE(InfoHas(a.Site + std::string(": ") + Text("MsgFileWrite"))) << Info();
    EXPECT_FALSE(InfoHas(b.Site + std::string(": ") + Text("MsgFileWrite"))) << Info();
    EXPECT_TRUE(InfoHas("1 row could not be loaded.")) << Info();
    EXPECT_TRUE(rtl::DirectoryExists(blocked));
    // Site B's file and its history copy hold the configuration it sent, whole.
    std::string stored, copy;
    ASSERT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().DataPath + b.Name + "." + type), stored));
    const std::vector<std::string> copies =
        rtl::FindFiles(rtl::ToFsPath(form->Ctx().DataPath + "History"), "DevB.*");
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().DataPath + "History/" + copies[0]), copy));
    EXPECT_EQ(copy, stored);
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(RowOfSite(b.Site)[fSerienNr], b.Serial);
    EXPECT_EQ(StoredRows(), cc.Table().Rows());
}

// An image whose sum fits but whose stored length reaches past its end is refused in its row
// with the reader's message, and nothing of it is stored; the next row's image opens from the
// bytes its connection received, which "Konfig.bin" holds.
TEST_F(ReadModeRunTest, ADamagedImageIsRefusedInItsRowAndTheNextRowsImageOpens) {
    const TDev a{"Site A", "DevA", 9, "SER0000A"}, b{"Site B", "DevB", 9, "SER0000B"};
    Bytes damaged = DeviceImage(a.DevTyp, a.Name, a.Site);
    damaged[2] = damaged[3] = 0xFF;
    sim::DeviceMemory::SetImageSum(damaged);
    sim::SimDevice& devA = Device(damaged, [&](sim::SimSettings& s) { s.identity = Identity(a); });
    sim::SimDevice& devB =
        Device(DeviceImage(b.DevTyp, b.Name, b.Site), [&](sim::SimSettings& s) { s.identity = Identity(b); });
    const std::string tcpA = OnTcp(devA), tcpB = OnTcp(devB);
    const std::vector<TDeviceRow> rows{RowOf({{fStandort, a.Site}, {fWeg, "IP"}, {fRufnummer, tcpA}}),
                                       RowOf({{fStandort, b.Site}, {fWeg, "IP"}, {fRufnummer, tcpB}})};
    Table(rows);
    Open();
    RunReadMode({a.Site, b.Site});
    TImageResult refusal;
    refusal.Code = TImageCode::Damaged;
    refusal.MsgKey = "MsgCsCfgError";
    const std::string message = ImageMessageText(form->Ctx(), refusal);
    ASSERT_FALSE(message.empty());
    EXPECT_TRUE(InfoHas(message)) << Info();
    const std::string type = form->Ctx().TypText[9];
    EXPECT_EQ(RowOfSite(a.Site)[fDateiname], rows[0][fDateiname]);
    EXPECT_FALSE(rtl::FileExists(rtl::ToFsPath(form->Ctx().DataPath + a.Name + "." + type)));
    EXPECT_EQ(RowOfSite(b.Site)[fDateiname], b.Name);
    EXPECT_TRUE(rtl::FileExists(rtl::ToFsPath(form->Ctx().DataPath + b.Name + "." + type)));
    std::vector<std::uint8_t> konfig;
    ASSERT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().UserPath + "Konfig.bin"), konfig));
    EXPECT_EQ(konfig, devB.StoredImage());
    EXPECT_TRUE(form->ConvCenter->Conn().ReceivedImage.empty()) << "taken by the open";
}

// The run's last line says why it read nothing: rows that were dialled and refused count as not
// read; only a selection whose rows have no number at all says that none could be dialled.
TEST_F(ReadModeRunTest, ARunThatReadsNothingSaysWhy) {
    const TDev a{"Site A", "DevA", 9, "SER0000A"}, b{"Site B", "DevB", 9, "SER0000B"};
    auto refusing = [&](const TDev& dev) -> sim::SimDevice& {
        return Device(DeviceImage(dev.DevTyp, dev.Name, dev.Site), [&](sim::SimSettings& s) {
            s.identity = Identity(dev);
            s.password = "9999";
        });
    };
    const std::string tcpA = OnTcp(refusing(a)), tcpB = OnTcp(refusing(b));
    Table({RowOf({{fStandort, a.Site}, {fWeg, "IP"}, {fRufnummer, tcpA}}),
           RowOf({{fStandort, b.Site}, {fWeg, "IP"}, {fRufnummer, tcpB}}), RowOf({{fStandort, "Site C"}}),
           RowOf({{fStandort, "Site D"}})});
    Open();
    struct Case {
        std::vector<std::string> sites;
        std::string last;
        bool noNumber;
    };
    for (const Case& c : {Case{{a.Site, b.Site}, "2 " + Text("MsgLoadError"), false},
                          Case{{a.Site, "Site C"}, "2 " + Text("MsgLoadError"), false},
                          Case{{"Site C", "Site D"}, Text("DataError"), true}}) {
        SCOPED_TRACE(c.last);
        form->ConvCenter->RichEditVerbInfos->Lines().Clear();
        RunReadMode(c.sites);
        const std::string info = Info();
        EXPECT_EQ(info.substr(info.rfind('\n', info.size() - 2) + 1), c.last + "\n") << info;
        EXPECT_EQ(InfoHas(Text("DataError")), c.noNumber) << info;
    }
}

} // namespace
} // namespace convrun

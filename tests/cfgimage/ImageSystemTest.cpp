// System records: interface ports, voice and DTMF parameters, maintenance and central-server
// times and the single-detector routing survive building and reading apart from what the image
// does not carry; the port list's links and one parameter record are checked byte by byte; a
// damaged or endless port chain and records outside the bytes are refused or bounded.
#include "ImageBlocksFixture.h"

#include <cstring>

namespace imageblocks {
namespace {

class ImageSystem : public BlocksTest {
protected:
    void Port(int n, std::uint32_t funktion, const char* name) {
        auto& p = d->SchnittstPort[n];
        p.Aktiv = 1;
        p.SchnittstNr = static_cast<std::uint32_t>(n);
        p.Funktion = funktion;
        p.Baudrate = 19200;
        p.DatenBits = 7;
        p.StopBits = 2;
        p.Paritaet = 101;
        p.PortOption = 1;
        std::strcpy(p.TypName, name);
    }
};

TEST_F(ImageSystem, PortListLinksUpwardsAndFunctionsMapThroughTheCodes) {
    Port(2, 9, "Modem");
    Port(5, 3, "Panel");
    const std::uint16_t head = img->BuildSchnittstPortList();
    const std::uint8_t* first = img->DynaSpeicher + head;
    EXPECT_EQ(first[4], 2);
    EXPECT_EQ(first[5], 4); // function 9 -> code 4
    const std::uint16_t second = U16(first);
    ASSERT_GT(head, second); // record 5 was appended before record 2
    EXPECT_EQ(img->DynaSpeicher[second + 4], 5);
    EXPECT_EQ(U16(img->DynaSpeicher + second), 0);
    EXPECT_EQ(first[12], 7 | (2 << 4));
    EXPECT_EQ(first[13], 101 | 0x80);
    Keep();
    Attach();
    ASSERT_TRUE(img->ParseSchnittstPortList(head));
    TCfgSchnittstPort want = saved->SchnittstPort[5];
    want.Funktion = 255; // functions 3 to 6 and 12 to 14 share a code and cannot be told apart
    EXPECT_TRUE(SameBytes(want, d->SchnittstPort[5]));
    EXPECT_TRUE(SameBytes(saved->SchnittstPort[2], d->SchnittstPort[2]));
}

// A function that came back as 255 is saved again with a shared code, so that a second save
// and open keeps it; written as code 0 it would become function 0.
TEST_F(ImageSystem, FunctionThatCannotBeToldSurvivesTheNextSave) {
    Port(4, 12, "Panel");
    const std::uint16_t first = img->BuildSchnittstPortList();
    Attach();
    ASSERT_TRUE(img->ParseSchnittstPortList(first));
    ASSERT_EQ(d->SchnittstPort[4].Funktion, 255U);
    const std::uint16_t head = img->BuildSchnittstPortList();
    EXPECT_EQ(img->DynaSpeicher[head + 5], 2);
    Attach();
    ASSERT_TRUE(img->ParseSchnittstPortList(head));
    EXPECT_EQ(d->SchnittstPort[4].Funktion, 255U);
}

TEST_F(ImageSystem, NoPortInUseGivesNoList) {
    Port(0, 1, "UMTS"); // record 0 is never written
    EXPECT_EQ(img->BuildSchnittstPortList(), 0);
    EXPECT_EQ(img->DynaFill, 1U);
}

TEST_F(ImageSystem, LoopingPortChainStopsAtNineEntries) {
    Port(3, 1, "A");
    const std::uint16_t head = img->BuildSchnittstPortList();
    imageblocks::Put16(img->DynaSpeicher + head, head); // links to itself
    Attach();
    EXPECT_TRUE(img->ParseSchnittstPortList(head));
    EXPECT_EQ(+d->SchnittstPort[3].Aktiv, 1);
    imageblocks::Put16(img->DynaSpeicher + head, 0x7FF0); // link past the bytes held
    EXPECT_FALSE(img->ParseSchnittstPortList(head));
}

TEST_F(ImageSystem, ParametersAndAnnouncementsRoundTrip) {
    auto& s = d->SysAllg;
    s.RetryCnt = 1;
    s.DelayStart = 21;
    s.DelayRetry = 22;
    s.DelayEinzel = 11;
    s.DtmfEingabePause = 6;
    s.DtmfWaitOut = 31;
    s.DtmfWaitIn = 61;
    s.ZielWWCnt = 3;
    s.UseGsm = 1;
    std::strcpy(d->AnsageName[2].Name, "Einbruch");
    std::strcpy(d->AnsageName[15].Name, "Einbruch");
    std::strcpy(d->AnsageName[7].Name, "Unbekannt"); // not in the directory
    const std::uint16_t off = img->BuildSysPara();
    const std::uint8_t* r = img->DynaSpeicher + off;
    EXPECT_EQ(r[3], 2);
    EXPECT_EQ(r[12], 1);
    EXPECT_EQ(r[26 + 1], 3); // slot 2
    EXPECT_EQ(r[50], 3);     // slot 15
    EXPECT_EQ(r[38], 0);     // slot 7
    Keep();
    Attach();
    ctx.Language = 4;
    ctx.AnsageLanguage = 1;
    ASSERT_TRUE(img->ParseSysPara(off));
    std::memset(saved->AnsageName[7].Name, 0, sizeof saved->AnsageName[7].Name);
    EXPECT_TRUE(SameBytes(saved->SysAllg, d->SysAllg));
    EXPECT_TRUE(SameBytes(saved->AnsageName, d->AnsageName));
    EXPECT_EQ(ctx.AnsageLanguage, 1U); // "Einbruch" has no language prefix
}

TEST_F(ImageSystem, AnnouncementLanguageFollowsSlotTwo) {
    struct Case {
        const char* name;
        std::uint32_t want;
    };
    const Case cases[] = {{"I_Alarm", 3}, {"G_E_Alarm", 2}, {"", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        std::strcpy(gf.LegacyAnsageNames.Entry[1], c.name);
        std::uint8_t rec[120] = {};
        rec[27] = c.name[0] != '\0' ? 1 : 0;
        const auto off = static_cast<std::uint16_t>(img->AppendBlock(rec, sizeof rec));
        Attach();
        ctx.Language = 4;
        ctx.AnsageLanguage = 0;
        ASSERT_TRUE(img->ParseSysPara(off));
        EXPECT_EQ(ctx.AnsageLanguage, c.want);
    }
}

TEST_F(ImageSystem, TimesAndSingleDetectorRoundTrip) {
    d->CentralServerZiel[0].ReRouteTime = 120;
    d->CentralServerZiel[0].ValidTime = 90;
    d->CentralServerZiel[0].ReRouteIVal = 7;
    auto& m = d->EinzelMelder;
    m.Nak = 1;
    m.NslOne = 1;
    m.Ziel[0] = 3;
    m.Ziel[11] = 8;
    d->ZielNsl[4].ParalleleUebertr = 1;
    k->OptFlags = 0x201;
    const std::uint16_t cs = img->BuildCentralServerZeit();
    const std::uint16_t em = img->BuildEinzelMelder();
    EXPECT_EQ(img->DynaSpeicher[em], 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40);
    EXPECT_EQ(img->DynaSpeicher[em + 4], 2);
    EXPECT_EQ(img->DynaSpeicher[em + 5], 255);
    std::uint8_t wartung[6] = {30, 0, 5, 0, 10, 0};
    const auto wt = static_cast<std::uint16_t>(img->AppendBlock(wartung, sizeof wartung));
    Keep();
    Attach();
    ASSERT_TRUE(img->ParseCentralServerZeit(cs));
    ASSERT_TRUE(img->ParseEinzelMelder(em));
    ASSERT_TRUE(img->ParseWartung(wt));
    EXPECT_EQ(+d->CentralServerZiel[0].ReRouteTime, 120U);
    EXPECT_EQ(+d->CentralServerZiel[0].ValidTime, 90U);
    EXPECT_EQ(+d->CentralServerZiel[0].ReRouteIVal, 0U); // not carried
    TCfgEinzelMelder want = saved->EinzelMelder;
    want.TrfErr = 1; // always reported on
    EXPECT_TRUE(SameBytes(want, d->EinzelMelder));
    for (const auto& z : d->ZielNsl)
        EXPECT_EQ(+z.ParalleleUebertr, 1U);
    EXPECT_EQ(+d->Wartung.TimeMax, 30U);
    EXPECT_EQ(+d->Wartung.TimeLead, 5U);
    EXPECT_EQ(+d->Wartung.TimeEnlarge, 10U);
}

TEST_F(ImageSystem, SingleDetectorWithoutDestinationsIsNotWritten) {
    d->EinzelMelder.Nak = 1;
    EXPECT_EQ(img->BuildEinzelMelder(), 0);
}

TEST_F(ImageSystem, RecordsOutsideTheBytesAreRefused) {
    img->BuildSysPara();
    Attach();
    const auto past = static_cast<std::uint16_t>(img->DynaFill - 8);
    EXPECT_FALSE(img->ParseSysPara(past));
    EXPECT_FALSE(img->ParseWartung(static_cast<std::uint16_t>(img->DynaFill - 4)));
    EXPECT_FALSE(img->ParseCentralServerZeit(past));
    EXPECT_FALSE(img->ParseEinzelMelder(past));
    EXPECT_TRUE(img->ParseWartung(0));
}

} // namespace
} // namespace imageblocks

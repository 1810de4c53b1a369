// System-message lists: the four channels survive writing and reading byte for byte (apart
// from what the image does not carry), the event entry is checked byte by byte, the time
// coding by a table, and damaged offsets are refused.
#include "ImageBlocksFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using imageblocks::Bytes;
using imageblocks::U16;

// Exercises the system-message Build and Parse pairs on an in-memory image. A list consists of a
// 76-byte event core, which BuildSysMeldCore writes for a channel number and a record index, and a
// channel entry that points to the core and to its texts, announcements or codes. Tests either go
// through the channel calls or call the core pair directly to look at single words. Reset must run
// before each loop round: it renews the image and sets the device type and the summary-fault
// option on which the coding depends.
class ImageSysMeld : public imageblocks::BlocksTest {
protected:
    void Reset() override {
        BlocksTest::Reset();
        AllChannels();
        // Without this option event 9 and the S1DevMod mask are written as off, and the filled
        // records would not come back equal.
        d->SchnittstAllg.S1GerSeparat = 1;
        d->Geraet.DevTyp = 3;
        Ansage(7, "Netzausfall");
    }
    /// The fields every channel carries, set apart from their defaults.
    template <class R> void FillCommon(R& r) {
        for (int e : {0, 2, 5, 6})
            r.Ein[e] = 1;
        // The size is tested at compile time because not every record type need have a tenth
        // event; indexing it there would be out of bounds.
        if constexpr (sizeof r.Ein / sizeof r.Ein[0] == 10) r.Ein[9] = 1;
        for (int j : {1, 4, 15})
            r.S1DevMod[j] = 1;
        // 600 and 540 take the two different storage forms, raw with the top bit set and
        // multiplied by 60, so the round trip covers both.
        const std::uint32_t zeit[7] = {7, 20, 600, 60, 15, 5, 540};
        for (int z = 0; z < 7; ++z)
            r.Zeit[z] = zeit[z];
        r.ZeitS1Dev = 33;
        r.AlleZiele = 1;
        r.Ziel[0] = 3;
        r.Ziel[11] = 8;
    }
};

TEST_F(ImageSysMeld, AllChannelsSurviveWriteAndRead) {
    for (int sia = 0; sia < 2; ++sia) {
        for (int twoForm = 0; twoForm < 2; ++twoForm) {
            SCOPED_TRACE("two-letter codes " + std::to_string(sia) + ", two-form " + std::to_string(twoForm));
            Reset();
            k->OptFlags = sia ? kCfgOptSia : 0;
            d->Geraet.TextMode = static_cast<std::uint32_t>(twoForm);
            TCfgSysMeldNsl& n = d->SysMeldNsl[2];
            FillCommon(n);
            n.EinS1Dev = 1;
            n.ResetArt = 1;
            n.Blocksts = 1;
            // Each slot gets a different number, so swapped or shifted slots cannot pass
            // unnoticed.
            for (int e = 0; e < 10; ++e)
                n.LiNr[e] = 10u + static_cast<std::uint32_t>(e);
            // Two-letter codes need 16 bits and come with a second set in KwzRuhe. In the other
            // mode KwzRuhe stays 0 and the codes fit in one byte.
            for (int c = 0; c < 11; ++c) {
                n.Kwz[c] = sia ? 0x4100u + static_cast<std::uint32_t>(c) : 0x20u + c;
                n.KwzRuhe[c] = sia ? 0x5200u + static_cast<std::uint32_t>(c) : 0;
            }
            if (sia) n.Kwz[7] = n.KwzRuhe[7] = 0; // code slot 7 is not carried with two letters
            TCfgSysMeldSms& s = d->SysMeldSms[1];
            FillCommon(s);
            for (int t = 0; t < 10; ++t)
                std::snprintf(s.Txt[t], sizeof s.Txt[t], "SMS Text %d", t);
            TCfgSysMeldVoice& v = d->SysMeldVoice[0];
            FillCommon(v);
            v.QuittMask = 0xFFF; // the channel's enable follows the mask
            // The name is the one Reset registers through Ansage, so the entry can refer to an
            // announcement that exists.
            std::strcpy(v.Ansage[8], "Netzausfall");
            TCfgSysMeldEMail& m = d->SysMeldEMail[3];
            FillCommon(m);
            std::strcpy(m.Txt[5], "Mail fuenf");
            const auto nsl = Bytes(n), sms = Bytes(s), voice = Bytes(v), mail = Bytes(m);

            // Each channel uses another record index, so a mix-up of indices between channels
            // would also be noticed.
            const std::uint16_t on = img->BuildSysMeldNsl(2), os = img->BuildSysMeldSms(1),
                                ov = img->BuildSysMeldVoice(0), om = img->BuildSysMeldEMail(3);
            ASSERT_TRUE(on && os && ov && om);
            std::memset(d->SysMeldNsl, 0, sizeof d->SysMeldNsl);
            std::memset(d->SysMeldSms, 0, sizeof d->SysMeldSms);
            std::memset(d->SysMeldVoice, 0, sizeof d->SysMeldVoice);
            std::memset(d->SysMeldEMail, 0, sizeof d->SysMeldEMail);
            Attach();
            ASSERT_TRUE(img->ParseSysMeldNsl(2, on));
            ASSERT_TRUE(img->ParseSysMeldSms(1, os));
            ASSERT_TRUE(img->ParseSysMeldVoice(0, ov));
            ASSERT_TRUE(img->ParseSysMeldEMail(3, om));
            EXPECT_EQ(Bytes(d->SysMeldNsl[2]), nsl);
            EXPECT_EQ(Bytes(d->SysMeldSms[1]), sms);
            EXPECT_EQ(Bytes(d->SysMeldVoice[0]), voice);
            EXPECT_EQ(Bytes(d->SysMeldEMail[3]), mail);
        }
    }
}

TEST_F(ImageSysMeld, EventEntryLayout) {
    TCfgSysMeldNsl& n = d->SysMeldNsl[0];
    n.Ein[2] = 1; // byte 1 bit 0
    n.Ein[6] = 1; // device position 7
    n.Ein[1] = 1; // device position 1
    n.EinS1Dev = 1;
    n.S1DevMod[3] = 1;
    n.Zeit[2] = 600;
    n.AlleZiele = 1;
    n.PQuitt = 1;
    n.Ziel[1] = 2;
    d->Geraet.DevSubTyp = 3;
    k->OptFlags = kCfgOptQIJBBank | kCfgOptPrimAlter;
    d->ZielNsl[0].ParalleleUebertr = 1;
    // Called directly, the core is the first block in the image and so starts at 4; no channel
    // entry follows it.
    const std::uint16_t core = img->BuildSysMeldCore(0, 0);
    ASSERT_EQ(core, 4);
    const std::uint8_t* e = img->DynaSpeicher + core;
    // Events are not stored in index order: Ein[1] is bit 1 and Ein[6] is bit 7, together 0x82. In
    // the next byte Ein[2] is bit 0 and EinS1Dev bit 1, giving 0x03.
    EXPECT_EQ(+e[0], 0x82);
    EXPECT_EQ(+e[1], 0x03);
    // One bit per module: S1DevMod[3] is bit 3.
    EXPECT_EQ(U16(e + 6), 0x0008);
    // z0 = 0 on device type 3 is stored as 20 unmultiplied; z2 = 600 sits at the seventh word.
    const std::uint16_t times[8] = {20, 20, 0, 0, 0, 0, 33368, 0};
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(U16(e + 12 + 2 * j), times[j]) << j;
    EXPECT_EQ(+e[44], 1 | 2 | 4 | 16 | 64);
    // Destinations are stored one less, so Ziel[1] = 2 becomes 1 and an empty slot reads 255. The
    // twelve slots take bytes 48 to 59.
    EXPECT_EQ(+e[48], 255);
    EXPECT_EQ(+e[49], 1);
    EXPECT_EQ(+e[59], 255);
    EXPECT_EQ(img->DynaFill, 4u + 76u);
}

TEST_F(ImageSysMeld, TimeCoding) {
    struct Case {
        int devTyp;
        int z;
        std::uint32_t value;
        std::uint16_t stored;
        std::uint32_t readBack;
    };
    // Values up to 540 are stored times 60, so 540 gives 32400. From 541 on the value is kept as
    // it is with bit 15 set: 32768 + 541 = 33309. A zero in z0 or z1 becomes 20 on some device
    // types and stays 0 on others, yet reads back as 0 either way.
    const Case cases[] = {
        {3, 0, 0, 20, 0},        {3, 0, 20, 1200, 20},    {0, 1, 0, 20, 0},        {6, 1, 0, 0, 0},
        {3, 2, 600, 33368, 600}, {3, 2, 540, 32400, 540}, {3, 7, 541, 33309, 541}, {13, 0, 0, 0, 0},
    };
    // Maps a time's index to its word in the core, index 7 standing for ZeitS1Dev. Zeit[2] lies in
    // word 6, and Zeit[3] to Zeit[6] each move down by one.
    const int wordOf[8] = {0, 1, 6, 2, 3, 4, 5, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.devTyp) + " z" + std::to_string(c.z) + " = " +
                     std::to_string(c.value));
        Reset();
        d->Geraet.DevTyp = static_cast<std::uint32_t>(c.devTyp);
        TCfgSysMeldSms& s = d->SysMeldSms[0];
        s.Ziel[0] = 1;
        if (c.z < 7)
            s.Zeit[c.z] = c.value;
        else
            s.ZeitS1Dev = c.value;
        const std::uint16_t core = img->BuildSysMeldCore(1, 0);
        EXPECT_EQ(U16(img->DynaSpeicher + core + 12 + 2 * wordOf[c.z]), c.stored);
        // Overwriting the times after building makes sure that the value checked below was really
        // read from the image.
        for (int z = 0; z < 7; ++z)
            s.Zeit[z] = 12345;
        s.ZeitS1Dev = 12345;
        Attach();
        ASSERT_TRUE(img->ParseSysMeldCore(1, 0, core));
        EXPECT_EQ(+(c.z < 7 ? d->SysMeldSms[0].Zeit[c.z] : d->SysMeldSms[0].ZeitS1Dev), c.readBack);
    }
}

TEST_F(ImageSysMeld, WhatIsWrittenAndWhatIsNot) {
    // No destination: no entry, but the ten texts are still appended.
    d->SysMeldSms[0].AlleZiele = 1;
    EXPECT_EQ(img->BuildSysMeldSms(0), 0);
    // Each empty text is a single zero byte on a 4-byte boundary. Starting from a fill of 1, they
    // land at 4, 8 and so on up to 40, which leaves the fill at 41.
    EXPECT_EQ(img->DynaFill, 4u * 10 + 1);
    // Two-letter codes and no destination: the code entry is appended all the same.
    k->OptFlags = kCfgOptSia;
    const std::uint32_t before = img->DynaFill;
    EXPECT_EQ(img->BuildSysMeldNsl(0), 0);
    // The fill of 41 is rounded up to 44 before the 80-byte code entry is added, so it ends at
    // 124.
    EXPECT_EQ(img->DynaFill, ((before + 3) & ~3u) + 80);
    // Channel off.
    k->UseEMail = 0;
    // The destination is set so that the switched-off channel is the only reason for the missing
    // entry.
    d->SysMeldEMail[0].Ziel[0] = 1;
    EXPECT_EQ(img->BuildSysMeldEMail(0), 0);
    // Without the summary-fault option event 9 and the mask are written as off.
    d->SchnittstAllg.S1GerSeparat = 0;
    d->SysMeldSms[1].Ziel[0] = 1;
    d->SysMeldSms[1].Ein[9] = 1;
    d->SysMeldSms[1].S1DevMod[0] = 1;
    const std::uint16_t core = img->BuildSysMeldCore(1, 1);
    // Bit 1 of byte 1 is the place of event 9; it stays clear although Ein[9] is set in the
    // record.
    EXPECT_EQ(+img->DynaSpeicher[core + 1] & 2, 0);
    EXPECT_EQ(U16(img->DynaSpeicher + core + 6), 0);
}

TEST_F(ImageSysMeld, SavingLeavesTheVoiceEnableAsTheUserSetIt) {
    TCfgSysMeldVoice& v = d->SysMeldVoice[1];
    v.AlleZiele = 1;
    v.QuittMask = 0;
    v.Ziel[0] = 1;
    // The enable is derived from QuittMask for the image only, so the record must come out of the
    // build unchanged.
    const std::uint16_t ov = img->BuildSysMeldVoice(1);
    ASSERT_NE(ov, 0);
    EXPECT_EQ(+v.AlleZiele, 1u);
    // The device gets the enable from the mask: off.
    const std::uint16_t core = U16(img->DynaSpeicher + ov);
    EXPECT_EQ(+img->DynaSpeicher[core + 44] & 2, 0);
}

TEST_F(ImageSysMeld, DamagedEntriesAreRefused) {
    // Selects the form in which the NSL entry refers to a separate code entry, whose offset at +38
    // is damaged below.
    k->OptFlags = kCfgOptSia;
    FillCommon(d->SysMeldNsl[0]);
    FillCommon(d->SysMeldSms[0]);
    FillCommon(d->SysMeldVoice[0]);
    d->SysMeldVoice[0].QuittMask = 1;
    std::strcpy(d->SysMeldVoice[0].Ansage[0], "Netzausfall");
    const std::uint16_t on = img->BuildSysMeldNsl(0), os = img->BuildSysMeldSms(0),
                        ov = img->BuildSysMeldVoice(0);
    const std::uint32_t fill = img->DynaFill;
    // Writes low byte first, the order in which the image holds its offsets.
    auto poke = [&](std::uint32_t at, std::uint16_t v) {
        img->DynaSpeicher[at] = static_cast<std::uint8_t>(v);
        img->DynaSpeicher[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    struct Case {
        const char* what;
        std::uint32_t at;
        std::uint16_t value;
        std::uint32_t size;
        std::function<bool()> parse;
    };
    // Rows with at = 0 leave the bytes alone and depend on size or index. A core at fill - 40 has
    // just 40 of its 76 bytes inside the image, so checking its start alone would not be enough.
    // Index 4 is one past the last of the four SMS records.
    const std::vector<Case> cases = {
        {"NSL entry cut off", 0, 0, on + 50u, [&] { return img->ParseSysMeldNsl(0, on); }},
        {"NSL core past the end", on, static_cast<std::uint16_t>(fill - 40), fill,
         [&] { return img->ParseSysMeldNsl(0, on); }},
        {"code entry past the end", on + 38u, 0xFFF0, fill, [&] { return img->ParseSysMeldNsl(0, on); }},
        {"SMS text past the end", os + 6u, static_cast<std::uint16_t>(fill + 8), fill,
         [&] { return img->ParseSysMeldSms(0, os); }},
        {"announcement entry past the end", ov + 2u, static_cast<std::uint16_t>(fill), fill,
         [&] { return img->ParseSysMeldVoice(0, ov); }},
        {"record index out of range", 0, 0, fill, [&] { return img->ParseSysMeldSms(4, os); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint8_t saved[2] = {img->DynaSpeicher[c.at], img->DynaSpeicher[c.at + 1]};
        if (c.at) poke(c.at, c.value);
        Attach(c.size);
        EXPECT_FALSE(c.parse());
        // Undone after each row, so that the next one meets a single fault and not the sum of the
        // earlier ones.
        img->DynaSpeicher[c.at] = saved[0];
        img->DynaSpeicher[c.at + 1] = saved[1];
    }
    Attach(fill);
    EXPECT_TRUE(img->ParseSysMeldNsl(0, on));
    // Offset 0 stands for a list that was not written, which is accepted and not treated as
    // damage.
    EXPECT_TRUE(img->ParseSysMeldSms(0, 0));
}

} // namespace

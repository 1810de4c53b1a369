// Fault-call entries: the path-2 and KOZD fault calls survive writing and reading byte for
// byte (apart from what the image does not carry), the entry and core are checked byte by
// byte, the window coding by a table, and damaged offsets are refused.
#include "ImageBlocksFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using imageblocks::Bytes;
using imageblocks::U32;

class ImageStoerruf : public imageblocks::BlocksTest {
protected:
    void Reset() override {
        BlocksTest::Reset();
        k->UseNsl = 1;
    }
    /// Every field the image carries, apart from its default.
    static void Fill(TCfgStoerruf& r, bool path2) {
        r.LineNo = 201;
        r.Eine = 1;
        r.DelayMin = 30;
        r.DelayInMinutes = 1;
        r.DelayMax = 65535;
        r.ImageBit6 = path2 ? 1 : 0; // carried by the path-2 fault call only
        r.CodeWord = 0xEE;
        r.KozdZiel = path2 ? 0 : 3;
        const std::uint32_t win[4][4] = {{6, 30, 5, 10}, {99, 99, 0, 9999}, {99, 0, 1, 2}, {0, 0, 0, 0}};
        for (int w = 0; w < 4; ++w)
            r.Window[w] = {win[w][0], win[w][1], win[w][2], win[w][3]};
        r.Ziel[0] = 8;
        r.Ziel[11] = 1;
    }
};

TEST_F(ImageStoerruf, BothKindsSurviveWriteAndRead) {
    for (int sia = 0; sia < 2; ++sia) {
        SCOPED_TRACE("two-letter codes " + std::to_string(sia));
        Reset();
        k->OptFlags = sia ? kCfgOptSia : 0;
        ctx.SoAktiv = 1;
        Fill(d->Stoerruf2Weg, true);
        Fill(d->Stoerruf[2], false);
        for (TCfgStoerruf* r : {&d->Stoerruf2Weg, &d->Stoerruf[2]}) {
            r->SiaCode = sia ? 0x4C54 : 0;
            r->CodeWord = sia ? 0 : 0xEE; // read back only without two-letter codes
        }
        const auto path2 = Bytes(d->Stoerruf2Weg), kozd = Bytes(d->Stoerruf[2]);
        const std::uint16_t o2 = img->BuildStoerruf2Weg(0), ok = img->BuildStoerruf(2);
        ASSERT_TRUE(o2 && ok);
        std::memset(&d->Stoerruf2Weg, 0, sizeof d->Stoerruf2Weg);
        std::memset(d->Stoerruf, 0, sizeof d->Stoerruf);
        Attach();
        ASSERT_TRUE(img->ParseStoerruf2Weg(0, o2));
        ASSERT_TRUE(img->ParseStoerruf(2, ok));
        EXPECT_EQ(Bytes(d->Stoerruf2Weg), path2);
        EXPECT_EQ(Bytes(d->Stoerruf[2]), kozd);
    }
}

TEST_F(ImageStoerruf, EntryAndCoreLayout) {
    TCfgStoerruf& r = d->Stoerruf[0];
    Fill(r, false);
    r.Acknowledge = 1; // never written: bit 2 stays 0
    k->OptFlags = kCfgOptPrimAlter | kCfgOptPrimFirst;
    d->ZielNsl[3].ParalleleUebertr = 1;
    ctx.SoAktiv = 1;
    const std::uint16_t o = img->BuildStoerruf(0);
    ASSERT_EQ(o, 104); // the core at 4 stands ahead of its entry
    const std::uint8_t* c = img->DynaSpeicher + 4;
    EXPECT_EQ(+c[0], 1 | 16 | 32 | 128);
    EXPECT_EQ(+c[1], 1);
    EXPECT_EQ(+c[3], 2);
    EXPECT_EQ(+c[4] | (c[5] << 8), 30);
    EXPECT_EQ(+c[6] | (c[7] << 8), 65535);
    const std::uint32_t words[12] = {23400, 300, 600, 0xFFFFFFFFu, 0, 599940, 356400, 60, 120, 0, 0, 0};
    for (int w = 0; w < 12; ++w)
        EXPECT_EQ(U32(c + 8 + 4 * w), words[w]) << w;
    EXPECT_EQ(+c[72], 7);
    EXPECT_EQ(+c[73], 255);
    EXPECT_EQ(+c[83], 0);
    const std::uint8_t* e = img->DynaSpeicher + o;
    const std::vector<std::uint8_t> entryWant = {4, 0, 0xEE, 0, 201, 0xEE, 0, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 0, 0,    0, 0,   0,    0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(e, e + 28), entryWant);
    // Reading what was written clears the acknowledge flag: the image has no place for it.
    Attach();
    ASSERT_TRUE(img->ParseStoerruf(0, o));
    EXPECT_EQ(+r.Acknowledge, 0u);
}

TEST_F(ImageStoerruf, WindowCoding) {
    struct Case {
        std::uint32_t hour, minute;
        std::uint32_t stored;
        std::uint32_t hourBack, minuteBack;
    };
    const Case cases[] = {
        {6, 30, 23400, 6, 30}, {99, 99, 0xFFFFFFFFu, 99, 99}, {99, 0, 356400, 99, 0}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reset();
        TCfgStoerruf& r = d->Stoerruf2Weg;
        r.Ziel[0] = 1;
        r.Window[1].Hour = c.hour;
        r.Window[1].Minute = c.minute;
        const std::uint16_t o = img->BuildStoerruf2Weg(0);
        EXPECT_EQ(U32(img->DynaSpeicher + 4 + 20), c.stored);
        r.Window[1].Hour = r.Window[1].Minute = 55;
        Attach();
        ASSERT_TRUE(img->ParseStoerruf2Weg(0, o));
        EXPECT_EQ(+r.Window[1].Hour, c.hourBack);
        EXPECT_EQ(+r.Window[1].Minute, c.minuteBack);
    }
}

TEST_F(ImageStoerruf, WhatIsWrittenAndWhatIsNot) {
    // No destination: nothing at all, and the reader leaves the record as it is.
    d->Stoerruf[1].Eine = 1;
    EXPECT_EQ(img->BuildStoerruf(1), 0);
    EXPECT_EQ(img->DynaFill, 1u);
    Attach();
    EXPECT_TRUE(img->ParseStoerruf(1, 0));
    EXPECT_EQ(+d->Stoerruf[1].Eine, 1u);
    // With the NSL channel off only the path-2 fault call is left out.
    k->UseNsl = 0;
    d->Stoerruf2Weg.Ziel[0] = 1;
    d->Stoerruf[0].Ziel[0] = 1;
    EXPECT_EQ(img->BuildStoerruf2Weg(0), 0);
    EXPECT_NE(img->BuildStoerruf(0), 0);
}

TEST_F(ImageStoerruf, DamagedEntriesAreRefused) {
    Fill(d->Stoerruf[0], false);
    const std::uint16_t o = img->BuildStoerruf(0);
    const std::uint32_t fill = img->DynaFill;
    Attach(o + 20u); // entry cut off by the end of the file
    EXPECT_FALSE(img->ParseStoerruf(0, o));
    Attach(fill);
    img->DynaSpeicher[o] = static_cast<std::uint8_t>(fill - 50);
    img->DynaSpeicher[o + 1] = static_cast<std::uint8_t>((fill - 50) >> 8);
    const TCfgStoerruf before = d->Stoerruf[0];
    EXPECT_FALSE(img->ParseStoerruf(0, o)); // core past the end: nothing taken
    EXPECT_EQ(Bytes(d->Stoerruf[0]), Bytes(before));
    EXPECT_FALSE(img->ParseStoerruf2WegCore(0x7FF0));
    EXPECT_FALSE(img->ParseStoerruf(4, o));
}

} // namespace

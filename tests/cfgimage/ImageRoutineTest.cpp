// Routine-call lists: the four channels survive writing and reading byte for byte (apart from
// what the image does not carry), the core entry is checked byte by byte, the interval and
// weekday coding by a table, and damaged offsets are refused.
#include "ImageBlocksFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using imageblocks::Bytes;
using imageblocks::U16;

// Drives the routine-call Build and Parse pairs against one in-memory image. A Build call appends
// a shared 40-byte core and a channel entry that starts with the core's offset, and returns the
// entry's offset, or 0 when it writes no entry. The tests then Attach the bytes and hand that
// offset to the matching Parse call, or inspect DynaSpeicher directly. Reset gives each loop round
// a fresh record and image, with the channels and the announcement name set up again, so offsets
// and fields from an earlier round cannot leak in.
class ImageRoutine : public imageblocks::BlocksTest {
protected:
    void Reset() override {
        BlocksTest::Reset();
        AllChannels();
        Ansage(1, "Routine");
    }
    // Works for the four channel record types because they share these field names. A field that
    // only one channel has is set by the test itself.
    template <class R> void FillCommon(R& r) {
        r.Abs = 1;
        r.Eine = 1;
        r.Altern = 1;
        r.PQuitt = 1; // carried on device variant 3 with the bank option
        r.BerNr = 255;
        r.Gma = 1;
        r.RRuf = 1;
        // Days, hours and minutes are stored as one minute total, here 2 * 1440 + 23 * 60 + 59 =
        // 4319. Hours must stay below 24 and minutes below 60, or the split on reading gives other
        // fields and the byte comparison fails.
        r.IntervTage = 2;
        r.AuslStd = 24;
        r.IntervStd = 23;
        r.AuslMin = 1;
        r.IntervMin = 59;
        // At least one day has to be ticked: a record with none is read back with all seven set.
        for (int wd : {0, 3, 6})
            r.WTag[wd] = 1;
        r.Vorl = 999;
        // First and last of the twelve slots, so that a loop one short at either end shows up.
        r.Ziel[0] = 1;
        r.Ziel[11] = 32;
    }
};

TEST_F(ImageRoutine, AllChannelsSurviveWriteAndRead) {
    for (int sia = 0; sia < 2; ++sia) {
        for (int twoForm = 0; twoForm < 2; ++twoForm) {
            SCOPED_TRACE("two-letter codes " + std::to_string(sia) + ", two-form " + std::to_string(twoForm));
            Reset();
            k->OptFlags = kCfgOptQIJBBank | (sia ? kCfgOptSia : 0);
            d->Geraet.DevSubTyp = 3;
            d->Geraet.TextMode = static_cast<std::uint32_t>(twoForm);
            ctx.SoAktiv = 1;
            TCfgRoutineNsl& n = d->RoutineNsl[1];
            FillCommon(n);
            n.LiNr = 250;
            n.Kwz = sia ? 0 : 0xAB; // read back only without two-letter codes
            n.SiaCode = sia ? 0x5254 : 0;
            n.Time2TrblWay2 = 200;
            TCfgRoutineSms& s = d->RoutineSms[2];
            FillCommon(s);
            std::strcpy(s.Txt, "Routine SMS");
            TCfgRoutineVoice& v = d->RoutineVoice[3];
            FillCommon(v);
            v.QuittMask = 0x800; // the device's flag follows the mask
            std::strcpy(v.Ansage, "Routine");
            TCfgRoutineEMail& m = d->RoutineEMail[0];
            FillCommon(m);
            std::strcpy(m.Txt, "Routine Mail");
            // Snapshots are taken before building, so a Build call that altered its record would
            // also fail the comparison below.
            const auto nsl = Bytes(n), sms = Bytes(s), voice = Bytes(v), mail = Bytes(m);

            const std::uint16_t on = img->BuildRoutineNsl(1), os = img->BuildRoutineSms(2),
                                ov = img->BuildRoutineVoice(3), om = img->BuildRoutineEMail(0);
            // An offset of 0 means that no entry was written, so there would be nothing to read
            // back.
            ASSERT_TRUE(on && os && ov && om);
            // Clearing the records makes sure that what is compared later came from the image and
            // is not left over from the fill.
            std::memset(d->RoutineNsl, 0, sizeof d->RoutineNsl);
            std::memset(d->RoutineSms, 0, sizeof d->RoutineSms);
            std::memset(d->RoutineVoice, 0, sizeof d->RoutineVoice);
            std::memset(d->RoutineEMail, 0, sizeof d->RoutineEMail);
            Attach();
            ASSERT_TRUE(img->ParseRoutineNsl(1, on));
            ASSERT_TRUE(img->ParseRoutineSms(2, os));
            ASSERT_TRUE(img->ParseRoutineVoice(3, ov));
            ASSERT_TRUE(img->ParseRoutineEMail(0, om));
            EXPECT_EQ(Bytes(d->RoutineNsl[1]), nsl);
            EXPECT_EQ(Bytes(d->RoutineSms[2]), sms);
            EXPECT_EQ(Bytes(d->RoutineVoice[3]), voice);
            EXPECT_EQ(Bytes(d->RoutineEMail[0]), mail);
        }
    }
}

TEST_F(ImageRoutine, CoreAndNslEntryLayout) {
    TCfgRoutineNsl& n = d->RoutineNsl[0];
    n.Eine = 1;
    n.RRuf = 1;
    n.PQuitt = 1; // not carried without device variant 3 and the bank option
    n.BerNr = 7;
    n.WTag[1] = 1;
    n.WTag[5] = 1;
    n.Vorl = 0x1234;
    n.AuslStd = 1;
    n.AuslMin = 0;
    n.IntervTage = 1;
    n.IntervStd = 2;
    n.IntervMin = 3;
    n.Ziel[2] = 5;
    n.LiNr = 9;
    n.Kwz = 0x1A2B;
    n.Time2TrblWay2 = 30;
    k->OptFlags = kCfgOptPrimAlter | kCfgOptPrimFirst;
    ctx.SoAktiv = 1;
    const std::uint16_t on = img->BuildRoutineNsl(0);
    // The first block lands at offset 4, as the fill starts at 1 and is rounded up to a multiple
    // of 4. The core takes 40 bytes from there, which puts the entry at 44.
    ASSERT_EQ(on, 44);
    const std::uint8_t* c = img->DynaSpeicher + 4;
    // Multi-byte values are little-endian: Vorl 0x1234 gives 0x34, 0x12. Byte 3 has a bit per
    // weekday, days 1 and 5 giving 0x22. Bytes 8 to 11 hold the interval, 1440 + 120 + 3 = 1563 =
    // 0x061B. Bytes 12 to 23 are the destinations, stored one less, so that Ziel[2] = 5 becomes 4
    // and an unused slot 255.
    const std::vector<std::uint8_t> coreWant = {
        0x2B, 0x06, 7,   0x22, 0x34, 0x12, 0, 255, 0x1B, 0x06, 0, 0, 255, 255, 4, 255, 255, 255, 255, 255,
        255,  255,  255, 255,  0,    0,    0, 0,   0,    0,    0, 0, 0,   0,   0, 0,   0,   0,   0,   0};
    EXPECT_EQ(std::vector<std::uint8_t>(c, c + 40), coreWant);
    const std::uint8_t* e = img->DynaSpeicher + on;
    // Bytes 0 and 1 point back to the core at 4. Kwz follows low byte first, then the line number
    // 9, then the low byte of Kwz once more; Time2TrblWay2 sits at byte 13.
    const std::vector<std::uint8_t> entryWant = {4, 0, 0x2B, 0x1A, 9, 0x2B, 0, 0, 0, 0, 0, 0, 0, 30,
                                                 0, 0, 0,    0,    0, 0,    0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(e, e + 28), entryWant);
}

TEST_F(ImageRoutine, IntervalAndWeekdayCoding) {
    struct Case {
        std::uint32_t days, hours, minutes;
        std::uint32_t stored;
        std::uint32_t daysBack, hoursBack, minutesBack;
    };
    // 25 hours are 1500 minutes and come back as 1 day and 1 hour, since only the total is stored.
    // The last row totals 66239, more than 16 bits can hold, so it proves that the upper bytes are
    // written and read too.
    const Case cases[] = {
        {1, 2, 3, 1563, 1, 2, 3},
        {0, 25, 0, 1500, 1, 1, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {45, 23, 59, 45 * 1440 + 23 * 60 + 59, 45, 23, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reset();
        TCfgRoutineSms& s = d->RoutineSms[0];
        // Without a destination no entry is built, and the offsets taken below would point nowhere
        // useful.
        s.Ziel[0] = 1;
        s.IntervTage = c.days;
        s.IntervStd = c.hours;
        s.IntervMin = c.minutes;
        const std::uint16_t os = img->BuildRoutineSms(0);
        const std::uint16_t core = U16(img->DynaSpeicher + os);
        const std::uint8_t* p = img->DynaSpeicher + core + 8;
        EXPECT_EQ(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24), static_cast<int>(c.stored));
        EXPECT_EQ(+img->DynaSpeicher[core + 3], 0); // no weekday ticked
        Attach();
        ASSERT_TRUE(img->ParseRoutineSms(0, os));
        EXPECT_EQ(+s.IntervTage, c.daysBack);
        EXPECT_EQ(+s.IntervStd, c.hoursBack);
        EXPECT_EQ(+s.IntervMin, c.minutesBack);
        for (int wd = 0; wd < 7; ++wd)
            EXPECT_EQ(+s.WTag[wd], 1u) << wd; // read back as every day
    }
}

TEST_F(ImageRoutine, WhatIsWrittenAndWhatIsNot) {
    // Callback on but no destination: no entry, the text still appended.
    d->RoutineEMail[0].RRuf = 1;
    std::strcpy(d->RoutineEMail[0].Txt, "x");
    // The return value tells only whether an entry exists; the image may have grown even when it
    // is 0.
    EXPECT_EQ(img->BuildRoutineEMail(0), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(img->DynaSpeicher + 4)), "x");
    // A channel that is switched off yields no entry even though the record has a destination.
    k->UseNsl = 0;
    d->RoutineNsl[0].Ziel[0] = 1;
    EXPECT_EQ(img->BuildRoutineNsl(0), 0);
}

TEST_F(ImageRoutine, SavingLeavesTheVoiceFlagAsTheUserSetIt) {
    TCfgRoutineVoice& v = d->RoutineVoice[0];
    v.Eine = 1;
    v.QuittMask = 0;
    v.Ziel[0] = 1;
    // The voice flag in the image is worked out from QuittMask while building. The record must not
    // be changed on the way, or saving would alter what the user sees.
    const std::uint16_t ov = img->BuildRoutineVoice(0);
    ASSERT_NE(ov, 0);
    EXPECT_EQ(+v.Eine, 1u);
    const std::uint16_t core = U16(img->DynaSpeicher + ov);
    EXPECT_EQ(+img->DynaSpeicher[core] & 2, 0); // the device gets the mask's answer
}

TEST_F(ImageRoutine, DamagedEntriesAreRefused) {
    FillCommon(d->RoutineNsl[0]);
    FillCommon(d->RoutineSms[0]);
    FillCommon(d->RoutineVoice[0]);
    std::strcpy(d->RoutineVoice[0].Ansage, "Routine");
    const std::uint16_t on = img->BuildRoutineNsl(0), os = img->BuildRoutineSms(0),
                        ov = img->BuildRoutineVoice(0);
    const std::uint32_t fill = img->DynaFill;
    struct Case {
        const char* what;
        std::uint32_t at;
        std::uint16_t value;
        std::uint32_t size;
        std::function<bool()> parse;
    };
    // A row with at = 0 patches nothing and relies on the shortened size or the bad index alone.
    // The others overwrite a 16-bit offset inside an entry: at +0 the core's, at +2 the text's or
    // announcement's. A core at fill - 20 has only 20 of its 40 bytes inside the image.
    const std::vector<Case> cases = {
        {"NSL entry cut off", 0, 0, on + 20u, [&] { return img->ParseRoutineNsl(0, on); }},
        {"core past the end", on, static_cast<std::uint16_t>(fill - 20), fill,
         [&] { return img->ParseRoutineNsl(0, on); }},
        {"text past the end", os + 2u, 0x7FFC, fill, [&] { return img->ParseRoutineSms(0, os); }},
        {"announcement entry past the end", ov + 2u, static_cast<std::uint16_t>(fill), fill,
         [&] { return img->ParseRoutineVoice(0, ov); }},
        {"record index out of range", 0, 0, fill, [&] { return img->ParseRoutineEMail(-1, os); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint8_t saved[2] = {img->DynaSpeicher[c.at], img->DynaSpeicher[c.at + 1]};
        if (c.at) {
            img->DynaSpeicher[c.at] = static_cast<std::uint8_t>(c.value);
            img->DynaSpeicher[c.at + 1] = static_cast<std::uint8_t>(c.value >> 8);
        }
        // The size limits how many bytes count as held, which is how a cut-off file is imitated
        // without touching the buffer.
        Attach(c.size);
        EXPECT_FALSE(c.parse());
        img->DynaSpeicher[c.at] = saved[0];
        img->DynaSpeicher[c.at + 1] = saved[1];
    }
    // With the patched bytes restored and the full size back, the same entry parses again, which
    // shows that the damage caused the refusals.
    Attach(fill);
    EXPECT_TRUE(img->ParseRoutineNsl(0, on));
}

} // namespace

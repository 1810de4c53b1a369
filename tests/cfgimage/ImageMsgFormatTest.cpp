// Message-format record: formats using every element survive compiling and decoding in both
// text forms; one program's bytes are checked; the decoder's read rules for elements 17, 41 and
// 42; a looping or damaged program list is refused.
#include "ImageBlocksFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace imageblocks {
namespace {

// The tests write message formats straight into the raw record, let BuildMsgFormat compile them
// into linked programs in the image, and check what ParseMsgFormat decodes or refuses. Channel 0
// is SMS and channel 1 e-mail, each with 15 event types of up to 256 four-byte elements. The
// separators below are put into the context by SetUp, which must run before building because the
// compiler copies them into the programs. RoundTrip() leaves the head record's offset in the
// fixture so that tests can also look at the bytes.
constexpr const char* kSeparators[7] = {", ", "-", "/", " ", ".", ":", "h"};

class ImageMsgFormat : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        for (int i = 0; i < 7; ++i)
            std::strcpy(ctx.FmtSymbol[i], kSeparators[i]);
        k->UseSms = k->UseEMail = 1;
        std::strcpy(d->SysAllg.SmsDeviceText, "Anlage SMS");
        std::strcpy(d->SysAllg.EMailDeviceText, "Anlage Mail");
        for (int i = 0; i < 11; ++i)
            std::snprintf(Status(i), 21, "Status%d", i);
    }
    std::uint8_t* Raw() { return d->MsgFormat.Raw; }
    // The status words lie one after another at a stride of TextLen bytes; the fixture fills
    // indices 0 to 10.
    char* Status(int i) {
        return reinterpret_cast<char*>(Raw() + TCfgMsgFormat::StatusTxtOfs + i * TCfgMsgFormat::TextLen);
    }
    char* FreeText(int channel, int t, int which) {
        const std::size_t base =
            channel == 0 ? (which == 0 ? TCfgMsgFormat::FTxt1SmsOfs : TCfgMsgFormat::FTxt2SmsOfs)
                         : (which == 0 ? TCfgMsgFormat::FTxt1EMailOfs : TCfgMsgFormat::FTxt2EMailOfs);
        return reinterpret_cast<char*>(Raw() + base + t * TCfgMsgFormat::TextLen);
    }
    // Each event type takes 256 elements of 4 bytes, so type 1, position 2 lies (256 + 2) * 4 =
    // 1032 bytes behind the channel's start.
    std::uint8_t* ElementAt(int channel, int t, int pos) {
        const std::size_t base = channel == 0 ? TCfgMsgFormat::EvtTypSMSOfs : TCfgMsgFormat::EvtTypEMailOfs;
        return Raw() + base + (t * 256 + pos) * 4;
    }
    std::uint32_t Element(int channel, int t, int pos) {
        std::uint32_t e = 0;
        // The record is a plain byte array, so elements are copied in and out instead of being
        // read through a cast pointer.
        std::memcpy(&e, ElementAt(channel, t, pos), 4);
        return e;
    }
    void SetElement(int channel, int t, int pos, std::uint32_t e) {
        std::memcpy(ElementAt(channel, t, pos), &e, 4);
    }
    // Writes only the elements given and no end mark; the format ends there only if the element
    // behind them is already 0.
    void SetFormat(int channel, int t, const std::vector<std::uint32_t>& elements) {
        for (std::size_t i = 0; i < elements.size(); ++i)
            SetElement(channel, t, static_cast<int>(i), elements[i]);
    }
    /// Builds, keeps the record and reads it back into the emptied record.
    bool RoundTrip(std::uint32_t size = 0) {
        head = img->BuildMsgFormat();
        Keep();
        // The text mode is part of Geraet, so it has to be back in the emptied record before
        // decoding.
        d->Geraet = saved->Geraet;
        Attach(size);
        return img->ParseMsgFormat(head);
    }
    std::uint16_t head = 0;
};

TEST_F(ImageMsgFormat, EveryElementRoundTripsInBothTextForms) {
    for (std::uint32_t textMode : {0U, 1U}) {
        SCOPED_TRACE("text mode " + std::to_string(textMode));
        Reset();
        // Each pass starts afresh, so the separators, device texts and status words have to be set
        // again before building.
        SetUp();
        d->Geraet.TextMode = textMode;
        for (int channel = 0; channel < 2; ++channel) {
            for (int t = 0; t < 15; ++t) {
                std::vector<std::uint32_t> e;
                for (std::uint32_t x = 1; x <= 42; ++x)
                    if (x != 17) e.push_back(x);
                // Rotate so that each event type starts elsewhere, keeping 41 ahead of 42.
                std::rotate(e.begin(), e.begin() + t, e.begin() + 40);
                // The rotation covers the first 40 of the 41 elements, leaving 42 last. For t = 1
                // the list starts with 2 and ends with 41, 1, 42.
                SetFormat(channel, t, e);
                // Channel and type are part of the text, so a text restored to the wrong place
                // would not compare equal.
                std::snprintf(FreeText(channel, t, 0), 21, "frei1-%d-%d", channel, t);
                std::snprintf(FreeText(channel, t, 1), 21, "frei2-%d-%d", channel, t);
            }
        }
        ASSERT_TRUE(RoundTrip());
        // The status words are set anew from the language texts, not taken from the image.
        std::memcpy(saved->MsgFormat.Raw + TCfgMsgFormat::StatusTxtOfs, Raw() + TCfgMsgFormat::StatusTxtOfs,
                    11 * TCfgMsgFormat::TextLen);
        EXPECT_TRUE(SameBytes(saved->MsgFormat, d->MsgFormat));
        EXPECT_STREQ(d->SysAllg.SmsDeviceText, "Anlage SMS");
        EXPECT_STREQ(d->SysAllg.EMailDeviceText, "Anlage Mail");
    }
}

TEST_F(ImageMsgFormat, ProgramBytes) {
    SetFormat(0, 0, {1, 3, 23, 19, 41});
    std::strcpy(FreeText(0, 0, 0), "Hallo");
    head = img->BuildMsgFormat();
    // The list runs from e-mail type 14 back to SMS type 0, whose link is 0.
    std::uint16_t rec = U16(img->DynaSpeicher + head);
    // Counting starts at 1 because the loop stops on the last record without counting it; 2
    // channels of 15 types make 30.
    int count = 1;
    while (U16(img->DynaSpeicher + rec + 4) != 0) {
        rec = U16(img->DynaSpeicher + rec + 4);
        ++count;
    }
    EXPECT_EQ(count, 30);
    const std::uint8_t* p = img->DynaSpeicher + rec;
    // A record is a 4-byte mask, a 2-byte link and then the program, which therefore starts at
    // byte 6.
    EXPECT_EQ(imageblocks::U32(p), 0x80000100U);
    const std::uint8_t* c = p + 6;
    // Element 1 becomes code 0x01. Element 3 is the first separator, ", ", written as one 0x02
    // code for each character.
    const std::uint8_t lead[5] = {0x01, 0x02, ',', 0x02, ' '};
    EXPECT_EQ(std::memcmp(c, lead, 5), 0);
    EXPECT_EQ(c[5], 0x10);
    const std::uint8_t s1[8] = {0x40, 0x02, '.', 0x41, 0x02, '.', 0x43, 0x00};
    // Element 23 is code 0x10 with the offset of a sub-program, which has its own end code 0.
    EXPECT_EQ(std::memcmp(img->DynaSpeicher + U16(c + 6), s1, 8), 0);
    // Element 19 is code 0x63 followed by two text offsets, so the next code comes five bytes
    // later, at c[13].
    EXPECT_EQ(c[8], 0x63);
    EXPECT_STREQ(reinterpret_cast<const char*>(img->DynaSpeicher + U16(c + 9)), "Status5");
    EXPECT_STREQ(reinterpret_cast<const char*>(img->DynaSpeicher + U16(c + 11)), "Status6");
    EXPECT_EQ(c[13], 0x03);
    EXPECT_STREQ(reinterpret_cast<const char*>(img->DynaSpeicher + U16(c + 14)), "Hallo");
    EXPECT_EQ(c[16], 0x00);
}

TEST_F(ImageMsgFormat, ReadRulesOfTheDecoder) {
    k->UseEMail = 0;
    SetFormat(0, 3, {17, 41, 2}); // 17 reads as 16; 41 without its text reads as 1
    SetFormat(0, 4, {42, 6});     // 42 without 41 reads into the first text as 41
    SetFormat(1, 14, {});         // an empty format is the end code alone
    // Only the second text is filled; since 42 stands alone in that format, it comes back as the
    // first text and the second stays empty.
    std::strcpy(FreeText(0, 4, 1), "zweiter");
    ASSERT_TRUE(RoundTrip());
    EXPECT_EQ(U16(img->DynaSpeicher + head + 6), 0); // no e-mail device text
    EXPECT_EQ(Element(0, 3, 0), 16U);
    EXPECT_EQ(Element(0, 3, 1), 1U);
    EXPECT_EQ(Element(0, 3, 2), 2U);
    EXPECT_EQ(Element(0, 4, 0), 41U);
    EXPECT_EQ(Element(0, 4, 1), 6U);
    EXPECT_STREQ(FreeText(0, 4, 0), "zweiter");
    EXPECT_STREQ(FreeText(0, 4, 1), "");
}

TEST_F(ImageMsgFormat, DamagedListsAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> program; // behind the mask and the link
        bool selfLink;
        std::uint16_t link;
        bool ok;
    };
    // The sound program is the control: it shows that the hand-made records are accepted, so the
    // refusals come from the damage. Offsets are low byte first, so {0x03, 0x00, 0x7F, 0x00} asks
    // for a text at 0x7F00, and 0x63 needs four operand bytes where only one follows.
    const Case cases[] = {
        {"a sound program", {0x01, 0x00}, false, 0, true},
        {"record linking to itself", {0x01, 0x00}, true, 0, false},
        {"link past the bytes held", {0x01, 0x00}, false, 0x7F00, false},
        {"program without its end code", {0x01, 0x01}, false, 0, false},
        {"free text outside the bytes", {0x03, 0x00, 0x7F, 0x00}, false, 0, false},
        {"sub-program outside the bytes", {0x10, 0xF0, 0x7F, 0x00}, false, 0, false},
        {"operands cut off", {0x63, 0x01}, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        const std::uint8_t headRec[36] = {};
        const auto h = static_cast<std::uint16_t>(img->AppendBlock(headRec, sizeof headRec));
        // The mask 0x80000100, low byte first, and an empty link that is filled in below.
        std::vector<std::uint8_t> rec = {0x00, 0x01, 0x00, 0x80, 0x00, 0x00};
        rec.insert(rec.end(), c.program.begin(), c.program.end());
        const auto r =
            static_cast<std::uint16_t>(img->AppendBlock(rec.data(), static_cast<std::uint16_t>(rec.size())));
        imageblocks::Put16(img->DynaSpeicher + h, r);
        // The link can only be set once the record's own offset is known. A record linked to
        // itself would keep a reader without a loop check running forever.
        imageblocks::Put16(img->DynaSpeicher + r + 4, c.selfLink ? r : c.link);
        Attach();
        EXPECT_EQ(img->ParseMsgFormat(h), c.ok);
    }
}

TEST_F(ImageMsgFormat, NoRecordLeavesTheDefaults) {
    SetElement(0, 0, 0, 5);
    Attach();
    // A head offset of 0 means that there is no record: parsing succeeds and leaves the element
    // set above as it was.
    EXPECT_TRUE(img->ParseMsgFormat(0));
    EXPECT_EQ(Element(0, 0, 0), 5U);
}

} // namespace
} // namespace imageblocks

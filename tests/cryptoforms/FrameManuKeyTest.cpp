/*
 * Checks how the manual key frame shows four keys with their numbers and writes them back to the
 * configuration record. A test fills the record, opens the frame, acts on its edits and then
 * destroys the frame, because the write-back happens on destruction; the record can be compared
 * only after frame.reset(). The kind passed to Open decides the key length and whether the edits
 * are visible: kind 1 keeps 32 digits and shows them, kind 0 keeps 40 and hides them.
 */
#include "ui/crypto/FrameManuKey.h"
#include "CryptoFormsFixture.h"
#include "rtl/Cp1252.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

#include <memory>

namespace {

using cryptotest::CryptoFormsTest;

constexpr const char* kManualKey40 = "0123456789ABCDEF0123456789ABCDEF01234567";

class ManuKeyFrame : public CryptoFormsTest {
protected:
    // Index 2 must equal the last argument in Open, or the tests would read a record the frame
    // does not work on.
    TCfgZielNsl& Record() { return form->Doc().CfgData.ZielNsl[2]; }
    void SetKey(int r, const std::string& text, std::uint32_t number) {
        rtl::ToRecordText(Record().Schluessel[r], text);
        Record().SchluesselNr[r] = number;
    }
    std::string Key(int r) { return rtl::FromRecordText(Record().Schluessel[r]); }
    std::uint32_t Number(int r) {
        const std::uint32_t n = Record().SchluesselNr[r];
        return n;
    }
    TFrame_ManuKey& Open(int kind) {
        frame = std::make_unique<TFrame_ManuKey>(form.get(), kind, 2);
        frame->SetParent(form->AdvSmoothPanelMain);
        return *frame;
    }
    std::unique_ptr<TFrame_ManuKey> frame;
};

TEST_F(ManuKeyFrame, AesKeysAreShownAndStoredCutToTheirLength) {
    SetKey(0, kManualKey40, 17);
    SetKey(1, "", 0);
    Open(1);
    EXPECT_EQ(frame->EditKey[0]->Text(), std::string(kManualKey40).substr(0, 32));
    EXPECT_EQ(frame->EditKeyNr[0]->Text(), "17");
    EXPECT_EQ(frame->EditKeyNr[1]->Text(), "");
    EXPECT_TRUE(frame->EditKey[0]->Visible());
    EXPECT_EQ(form->Doc().CfgModified, 0);
    frame.reset();
    EXPECT_EQ(Key(0), std::string(kManualKey40).substr(0, 32));
    EXPECT_EQ(Number(0), 17u);
    EXPECT_EQ(Number(1), 0u);
}

TEST_F(ManuKeyFrame, ChiasmusKindShowsNothingAndWritesTheKeysBack) {
    // 42 digits go in and the surplus FF is cut, leaving 40.
    SetKey(0, std::string(kManualKey40) + "FF", 3);
    // 65534 has five digits, more than the three allowed in the number edit checked below, yet it
    // must come back whole.
    SetKey(3, kManualKey40, 65534);
    Open(0);
    for (int r = 0; r < 4; ++r) {
        EXPECT_FALSE(frame->EditKey[r]->Visible());
        EXPECT_FALSE(frame->EditKeyNr[r]->Visible());
    }
    EXPECT_EQ(frame->EditKeyNr[0]->MaxLength, 3);
    frame.reset();
    EXPECT_EQ(Key(0), kManualKey40);
    EXPECT_EQ(Key(3), kManualKey40);
    EXPECT_EQ(Number(0), 3u);
    EXPECT_EQ(Number(3), 65534u);
}

TEST_F(ManuKeyFrame, TypingMarksModifiedAndTakesOnlyItsCharacters) {
    Open(1);
    frame->EditKey[1]->UserClick();
    // x and z are no hex digits and are dropped; the case of a and B is kept.
    frame->EditKey[1]->UserType("aBxz12");
    frame->EditKeyNr[1]->UserType("9a9");
    EXPECT_EQ(frame->EditKey[1]->Text(), "aB12");
    EXPECT_EQ(frame->EditKeyNr[1]->Text(), "99");
    EXPECT_EQ(form->Doc().CfgModified, 1);
    frame.reset();
    EXPECT_EQ(Key(1), "aB12");
    EXPECT_EQ(Number(1), 99u);
}

TEST_F(ManuKeyFrame, ClearedKeysAreErasedWhenTheFrameGoes) {
    SetKey(0, std::string(kManualKey40).substr(0, 32), 5);
    SetKey(2, std::string(kManualKey40).substr(0, 32), 6);
    Open(1).ClearKeys();
    frame.reset();
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(Key(r), "") << r;
        EXPECT_EQ(Number(r), 0u) << r;
    }
}

} // namespace

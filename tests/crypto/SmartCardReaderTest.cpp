/*
 * Drives the smart card key load and the reader beneath it, with a card file, a scripted set of
 * prompts and a list of expected message boxes in place of hardware and a user. A load walks
 * through opening the library, card header, PIN, key header, key and release, and finishes with
 * the key number prompt. The first group of tests runs that sequence as a whole and compares the
 * boxes and the key record afterwards. The second group calls the reader directly, where a buffer
 * or a single step has to be controlled, and the last test covers how the library's path is
 * chosen.
 */
#include "crypto/SmartCardReader.h"
#include "FakeKeyPrompts.h"
#include "SmartCardFixture.h"
#include "crypto/SmartCardKeyLoad.h"
#include "io/SmartCard.h"

#include <gtest/gtest.h>

using namespace crypto_test;

namespace {

// Values that differ from those of a loaded card, whose key number starts at 1, so an overwritten
// field shows up. The reserved word must outlast even a successful load.
const crypto::KeyRecord40 kUntouched{0x1111, 77, {9, 9, 9, 9, 9}};

bool SameRecord(const crypto::KeyRecord40& a, const crypto::KeyRecord40& b) {
    return a.Reserved == b.Reserved && a.KeyNr == b.KeyNr && std::equal(a.Key, a.Key + 5, b.Key);
}

class SmartCardKeyLoadTest : public SmartCardTest {
protected:
    SmartCardKeyLoadTest() {
        WriteCard();
        prompts.pins = {kCardPin};
    }
    // The library path and the prompts are handed over as they stand at the call, so a test may
    // change either one up to this point.
    bool Load() { return crypto::LoadKeyFromSmartCard({&Lang(), library}, prompts, record); }
    // The record holds its key words XORed with a mask, which is undone here before comparing. The
    // key number is left to the calling test because the prompt can change it.
    void ExpectCardKey() {
        EXPECT_EQ(record.Reserved, kUntouched.Reserved);
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(record.Key[j] ^ crypto::kKeyWordMask, kCardKeyWords[j]) << "word " << j;
    }
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.Shown())
            texts.push_back(box.text);
        return texts;
    }

    FakeKeyPrompts prompts;
    crypto::KeyRecord40 record = kUntouched;
};

TEST_F(SmartCardKeyLoadTest, WholeSequenceLoadsTheKeyWithKeyNumberOne) {
    dialogs.ExpectBox("Take the card out");
    EXPECT_TRUE(Load());
    // One box carries both the request to take the card out and the success text. ExpectBox above
    // names just the first part, so it matches on a portion of the text.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Take the card out  The key was loaded"});
    // The caption contains the header read from the card, so the header step must have come before
    // the PIN prompt.
    EXPECT_EQ(prompts.pinCaptions, std::vector<std::string>{std::string(": ") + kCardHeader});
    EXPECT_EQ(prompts.keyNrShown, std::vector<std::uint16_t>{1});
    EXPECT_EQ(record.KeyNr, 1);
    ExpectCardKey();
}

TEST_F(SmartCardKeyLoadTest, WrongPinKeepsThePromptForAnotherTry) {
    prompts.pins = {"0000", kCardPin};
    // A number above 255 shows that the answer is not cut to one byte, which would turn 300 into
    // 44.
    prompts.keyNrAnswer = 300;
    dialogs.ExpectBox("PIN refused").ExpectBox("Take the card out");
    EXPECT_TRUE(Load());
    EXPECT_EQ(record.KeyNr, 300);
    ExpectCardKey();
}

// Once the card has been opened, a failure at any later step still releases it, hence the second
// box. A failing init has nothing to release and shows one box. With both status bytes wrong the
// CRC message wins, which fixes the order of the two checks.
TEST_F(SmartCardKeyLoadTest, EachFailingStepShowsItsMessageAndLeavesTheRecordUntouched) {
    struct Case {
        const char* name;
        std::string faults;
        std::vector<std::string> pins;
        std::vector<std::string> boxes;
    } cases[] = {
        {"init", "bsisc_init=1", {kCardPin}, {"No card reader"}},
        {"global header", "bsisc_getglobalheader=1", {kCardPin}, {"No card header", "Take the card out"}},
        {"PIN prompt left", "", {}, {"Take the card out"}},
        {"PIN refused", "bsisc_verifypin=4", {kCardPin}, {"PIN refused", "Take the card out"}},
        {"key header", "bsisc_getkeyheader=1", {kCardPin}, {"No key header", "Take the card out"}},
        {"key", "bsisc_getkey=6", {kCardPin}, {"No key on the card", "Take the card out"}},
        {"CRC status before encrypt status",
         "status41=0,status42=0",
         {kCardPin},
         {"Key record damaged", "Take the card out"}},
        {"encrypt status", "status41=3", {kCardPin}, {"Key not decrypted", "Take the card out"}},
        {"release",
         "bsisc_getkeyheader=1,bsisc_release=1",
         {kCardPin},
         {"No key header", "Card not released"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFaults(c.faults);
        prompts = FakeKeyPrompts{};
        prompts.pins = c.pins;
        record = kUntouched;
        for (const auto& box : c.boxes)
            dialogs.ExpectBox(box);
        // The dialog list keeps growing over the cases, so the boxes of this pass are counted from
        // here.
        const std::size_t before = dialogs.Shown().size();
        EXPECT_FALSE(Load());
        EXPECT_EQ(dialogs.Shown().size() - before, c.boxes.size());
        EXPECT_TRUE(SameRecord(record, kUntouched));
        EXPECT_TRUE(prompts.keyNrShown.empty());
    }
}

TEST_F(SmartCardKeyLoadTest, RecordFailingItsCrcIsRefused) {
    // The byte is flipped before enciphering, so the right PIN still deciphers the record and the
    // stored CRC is what no longer fits.
    Bytes plain = CardPlainRecord(kCardKeyText);
    plain[3] ^= 0x01; // inside the guarded bytes 0 to 19
    WriteCard(kCardHeader, kCardPin, CardCipherRecord(plain, kCardPin));
    dialogs.ExpectBox("Key record damaged").ExpectBox("Take the card out");
    EXPECT_FALSE(Load());
    EXPECT_TRUE(SameRecord(record, kUntouched));
}

TEST_F(SmartCardKeyLoadTest, MissingCardOrLibrary) {
    unsetenv(io::smartcard::kCardFileEnv);
    // With the variable for the card file gone, the data directory is pointed at the test's own,
    // so a card in the user's directory cannot change the result.
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    dialogs.ExpectBox("No card reader");
    EXPECT_FALSE(Load());
    unsetenv("XDG_DATA_HOME");

    library = dir.File("none.so");
    dialogs.ExpectBox("No card library");
    EXPECT_FALSE(Load());
    EXPECT_EQ(dialogs.Shown().back().caption, "Card error");
    EXPECT_NE(dialogs.Shown().back().text.find("none.so"), std::string::npos) << "the loader's reason";
    EXPECT_TRUE(SameRecord(record, kUntouched));
}

TEST_F(SmartCardKeyLoadTest, LibraryWithoutTheEntryPointsFailsTheFirstCall) {
    // This library loads without trouble but has none of the card functions, so the failure
    // appears at init with the message for a missing reader, not the one for a missing library.
    library = "libm.so.6";
    dialogs.ExpectBox("No card reader");
    EXPECT_FALSE(Load());
}

TEST_F(SmartCardKeyLoadTest, KeyNumberPromptLeftWithoutOkAsksWhetherToGoOn) {
    for (bool goOn : {false, true}) {
        prompts = FakeKeyPrompts{};
        prompts.pins = {kCardPin};
        prompts.keyNrOk = false;
        prompts.goOnWithoutKeyNr = goOn;
        dialogs.ExpectBox("Take the card out");
        // The answer decides the return value alone: the key and number 1 are already in the
        // record when the user declines, unlike after a failed card step.
        EXPECT_EQ(Load(), goOn);
        EXPECT_EQ(prompts.confirmations, 1);
        EXPECT_EQ(record.KeyNr, 1);
        ExpectCardKey();
    }
}

TEST_F(SmartCardKeyLoadTest, GetModeAndFinalReleaseResultsDoNotStopTheLoad) {
    SetFaults("bsisc_getmode=3");
    dialogs.ExpectBox("Take the card out");
    EXPECT_TRUE(Load());
    ExpectCardKey();
}

class SmartCardReaderTest : public SmartCardTest {};

TEST_F(SmartCardReaderTest, RecordCrcGuardsOnlyTheFirstTwentyCharacters) {
    crypto::SmartCard_Reader reader(Lang(), library);
    const auto load = [&reader](const Bytes& plain, const std::string& pin) {
        const Bytes cipher = CardCipherRecord(plain, pin);
        // Puts the record where the card's key call would place it, at offset 47 of the buffer, so
        // that deciphering can be tested without a card session.
        std::copy(cipher.begin(), cipher.end(), reader.KeyBuf + 47);
    };
    crypto::KeyRecord40 rec = kUntouched;
    Bytes plain = CardPlainRecord(kCardKeyText);
    // Key words take eight digits each, so word 3 starts at character 24 and character 25 is its
    // second highest digit: 0x07000001 below.
    plain[25] = '7'; // changes key word 3, outside the guarded bytes
    load(plain, kCardPin);
    ASSERT_TRUE(reader.DecryptKeyRecord(kCardPin, rec));
    EXPECT_EQ(reader.CrcCalc, reader.CrcStored);
    EXPECT_EQ(rec.Key[3] ^ crypto::kKeyWordMask, 0x07000001u);
    EXPECT_EQ(rec.KeyNr, 1);
    EXPECT_EQ(rec.Reserved, kUntouched.Reserved);

    rec = kUntouched;
    EXPECT_FALSE(reader.DecryptKeyRecord("4712", rec)) << "another PIN gives another key";
    EXPECT_TRUE(SameRecord(rec, kUntouched));
}

TEST_F(SmartCardReaderTest, PinGoesToTheCardAsCp1252AndAtMostNineteenBytes) {
    WriteCard(kCardHeader,
              "M\xFC"
              "ll",
              Bytes(48, 0));
    crypto::SmartCard_Reader reader(Lang(), library);
    ASSERT_TRUE(reader.Init());
    // The literal is five bytes in UTF-8 while the card stores four, with FC for the umlaut. The
    // PIN matches only if it is converted first.
    EXPECT_TRUE(reader.VerifyPin("Müll"));
    dialogs.ExpectBox("PIN refused");
    EXPECT_FALSE(reader.VerifyPin(std::string(30, '1')));
    dialogs.ExpectBox("Take the card out");
    EXPECT_TRUE(reader.Release(0));
}

TEST_F(SmartCardReaderTest, MissingTextsReadAsStars) {
    const crypto::NoTexts none;
    crypto::SmartCard_Reader reader(none, library);
    EXPECT_EQ(reader.Text("MsgNoSCReader"), "**");
    dialogs.ExpectBox("**");
    // No card file was written in this test, so init fails and has to show a message, here the
    // stars.
    EXPECT_FALSE(reader.Init());
}

TEST(SmartCardLibraryPathTest, SettingOrTheFileBesideTheProgram) {
    TempDir dir;
    EXPECT_EQ(crypto::SmartCardLibraryPath("", "/opt/prog/"), "/opt/prog/liborvell_smartcard.so");
    EXPECT_EQ(crypto::SmartCardLibraryPath(dir.File("none.ini"), "/opt/prog"),
              "/opt/prog/liborvell_smartcard.so");
    // A relative setting is taken from the program's directory and its backslash becomes a slash.
    // The absolute path further down is used unchanged.
    dir.Write("a.ini", "[SmartCard]\nLibrary=lib\\card.so\n");
    EXPECT_EQ(crypto::SmartCardLibraryPath(dir.File("a.ini"), "/opt/prog"), "/opt/prog/lib/card.so");
    dir.Write("b.ini", "[SmartCard]\nLibrary=/usr/lib/card.so\n");
    EXPECT_EQ(crypto::SmartCardLibraryPath(dir.File("b.ini"), "/opt/prog"), "/usr/lib/card.so");
}

} // namespace

// Field values as the update files and the report take them: placed by record and element,
// written back from their own text without a byte changing, refused when the field does not
// take them (leaving the record as it was), shown with list texts, and applying by device type
// and option.
#include "core/FieldValues.h"
#include "core/TextService.h"
#include "core/fields/AnsageName.h"
#include "core/fields/CentralServerZiel.h"
#include "core/fields/Geraet.h"
#include "core/fields/IpReceiver.h"
#include "core/fields/Kunde.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SchnittstPort.h"
#include "core/fields/SysAllg.h"
#include "core/fields/ZielNsl.h"
#include "core/fields/ZielSms.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using fields::TSetResult;

// Holds the configuration twice: tests work on blocks, and before is the snapshot that Unchanged
// and UnchangedOutside compare with. A test has to call Keep after preparing its values, or its
// own preparation counts as a change. GoogleTest builds a new fixture for each test, so nothing
// carries over.
class FieldValues : public ::testing::Test {
protected:
    // The place points into blocks, so writes through it show up in the members the tests read
    // directly. An index out of range throws while the place is being built.
    fields::TPlace At(fields::TFieldId id, int record = 0, int element = 0) {
        return fields::TPlace(blocks->Data, blocks->Kunde, id, record, element);
    }
    /// Every place of every row in the blocks.
    template <class Visit> void EachPlace(Visit visit) {
        // Visits area by area, then row, record and element. Element counts belong to the row and
        // record counts to the area, so the two inner loops take their limits from different
        // tables.
        for (int a = 0; a < fields::kAreaCount; ++a) {
            const fields::TArea& area = fields::Area(static_cast<fields::TAreaId>(a));
            for (std::size_t i = 0; i < area.Fields.size(); ++i)
                for (int r = 0; r < area.Count; ++r)
                    for (int e = 0; e < area.Fields[i].Count; ++e)
                        visit(At({static_cast<fields::TAreaId>(a), static_cast<std::uint16_t>(i)}, r, e));
        }
    }
    // Compares the whole copy and not just the field in question, so a write that lands in another
    // record or block is noticed too.
    bool Unchanged() const { return std::memcmp(blocks.get(), before.get(), sizeof(TCfgCopy)) == 0; }
    /// Unchanged but for the bytes of one element.
    bool UnchangedOutside(const fields::TPlace& p) const {
        const auto* now = reinterpret_cast<const std::uint8_t*>(blocks.get());
        const auto* was = reinterpret_cast<const std::uint8_t*>(before.get());
        // Turns the element's address into its distance from the start of blocks; the place must
        // therefore come from At. An element of 257 bytes at 100 leaves bytes 0 to 99 and those
        // from 357 on to be compared.
        const std::size_t at = static_cast<const std::uint8_t*>(p.Address()) - now;
        const std::size_t end = at + p.Field().Size;
        return std::memcmp(now, was, at) == 0 &&
               std::memcmp(now + end, was + end, sizeof(TCfgCopy) - end) == 0;
    }
    void Keep() { *before = *blocks; }

    // make_unique with no arguments value-initialises the copy; the tests count on untouched
    // fields reading as 0 or as empty text.
    std::unique_ptr<TCfgCopy> blocks = std::make_unique<TCfgCopy>();
    std::unique_ptr<TCfgCopy> before = std::make_unique<TCfgCopy>();
};

// Writes through places and reads the plain struct members back, so a wrong offset or stride in
// the catalogue shows up as a value in the wrong member. The neighbouring elements and members are
// checked to be still empty.
TEST_F(FieldValues, PlacesReachTheMemberOfTheRecordAndElement) {
    At(fields::ZielNsl::RufNr, 5, 2).SetText("0301234");
    EXPECT_STREQ(blocks->Data.ZielNsl[5].RufNr[2], "0301234");
    EXPECT_EQ(blocks->Data.ZielNsl[5].RufNr[1][0], 0);
    At(fields::ZielNsl::AutoSTryDelay, 7, 3).SetNumber(1234);
    EXPECT_EQ(std::uint32_t(blocks->Data.ZielNsl[7].AutoS[3].TryDelay), 1234u);
    EXPECT_EQ(std::uint32_t(blocks->Data.ZielNsl[7].AutoS[3].TryTime), 0u);
    At(fields::Kunde::Ort).SetText("Köln");
    EXPECT_STREQ(blocks->Kunde.Ort, "K\xF6ln"); // code page 1252 in the record
    At(fields::CentralServerZiel::OwnAdr, 3, 1).SetOctets({10, 0, 0, 7});
    // Octets are stored in the order they are written, so the last one, 7, is at index 3.
    EXPECT_EQ(blocks->Data.CentralServerZiel[3].OwnAdr[1][3], 7);
    At(fields::SchnittstPort::Aktiv, 9).SetNumber(1);
    EXPECT_EQ(blocks->Data.SchnittstPort[9].Aktiv, 1);
    EXPECT_EQ(std::uint32_t(blocks->Data.SchnittstPort[9].SchnittstNr), 0u);

    // Each index is one past the end: 8 destinations, 4 call numbers, a single customer record.
    // The last case is a valid place asked for a number although its field is a text.
    EXPECT_THROW(At(fields::ZielNsl::Name, 8), std::out_of_range);
    EXPECT_THROW(At(fields::ZielNsl::RufNr, 0, 4), std::out_of_range);
    EXPECT_THROW(At(fields::Kunde::KndName, 1), std::out_of_range);
    EXPECT_THROW(At(fields::ZielNsl::Name).Number(), std::logic_error);
}

TEST_F(FieldValues, EveryValueIsWrittenBackFromItsOwnText) {
    // A record of mixed bytes: where the text form of a value is taken, it writes the same value
    // (a number or an address the same bytes; a text may clear what stood behind its end) and
    // touches nothing else.
    auto* bytes = reinterpret_cast<std::uint8_t*>(blocks.get());
    // A fixed pattern, so a failure can be repeated. Byte 1 gives 48, which is below 200, and
    // becomes 7; byte 6 gives 233 and becomes 0. The zeros break up the runs and end texts at
    // varying lengths, and the other bytes stay at 60 or below.
    for (std::size_t i = 0; i < sizeof(TCfgCopy); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) % 256 < 200 ? (i * 7) % 61 : 0);
    Keep();
    int written = 0;
    EachPlace([&](const fields::TPlace& p) {
        const std::string value = fields::ValueText(p);
        // Mixed bytes need not form a value the field takes, so a refusal is fine here as long as
        // nothing was written.
        if (fields::SetValueText(p, value) != TSetResult::Ok) {
            // A failed ASSERT returns from the lambda and not from the test, so the remaining
            // places are still visited.
            ASSERT_TRUE(Unchanged()) << p.Field().Key << " refused but written";
            return;
        }
        ++written;
        const bool text = p.Field().Kind() == fields::TFieldKind::Text;
        ASSERT_TRUE(text ? UnchangedOutside(p) : Unchanged())
            << p.Field().Key << " record " << p.Record() << " element " << p.Element();
        ASSERT_EQ(fields::ValueText(p), value) << p.Field().Key;
        // Moves the snapshot on after each accepted write. A text may have cleared bytes behind
        // its end, and without this the next place would be blamed for them.
        Keep();
    });
    // Guards against passing by refusal: if SetValueText turned nearly everything down, the checks
    // above would hardly run.
    EXPECT_GT(written, 500);

    // In a cleared record every value is one its field takes, but for lists without a 0.
    std::memset(blocks.get(), 0, sizeof(TCfgCopy));
    EachPlace([&](const fields::TPlace& p) {
        const fields::TField& f = p.Field();
        const TSetResult result = fields::SetValueText(p, fields::ValueText(p));
        // A secret is refused whatever the text, so it has to be sorted out before the general
        // case.
        if (f.Kind() == fields::TFieldKind::Secret) {
            EXPECT_EQ(result, TSetResult::Secret);
        } else if (f.Kind() == fields::TFieldKind::Choice && f.Type.Values != nullptr && f.Type.Min > 0) {
            EXPECT_EQ(result, TSetResult::NoSuchItem) << f.Key;
        } else {
            EXPECT_EQ(result, TSetResult::Ok) << f.Key << " \"" << fields::ValueText(p) << "\"";
        }
    });
}

TEST_F(FieldValues, TextsTheFieldDoesNotTakeLeaveTheRecordAsItWas) {
    // The fields are given values first, so that a refusal which emptied or zeroed its field would
    // be seen. The records match those used in the table below.
    At(fields::Kunde::KndName).SetText("Alt");
    At(fields::ZielNsl::Pollfre, 2).SetNumber(8);
    At(fields::SchnittstPort::Baudrate, 4).SetNumber(9600);
    At(fields::SysAllg::SmsDeviceText).SetText("Text");
    Keep();
    // One character more than the 70 that KndName takes. The string has to outlive the table,
    // which holds just its c_str() pointer.
    const std::string tooLong(71, 'x');
    // The expected result also fixes which check answers: "100" for Pollfre is a number beyond its
    // range and not a text that is too long, while "8s" and an empty text are no numbers at all.
    // Times need two digits for the minutes, so "7:5" is refused though "7:05" is taken in the
    // next test.
    const struct {
        fields::TFieldId id;
        int record;
        const char* text;
        TSetResult want;
    } refused[] = {
        {fields::Kunde::KndName, 0, "a/b", TSetResult::BadCharacter},
        {fields::Kunde::KndName, 0, "a;b", TSetResult::BadCharacter},
        {fields::Kunde::KndName, 0, "Łódź", TSetResult::BadCharacter}, // stored as "?"
        {fields::Kunde::KndName, 0, tooLong.c_str(), TSetResult::TooLong},
        {fields::Kunde::Plz, 0, "8033a", TSetResult::BadCharacter},
        {fields::Kunde::Fernzu, 0, "+49", TSetResult::BadCharacter},
        {fields::SysAllg::SmsDeviceText, 0, "a;b", TSetResult::BadCharacter},
        {fields::ZielNsl::Pollfre, 2, "100", TSetResult::OutOfRange},
        {fields::ZielNsl::Pollfre, 2, "-1", TSetResult::OutOfRange},
        {fields::ZielNsl::Pollfre, 2, "8s", TSetResult::NotANumber},
        {fields::ZielNsl::Pollfre, 2, "", TSetResult::NotANumber},
        {fields::ZielNsl::Typ, 2, "6", TSetResult::NoSuchItem},
        {fields::SchnittstPort::Baudrate, 4, "4800", TSetResult::NoSuchItem},
        {fields::ZielNsl::Weg, 2, "5", TSetResult::OutOfRange},
        {fields::Kunde::UseNsl, 0, "2", TSetResult::OutOfRange},
        {fields::Kunde::OptSia, 0, "2", TSetResult::OutOfRange},
        {fields::ZielSms::SperrVon, 3, "24:00", TSetResult::NotANumber},
        {fields::ZielSms::SperrVon, 3, "7:5", TSetResult::NotANumber},
        {fields::ZielSms::SperrVon, 3, "07:60", TSetResult::NotANumber},
        {fields::CentralServerZiel::OwnAdr, 0, "10.0.0.256", TSetResult::NotANumber},
        {fields::CentralServerZiel::OwnAdr, 0, "10.0.0", TSetResult::NotANumber},
        {fields::CentralServerZiel::OwnAdr, 0, "10.0.0.1:80", TSetResult::NotANumber},
        {fields::IpReceiver::Pwd, 0, "geheim", TSetResult::Secret},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(fields::SetValueText(At(r.id, r.record), r.text), r.want)
            << fields::Field(r.id).Key << " \"" << r.text << "\"";
        // The snapshot is not renewed inside the loop, so one refused text that did write makes
        // the later rows fail as well; the first failure is the one to look at.
        EXPECT_TRUE(Unchanged()) << fields::Field(r.id).Key << " \"" << r.text << "\"";
    }
}

// The text read back is the normal form and may differ from the one given: blanks and a plus sign
// go, and the hour is filled up to two digits.
TEST_F(FieldValues, TakenTextsWriteTheirValue) {
    const struct {
        fields::TFieldId id;
        int record;
        const char* text;
        const char* back;
    } taken[] = {
        {fields::Kunde::KndName, 0, "Müller", "Müller"},
        {fields::ZielNsl::Pollfre, 1, " +42 ", "42"},
        {fields::ZielNsl::Typ, 1, "5", "5"},
        {fields::ZielSms::SperrVon, 1, "7:05", "07:05"},
        {fields::ZielSms::SperrBis, 1, "23:59", "23:59"},
        {fields::CentralServerZiel::OwnAdr, 1, "192.168.0.10", "192.168.0.10"},
        {fields::SchnittstAllg::VdsCode, 0, "255", "255"},
    };
    for (const auto& t : taken) {
        const fields::TPlace p = At(t.id, t.record);
        ASSERT_EQ(fields::SetValueText(p, t.text), TSetResult::Ok) << t.text;
        EXPECT_EQ(fields::ValueText(p), t.back);
    }
    // Times are kept as minutes since midnight: 7 * 60 + 5 = 425.
    EXPECT_EQ(std::uint32_t(blocks->Data.ZielSms[1].SperrVon), 425u);
    // A bit row sets and clears its own bits and keeps the others of the word.
    blocks->Kunde.OptFlags = kCfgOptBlockSts | kCfgOptDNSName;
    // Three options share this word. One write sets OptSia, the next clears OptDNSName, and
    // kCfgOptBlockSts, touched by neither, has to survive both.
    ASSERT_EQ(fields::SetValueText(At(fields::Kunde::OptSia), "1"), TSetResult::Ok);
    ASSERT_EQ(fields::SetValueText(At(fields::Kunde::OptDNSName), "0"), TSetResult::Ok);
    EXPECT_EQ(std::uint32_t(blocks->Kunde.OptFlags), kCfgOptBlockSts | kCfgOptSia);
    EXPECT_EQ(fields::ValueText(At(fields::Kunde::OptSia)), "1");
    // A flag keeps any "on" value it has; the text form says so.
    blocks->Data.ZielNsl[0].Kozd = 7;
    EXPECT_EQ(fields::ValueText(At(fields::ZielNsl::Kozd)), "7");
}

// Covers ShownText, which is meant for reading: unlike ValueText it may round, translate or hide a
// value, so its result is not fit for writing back.
TEST_F(FieldValues, TheReportShowsValuesAsThePagesDo) {
    TTextService texts;
    // Just two texts are merged, which leaves other list entries without one; the DevTyp case
    // below depends on that.
    texts.Merge("[Ziele]\nTyp_AES=AES\n[FrameSystem]\nUeberTrgfortl=Continuous\n");
    blocks->Data.ZielNsl[0].Typ = 4;
    // A number outside the list, shown as unknown with the number itself.
    blocks->Data.ZielNsl[1].Typ = 9;
    // 150 seconds are two and a half minutes; the rest is cut off and "2" is shown.
    blocks->Data.ZielNsl[0].RouteTime = 150;
    // Shown as two hexadecimal digits, so 10 becomes "0A", whereas the text form for writing is
    // decimal.
    blocks->Data.SchnittstAllg.VdsCode = 10;
    blocks->Data.SchnittstAllg.Uebertragung = 1;
    blocks->Data.SysAllg.RetryCnt = 2;
    std::memset(blocks->Data.CentralServerZiel[0].OwnAdr[0], 255, 4);
    // Six letters are stored and five asterisks shown, so the mask does not follow the length of
    // the password.
    rtl::ToRecordText(blocks->Data.IpReceiver.Pwd, "geheim");
    const struct {
        fields::TFieldId id;
        int record;
        const char* shown;
    } cases[] = {
        {fields::ZielNsl::Typ, 0, "AES"},
        {fields::ZielNsl::Typ, 1, "unknown (9)"},
        {fields::ZielNsl::RouteTime, 0, "2"}, // seconds shown in whole minutes
        {fields::SchnittstAllg::VdsCode, 0, "0A"},
        {fields::SchnittstAllg::Uebertragung, 0, "Continuous"},
        {fields::SysAllg::RetryCnt, 0, "3"}, // a list of texts of its own
        {fields::CentralServerZiel::OwnAdr, 0, "255.255.255.255"},
        {fields::IpReceiver::Pwd, 0, "*****"},
        {fields::Geraet::DevTyp, 0, "**"}, // a list text the language file lacks
    };
    for (const auto& c : cases)
        EXPECT_EQ(fields::ShownText(At(c.id, c.record), texts), c.shown) << fields::Field(c.id).Key;
    // The text form of a secret is empty even though the record holds one, which keeps it out of
    // anything built from ValueText.
    EXPECT_EQ(fields::ValueText(At(fields::IpReceiver::Pwd)), "");
}

TEST_F(FieldValues, FieldsApplyByDeviceTypeAndOption) {
    TCfgData& d = blocks->Data;
    TCfgKunde& k = blocks->Kunde;
    // Captures the blocks by reference, so each call judges the device type and options as they
    // stand at that moment.
    const auto applies = [&](fields::TFieldId id) { return fields::Applies(fields::Field(id), d, k); };
    d.Geraet.DevTyp = 7;
    EXPECT_FALSE(applies(fields::Kunde::UseSms));
    EXPECT_FALSE(applies(fields::Kunde::Fernzu));
    EXPECT_TRUE(applies(fields::Kunde::UseEMail));
    // Type 4 turns the answers for type 7 round: SMS applies and e-mail does not.
    d.Geraet.DevTyp = 4;
    EXPECT_TRUE(applies(fields::Kunde::UseSms));
    EXPECT_FALSE(applies(fields::Kunde::UseEMail));
    EXPECT_TRUE(applies(fields::SysAllg::UseGsm));
    d.Geraet.DevTyp = 13; // no device type: nothing applies
    EXPECT_FALSE(applies(fields::Kunde::KndName));

    d.Geraet.DevTyp = 2;
    // The type now allows these fields, but the option word and UseNsl are still 0 in the customer
    // record, and that alone keeps them from applying.
    EXPECT_FALSE(applies(fields::Geraet::EvtZielPrioOff));
    EXPECT_FALSE(applies(fields::ZielNsl::Name));
    EXPECT_FALSE(applies(fields::AnsageName::Name));
    k.OptFlags = kCfgOptBlockSts;
    k.UseNsl = 1;
    EXPECT_TRUE(applies(fields::Geraet::EvtZielPrioOff));
    EXPECT_TRUE(applies(fields::ZielNsl::Name));
    EXPECT_FALSE(applies(fields::ZielNsl::PollReq));
    // Added with |= so that kCfgOptBlockSts stays set; PollReq needs this further option although
    // the destination's name already applies.
    k.OptFlags |= kCfgOptPollBeiIpVerb;
    EXPECT_TRUE(applies(fields::ZielNsl::PollReq));
}

} // namespace

// The cases themselves: their expectations name real fields of the record, the values worked
// out by hand agree with the conversion model, golden images are whole and damaged ones
// carry the damage they claim; and the checker finds a wrong field by its name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "legacy/fixtures/LegacyCases.h"
#include "legacy/fixtures/LegacyImage.h"
#include "legacy/fixtures/LegacySeeds.h"
#include "legacy/fixtures/RecordFields.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Files.h"

using namespace legacyfx;

namespace {

// Tests the legacy fixtures themselves, without running a reader. CheckList goes through a list of
// cases and uses Find and Same to hold the hand-computed values against those of the model, then
// checks that the image agrees with its own header and description. Apply goes the other way and
// turns expectations into a filled record, which gives the tests of FirstDifference a record known
// to be right that they can then spoil one field at a time. The remaining tests check that the
// field tables have no gaps and that the images arrive on disk unchanged. The pointer Find returns
// leads into the expectations passed to it and lasts no longer than they do.
const TFieldExpect* Find(const TExpect& e, const TFieldExpect& f) {
    for (const TFieldExpect& g : e.Items())
        if (g.Kunde == f.Kunde && g.Area == f.Area && g.Index == f.Index && g.Offset == f.Offset) return &g;
    return nullptr;
}

// Compares only what is expected, not where: Find has already matched record, area, index and
// offset. The kind counts too, so a default and an explicit 0 are not the same.
bool Same(const TFieldExpect& a, const TFieldExpect& b) {
    return a.Kind == b.Kind && a.Value == b.Value && a.Text == b.Text && a.Bytes == b.Bytes;
}

// Both halves lie in one object so that Apply can clear them with a single memset. This works only
// while the two are plain data without constructors or pointers of their own.
struct TRecord {
    TCfgData Data;
    TCfgKunde Kunde;
};

// A record that meets the expectations: what a correct reader would leave.
std::unique_ptr<TRecord> Apply(const TExpect& e) {
    // Fields without an expectation stay 0, so Apply with an empty TExpect yields the all-zero
    // record that the tests below use as defaults.
    auto r = std::make_unique<TRecord>();
    std::memset(r.get(), 0, sizeof(TRecord));
    const TRecordStruct* data = FindRecordStruct("TCfgData");
    for (const TFieldExpect& f : e.Items()) {
        std::uint8_t* base =
            reinterpret_cast<std::uint8_t*>(f.Kunde ? static_cast<void*>(&r->Kunde) : &r->Data);
        // An offset counts from the start of its array element. For Linie, index 3, offset 16, the
        // place is the member's offset in TCfgData plus three element sizes plus 16; customer
        // fields use their offset as it is.
        std::size_t at = f.Offset;
        if (!f.Kunde && !f.Area.empty()) {
            for (std::size_t i = 0; i < data->Count; ++i)
                if (f.Area == data->Members[i].Name)
                    at += data->Members[i].Offset +
                          static_cast<std::size_t>(f.Index) * data->Members[i].ElemSize;
        }
        switch (f.Kind) {
        case TFieldExpect::TKind::Value:
            // Written low byte first, so 5 with a width of 4 becomes 05 00 00 00.
            for (std::size_t i = 0; i < f.Width; ++i)
                base[at + i] = static_cast<std::uint8_t>(f.Value >> (8 * i));
            break;
        case TFieldExpect::TKind::Text:
            // Copies the terminator as well and does not look at the field's size, so a text given
            // to Apply has to fit: "Zentrale" needs 9 bytes.
            std::memcpy(base + at, f.Text.c_str(), f.Text.size() + 1);
            break;
        case TFieldExpect::TKind::Bytes:
            std::memcpy(base + at, f.Bytes.data(), f.Bytes.size());
            break;
        // Defaults and derived fields carry no value to write and remain 0.
        default:
            break;
        }
    }
    return r;
}

// With golden set, each case must be read; without it, each must be refused. The ASSERT inside
// leaves only this function, and the calling test goes on.
void CheckList(const std::vector<TLegacyCase>& list, bool golden) {
    std::set<std::string> names;
    for (const TLegacyCase& c : list) {
        SCOPED_TRACE(c.Name);
        // Names have to be unique within a list because the image files are named after the cases.
        EXPECT_TRUE(names.insert(c.Name).second) << "the name is taken";
        EXPECT_EQ(CheckShape(c.Record), "");
        EXPECT_EQ(CheckShape(c.Spot), "");
        EXPECT_EQ(c.Outcome.Read(), golden);
        EXPECT_EQ(c.About.find("model disagrees"), std::string::npos);
        if (golden) {
            // A golden case without expectations would pass whatever the reader did.
            EXPECT_FALSE(c.Record.Items().empty());
            // The hand-computed values are the model's as well.
            for (const TFieldExpect& s : c.Spot.Items()) {
                const TFieldExpect* r = Find(c.Record, s);
                // A hand value that only says "default" needs no counterpart, as the model need
                // not mention a field that no conversion writes. If the model does mention it, the
                // two must still agree.
                if (s.Kind == TFieldExpect::TKind::Baseline && r == nullptr) continue;
                // Has to be an ASSERT, because r is dereferenced in the next check.
                ASSERT_NE(r, nullptr)
                    << (s.Kunde ? "CfgKunde" : s.Area) << "[" << s.Index << "] +" << s.Offset;
                EXPECT_TRUE(Same(*r, s))
                    << (s.Kunde ? "CfgKunde" : s.Area) << "[" << s.Index << "] +" << s.Offset
                    << ": the model has " << r->Value << " \"" << r->Text << "\"";
            }
        }
        // Images refused for their checksum are examined in the test of the damaged cases; an
        // empty one has no header to look at.
        if (c.Outcome.Refusal == TRefusal::Checksum || c.Image.empty()) continue;
        // Every other image is whole: its checksum holds and it carries its version.
        std::vector<std::uint8_t> fixed = c.Image;
        FixChecksum(fixed);
        // Setting the checksum of a copy must give the value already there, which proves that the
        // image's own was right.
        EXPECT_EQ(GetU16(fixed, 0), GetU16(c.Image, 0));
        EXPECT_EQ(GetU16(c.Image, 14), c.Desc.Version);
        EXPECT_EQ(c.VersionOnly, c.Desc.Version);
    }
}

} // namespace

TEST(LegacyCases, GoldenCasesAreWholeAndAgreeWithTheirHandValues) {
    for (TGen gen : {TGen::V680, TGen::V700}) {
        SCOPED_TRACE(gen == TGen::V680 ? "6.80" : "7.00");
        const std::vector<TLegacyCase> list = GoldenCases(gen);
        CheckList(list, true);
    }
}

TEST(LegacyCases, DamagedCasesAreRefusedWithTheirMessage) {
    for (TGen gen : {TGen::V680, TGen::V700}) {
        SCOPED_TRACE(gen == TGen::V680 ? "6.80" : "7.00");
        const std::vector<TLegacyCase> list = DamagedCases(gen);
        CheckList(list, false);
        for (const TLegacyCase& c : list) {
            SCOPED_TRACE(c.Name);
            ASSERT_FALSE(c.Outcome.Messages.empty());
            if (c.Outcome.Refusal != TRefusal::Checksum) continue;
            // No version may be reported from an image whose checksum fails.
            EXPECT_EQ(c.VersionOnly, 0);
            std::vector<std::uint8_t> fixed = c.Image;
            // Makes room for the checksum at 0 and the length at 2 in an image cut shorter than
            // that.
            fixed.resize(std::max<std::size_t>(fixed.size(), 4));
            FixChecksum(fixed);
            const bool sumWrong = GetU16(fixed, 0) != GetU16(c.Image, 0);
            const bool cut = c.Image.size() < GetU16(c.Image, 2);
            // Three kinds of damage justify a checksum refusal: a sum that does not match, a
            // stored length beyond the end of the data, or a length above the image size. One of
            // them must really be present.
            EXPECT_TRUE(sumWrong || cut || GetU16(c.Image, 2) > kImageBytes);
        }
    }
}

// Each step spoils one field, checks the report and puts the field back. The checker names only
// the first difference, so one left behind could hide the next.
TEST(LegacyCases, TheCheckerNamesTheFirstFieldThatDiffers) {
    TExpect e;
    e.U32("Linie", 3, 16, 5)
        .Text("ZielNsl", 2, 0, "Zentrale")
        .KundeU32(84, 4)
        .Ip("WegIP", 0, 0, {10, 0, 0, 1});
    // These two have no value of their own: the derived text is not compared at all, and the
    // default is compared only when a default record is passed.
    e.Derived("Kopf", 0, 1261, 25).Baseline("Port", 7, 61, 4);
    auto r = Apply(e);
    auto defaults = Apply(TExpect{});
    EXPECT_EQ(FirstDifference(e, r->Data, r->Kunde, &defaults->Data, &defaults->Kunde), "");

    r->Data.Linie[3].LiNr = 6;
    EXPECT_EQ(FirstDifference(e, r->Data, r->Kunde), "CfgData.Linie[3].LiNr (+16): expected 5, found 6");
    r->Data.Linie[3].LiNr = 5;
    r->Data.ZielNsl[2].Name[3] = 'X';
    // The changed byte is the fourth of the name, yet the report gives the start of the field, +0.
    EXPECT_NE(FirstDifference(e, r->Data, r->Kunde).find("CfgData.ZielNsl[2].Name (+0)"), std::string::npos);
    r->Data.ZielNsl[2].Name[3] = 't';
    // Where no conversion writes, the defaults hold.
    r->Data.Port[9].Belegt = 1;
    EXPECT_NE(FirstDifference(e, r->Data, r->Kunde, &defaults->Data, &defaults->Kunde)
                  .find("CfgData.Port[9].Belegt"),
              std::string::npos);
    EXPECT_EQ(FirstDifference(e, r->Data, r->Kunde), ""); // without defaults the stray byte goes unseen
    r->Data.Port[9].Belegt = 0;
    r->Data.Port[7].Belegt = 1; // named as a default
    EXPECT_NE(FirstDifference(e, r->Data, r->Kunde, &defaults->Data, &defaults->Kunde).find("Port[7].Belegt"),
              std::string::npos);
    r->Data.Port[7].Belegt = 0;
    // The derived clock text goes unchecked; its byte is reached through the head's bytes, as it
    // lies past the text field the offset counts from.
    reinterpret_cast<char*>(&r->Data.Kopf)[offsetof(TCfgKopf, LegacyText) + 1249] = 'x';
    r->Kunde.SoFunktion = 1;
    // The altered clock byte is still in place here. An exact match on the customer field shows
    // that it is not reported.
    EXPECT_EQ(FirstDifference(e, r->Data, r->Kunde), "CfgKunde.SoFunktion (+84): expected 4, found 1");
}

// A reader can keep only what fits, so "12345" in the record meets the expectation "1234567890",
// and CheckShape accepts the overlong text.
TEST(LegacyCases, ATextLongerThanItsFieldIsExpectedCut) {
    TExpect e;
    e.KundeText(353, "1234567890"); // the postcode holds five characters
    auto r = Apply(TExpect{});
    std::memcpy(r->Kunde.Plz, "12345", 6);
    EXPECT_EQ(FirstDifference(e, r->Data, r->Kunde), "");
    EXPECT_EQ(CheckShape(e), "");
    TExpect bad;
    // Offset 30 lies two bytes inside Txt, where no number field begins. CheckShape needs to
    // object to only one of the two entries for the test to pass.
    bad.U32("Linie", 0, 30, 1).U32("Linie", 256, 0, 1);
    EXPECT_NE(CheckShape(bad), "");
}

// Walks the members of each struct in order. Each must begin where the one before it ended and the
// last must end at the struct's size, so padding between members needs an entry in the table too.
TEST(LegacyCases, TheFieldTablesCoverEveryRecordStruct) {
    for (std::size_t i = 0; i < kRecordStructCount; ++i) {
        const TRecordStruct& s = kRecordStructs[i];
        SCOPED_TRACE(s.Name);
        std::size_t at = 0;
        for (std::size_t m = 0; m < s.Count; ++m) {
            EXPECT_EQ(s.Members[m].Offset, at) << s.Members[m].Name;
            at = s.Members[m].Offset + s.Members[m].Size;
        }
        EXPECT_EQ(at, s.Size);
    }
    const TRecordStruct* linie = FindRecordStruct("TCfgLinie");
    ASSERT_NE(linie, nullptr);
    // Offset 200 leads into a nested array and is resolved down to its element's field. Offset 30
    // falls inside a text that starts at 28 and is given as a distance from that start.
    EXPECT_EQ(FieldPathAt(*linie, 200), "SecPort[1].Belegt");
    EXPECT_EQ(FieldPathAt(*linie, 30), "Txt+2");
}

TEST(LegacyCases, TheCaseImagesAreWrittenWholeOneFilePerCase) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("legacyfx_seeds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const int written = WriteCaseImages(TGen::V700, dir.string());
    const std::vector<TLegacyCase> golden = GoldenCases(TGen::V700);
    const std::vector<TLegacyCase> damaged = DamagedCases(TGen::V700);
    EXPECT_EQ(written, static_cast<int>(golden.size() + damaged.size()));
    std::vector<std::uint8_t> bytes;
    // The first golden and the last damaged case stand for the rest, which are only counted.
    ASSERT_TRUE(rtl::ReadFileBytes((dir / ("700-golden-" + golden.front().Name + ".bin")).string(), bytes));
    EXPECT_EQ(bytes, golden.front().Image);
    ASSERT_TRUE(rtl::ReadFileBytes((dir / ("700-damaged-" + damaged.back().Name + ".bin")).string(), bytes));
    EXPECT_EQ(bytes, damaged.back().Image);
    std::filesystem::remove_all(dir);
    // The parent folder has just been removed, so this path cannot exist; the writer must report
    // -1 and not create it.
    EXPECT_EQ(WriteCaseImages(TGen::V680, (dir / "missing").string()), -1);
}

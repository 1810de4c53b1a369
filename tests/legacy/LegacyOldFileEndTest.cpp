// Where a file of the generations before 6.80 may end. These files carry no checksum; a program
// writes the frame up to its length word and every announcement name whole, but a device's
// image stops two bytes behind the length word and a customer file carries only the names it
// uses. So a file cut inside its frame or inside a name is refused, and one that ends anywhere
// else reads as the whole file, the names it does not hold empty.
#include "legacy/LegacyFixture.h"

#include "OldCases.h"
#include "OldRecords.h"
#include "record/CfgRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace legacytest {
namespace {

using namespace legacy_fixtures;

struct TGenCase {
    OldGen Old;
    TGeneration Reader;
    std::uint16_t Version;
};

const TGenCase kGens[] = {
    {OldGen::G430, TGeneration::V430, 0x430}, {OldGen::G425, TGeneration::V425, 0x425},
    {OldGen::G425, TGeneration::V425, 0x404}, {OldGen::G330, TGeneration::V330, 0x330},
    {OldGen::G328, TGeneration::V328, 0x328}, {OldGen::G291, TGeneration::V291, 0x291},
};

std::string Label(const TGenCase& g) {
    char v[8];
    std::snprintf(v, sizeof v, "%X", g.Version);
    return std::string(GenName(g.Old)) + " version " + v;
}

// A sound file with a customer text, a module line and the names of announcements 1 and 2.
OldImage Named(const TGenCase& g) {
    const bool g3x = g.Old == OldGen::G328 || g.Old == OldGen::G291;
    const bool g4 = g.Old == OldGen::G430 || g.Old == OldGen::G425;
    OldImage img(g.Old, g3x ? 0 : 2, g.Version);
    img.Common().U8(16, 1).Text1(4, "1;2;");
    RecPtr line = NewRec(26);
    line->U8(g4 ? 0 : 4, 1);
    SetSlot(img, 0, 0, 4, false, ModuleRecord(g.Old, 4, {line}, {}));
    img.SetAnsageName(1, "Eins");
    img.SetAnsageName(2, "Zwei");
    return img;
}

class OldFileEnd : public LegacyTest {
protected:
    std::string Name(int n) const { return doc.LegacyAnsageNames.Entry[n]; }
    std::uint32_t KundeWord(std::size_t at) const {
        std::uint32_t v = 0;
        std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&doc.CfgKunde) + at, sizeof v);
        return v;
    }
    bool NamesEmptyFrom(int first) const {
        for (int n = first; n <= 256; ++n)
            if (doc.LegacyAnsageNames.Entry[n][0] != '\0') return false;
        return true;
    }
};

TEST_F(OldFileEnd, AFileReadsUnlessItIsCutInsideItsFrameOrInsideAName) {
    for (const TGenCase& g : kGens) {
        SCOPED_TRACE(Label(g));
        OldImage img = Named(g);
        const std::vector<std::uint8_t> whole = img.Build();
        const OldImage::Layout lay = img.LastLayout();
        const std::size_t e = img.Frame().nameSize;
        ASSERT_EQ(whole.size(), img.Frame().imageSize);
        ASSERT_LT(lay.nameTable + 256 * e, whole.size());

        // The whole file's record: every file that reads must give it, but for the names.
        OpenSomething();
        Load(g.Reader, whole);
        EXPECT_EQ(Name(1), "Eins");
        EXPECT_EQ(Name(2), "Zwei");
        EXPECT_TRUE(NamesEmptyFrom(3));
        auto full = std::make_unique<TCfgCopy>();
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *full);

        const struct {
            const char* What;
            std::size_t End;
            bool Reads;
            const char *One, *Two;
        } cases[] = {
            {"right behind the whole name table", lay.nameTable + 256 * e, true, "Eins", "Zwei"},
            {"behind the names it uses", lay.nameTable + 2 * e, true, "Eins", "Zwei"},
            {"inside the second name's entry, behind its zero", lay.nameTable + e + 5, true, "Eins", "Zwei"},
            {"behind the first name", lay.nameTable + e, true, "Eins", ""},
            {"two bytes behind its length word, as a device's image", lay.length + 2, true, "", ""},
            {"at its length word", lay.length, true, "", ""},
            {"inside the second name", lay.nameTable + e + 3, false, "", ""},
            {"inside the first name", lay.nameTable + 2, false, "", ""},
            {"one byte before its length word", lay.length - 1, false, "", ""},
            {"inside the dynamic area's records", lay.dynStart + 4, false, "", ""},
            {"inside the common block", 600, false, "", ""},
            {"before its version word", 10, false, "", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("a file that ends ") + c.What);
            OpenSomething();
            const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(c.End));
            const TImageResult r = Read(g.Reader, cut);
            ASSERT_EQ(r.Ok(), c.Reads) << r.MsgKey;
            if (!c.Reads) {
                EXPECT_EQ(r.MsgKey, "MsgCsCfgError");
                EXPECT_TRUE(Untouched());
                continue;
            }
            EXPECT_EQ(Name(1), c.One);
            EXPECT_EQ(Name(2), c.Two);
            EXPECT_TRUE(NamesEmptyFrom(3));
            EXPECT_EQ(std::memcmp(&doc.CfgData, &full->Data, sizeof doc.CfgData), 0);
            EXPECT_EQ(std::memcmp(&doc.CfgKunde, &full->Kunde, sizeof doc.CfgKunde), 0);
        }
    }
}

// A dynamic area that puts the name table past the bytes the generation reads: the names inside
// them read, one that the end of those bytes cuts reads as empty, not as its first letters.
TEST_F(OldFileEnd, NamesPastTheBytesTheGenerationReadsAreEmpty) {
    for (const TGenCase& g : kGens) {
        SCOPED_TRACE(Label(g));
        OldImage img = Named(g);
        std::vector<std::uint8_t> file = img.Build();
        const std::size_t e = img.Frame().nameSize;
        const std::size_t size = img.Frame().imageSize;
        ASSERT_EQ(file.size(), size);
        // The table at size - e - 10: the first name whole, the second cut after ten bytes.
        const std::size_t table = size - e - 10;
        const std::size_t length = table - 2;
        file[2] = static_cast<std::uint8_t>(length);
        file[3] = static_cast<std::uint8_t>(length >> 8);
        std::fill(file.begin() + static_cast<long>(length), file.end(), 0);
        std::memcpy(file.data() + table, "Drei", 5);
        std::memcpy(file.data() + table + e, "Vierundzwa", 10);
        OpenSomething();
        Load(g.Reader, file);
        EXPECT_EQ(Name(1), "Drei");
        EXPECT_TRUE(NamesEmptyFrom(2));
        EXPECT_EQ(KundeWord(8), 2u); // the customer text's second number

        // The same bytes in a longer file: what lies behind the bytes read is not read.
        file.insert(file.end(), {'-', 'x', 0});
        OpenSomething();
        Load(g.Reader, file);
        EXPECT_EQ(Name(1), "Drei");
        EXPECT_TRUE(NamesEmptyFrom(2));
    }
}

} // namespace
} // namespace legacytest

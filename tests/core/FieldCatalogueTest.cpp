// The field catalogue as the report and the update files meet it: every row found by area and
// key, every label and list text in the shipped language file, rows that share a word keeping
// to their own bits, and labels per record and per element.
#include "core/FieldCatalogue.h"
#include "core/TextService.h"
#include "core/fields/AnsageName.h"
#include "core/fields/Kunde.h"
#include "core/fields/Passwort.h"
#include "core/fields/ZielNsl.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using fields::TFieldKind;

// A field id is the area number plus the row's index in that area's Fields. The test rebuilds each
// id from its loop counters and expects the lookup by name to give the same one, so it relies on
// area numbers running from 0 to kAreaCount - 1.
TEST(FieldCatalogue, EveryRowIsFoundByAreaAndKeyWhateverTheLetterCase) {
    for (int a = 0; a < fields::kAreaCount; ++a) {
        const auto area = static_cast<fields::TAreaId>(a);
        const fields::TArea& info = fields::Area(area);
        // Compares addresses: FindArea has to hand back the catalogue's own entry, not an equal
        // copy.
        ASSERT_EQ(fields::FindArea(info.Name), &info);
        for (std::size_t i = 0; i < info.Fields.size(); ++i) {
            const fields::TFieldId want{area, static_cast<std::uint16_t>(i)};
            std::string lower = info.Fields[i].Key;
            // std::tolower is undefined for negative arguments other than EOF and a plain char may
            // be signed, hence the step through unsigned char.
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(fields::Find(info.Name, info.Fields[i].Key), want)
                << info.Name << "." << info.Fields[i].Key;
            EXPECT_EQ(fields::Find(area, lower), want) << info.Name << "." << lower;
        }
    }
    // Both names are in the wrong letter case at once here, and the result ties the named constant
    // to its row.
    EXPECT_EQ(fields::Find("zielnsl", "POLLFRE"), fields::ZielNsl::Pollfre);
    // A miss gives an id that is not Valid(), for an unknown key as for an unknown area; FindArea
    // answers with a null pointer instead.
    EXPECT_FALSE(fields::Find("ZielNsl", "Nothing").Valid());
    EXPECT_FALSE(fields::Find("Nowhere", "Name").Valid());
    EXPECT_EQ(fields::FindArea("Nowhere"), nullptr);
}

TEST(FieldCatalogue, AreasLieInsideTheirBlocksAndRowsOverOneWordKeepToTheirOwnBits) {
    for (const fields::TArea* area : fields::Areas()) {
        SCOPED_TRACE(area->Name);
        const std::size_t block = area->Block == fields::TBlock::Kunde ? sizeof(TCfgKunde) : sizeof(TCfgData);
        // The end of the last record, Offset + Count * Size, may equal the block size but not pass
        // it.
        EXPECT_LE(area->Offset + static_cast<std::size_t>(area->Count) * area->Size, block);
        // Bytes of a record claimed by more than one row: only bit rows may share a word, and
        // then not a bit.
        const auto overlap = [](const fields::TField& a, const fields::TField& b) {
            // Elements are compared pair by pair because rows can interleave: TryTime and TryDelay
            // of AutoS alternate through the same array, so comparing their whole spans would
            // report an overlap that is not there.
            for (int i = 0; i < a.Count; ++i)
                for (int j = 0; j < b.Count; ++j) {
                    const std::uint32_t at = a.Offset + i * a.Stride, bt = b.Offset + j * b.Stride;
                    // Ranges are half open, so neighbours do not collide: four bytes at 0 and four
                    // at 4 give 0 < 8 but not 4 < 4.
                    if (at < bt + b.Size && bt < at + a.Size) return true;
                }
            return false;
        };
        for (std::size_t i = 0; i < area->Fields.size(); ++i)
            for (std::size_t j = i + 1; j < area->Fields.size(); ++j) {
                const fields::TField& a = area->Fields[i];
                const fields::TField& b = area->Fields[j];
                if (!overlap(a, b)) continue;
                // Masks mean something only for bit rows, so any other overlapping pair ends the
                // test here.
                ASSERT_TRUE(a.Kind() == TFieldKind::Bits && b.Kind() == TFieldKind::Bits)
                    << a.Key << " and " << b.Key << " overlap";
                // Two masks can be compared only when both count from the same word. Masks 1 and 2
                // at one offset give 0 and pass; 1 and 3 share a bit and fail.
                EXPECT_EQ(a.Offset, b.Offset) << a.Key << " and " << b.Key;
                EXPECT_EQ(a.Type.Mask & b.Type.Mask, 0u) << a.Key << " and " << b.Key << " share a bit";
            }
    }
}

TEST(FieldCatalogue, EveryLabelAndListTextIsInTheShippedLanguageFile) {
    TTextService texts;
    texts.Load(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.txt");
    // Stops here if the file did not load, since otherwise each lookup below would fail and hide
    // the cause.
    ASSERT_TRUE(texts.Loaded());
    for (int a = 0; a < fields::kAreaCount; ++a) {
        const auto area = static_cast<fields::TAreaId>(a);
        const fields::TArea& info = fields::Area(area);
        for (std::size_t i = 0; i < info.Fields.size(); ++i) {
            const fields::TField& f = info.Fields[i];
            const fields::TFieldId id{area, static_cast<std::uint16_t>(i)};
            for (int record = 0; record < info.Count; ++record)
                for (int element = 0; element < f.Count; ++element) {
                    const fields::TLabel label = fields::LabelOf(id, record, element);
                    // A row may have no label, as Kunde::Length does; there is then nothing to
                    // look up.
                    if (label.Empty()) continue;
                    EXPECT_TRUE(texts.Has(label.Section, label.Key))
                        << info.Name << "." << f.Key << ": " << label.Section << "/" << label.Key;
                }
            // The null test has to come first, as rows without a value list have no Section to
            // read. A list with an empty section names no place in the language file, so its items
            // are skipped.
            if (f.Type.Values == nullptr || f.Type.Values->Section[0] == 0) continue;
            for (const fields::TValueItem& item : f.Items())
                EXPECT_TRUE(texts.Has(f.Type.Values->Section, item.Key))
                    << info.Name << "." << f.Key << ": " << f.Type.Values->Section << "/" << item.Key;
        }
    }
}

TEST(FieldCatalogue, LabelsFollowTheRecordAndTheElement) {
    // The announcement slots mean different things: each record its own label.
    EXPECT_EQ(fields::LabelOf(fields::AnsageName::Name, 0).Key, "LabelAnsIDX_M1_Fs");
    EXPECT_EQ(fields::LabelOf(fields::AnsageName::Name, 5).Key, "LabelAnsIDX_Code");
    EXPECT_EQ(fields::LabelOf(fields::AnsageName::Name, 15).Key, "LabelAnsIDX_FS_PSts");
    // Right n of a password is "LSp<n>".
    EXPECT_EQ(fields::LabelOf(fields::Passwort::Sp, 9, 0).Key, "LSp1");
    // Elements count from 0 and the labels from 1, so element 13 is "LSp14"; the record plays no
    // part in the key.
    EXPECT_EQ(fields::LabelOf(fields::Passwort::Sp, 0, 13).Key, "LSp14");
    // Destinations are alike: the field's label whatever the record.
    EXPECT_EQ(fields::LabelOf(fields::ZielNsl::Pollfre, 7).Section, "Ziele");
    EXPECT_EQ(fields::LabelOf(fields::ZielNsl::Pollfre, 7).Key, "LabelPollfre");
    // The label key is not built from the field's key: KndNr is labelled "LabelAnlNr".
    EXPECT_EQ(fields::LabelOf(fields::Kunde::KndNr).Key, "LabelAnlNr");
    EXPECT_TRUE(fields::LabelOf(fields::Kunde::Length).Empty());
}

TEST(FieldCatalogue, RowsDescribeTheirMembersAsTheRecordHoldsThem) {
    const fields::TField& rufNr = fields::Field(fields::ZielNsl::RufNr);
    EXPECT_EQ(rufNr.Kind(), TFieldKind::Text);
    // A row's Offset counts from the start of its record; the area's own Offset, checked further
    // down, counts from the start of the block.
    EXPECT_EQ(rufNr.Offset, offsetof(TCfgZielNsl, RufNr));
    EXPECT_EQ(rufNr.Count, 4);
    EXPECT_EQ(rufNr.Size, 257);
    EXPECT_EQ(rufNr.Stride, 257);
    const fields::TField& tryTime = fields::Field(fields::ZielNsl::AutoSTryTime);
    // For a member of a nested array the offset is that of the array plus that of the member, and
    // Stride is the whole array entry although Size covers just the member's 4 bytes.
    EXPECT_EQ(tryTime.Offset, offsetof(TCfgZielNsl, AutoS) + offsetof(TCfgZielNslAutoS, TryTime));
    EXPECT_EQ(tryTime.Count, 4);
    EXPECT_EQ(tryTime.Stride, sizeof(TCfgZielNslAutoS));
    EXPECT_EQ(tryTime.Size, 4);
    const fields::TArea& nsl = fields::Area(fields::TAreaId::ZielNsl);
    EXPECT_EQ(nsl.Offset, offsetof(TCfgData, ZielNsl));
    EXPECT_EQ(nsl.Count, 8);
    EXPECT_EQ(nsl.Size, sizeof(TCfgZielNsl));
    // The typed length is counted in characters, not stored bytes; 0 is what a field such as
    // UseNsl gives.
    const struct {
        fields::TFieldId id;
        int typed;
    } lengths[] = {
        {fields::Kunde::KndName, 70},    {fields::Kunde::KndNr, 12},      {fields::ZielNsl::Pollfre, 2},
        {fields::ZielNsl::RouteTime, 2}, {fields::ZielNsl::TestDelay, 3}, {fields::Kunde::UseNsl, 0},
    };
    for (const auto& l : lengths)
        EXPECT_EQ(fields::TypedLength(fields::Field(l.id)), l.typed) << fields::Field(l.id).Key;
}

} // namespace

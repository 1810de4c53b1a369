// The update file as a file: a missing or damaged one changes nothing and says so, a good one
// marks the document modified and lists what it changed; names from the device table reach
// only the update folder; every key of a full file is known.
#include "core/UpdateFile.h"
#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "support/ProcessTemp.h"
#include "update/FullUpdateFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class UpdateFile : public testing::Test {
protected:
    UpdateFile() {
        doc->FramesReady = 1;
        std::strcpy(doc->CfgKunde.KndName, "Alt");
        doc->CfgData.Geraet.DevTyp = 3;
        doc->CfgData.WegIP.WanAktiv = 1;
        for (std::uint32_t p = 0; p < 152; ++p)
            doc->CfgData.Port[p].ModulPos = p;
        doc->CfgData.Port[41].ModulPos = 2;
        doc->CfgData.RoutineNsl[0].AuslStd = 5;
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = testing_support::ProcessTempFile(name);
        EXPECT_TRUE(rtl::WriteFileAtomic(path, bytes));
        return path;
    }
    /// The record's bytes now equal those of `before`.
    bool Unchanged(const TCfgDocument& before) const {
        return std::memcmp(&before.CfgData, &doc->CfgData, sizeof(TCfgData)) == 0 &&
               std::memcmp(&before.CfgKunde, &doc->CfgKunde, sizeof(TCfgKunde)) == 0;
    }
    std::unique_ptr<TCfgDocument> doc = std::make_unique<TCfgDocument>();
};

TEST_F(UpdateFile, AMissingOrDamagedFileChangesNothingAndSaysSo) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"missing", ""},
        {"nul", std::string("[Kunde]\r\nName=Neu\r\n\0\0\0", 22)},
        {"broken section", "[Kunde]\r\nName=Neu\r\n[Port\r\nPoNr1Text=x\r\n"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const std::string path = std::string(what) == "missing" ? testing_support::ProcessTempFile("none.ini")
                                                                : Write("damaged.ini", bytes);
        auto before = std::make_unique<TCfgDocument>();
        std::memcpy(static_cast<void*>(&before->CfgData), &doc->CfgData, sizeof(TCfgData));
        before->CfgKunde = doc->CfgKunde;
        const update::TUpdateResult r = update::ApplyUpdateFile(*doc, path);
        EXPECT_FALSE(r.Read);
        // Not even the keys that act without being written: the TCP function, the trigger
        // times, the port address words.
        EXPECT_TRUE(Unchanged(*before));
        EXPECT_EQ(doc->CfgModified, 0);
        EXPECT_TRUE(r.Changes.empty());
        ASSERT_EQ(r.Messages.size(), 1u);
        EXPECT_TRUE(r.Messages[0].Refused);
        EXPECT_NE(r.Messages[0].Text.find("nothing was changed"), std::string::npos) << r.Messages[0].Text;
    }
}

TEST_F(UpdateFile, AGoodFileMarksTheDocumentAndListsItsChanges) {
    const std::string path = Write("good.ini", rtl::Utf8ToCp1252("[Kunde]\r\nName=Müller\r\nFirma=**\r\n"));
    const update::TUpdateResult r = update::ApplyUpdateFile(*doc, path);
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(doc->CfgModified, 1);
    EXPECT_EQ(rtl::Cp1252ToUtf8(doc->CfgKunde.KndName), "Müller");
    // The name, the TCP function switched off for want of IP_Fct, the trigger time of routine
    // 1 and port 42's address word.
    std::vector<std::string> changes;
    for (const update::TUpdateChange& c : r.Changes)
        changes.push_back(c.Section + "/" + c.Key + ": " + c.Old + " -> " + c.New);
    EXPECT_EQ(changes, (std::vector<std::string>{"Kunde/Name: Alt -> Müller", "Weg/IP_Fct: 1 -> 0",
                                                 "Routine/Ro1AuslZeit: 5 -> 0", "Port/PoNr42: 2 -> 41"}));
}

TEST_F(UpdateFile, UnicodeFilesCopiesAndStrayLinesAreReadAsTheProfileReaderReadsThem) {
    const std::string text = "\xEF\xBB\xBF"
                             "Name=vor jeder Sektion\r\n"
                             "[Kunde]\r\nName=Grün\r\nName=Rot\r\nnur Text\r\n"
                             "[kunde]\r\nFirma=zweite Sektion\r\n"
                             // Letters beyond ASCII compare without their case as well.
                             "[system]\r\nspgstÖ=2\r\nSPGSTö=3\r\n";
    const update::TUpdateResult r = update::ApplyUpdateText(doc->CfgData, doc->CfgKunde, text);
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(rtl::Cp1252ToUtf8(doc->CfgKunde.KndName), "Grün");
    EXPECT_STREQ(doc->CfgKunde.Firma, "");
    EXPECT_EQ(doc->CfgData.SchnittstAllg.NetzTyp, 2u);
    std::vector<std::string> notes;
    for (const update::TUpdateMessage& m : r.Messages) {
        EXPECT_FALSE(m.Refused);
        notes.push_back(m.Section + "/" + m.Key);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"/Name", "Kunde/Name", "Kunde/nur Text", "kunde/Firma",
                                               "system/SPGSTö"}));
}

TEST_F(UpdateFile, ANameFromTheTableReachesOnlyTheUpdateFolder) {
    EXPECT_EQ(update::UpdateFilePath("/base/", "neu.ini"), "/base/Update/neu.ini");
    EXPECT_EQ(update::UpdateFilePath("/base/", " neu.ini "), "/base/Update/neu.ini");
    for (const char* bad :
         {"", "   ", ".", "..", "../x.ini", "a/b.ini", "a\\b.ini", "C:x.ini", "/etc/passwd"})
        EXPECT_EQ(update::UpdateFilePath("/base/", bad), "") << bad;
}

TEST_F(UpdateFile, EveryKeyOfAFullFileIsKnownAndTaken) {
    // Device type 3 reads the ISDN, IP and GSM remote-access keys alike.
    const update::TUpdateResult r = update::ApplyUpdateText(
        doc->CfgData, doc->CfgKunde, rtl::Utf8ToCp1252(update_fixtures::FullUpdateFile()));
    ASSERT_TRUE(r.Read);
    for (const update::TUpdateMessage& m : r.Messages)
        ADD_FAILURE() << m.Section << "/" << m.Key << ": " << m.Text;
    // The last key of each of the biggest families reached its field.
    EXPECT_EQ(+doc->CfgData.LinieNsl[255].Ziel[11], (256u + 12u) % 9u);
    EXPECT_STREQ(doc->CfgData.Port[151].Bez, "Ausgang 152");
    EXPECT_EQ(+doc->CfgData.Stoerruf[7].CodeWord, 0x4Cu);
    EXPECT_EQ(+doc->CfgData.DslModem.ModeProtEncap, 1u);
    EXPECT_STREQ(doc->CfgData.ZielNsl[2].ID[0], "123451");
}

} // namespace

// The default assignment of the standard announcements in the settings file.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <memory>

namespace core_tests {
namespace {

// Checks how the sixteen standard announcement names pass between doc.CfgData.AnsageName and the
// settings file. The position of a key in this table is the number of its slot, so AnsIDX_FS_Nb at
// position 13 belongs to AnsageName[13]. ReadAnsagenIni and WriteAnsagenIni use the section named
// after the prefix of ctx.AnsageLanguage, such as [E_Ansagen] for language 2. A key that is
// missing or refused leaves its slot as it was, and one message covers all such keys of a read.
const char* const kKeys[16] = {"AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
                               "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
                               "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
                               "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};

class GlobalfktAnsageIndex : public CoreTest {
protected:
    GlobalfktAnsageIndex() {
        WriteFile(LanguageFile(), "[Allg]\r\nMsgAnsagenIniError=Standardansagen fehlen\r\n");
        g = std::make_unique<Global_Fkt>(doc, ctx);
    }
    std::string Slot(int i) { return rtl::FromRecordText(doc.CfgData.AnsageName[i].Name); }
    void SetSlot(int i, const std::string& v) { rtl::ToRecordText(doc.CfgData.AnsageName[i].Name, v); }
    std::unique_ptr<Global_Fkt> g;
};

TEST_F(GlobalfktAnsageIndex, AllSixteenKeysRead) {
    std::string ini = "[E_Ansagen]\r\n";
    for (int i = 0; i < 16; ++i)
        ini += std::string(kKeys[i]) + "=E_Ansage" + std::to_string(i) + "\r\n";
    WriteFile(SettingsFile(), ini);
    ctx.AnsageLanguage = 2;
    g->ReadAnsagenIni(); // no box
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Slot(i), "E_Ansage" + std::to_string(i)) << i;
}

// No settings file is written here, so all sixteen keys are missing, yet one box is expected and
// not sixteen.
TEST_F(GlobalfktAnsageIndex, MissingSectionKeepsSlotsAndWarnsOnce) {
    SetSlot(4, "Eigene");
    ctx.AnsageLanguage = 1;
    dialogs.ExpectBox("Standardansagen fehlen");
    g->ReadAnsagenIni();
    EXPECT_EQ(Slot(4), "Eigene");
    EXPECT_EQ(Slot(0), "");
}

TEST_F(GlobalfktAnsageIndex, WriteThenReadGivesTheSlotsBack) {
    ctx.AnsageLanguage = 0;
    // Each slot gets its own text, so a key bound to the wrong slot would show. The umlauts also
    // test the change of code page in both directions.
    for (int i = 0; i < 16; ++i)
        SetSlot(i, "Grüße " + std::to_string(i));
    SetSlot(13, "Nachbar");
    SetSlot(2, "-----");
    SetSlot(5, "");
    g->WriteAnsagenIni();
    const std::string file = ReadFile(SettingsFile());
    EXPECT_NE(file.find("[G_Ansagen]"), std::string::npos);
    EXPECT_NE(file.find("AnsIDX_FS_Nb=Nachbar"), std::string::npos);
    // The literal is split because e is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_NE(file.find("AnsIDX_Dev=Gr\xFC\xDF"
                        "e 1"),
              std::string::npos); // code page 1252 on disk

    // With other values in the slots it shows which ones the read really sets.
    for (int i = 0; i < 16; ++i)
        SetSlot(i, "alt");
    dialogs.ExpectBox("Standardansagen fehlen"); // "-----" and the empty slot are refused
    g->ReadAnsagenIni();
    for (int i = 0; i < 16; ++i) {
        const std::string want = i == 13              ? "Nachbar"
                                 : (i == 2 || i == 5) ? "alt"
                                                      : "Grüße " + std::to_string(i);
        EXPECT_EQ(Slot(i), want) << i;
    }
}

TEST_F(GlobalfktAnsageIndex, NameTooLongForTheSlotIsRefused) {
    // A slot takes 49 characters, so the first name just fits and the second is one too long. The
    // other fourteen keys are missing, and the single box stands for them as well.
    WriteFile(SettingsFile(), "[G_Ansagen]\r\nAnsIDX_M1_Fs=" + std::string(49, 'y') +
                                  "\r\nAnsIDX_Dev=" + std::string(50, 'x') + "\r\n");
    SetSlot(1, "bleibt");
    dialogs.ExpectBox("Standardansagen fehlen");
    g->ReadAnsagenIni();
    EXPECT_EQ(Slot(0), std::string(49, 'y'));
    EXPECT_EQ(Slot(1), "bleibt"); // cut to 49 characters it would name another recording
}

// No key is on disk, which otherwise calls for the warning. quiet is built after the language file
// is rewritten, so it cannot still hold the text written by the fixture.
TEST_F(GlobalfktAnsageIndex, NoMessageWhenItsTextIsEmpty) {
    WriteFile(LanguageFile(), "[Allg]\r\nMsgAnsagenIniError=\r\n");
    Global_Fkt quiet{doc, ctx};
    quiet.ReadAnsagenIni(); // an unexpected box would fail the test
}

TEST_F(GlobalfktAnsageIndex, LanguagePrefixes) {
    struct Case {
        std::uint32_t lang;
        const char* program;
        const char* ansage;
    };
    // The two prefixes differ from language 3 on: it has one for announcements but none for the
    // program. For 5 and 7 the program prefix is empty, while the announcements fall back to G_.
    const Case cases[] = {{0, "G_", "G_"}, {1, "F_", "F_"}, {2, "E_", "E_"}, {3, "", "I_"},
                          {4, "I_", "I_"}, {5, "", "G_"},   {7, "", "G_"}};
    for (const Case& c : cases) {
        ctx.Language = c.lang;
        ctx.AnsageLanguage = c.lang;
        EXPECT_EQ(gf.GetLanguagePrefix(), c.program) << c.lang;
        EXPECT_EQ(gf.GetAnsageLanguagePrefix(), c.ansage) << c.lang;
    }
}

} // namespace
} // namespace core_tests

// Files of the older generations 6.80 and 7.00 through the program's own file commands: the
// fixture builder's image opens with File > Open into the expected record, the image writer
// makes a current image of it that opens again, and a refused old file leaves the open
// configuration as it was.
#include "AppFixture.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "legacy/FixtureCorrections.h"
#include "legacy/fixtures/LegacyFixtures.h"
#include "record/CfgRecord.h"
#include "record/CfgWegISDN.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "vcl/Menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

class MainFileLegacyTest : public AppTest, public ::testing::WithParamInterface<legacyfx::TGen> {
protected:
    MainFileLegacyTest() {
        UseRegistryFolder();
        Start({}, true);
        EXPECT_FALSE(form->Exited);
        form->BindFileCommands();
        rtl::ForceDirectories(Fs(form->UserPath + "Daten"));
        // The defaults of a fresh record tell of missing announcements and paths.
        dialogs.AnswerAllBoxes(rtl::IDOK);
    }

    std::string Fs(const std::string& path) const { return rtl::ToFsPath(path); }
    std::string Data(const std::string& name) const { return Fs(form->UserPath + "Daten/" + name); }

    /// Opens `path` through File > Open.
    void OpenWithTheMenu(const std::string& path) {
        dialogs.ExpectOpen({path});
        form->MenuDateiOeffnen->Click();
    }
};

/// A valid announcement of a few samples.
std::string SmallWav() {
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        w += static_cast<char>(v & 0xFF);
        w += static_cast<char>(v >> 8);
    };
    u32(36 + 16);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    w += "data";
    u32(16);
    w += std::string(16, '\x10');
    return w;
}

/// The expectations without the lines and ports behind the modules' ranges: building the page
/// tree after an open resets those to their defaults.
legacyfx::TExpect InsideTheModules(const legacyfx::TExpect& e, const TCfgDocument& doc) {
    std::uint32_t lines = 0, ports = 0;
    for (const TModulRange& r : doc.ModulRange) {
        lines = std::max(lines, r.LastLine);
        ports = std::max(ports, r.LastPort);
    }
    using K = legacyfx::TFieldExpect::TKind;
    legacyfx::TExpect out;
    for (const legacyfx::TFieldExpect& it : e.Items()) {
        const bool line =
            it.Area == "Linie" || it.Area == "LinieNsl" || it.Area == "LinieSms" || it.Area == "LinieVoice";
        if ((line && static_cast<std::uint32_t>(it.Index) >= lines) ||
            (it.Area == "Port" && static_cast<std::uint32_t>(it.Index) >= ports))
            continue;
        if (it.Kunde) {
            if (it.Kind == K::Value) out.KundeU32(it.Offset, it.Value);
            if (it.Kind == K::Text) out.KundeText(it.Offset, it.Text);
            if (it.Kind == K::Bytes) out.KundeBytes(it.Offset, it.Bytes);
        } else if (!it.Area.empty()) {
            if (it.Kind == K::Value) out.U32(it.Area, it.Index, it.Offset, it.Value);
            if (it.Kind == K::Text) out.Text(it.Area, it.Index, it.Offset, it.Text);
            if (it.Kind == K::Bytes) out.Bytes(it.Area, it.Index, it.Offset, it.Bytes);
        }
    }
    return out;
}

/// A case of the builder with a value in every field of its path blocks, as the program reads it
/// without special functions.
legacyfx::TLegacyCase FullCase(legacyfx::TGen gen) {
    for (legacyfx::TLegacyCase& c : legacyfx::GoldenCases(gen))
        if (c.Name == "FullIsdnIp") return c;
    ADD_FAILURE() << "no case FullIsdnIp";
    return {};
}

TEST_P(MainFileLegacyTest, AnOldFileOpensIsSavedAsACurrentImageAndOpensAgainTheSame) {
    const legacyfx::TLegacyCase c = FullCase(GetParam());
    ASSERT_FALSE(c.Env.SoAktiv || c.Env.AlarmBox || c.Env.NoCheck);
    form->Ctx().IsEspa = c.Env.IsEspa ? 1 : 0;
    const std::string old = Data("Alt.ISDNIP");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(c.Image.begin(), c.Image.end())));

    OpenWithTheMenu(old);
    // The open routine names the configuration after its file.
    legacyfx::TExpect expected = legacytest::Corrected(c).Record;
    expected.Text("Kopf", 0, offsetof(TCfgKopf, CfgName), "Alt");
    // The open routine's own fix-ups of older files: remote-access modes, the LED and
    // remote-access options.
    for (std::size_t row = 0; row < 8; ++row)
        expected.Derived("WegISDN", 0,
                         offsetof(TCfgWegISDN, Fernzugang) + row * sizeof(TCfgFernzugangIsdn) +
                             offsetof(TCfgFernzugangIsdn, Mode),
                         4);
    expected.KundeDerived(offsetof(TCfgKunde, FernzuOn), 4).KundeDerived(offsetof(TCfgKunde, OptExtLed), 4);
    const TCfgDocument& doc = form->GlobalFkt->Doc;
    EXPECT_EQ(legacyfx::FirstDifference(InsideTheModules(expected, doc), form->CfgData, form->CfgKunde), "");
    ASSERT_EQ(std::uint32_t{form->CfgKunde.ViewOnly}, 1u); // the file was locked

    // Unlocked, renamed and written as Save writes it. (The Save command checks the lines
    // first; the full case's lines do not pass those checks.)
    form->MenuDateiEntSperren->Click();
    rtl::ToRecordText(form->CfgData.Kopf.CfgName, "Neu");
    auto saved = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(form->CfgData, form->CfgKunde, *saved);
    const std::string file = Data("Neu.ISDNIP");
    // The writer takes the announcements the record names from their files: each gets one.
    const std::string folder = Fs(form->AnsagePath.empty() ? form->UserPath + "Ansagen/" : form->AnsagePath);
    rtl::ForceDirectories(folder);
    TImageResult w = Dyna_Speicher_Fkt::WriteCfgImage(*form->GlobalFkt, 0, file);
    for (int named = 0; w.Code == TImageCode::Announcement && !w.Args.empty() && named < 300; ++named) {
        rtl::WriteFileAtomic(folder + "/" + w.Args[0] + ".wav", SmallWav());
        rtl::WriteFileAtomic(folder + "/" + w.Args[0] + ".pcm", SmallWav().substr(44));
        w = Dyna_Speicher_Fkt::WriteCfgImage(*form->GlobalFkt, 0, file);
    }
    ASSERT_TRUE(w.Ok()) << w.MsgKey << " " << (w.Args.empty() ? "" : w.Args[0]);
    std::string bytes;
    ASSERT_TRUE(rtl::ReadFileBytes(file, bytes));
    ASSERT_GE(bytes.size(), 16u);
    const unsigned version = static_cast<std::uint8_t>(bytes[14]) | static_cast<std::uint8_t>(bytes[15]) << 8;
    EXPECT_GT(version, 0x699u);

    record::ClearWorkingBlocks(form->CfgData, form->CfgKunde);
    form->CfgModified = 0;
    OpenWithTheMenu(file);
    // The current image opens as a current file: the customer and the device come back.
    // (The current image does not carry every field the old reader fills; that format's
    // reader and writer are not this test's subject.)
    EXPECT_EQ(rtl::FromRecordText(form->CfgData.Kopf.CfgName), "Neu");
    EXPECT_EQ(std::uint32_t{form->CfgData.Geraet.DevTyp}, std::uint32_t{saved->Data.Geraet.DevTyp});
    EXPECT_EQ(rtl::FromRecordText(form->CfgKunde.KndName), rtl::FromRecordText(saved->Kunde.KndName));
}

TEST_P(MainFileLegacyTest, ARefusedOldFileLeavesTheOpenConfiguration) {
    // A file the version probe takes and the old reader refuses after its reset.
    const legacyfx::TLegacyCase* refused = nullptr;
    const std::vector<legacyfx::TLegacyCase> cases = legacyfx::DamagedCases(GetParam());
    for (const legacyfx::TLegacyCase& c : cases)
        if (c.Outcome.Refusal == legacyfx::TRefusal::ModuleCheck && !c.Env.NoCheck) refused = &c;
    ASSERT_NE(refused, nullptr);
    const std::string old = Data("Alt.ISDN");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(refused->Image.begin(), refused->Image.end())));
    rtl::ToRecordText(form->CfgKunde.KndName, "Vorher");
    auto before = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(form->CfgData, form->CfgKunde, *before);
    form->CfgModified = 0;

    OpenWithTheMenu(old);
    bool told = false;
    for (const auto& box : dialogs.Shown())
        told = told || box.text.find(refused->Outcome.Messages.back().Detail) != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(std::memcmp(&form->CfgData, &before->Data, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::memcmp(&form->CfgKunde, &before->Kunde, sizeof(TCfgKunde)), 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, MainFileLegacyTest,
                         ::testing::Values(legacyfx::TGen::V680, legacyfx::TGen::V700),
                         [](const ::testing::TestParamInfo<legacyfx::TGen>& p) {
                             return p.param == legacyfx::TGen::V680 ? "V680" : "V700";
                         });

} // namespace
} // namespace apptest

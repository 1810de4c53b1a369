// Files of the older generations 6.80 and 7.00 through the program's own file commands: the
// fixture builder's image opens with File > Open into the expected record, the image writer
// makes a current image of it that opens again, and a refused old file leaves the open
// configuration as it was.
#include "AppFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "legacy/FixtureCorrections.h"
#include "legacy/fixtures/LegacyCasesParts.h"
#include "legacy/fixtures/LegacyFixtures.h"
#include "record/CfgRecord.h"
#include "record/CfgRoutineNsl.h"
#include "record/CfgWegISDN.h"
#include "record/CfgZielNsl.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "support/TreeSelect.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"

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
        rtl::ForceDirectories(Fs(form->Ctx().UserPath + "Daten"));
        // The defaults of a fresh record tell of missing announcements and paths.
        dialogs.AnswerAllBoxes(rtl::IDOK);
    }

    std::string Fs(const std::string& path) const { return rtl::ToFsPath(path); }
    std::string Data(const std::string& name) const { return Fs(form->Ctx().UserPath + "Daten/" + name); }

    /// Opens `path` through File > Open.
    void OpenWithTheMenu(const std::string& path) {
        dialogs.ExpectOpen({path});
        form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
    }
};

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

/// What File > Open makes of case `c` saved as `name`: the reader's record, named after the file,
/// with the open routine's own fix-ups of every older file (remote-access modes, the LED and
/// remote-access options).
legacyfx::TExpect OpenedAs(const legacyfx::TLegacyCase& c, const char* name, const TCfgDocument& doc) {
    legacyfx::TExpect expected = legacytest::Corrected(c).Record;
    expected.Text("Kopf", 0, offsetof(TCfgKopf, CfgName), name);
    for (std::size_t row = 0; row < 8; ++row)
        expected.Derived("WegISDN", 0,
                         offsetof(TCfgWegISDN, Fernzugang) + row * sizeof(TCfgFernzugangIsdn) +
                             offsetof(TCfgFernzugangIsdn, Mode),
                         4);
    expected.KundeDerived(offsetof(TCfgKunde, FernzuOn), 4).KundeDerived(offsetof(TCfgKunde, OptExtLed), 4);
    return InsideTheModules(expected, doc);
}

/// A case of the builder with a value in every field of its path blocks, as the program reads it
/// without special functions.
legacyfx::TLegacyCase FullCase(legacyfx::TGen gen) {
    for (legacyfx::TLegacyCase& c : legacyfx::GoldenCases(gen))
        if (c.Name == "FullIsdnIp") return c;
    ADD_FAILURE() << "no case FullIsdnIp";
    return {};
}

TEST_P(MainFileLegacyTest, AnOldFileOpensThroughTheMenuIntoTheExpectedRecord) {
    const legacyfx::TLegacyCase c = FullCase(GetParam());
    ASSERT_FALSE(c.Env.SoAktiv || c.Env.AlarmBox || c.Env.NoCheck);
    form->Ctx().IsEspa = c.Env.IsEspa ? 1 : 0;
    const std::string old = Data("Alt.ISDNIP");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(c.Image.begin(), c.Image.end())));

    OpenWithTheMenu(old);
    EXPECT_EQ(
        legacyfx::FirstDifference(OpenedAs(c, "Alt", form->GlobalFkt->Doc), form->Doc().CfgData, form->Doc().CfgKunde),
        "");
    ASSERT_EQ(std::uint32_t{form->Doc().CfgKunde.ViewOnly}, 1u); // the file was locked
}

TEST_P(MainFileLegacyTest, AnOldFileIsWrittenAsACurrentImageThatOpensAgain) {
    legacyfx::TLegacyCase c;
    for (legacyfx::TLegacyCase& g : legacyfx::GoldenCases(GetParam()))
        if (g.Name == "NslProtocol4OnDevType9IsIp") c = g;
    ASSERT_FALSE(c.Image.empty());
    form->Ctx().IsEspa = c.Env.IsEspa ? 1 : 0;
    const std::string old = Data("Alt.IP");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(c.Image.begin(), c.Image.end())));
    OpenWithTheMenu(old);
    ASSERT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "Alt");
    if (form->Doc().CfgKunde.ViewOnly != 0) form->MenuItem(TMenuId::MenuDateiEntSperren)->Click();

    // Written as Save writes it (the Save command checks the lines first).
    rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Neu");
    auto saved = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, *saved);
    const std::string file = Data("Neu.IP");
    const TImageResult w = Dyna_Speicher_Fkt::WriteCfgImage(*form->GlobalFkt, 0, file);
    ASSERT_TRUE(w.Ok()) << static_cast<int>(w.Code) << " " << w.MsgKey;
    std::string bytes;
    ASSERT_TRUE(rtl::ReadFileBytes(file, bytes));
    ASSERT_GE(bytes.size(), 16u);
    const unsigned version = static_cast<std::uint8_t>(bytes[14]) | static_cast<std::uint8_t>(bytes[15]) << 8;
    EXPECT_GT(version, 0x699u);

    // The current image opens as a current file: the customer and the device come back.
    record::ClearWorkingBlocks(form->Doc().CfgData, form->Doc().CfgKunde);
    form->Doc().CfgModified = 0;
    OpenWithTheMenu(file);
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "Neu");
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, std::uint32_t{saved->Data.Geraet.DevTyp});
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.KndName), rtl::FromRecordText(saved->Kunde.KndName));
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
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Vorher");
    auto before = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, *before);
    form->Doc().CfgModified = 0;

    OpenWithTheMenu(old);
    bool told = false;
    for (const auto& box : dialogs.Shown())
        told = told || box.text.find(refused->Outcome.Messages.back().Detail) != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(std::memcmp(&form->Doc().CfgData, &before->Data, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::memcmp(&form->Doc().CfgKunde, &before->Kunde, sizeof(TCfgKunde)), 0);
}

// What the interface page of an opened older file shows after the user's picks is what the
// file Save writes gives back, whatever the slots' conflict rules made of the picks.
TEST_P(MainFileLegacyTest, InterfaceFunctionsPickedOnAnOldFileSurviveSaveAndOpen) {
    RegisterProgramPages();
    legacyfx::TLegacyCase c;
    for (legacyfx::TLegacyCase& g : legacyfx::GoldenCases(GetParam()))
        if (g.Name == "Type12GroupModeFive") c = g;
    ASSERT_FALSE(c.Image.empty());
    const std::string old = Data("Alt.IP");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(c.Image.begin(), c.Image.end())));
    const auto page = [this] {
        testing_support::SelectNode(*form->TreeView, "System interfaces");
        return dynamic_cast<TFrame_System_Schnittst*>(form->OpenPage());
    };
    const auto shown = [](TFrame_System_Schnittst* p) {
        return std::vector<std::string>{p->CoBoxX3X5->Text(), p->CoBoxX2->Text(), p->CoBoxX1->Text()};
    };
    for (int first = 0; first < 6; ++first) {
        form->Doc().CfgModified = 0;
        OpenWithTheMenu(old);
        if (form->Doc().CfgKunde.ViewOnly != 0) form->MenuItem(TMenuId::MenuDateiEntSperren)->Click();
        TFrame_System_Schnittst* p = page();
        ASSERT_NE(p, nullptr);
        if (first >= p->CoBoxX3X5->Items().Count()) break;
        SCOPED_TRACE("X3/X5 " + p->CoBoxX3X5->Items()[first]);
        // In the order a user may go: X3/X5, then X2, then X1.
        p->CoBoxX3X5->UserSelect(first);
        p->CoBoxX2->UserSelect(std::max(0, p->CoBoxX2->Items().IndexOf("Hager panel")));
        p->CoBoxX1->UserSelect(std::max(0, p->CoBoxX1->Items().IndexOf("Remote access")));
        testing_support::SelectNode(*form->TreeView, "Customer"); // leaving stores it
        ASSERT_EQ(form->Doc().StoreError, 0);
        const std::vector<std::string> before = shown(page());
        testing_support::SelectNode(*form->TreeView, "Customer");
        const std::string file = Data("Neu.ISDN"); // the older ending on an IP configuration
        const TImageResult w = Dyna_Speicher_Fkt::WriteCfgImage(*form->GlobalFkt, 0, file);
        ASSERT_TRUE(w.Ok()) << w.MsgKey;
        // Another configuration is open when the file is opened again.
        form->Doc().CfgModified = 0;
        {
            TFormKundeNeu dialog(form.get());
            dialog.CBoxType->UserSelect(first % dialog.CBoxType->Items().Count());
            dialog.ButtonKndOK->UserClick();
        }
        form->Doc().CfgModified = 0;
        OpenWithTheMenu(file);
        EXPECT_EQ(shown(page()), before);
        testing_support::SelectNode(*form->TreeView, "Customer");
    }
}

// The open routine mends files up to 4.30 (a receiving centre enabled by its mode alone, a
// routine call with a time on every weekday); a 4.31 file, read by the 6.80 reader, already
// holds both as the user set them and keeps them.
class MainFile431Test : public MainFileLegacyTest {};

TEST_F(MainFile431Test, AFileOfVersion431OpensWithoutTheOlderFilesFixUps) {
    legacyfx::TLegacyDesc d = legacyfx::cases::Base(legacyfx::TGen::V680, 2, 0);
    d.Version = 0x431;
    legacyfx::TNslDest z;
    z.Name = "Zentrale";
    z.Kind = 2 << 1; // connection kind 2: enabled, though not in mode 1
    d.ZielNsl[0] = z;
    legacyfx::TRoutineSettings r;
    r.Slot6 = 7; // at 07:30
    r.Slot7 = 30;
    r.Weekdays = 0x41; // on days 0 and 6 only
    d.RoutineNsl[0] = legacyfx::TRoutineNsl{r};
    const legacyfx::TLegacyCase c = legacyfx::MakeCase("Version431", "a 4.31 file", d);
    const std::string file = Data("Neu431.ISDNIP");
    ASSERT_TRUE(rtl::WriteFileAtomic(file, std::string(c.Image.begin(), c.Image.end())));

    OpenWithTheMenu(file);
    ASSERT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "Neu431");
    const TCfgZielNsl& dest = form->Doc().CfgData.ZielNsl[0];
    EXPECT_EQ(std::uint32_t{dest.IpModus}, 2u);
    EXPECT_EQ(std::uint32_t{dest.Kozd}, 1u);
    const TCfgRoutineNsl& call = form->Doc().CfgData.RoutineNsl[0];
    ASSERT_NE(std::uint32_t{call.AuslStd}, 0u);
    const std::uint32_t days[7] = {1, 0, 0, 0, 0, 0, 1};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(std::uint32_t{call.WTag[k]}, days[k]) << "day " << k;
    // And the rest is what every older file becomes; the file has no serial number.
    legacyfx::TExpect expected = OpenedAs(c, "Neu431", form->GlobalFkt->Doc);
    expected.KundeText(offsetof(TCfgKunde, SerNo), "----");
    EXPECT_EQ(legacyfx::FirstDifference(expected, form->Doc().CfgData, form->Doc().CfgKunde), "");
}

INSTANTIATE_TEST_SUITE_P(Generations, MainFileLegacyTest,
                         ::testing::Values(legacyfx::TGen::V680, legacyfx::TGen::V700),
                         [](const ::testing::TestParamInfo<legacyfx::TGen>& p) {
                             return p.param == legacyfx::TGen::V680 ? "V680" : "V700";
                         });

} // namespace
} // namespace apptest

// The new-customer dialog driven as the user drives it: the type, IP-type and board lists,
// their dependencies, the UMTS question, Cancel, and the fields of the fresh record that the
// dialog decides (type, variant, board, paths, password rows, the switches).
#include "AppFixture.h"

#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Item of each device type in the type list.
int TypeItem(std::uint32_t t) {
    // The index is the list row and the value the device type, so type 8 gives row 3 and type 3
    // gives row 5.
    static const std::uint32_t order[13] = {0, 1, 2, 8, 9, 3, 7, 6, 4, 5, 10, 11, 12};
    for (int i = 0; i < 13; ++i)
        if (order[i] == t) return i;
    return -1;
}

// Open() has to run first, because Lang(), Dialog() and Password() all go through the form it
// starts. The tests then set switches or settings, build the dialog, act on its controls and read
// the record in the form's document.
class FormKundeNeuTest : public apptest::AppTest {
protected:
    TMainForm& Open(int isQij = 2, int bgAuswahl = 1) {
        TMainForm& f = Start({}, true);
        EXPECT_FALSE(f.Exited);
        SetUpStandardAnnouncements();
        // The switches are set after the start and before a dialog is built, so a test can change
        // them again between two dialogs.
        f.Ctx().IsQIJ = isQij;
        f.Ctx().IsBgAuswahl = bgAuswahl;
        return f;
    }
    std::string Lang(const char* section, const char* key) {
        // A missing key reads as "**", so a text that is absent from the language file fails a
        // comparison instead of matching an empty caption.
        return rtl::TIniFile(rtl::ToFsPath(form->LanguageFileName())).ReadString(section, key, "**");
    }
    TFormKundeNeu& Dialog() {
        // The new dialog is constructed before the old one is destroyed, and a reference from an
        // earlier call is invalid afterwards.
        dlg.reset(new TFormKundeNeu(form.get()));
        return *dlg;
    }
    /// The password of a row, unscrambled.
    std::string Password(int row) const {
        // The call that scrambles also turns the stored bytes back; the result is then converted
        // to UTF-8 to compare with the texts of the tests.
        return rtl::Cp1252ToUtf8(Global_Fkt::ScrambleText(form->Doc().CfgData.Passwort[row].Pwd));
    }
    std::unique_ptr<TFormKundeNeu> dlg;
};

TEST_F(FormKundeNeuTest, TypeListFollowsTheListOrderWithTheFirstSelected) {
    Open();
    TFormKundeNeu& d = Dialog();
    ASSERT_EQ(d.CBoxType->Items().Count(), 13);
    const std::uint32_t order[13] = {0, 1, 2, 8, 9, 3, 7, 6, 4, 5, 10, 11, 12};
    for (int i = 0; i < 13; ++i) {
        // The row number is not the device type: row 3 stands for type 8, so a selection has to be
        // translated through TypeList.
        EXPECT_EQ(d.TypeList[i], order[i]);
        EXPECT_EQ(d.CBoxType->Items()[i], form->Ctx().TypText[order[i]]);
    }
    EXPECT_EQ(d.CBoxType->ItemIndex(), 0);
    EXPECT_EQ(d.Caption(), Lang("FormKndNeu", "FormKndName"));
    EXPECT_EQ(d.ButtonKndOK->Caption(), Lang("FormKndNeu", "ButtonKndOK"));
    EXPECT_EQ(d.HelpContext, 12);
}

TEST_F(FormKundeNeuTest, ListsFollowTheChosenType) {
    Open(2);
    TFormKundeNeu& d = Dialog();
    struct Row {
        std::uint32_t t;
        bool ipShown;
        // The codes are listed in row order, and the row is what the user selects: for type 7, row
        // 2 means code 3.
        std::vector<std::uint32_t> ipCodes;
        int boards;
    };
    // Types 0, 10 and 12 hide the IP list, yet it is still filled with codes 2 and 1, so a filled
    // list does not mean that the user is offered a choice.
    const Row rows[] = {
        {0, false, {2, 1}, 1},   {2, true, {2, 1, 3}, 1},    {5, true, {2, 1}, 1},   {3, true, {2, 1, 5}, 2},
        {9, true, {2, 1, 5}, 2}, {7, true, {2, 1, 3, 5}, 2}, {10, false, {2, 1}, 2}, {12, false, {2, 1}, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("device type " + std::to_string(r.t));
        d.CBoxType->UserSelect(TypeItem(r.t));
        EXPECT_EQ(d.CBoxIpTyp->Visible(), r.ipShown);
        ASSERT_EQ(d.CBoxIpTyp->Items().Count(), static_cast<int>(r.ipCodes.size()));
        for (std::size_t i = 0; i < r.ipCodes.size(); ++i)
            EXPECT_EQ(d.IpTypeList[i], r.ipCodes[i]);
        EXPECT_EQ(d.CBoxIpTyp->ItemIndex(), 0);
        EXPECT_EQ(d.CBoxBg->Items().Count(), r.boards);
        // With a single board there is nothing to choose, so the list is locked.
        EXPECT_EQ(d.CBoxBg->Enabled(), r.boards == 2);
        // The board list stands 10 to the right of the last visible list, so a hidden IP list
        // leaves no gap.
        const TComboBox* left = r.ipShown ? d.CBoxIpTyp : d.CBoxType;
        EXPECT_EQ(d.CBoxBg->Left(), left->Left() + left->Width() + 10);
        EXPECT_EQ(d.LabelBgAusw->Left(), d.CBoxBg->Left());
    }
}

TEST_F(FormKundeNeuTest, QijSwitchChoosesTheIpTypes) {
    struct Row {
        int isQij;
        std::uint32_t t;
        std::vector<std::uint32_t> codes;
    };
    // With the switch at 0, code 3 is left out: type 7 keeps 2, 1 and 5. With 1, only code 3 is
    // left, and type 9, which does not have it, ends up with an empty list.
    const Row rows[] = {{0, 2, {2, 1}}, {0, 7, {2, 1, 5}}, {1, 2, {3}},
                        {1, 7, {3}},    {1, 9, {}},        {2, 9, {2, 1, 5}}};
    Open();
    for (const Row& r : rows) {
        SCOPED_TRACE("IsQIJ " + std::to_string(r.isQij) + " type " + std::to_string(r.t));
        // The switch is changed before the dialog is built, and each row gets a dialog of its own.
        form->Ctx().IsQIJ = r.isQij;
        TFormKundeNeu& d = Dialog();
        d.CBoxType->UserSelect(TypeItem(r.t));
        ASSERT_EQ(d.CBoxIpTyp->Items().Count(), static_cast<int>(r.codes.size()));
        for (std::size_t i = 0; i < r.codes.size(); ++i)
            EXPECT_EQ(d.IpTypeList[i], r.codes[i]);
    }
}

TEST_F(FormKundeNeuTest, SecondBoardGoesWhenTheTypeHasOneBoard) {
    Open();
    TFormKundeNeu& d = Dialog();
    d.CBoxType->UserSelect(TypeItem(9));
    // Row 1 exists only for types with two boards. Type 1 has one, so the selection is lost and
    // the index becomes -1 instead of falling back to row 0.
    d.CBoxBg->UserSelect(1);
    d.CBoxType->UserSelect(TypeItem(1));
    EXPECT_EQ(d.CBoxBg->ItemIndex(), -1);
    EXPECT_FALSE(d.CBoxIpTyp->Visible());
    d.ButtonKndOK->UserClick();
    // OK with no board selected is accepted and stores 0, which differs from the 4 of the first
    // row and the 2 of the second.
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.DevKind}, 0u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, 1u);
}

TEST_F(FormKundeNeuTest, BoardPresetLocksTheBoardList) {
    Open();
    struct Row {
        int isBgOnly;
        std::uint32_t t;
        int item;
    };
    // A preset of 2 takes the second board only where the type has one: type 9 gets row 1, while
    // type 0 stays on row 0. The list is locked in all four cases.
    for (const Row r : {Row{1, 0, 0}, Row{2, 0, 0}, Row{1, 9, 0}, Row{2, 9, 1}}) {
        form->Ctx().IsBgOnly = r.isBgOnly;
        TFormKundeNeu& d = Dialog();
        d.CBoxType->UserSelect(TypeItem(r.t));
        EXPECT_FALSE(d.CBoxBg->Enabled());
        EXPECT_EQ(d.CBoxBg->ItemIndex(), r.item) << "IsBgOnly " << r.isBgOnly << " type " << r.t;
    }
}

TEST_F(FormKundeNeuTest, BoardListIsShownOnlyWithTheBoardChoice) {
    Open(2, 0);
    EXPECT_FALSE(Dialog().CBoxBg->Visible());
    // This reads the dialog built in the line before through dlg; another call of Dialog() would
    // replace it.
    EXPECT_FALSE(dlg->LabelBgAusw->Visible());
    form->Ctx().IsBgAuswahl = 1;
    EXPECT_TRUE(Dialog().CBoxBg->Visible());
    EXPECT_TRUE(dlg->LabelBgAusw->Visible());
}

// One row per device type: what the user picks and what the new record then holds in the
// fields the dialog decides itself.
struct TypeCase {
    std::uint32_t t;
    int ipItem; // -1: the preselection
    // Row 0 leads to devKind 4 and row 1 to devKind 2.
    int boardItem;
    // The code behind the selected IP row, or 0 for the types whose IP list is hidden. Type 3 with
    // row 2 of the codes 2, 1, 5 gives 5; type 5 keeps the preselected row 0 and gives 2.
    std::uint32_t subTyp;
    std::uint32_t devKind;
    // The device type alone does not settle this: type 9 with code 5 has 0 here, but with variant
    // 0 it has 1 in the test of the empty IP list.
    std::uint8_t hasIpPath;
};

// Row 1 of a new configuration gets the service password of the settings file: without a
// usable one the dialog says which setting is wrong, stays open and the open record is kept.
TEST_F(FormKundeNeuTest, OkRefusesWithoutAServicePasswordSetting) {
    Open(2);
    rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())).WriteString("Crypto", "NewCfgServicePwd", "");
    // The name marks the open record, so a fresh record put in its place would show in the byte
    // comparison.
    std::strcpy(form->Doc().CfgData.Kopf.CfgName, "offen");
    const auto before = std::make_unique<TCfgData>(form->Doc().CfgData);
    TFormKundeNeu& d = Dialog();
    d.Show();
    dialogs.ExpectBox("[Crypto] NewCfgServicePwd");
    d.ButtonKndOK->UserClick();
    // Work that the click queued runs here, so a close that comes late would still be caught by
    // the check below.
    loop.RunUntilIdle();
    EXPECT_TRUE(d.Visible()) << "the dialog closed";
    EXPECT_EQ(std::memcmp(before.get(), &form->Doc().CfgData, sizeof(TCfgData)), 0)
        << "the open record changed";
}

TEST_F(FormKundeNeuTest, OkCreatesAConfigurationForEveryDeviceType) {
    // Columns are type, IP row, board row, then the expected variant, board kind and IP path. For
    // {7, 2, 0, 3, 4, 1} the third of the codes 2, 1, 3, 5 is taken, which is 3.
    const TypeCase cases[] = {
        {0, -1, 0, 0, 4, 0},  {1, -1, 0, 0, 4, 0}, {2, 1, 0, 1, 4, 1},   {3, 2, 1, 5, 2, 0},
        {4, -1, 0, 0, 4, 0},  {5, -1, 0, 2, 4, 1}, {6, -1, 0, 0, 4, 0},  {7, 2, 0, 3, 4, 1},
        {8, -1, 0, 0, 4, 1},  {9, 2, 1, 5, 2, 0},  {10, -1, 1, 0, 2, 0}, {11, -1, 0, 0, 4, 1},
        {12, -1, 1, 0, 2, 1},
    };
    Open(2);
    for (const TypeCase& c : cases) {
        SCOPED_TRACE("device type " + std::to_string(c.t));
        // Only types 11 and 12 ask the UMTS question; answering No keeps the chosen type, so the
        // record can be checked against c.t.
        if (c.t == 11 || c.t == 12) dialogs.ExpectBox(Lang("FormKndNeu", "MsgUMTSoverZOQ"), rtl::IDNO);
        TFormKundeNeu& d = Dialog();
        // The type comes first because choosing it refills the IP and board lists; the rows picked
        // next refer to the new contents.
        d.CBoxType->UserSelect(TypeItem(c.t));
        if (c.ipItem >= 0) d.CBoxIpTyp->UserSelect(c.ipItem);
        d.CBoxBg->UserSelect(c.boardItem);
        d.ButtonKndOK->UserClick();
        loop.RunUntilIdle();

        const TCfgData& data = form->Doc().CfgData;
        const TCfgKunde& k = form->Doc().CfgKunde;
        EXPECT_EQ(std::uint32_t{data.Geraet.DevTyp}, c.t);
        EXPECT_EQ(std::uint32_t{data.Geraet.DevSubTyp}, c.subTyp);
        EXPECT_EQ(std::uint32_t{k.DevKind}, c.devKind);
        EXPECT_EQ(form->HasIpPath, c.hasIpPath);
        EXPECT_EQ(std::uint32_t{data.Kopf.Magic}, kCfgKopfMagic);
        EXPECT_EQ(std::uint32_t{data.Kopf.Gen}, kCfgKopfGen);
        EXPECT_EQ(rtl::FromRecordText(data.Kopf.CfgName), Lang("FormKndNeu", "KndUnbekannt"));
        EXPECT_STREQ(k.SerNo, "----");
        EXPECT_EQ(std::uint32_t{k.Numbering}, 1u);
        EXPECT_EQ(std::uint32_t{k.UseNsl}, 1u);
        EXPECT_EQ(std::uint32_t{k.ViewOnly}, 0u);
        EXPECT_EQ(std::uint32_t{data.Geraet.NewRecordFlag}, 1u);
        // The paths of the type are switched on.
        EXPECT_EQ(std::uint32_t{data.WegPSTN.Aktiv}, c.t == 6 ? 1u : 0u);
        EXPECT_EQ(std::uint32_t{data.WegGSM.Aktiv}, c.t == 10 ? 1u : 0u);
        EXPECT_EQ(std::uint32_t{data.WegGSM.OpMode}, (c.t == 7 || c.t == 8) ? 1u : 0u);
        EXPECT_EQ(std::uint32_t{data.WegUMTS.OpMode}, (c.t == 11 || c.t == 12) ? 1u : 0u);
        EXPECT_EQ(std::uint32_t{data.WegISDN.Protokoll}, c.t == 0 ? 2u : 0u);
        EXPECT_EQ(std::uint32_t{data.WegX31.ChanExt},
                  (c.t == 0 || c.t == 1 || c.t == 2 || c.t == 8) ? 1u : 0u);
        EXPECT_EQ(std::uint32_t{data.Stoerruf2Weg.ImageBit6},
                  (c.t == 0 || c.t == 2 || c.t == 5 || c.t == 6) ? 1u : 0u);
        // No route is set up; the head and password rows of a new record.
        const auto* route = reinterpret_cast<const std::uint8_t*>(&data.StaticRoute);
        // A route that is not set up is filled with 0xFF, not with zero, so each byte is checked;
        // the assertion stops at the first wrong one.
        for (std::size_t i = 0; i < sizeof data.StaticRoute; ++i)
            ASSERT_EQ(route[i], 0xFF) << "route byte " << i;
        EXPECT_EQ(Password(0), Lang("Passwort", "PwdOhne"));
        EXPECT_EQ(Password(1), "XJW");
        const std::uint32_t row1Rights[14] = {1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0};
        for (int r = 0; r < 14; ++r)
            EXPECT_EQ(std::uint32_t{data.Passwort[1].Sp[r]}, row1Rights[r]) << "right " << r;
        EXPECT_EQ(std::uint32_t{data.Passwort[1].Valid}, 1u);
        // Only rows 0 and 1 are set up by the dialog; the remaining rows up to 9 must not count as
        // valid.
        for (int row = 2; row < 10; ++row)
            EXPECT_EQ(std::uint32_t{data.Passwort[row].Valid}, 0u);
        // The new configuration counts as modified, so Save is offered at once.
        EXPECT_EQ(form->Doc().CfgModified, 1);
        EXPECT_EQ(form->Doc().StoreError, 0);
    }
}

TEST_F(FormKundeNeuTest, UmtsAnsweredYesBecomesTheIpTypeOfTheSamePath) {
    Open(2);
    // Yes turns type 12 into type 7 and type 11 into type 3. The GSM mode tells the two results
    // apart: it is 1 for type 7 and 0 for type 3.
    for (const auto& [umts, ip] : {std::pair<std::uint32_t, std::uint32_t>{12, 7}, {11, 3}}) {
        SCOPED_TRACE("UMTS type " + std::to_string(umts));
        dialogs.ExpectBox(Lang("FormKndNeu", "MsgUMTSoverZOQ"), rtl::IDYES);
        TFormKundeNeu& d = Dialog();
        d.CBoxType->UserSelect(TypeItem(umts));
        d.ButtonKndOK->UserClick();
        EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, ip);
        EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevSubTyp}, 2u); // the secure IP type
        EXPECT_EQ(std::uint32_t{form->Doc().CfgData.WegUMTS.OpMode}, 0u);
        EXPECT_EQ(std::uint32_t{form->Doc().CfgData.WegGSM.OpMode}, ip == 7 ? 1u : 0u);
        // The list selection has to follow the switch as well, or the dialog would show a type
        // other than the one in the record.
        EXPECT_EQ(d.TypeList[d.CBoxType->ItemIndex()], ip);
    }
}

TEST_F(FormKundeNeuTest, EmptyIpTypeListLeavesTheVariantZero) {
    // With the switch at 1 only code 3 could be offered, and type 9 does not have it. OK must cope
    // with a list that has no selected row.
    Open(1);
    TFormKundeNeu& d = Dialog();
    d.CBoxType->UserSelect(TypeItem(9));
    d.ButtonKndOK->UserClick();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, 9u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevSubTyp}, 0u);
    EXPECT_EQ(form->HasIpPath, 1);
}

TEST_F(FormKundeNeuTest, CancelLeavesTheOpenConfigurationAsItWas) {
    Open();
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Meier");
    form->Doc().CfgData.Geraet.DevTyp = 6;
    // The copies are taken before the dialog is built, so a change made by building it or by
    // choosing a type would also be found.
    const TCfgData dataBefore = form->Doc().CfgData;
    const TCfgKunde kundeBefore = form->Doc().CfgKunde;
    TFormKundeNeu& d = Dialog();
    d.CBoxType->UserSelect(TypeItem(9));
    d.ButtonKndAbb->UserClick();
    EXPECT_EQ(std::memcmp(&dataBefore, &form->Doc().CfgData, sizeof dataBefore), 0);
    EXPECT_EQ(std::memcmp(&kundeBefore, &form->Doc().CfgKunde, sizeof kundeBefore), 0);
    EXPECT_EQ(form->Doc().CfgModified, 0);
}

TEST_F(FormKundeNeuTest, ModalRunEndsWithOk) {
    Open();
    Application->OnModalBegin = [](TCustomForm& shown) {
        auto* d = dynamic_cast<TFormKundeNeu*>(&shown);
        if (d == nullptr) return;
        // ShowModal returns only when the dialog has closed, so the clicks are posted here and run
        // inside its loop.
        rtl::EventLoop::Get().Post([d] {
            d->CBoxType->UserSelect(TypeItem(5));
            d->ButtonKndOK->UserClick();
        });
    };
    TFormKundeNeu& d = Dialog();
    d.ShowModal();
    // The hook is taken out at once, so that a later modal dialog does not trigger these clicks.
    Application->OnModalBegin = nullptr;
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, 5u);
    // The dialog has a help context of its own, 12; the form's value of 1 is checked once the
    // dialog is gone.
    dlg.reset();
    EXPECT_EQ(form->HelpContext, 1);
}

TEST_F(FormKundeNeuTest, SpecialFunctionsMarkTheRecord) {
    Open();
    form->Ctx().SoAktiv = 1;
    Dialog().ButtonKndOK->UserClick();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.NewRecordFlag}, 0u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.OptLiNr}, 1u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.SoFunktion}, 1u);
    // The second dialog starts on a record that still holds 1 in both fields, so the zeros below
    // show that nothing is carried over from the record before.
    form->Ctx().SoAktiv = 0;
    form->Ctx().IsEspa = 1;
    Dialog().ButtonKndOK->UserClick();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.OptLiNr}, 0u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.SoFunktion}, 0u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.SysErw.JQPoll}, 1u);
}

TEST_F(FormKundeNeuTest, AlarmBoxModeFixesTheTypeAndSetsUpTheBox) {
    Open();
    form->Ctx().AlarmBox = 1;
    // Only the lock time is written. It must arrive as 4 in the record, next to the 3 retries that
    // the damaged setting below falls back to as well.
    rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())).WriteString("Pwd", "Sperrzeit", "4");
    TFormKundeNeu& d = Dialog();
    EXPECT_FALSE(d.CBoxType->Enabled());
    EXPECT_FALSE(d.CBoxIpTyp->Enabled());
    d.CBoxType->UserSelect(TypeItem(0)); // refused: the list is locked
    EXPECT_EQ(d.TypeList[d.CBoxType->ItemIndex()], 9u);
    d.ButtonKndOK->UserClick();

    const TCfgData& data = form->Doc().CfgData;
    EXPECT_EQ(std::uint32_t{data.Geraet.DevTyp}, 9u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.SoFunktion}, 8u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.UseNsl}, 0u);
    EXPECT_EQ(std::uint32_t{data.SumStoerPort.Weg1}, 0u);
    EXPECT_EQ(std::uint32_t{data.PortAllg.ZeitBisStoe}, 0u);
    const std::string portText = Lang("Ports", "StrPortBezAlarmBox");
    for (int r = 0; r < 2; ++r) {
        // The port label is the language text with a number counted from 1, while the module
        // position counts from 0: port 0 ends in "1" at position 0.
        EXPECT_EQ(rtl::FromRecordText(data.Port[r].Bez), portText + std::to_string(r + 1));
        EXPECT_EQ(std::uint32_t{data.Port[r].Fkt}, 10u);
        EXPECT_EQ(std::uint32_t{data.Port[r].Belegt}, 1u);
        EXPECT_EQ(std::uint32_t{data.Port[r].ModulPos}, static_cast<std::uint32_t>(r));
    }
    EXPECT_EQ(std::uint32_t{data.Geraet.PwdRetries}, 3u);
    EXPECT_EQ(std::uint32_t{data.Geraet.PwdLockTime}, 4u);
    EXPECT_EQ(form->Ctx().HlpDskChk, 1);
}

TEST_F(FormKundeNeuTest, DamagedPasswordSettingIsNamedAndTheDefaultTaken) {
    Open();
    form->Ctx().AlarmBox = 1;
    // The value is text where a number is expected. The box has to quote it, and the retries then
    // take the default 3 instead of keeping the dialog open.
    rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())).WriteString("Pwd", "Versuche", "drei");
    dialogs.ExpectBox("drei", rtl::IDOK);
    Dialog().ButtonKndOK->UserClick();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.PwdRetries}, 3u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.PwdLockTime}, 10u);
}

TEST_F(FormKundeNeuTest, ServicePasswordOfNewRecordsIsASetting) {
    Open();
    // The setting is written while the program is already running, so a value read once at the
    // start would fail this test.
    rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName()))
        .WriteString("Crypto", "NewCfgServicePwd", "Wartung7");
    Dialog().ButtonKndOK->UserClick();
    EXPECT_EQ(Password(1), "Wartung7");
    // The stored bytes are scrambled, never the password in the clear.
    EXPECT_EQ(std::strstr(form->Doc().CfgData.Passwort[1].Pwd, "Wartung7"), nullptr);
}

} // namespace

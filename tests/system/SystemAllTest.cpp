// The general system settings page as the user meets it: its layout per device type and
// options, the record words it exchanges, the entry and leave rules of its edits, the channel
// rule and the default announcements.
#include "SystemAllFixture.h"

#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using systest::SystemAllTest;

// One case of the golden layout test. The three values go into the document before the page opens.
// Only the device type goes into the golden tree's name, so a second case with the same type would
// be compared with the same tree, whatever its other two values.
struct LayoutCase {
    std::uint32_t devTyp;
    std::uint32_t flags;
    std::uint32_t useVoice;
};

TEST_F(SystemAllTest, LayoutPerDeviceTypeMatchesItsGoldenTree) {
    const LayoutCase cases[] = {
        {0, kCfgOptOptions, 1}, {2, kCfgOptOptions | kCfgOptBlockSts, 0}, {5, 0, 1},
        {9, kCfgOptOptions, 0}, {12, kCfgOptOptions | kCfgOptSia, 1},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE("device type " + std::to_string(c.devTyp));
        // A fresh start for each case, so nothing the previous device type left in the document or
        // the page reaches the next tree.
        Fresh(c.devTyp);
        h.Doc().CfgKunde.OptFlags = c.flags;
        h.Doc().CfgKunde.UseVoice = c.useVoice;
        Open();
        systest::ExpectGolden("System_All_" + std::to_string(c.devTyp), h.Dump());
        EXPECT_EQ(h.Doc().CfgModified, 0) << "opening marks nothing modified";
    }
}

// Each case gives the whole expected visibility for one device type and options word. Type 2
// appears twice, with and without the options bit: the bit alone takes the group from 862 to 250
// wide and hides the disconnect options, while the SMS and e-mail rows stay.
TEST_F(SystemAllTest, DisconnectOptionsAndChannelRowsFollowTypeAndOptionsBit) {
    struct Case {
        std::uint32_t devTyp;
        std::uint32_t flags;
        int groupWidth;
        bool trennen;
        bool ppp;
        bool sms;
        bool email;
    };
    const Case cases[] = {
        {2, kCfgOptOptions, 862, true, true, true, true},
        {2, 0, 250, false, false, true, true},
        {0, kCfgOptOptions, 862, true, false, true, false},
        // No fixed-line path: never disconnect options, whatever the options bit says.
        {9, kCfgOptOptions, 250, false, false, false, true},
        {12, kCfgOptOptions, 250, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("device type " + std::to_string(c.devTyp) + " flags " + std::to_string(c.flags));
        Fresh(c.devTyp);
        h.Doc().CfgKunde.OptFlags = c.flags;
        TFrame_System_All& p = Open();
        EXPECT_EQ(p.GroupBoxMeldung->Width(), c.groupWidth);
        for (TCheckBox* box : {p.CBoxTrennenL_NSL, p.CBoxTrennenS_SMS, p.CBoxTrennenR_Voice})
            EXPECT_EQ(box->Visible(), c.trennen) << box->Name();
        // Hidden in every case, even for the types whose e-mail row shows, so it has no column in
        // the table.
        EXPECT_FALSE(p.CBoxTrennenL_EMail->Visible());
        EXPECT_EQ(p.ChBoxTrennenPPP->Visible(), c.ppp);
        EXPECT_EQ(p.CBoxMeldungSMS->Visible(), c.sms);
        EXPECT_EQ(p.CBoxMeldungVoice->Visible(), c.sms);
        EXPECT_EQ(p.CBoxMeldungEMail->Visible(), c.email);
        EXPECT_EQ(p.GroupBoxSysOpt->Visible(), (c.flags & kCfgOptOptions) != 0);
        // Without the SMS row the e-mail row moves up into its place, so the group shows no gap.
        // Types 9 and 12 take this branch.
        if (!c.sms) {
            EXPECT_EQ(p.CBoxMeldungEMail->Top(), p.CBoxMeldungSMS->Top()) << "e-mail in the second row";
        }
    }
}

TEST_F(SystemAllTest, OptionWordsShapeTheOptionsAndMaintenanceGroups) {
    // References into the live document, not copies: the page sees the words changed further down
    // as soon as it is laid out again.
    TCfgKunde& k = h.Doc().CfgKunde;
    TCfgData& d = h.Doc().CfgData;
    k.OptFlags = kCfgOptOptions | kCfgOptBlockSts;
    k.OptWartHlpdsk = 0;
    k.OptLiNr1 = 1;
    d.SchnittstAllg.LiBuendel = 1;
    // Stored as on although maintenance is off, so the unchecked box below proves that the option
    // word wins over the stored value.
    d.SchnittstAllg.WLokal = 1;
    TFrame_System_All& p = Open();
    // The DTMF group's designed width beside the voice parameters, whatever voice shows.
    EXPECT_EQ(p.GroupBoxSysOpt->Width(), 215 + p.GroupBoxVoPara->Width() + 9);
    EXPECT_TRUE(p.ChBoxEvtZielPrioOff->Visible());
    EXPECT_FALSE(p.GroupBoxAutoFkt->Visible());
    EXPECT_FALSE(p.ChBoxWLokal->Checked()) << "maintenance off clears its boxes";
    EXPECT_FALSE(p.ComboBoxUbertragung->Enabled());
    EXPECT_EQ(p.ComboBoxUbertragung->ItemIndex(), 1);
    EXPECT_FALSE(p.ComboBoxMeldgart->Enabled()) << "line bundling fixes the tamper code";
    EXPECT_FALSE(p.EditVdsCode->Enabled());

    // The options bit stays set and only its companion changes, so the options group remains
    // visible and its new width can be measured.
    k.OptFlags = kCfgOptOptions | kCfgOptSia;
    k.OptWartHlpdsk = 1;
    // The page is already open, so the changed words need this call before the second set of
    // checks can hold.
    p.UpdateLayout();
    EXPECT_FALSE(p.ComboBoxMeldgart->Visible()) << "SIA codes have no VdS type";
    EXPECT_FALSE(p.ChBoxEvtZielPrioOff->Visible());
    EXPECT_EQ(p.GroupBoxSysOpt->Width(), p.GroupBoxAutoFkt->Width());
    EXPECT_TRUE(p.GroupBoxAutoFkt->Visible());
    EXPECT_EQ(p.GroupBoxAutoFkt->Top(), p.GroupBoxSysOpt->Top() + p.GroupBoxSysOpt->Height() + 10);
}

TEST_F(SystemAllTest, StoredValuesShowAsTheDeviceMeansThemAndStoreBackByteForByte) {
    TCfgData& d = h.Doc().CfgData;
    TCfgKunde& k = h.Doc().CfgKunde;
    AnnouncementFiles({"Alarm.wav", "Fire.wav"});
    k.UseVoice = 1;
    k.OptFlags = kCfgOptOptions | kCfgOptBlockSts;
    d.SysAllg.DelayStart = 20;
    d.SysAllg.DelayRetry = 255;
    d.SysAllg.DelayEinzel = 5;
    // Twelve is a count the combo does not list. The selection is then -1, and storing must leave
    // the 12 in the record instead of writing that -1.
    d.SysAllg.RetryCnt = 12; // no entry: shown as none, kept
    d.SysAllg.ZielWWCnt = 4;
    d.Geraet.AnwahlNsl = 0;
    d.Geraet.AnwahlSms = 7; // no shown edit: kept
    d.Geraet.AnwahlEMail = 12;
    d.Geraet.FctNslEvtAnwahlen = 3;
    d.SchnittstAllg.WaitQueue = 0x1234;
    d.SchnittstAllg.VdsCode = 0x11;
    std::strcpy(d.AnsageName[0].Name, "Fire");
    std::strcpy(d.AnsageName[3].Name, "Gone");  // not in the folder: kept
    std::strcpy(d.AnsageName[5].Name, "alarm"); // another letter case is another file
    // Both copies are taken before the page opens, so a change made by merely opening it would
    // also show in the comparison at the end.
    const TCfgData dataBefore = d;
    const TCfgKunde kundeBefore = k;

    TFrame_System_All& p = Open();
    // The delays are stored in tenths and shown as two digits, a comma and one digit: 20 becomes
    // "02,0", 255 becomes "25,5" and 5 becomes "00,5".
    EXPECT_EQ(p.MaskEditDelayStart->EditText(), "02,0");
    EXPECT_EQ(p.MaskEditDelayRetry->EditText(), "25,5");
    EXPECT_EQ(p.MaskEditDelayEinzel->EditText(), "00,5");
    EXPECT_EQ(p.CBoxRetryCnt->ItemIndex(), -1);
    EXPECT_EQ(p.EditAnwahlNsl->Text(), "");
    EXPECT_EQ(p.EditAnwahlEMail->Text(), ""); // device type 0 has no e-mail channel: emptied
    // The code is shown as hexadecimal digits: 0x11 reads "11", not 17.
    EXPECT_EQ(p.EditVdsCode->Text(), "11");
    EXPECT_EQ(p.ComboBoxMeldgart->ItemIndex(), 1);
    // The folder lists "Alarm" as entry 0 and "Fire" as entry 1. A stored name that matches no
    // entry exactly gives -1.
    EXPECT_EQ(p.AnsCombo[0]->ItemIndex(), 1);
    EXPECT_EQ(p.AnsCombo[3]->ItemIndex(), -1);
    EXPECT_EQ(p.AnsCombo[5]->ItemIndex(), -1);
    EXPECT_EQ(p.CoBoxFctNslEvtAnwahlen->ItemIndex(), 3);

    // The argument 1 stores from the controls into the record. It has to come before the
    // comparisons, which look at the record and not at the page.
    p.LoadStore(1);
    EXPECT_EQ(h.Doc().StoreError, 0);
    TCfgData expected = dataBefore;
    expected.Geraet.AnwahlEMail = 0; // the e-mail channel is off, its count went with it
    // Comparing the whole record also covers the fields this page does not show, and the bytes
    // behind the end of each name.
    EXPECT_EQ(std::memcmp(&expected, &d, sizeof d), 0);
    EXPECT_EQ(std::memcmp(&kundeBefore, &k, sizeof k), 0);
    EXPECT_STREQ(d.AnsageName[3].Name, "Gone");
    EXPECT_EQ(systest::Word(d.SysAllg.RetryCnt), 12u) << "no selection never writes -1";
}

TEST_F(SystemAllTest, ReadOnlyShowsButNeverStores) {
    h.Doc().CfgKunde.ViewOnly = 1;
    // A mark, not a result: a successful store leaves 0 here, so finding the 7 again shows that
    // the store was not even begun.
    h.Doc().StoreError = 7;
    TFrame_System_All& p = Open();
    EXPECT_FALSE(p.GroupBoxMeldung->Enabled());
    EXPECT_FALSE(p.GroupBoxVoPara->Enabled());
    EXPECT_FALSE(p.AdvGroupBox1->Enabled());
    const TCfgData before = h.Doc().CfgData;
    // Set by the program, since the group is disabled for the user. Had it been stored, the delay
    // would differ from the copy taken just above.
    p.MaskEditDelayStart->SetText("100");
    p.LoadStore(1);
    EXPECT_EQ(std::memcmp(&before, &h.Doc().CfgData, sizeof before), 0);
    EXPECT_EQ(h.Doc().StoreError, 7);
}

TEST_F(SystemAllTest, ReloadKeepsChangeTrackingAndMarksNothing) {
    h.Doc().CfgKunde.UseVoice = 1;
    TFrame_System_All& p = Open();
    ASSERT_EQ(h.Doc().FramesReady, 1);
    // Written past the page, so the edit can show 99 as "09,9" only if Reload really reads the
    // record again.
    h.Doc().CfgData.SysAllg.DelayStart = 99;
    p.Reload();
    EXPECT_EQ(p.MaskEditDelayStart->EditText(), "09,9");
    EXPECT_EQ(h.Doc().FramesReady, 1);
    // Filling the controls changes their contents just as typing does, but it must not count as an
    // edit by the user.
    EXPECT_EQ(h.Doc().CfgModified, 0);
}

// The edits are corrected when the focus leaves them, not while typing. Digits are typed without
// the comma: "300" is above 255 and becomes "25,5", stored as 255, while "025" is kept as "02,5",
// stored as 25. An empty edit takes its own default, 20 for start and retry and 10 for the single
// delay.
TEST_F(SystemAllTest, DelayEditsKeepWithinTheDeviceRangeWhenLeft) {
    h.Doc().CfgKunde.UseVoice = 1;
    TFrame_System_All& p = Open();
    struct Case {
        TMaskEdit* edit;
        const char* typed;
        const char* shown;
        std::uint32_t stored;
    };
    TCfgSysAllg& s = h.Doc().CfgData.SysAllg;
    const Case cases[] = {
        {p.MaskEditDelayStart, "300", "25,5", 255}, {p.MaskEditDelayStart, "", "02,0", 20},
        {p.MaskEditDelayRetry, "", "02,0", 20},     {p.MaskEditDelayEinzel, "", "01,0", 10},
        {p.MaskEditDelayEinzel, "025", "02,5", 25}, {p.MaskEditDelayRetry, "256", "25,5", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->Name() + " typed " + c.typed);
        // The edit must hold the focus first, or Leave would have nothing to leave and the
        // correction would not run.
        c.edit->UserFocus();
        c.edit->UserSetText(c.typed);
        Leave(p);
        EXPECT_EQ(c.edit->EditText(), c.shown);
        p.LoadStore(1);
        ASSERT_EQ(h.Doc().StoreError, 0);
        // Picks the record field that belongs to the edit under test, so one loop can serve all
        // three.
        const std::uint32_t stored = c.edit == p.MaskEditDelayStart   ? s.DelayStart
                                     : c.edit == p.MaskEditDelayRetry ? s.DelayRetry
                                                                      : s.DelayEinzel;
        EXPECT_EQ(stored, c.stored);
    }
    // A flag and not a counter: it is still 1 after six edits.
    EXPECT_EQ(h.Doc().CfgModified, 1);
}

TEST_F(SystemAllTest, RetryDelayFollowsTheAttemptsOnlyAfterTheirChange) {
    h.Doc().CfgKunde.UseVoice = 1;
    // No further attempts are stored, yet the delay edit starts enabled: the rule that ties them
    // runs on a change of the combo, not on opening.
    h.Doc().CfgData.SysAllg.RetryCnt = 0;
    TFrame_System_All& p = Open();
    EXPECT_TRUE(p.MaskEditDelayRetry->Enabled()) << "enabled when the page opens";
    p.CBoxRetryCnt->UserSelect(0);
    EXPECT_FALSE(p.MaskEditDelayRetry->Enabled());
    // The standard values set one attempt, and that enables the delay edit again just as a choice
    // by the user would.
    p.ButtonVoStandard->UserClick();
    EXPECT_TRUE(p.MaskEditDelayRetry->Enabled());
    p.LoadStore(1);
    const TCfgSysAllg& s = h.Doc().CfgData.SysAllg;
    EXPECT_EQ(systest::Word(s.RetryCnt), 1u);
    EXPECT_EQ(systest::Word(s.ZielWWCnt), 2u);
    EXPECT_EQ(systest::Word(s.DelayStart), 20u);
    EXPECT_EQ(systest::Word(s.DelayEinzel), 10u);
    EXPECT_EQ(systest::Word(s.DtmfWaitIn), 60u);
}

// Two kinds of number edit behave differently here. The DTMF edits replace an empty or zero value
// by their default at once, without being left. The dial attempts have no default and may stay
// empty, which is also what a typed "0" turns into.
TEST_F(SystemAllTest, DtmfAndDialAttemptEditsTakeDigitsAndNeverStayEmpty) {
    h.Doc().CfgKunde.UseVoice = 1;
    TFrame_System_All& p = Open();
    p.EditDtmfWaitIn->UserSetText("");
    EXPECT_EQ(p.EditDtmfWaitIn->Text(), "60") << "emptied gives the default at once";
    p.EditDtmfWaitOut->UserSetText("0");
    EXPECT_EQ(p.EditDtmfWaitOut->Text(), "30");
    // Selecting the old text first makes the typed keys replace it. The "x" is dropped and only
    // the "7" arrives.
    p.EditDtmfEingabePause->UserSetSelection(0, 2);
    p.EditDtmfEingabePause->UserType("x7");
    EXPECT_EQ(p.EditDtmfEingabePause->Text(), "7") << "letters are not typed";
    // The expected box is announced before the paste, because it comes up while the paste is still
    // being handled.
    dialogs.ExpectBox(h.Ctx().MsgAllgText("MsgOnlyNumeric"));
    p.EditDtmfEingabePause->UserSetSelection(0, 2);
    p.EditDtmfEingabePause->UserPaste("1a");
    EXPECT_EQ(p.EditDtmfEingabePause->Text(), "5") << "a pasted letter empties the edit, then the default";

    p.EditAnwahlNsl->UserType("07");
    EXPECT_EQ(p.EditAnwahlNsl->Text(), "7") << "a leading zero is dropped";
    p.EditAnwahlNsl->UserSetText("0");
    EXPECT_EQ(p.EditAnwahlNsl->Text(), "");
    // The edit is empty after the "0" above, so the two keys give exactly "12" and not a longer
    // number.
    p.EditAnwahlNsl->UserType("12");
    p.LoadStore(1);
    EXPECT_EQ(systest::Word(h.Doc().CfgData.Geraet.AnwahlNsl), 12u);
}

TEST_F(SystemAllTest, TamperCodeAndMessageTypeFollowEachOther) {
    h.Doc().CfgKunde.OptFlags = kCfgOptOptions;
    TFrame_System_All& p = Open();
    struct Case {
        const char* typed;
        const char* shown;
        int type;
        std::uint32_t stored;
    };
    // Traced for "1B": the code has no type of its own, so the type of its group is selected,
    // entry 0, while the edit and the record keep 1B. For "ZZ" both keys are refused, the edit is
    // empty when left, and "FF" is shown and stored as 0xFF.
    const Case cases[] = {
        {"21", "21", 3, 0x21}, {"1B", "1B", 0, 0x1B}, // the group code's type, the typed code kept
        {"ZZ", "FF", 0, 0xFF},                        // nothing typed: emptied, and an empty code is "FF"
        {"", "FF", 0, 0xFF},   {"99", "FF", 0, 0xFF}, // neither the code nor its group: the first type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed ") + c.typed);
        p.EditVdsCode->UserFocus();
        // Emptied first, since typing would otherwise add to the code the previous case left.
        p.EditVdsCode->UserSetText("");
        p.EditVdsCode->UserType(c.typed);
        Leave(p);
        EXPECT_EQ(p.EditVdsCode->Text(), c.shown);
        EXPECT_EQ(p.ComboBoxMeldgart->ItemIndex(), c.type);
        p.LoadStore(1);
        EXPECT_EQ(systest::Word(h.Doc().CfgData.SchnittstAllg.VdsCode), c.stored);
    }
    // The other direction: choosing a type writes its code into the edit at once, without leaving
    // anything.
    p.ComboBoxMeldgart->UserSelect(4);
    EXPECT_EQ(p.EditVdsCode->Text(), "30");
}

TEST_F(SystemAllTest, ChannelInUseCannotBeSwitchedOff) {
    TCfgData& d = h.Doc().CfgData;
    // One named destination, in any place of the list, is what makes the channel count as used.
    // Here it is the fifth.
    std::strcpy(d.ZielNsl[4].Name, "Centre 5");
    TFrame_System_All& p = Open();
    const TCfgData before = d;
    dialogs.ExpectBox(h.Ctx().MsgAllgText("MsgSystemNslUsed"));
    p.CBoxMeldungNSL->UserClick();
    // The click has already unticked the box when the rule is checked, so the page must tick it
    // again after refusing.
    EXPECT_TRUE(p.CBoxMeldungNSL->Checked());
    EXPECT_EQ(systest::Word(h.Doc().CfgKunde.UseNsl), 1u);
    EXPECT_EQ(std::memcmp(&before, &d, sizeof d), 0) << "a refused switch changes nothing";
    EXPECT_TRUE(dialogs.AllUsed());
}

TEST_F(SystemAllTest, ChannelOffResetsItsSystemMessagesAndOnChecksItsDisconnectOptions) {
    TCfgData& d = h.Doc().CfgData;
    h.Doc().CfgKunde.OptFlags = kCfgOptOptions;
    TFrame_System_All& p = Open();
    // Filled after opening with a pattern that is not zero, so entries the reset fails to touch
    // stand out in the comparison.
    std::memset(d.SysMeldNsl, 0x5A, sizeof d.SysMeldNsl);
    p.CBoxMeldungNSL->UserClick();
    // Read without a LoadStore in between: the channel switch does not wait for the page to be
    // stored.
    EXPECT_EQ(systest::Word(h.Doc().CfgKunde.UseNsl), 0u) << "stored at once";
    EXPECT_FALSE(p.CBoxTrennenL_NSL->Enabled());
    EXPECT_FALSE(p.CBoxTrennenL_NSL->Checked());
    EXPECT_FALSE(p.EditAnwahlNsl->Enabled());

    // The defaults the service object gives an unused channel.
    TCfgData expected = d;
    {
        TCfgDocument doc;
        doc.CfgData = d;
        // The defaults are laid over a cleared table. The page's table held the pattern, so the
        // two can match only if the page leaves none of it behind.
        std::memset(doc.CfgData.SysMeldNsl, 0, sizeof doc.CfgData.SysMeldNsl);
        Global_Fkt(doc, h.Ctx()).SetSysMeldDefaults(0);
        std::memcpy(expected.SysMeldNsl, doc.CfgData.SysMeldNsl, sizeof expected.SysMeldNsl);
    }
    EXPECT_EQ(std::memcmp(expected.SysMeldNsl, d.SysMeldNsl, sizeof d.SysMeldNsl), 0);

    // The second click switches the channel on again. Its disconnect options come back ticked,
    // although the first click had cleared them.
    p.CBoxMeldungNSL->UserClick();
    for (TCheckBox* box : {p.CBoxTrennenL_NSL, p.CBoxTrennenS_NSL, p.CBoxTrennenR_NSL})
        EXPECT_TRUE(box->Checked() && box->Enabled()) << box->Name();
    EXPECT_EQ(h.Doc().CfgModified, 1);
}

TEST_F(SystemAllTest, VoiceChannelShowsItsGroups) {
    TFrame_System_All& p = Open();
    EXPECT_FALSE(p.GroupBoxVoPara->Visible());
    EXPECT_FALSE(p.GroupBoxVoDefault->Visible());
    // No announcement chosen yet: the page takes the set of the settings file, which has none.
    dialogs.ExpectBox(h.Ctx().MsgAllgText("MsgAnsagenIniError"));
    // The focus is needed for the later Leave: the click alone shows the voice parameters, and the
    // announcements follow only when this box loses the focus.
    p.CBoxMeldungVoice->UserFocus();
    p.CBoxMeldungVoice->UserClick();
    EXPECT_TRUE(p.GroupBoxVoPara->Visible());
    EXPECT_EQ(p.PanelDtmfOptionen->Left(), 271);
    Leave(p); // leaving the voice box shows the announcements
    EXPECT_TRUE(p.GroupBoxVoDefault->Visible());
    EXPECT_EQ(p.GroupBoxVoDefault->Left(), p.PanelDtmfOptionen->Left() + p.PanelDtmfOptionen->Width() + 5);
}

TEST_F(SystemAllTest, AnnouncementCombosListTheFolderAndTheDetailsButtonToggles) {
    // Of these four files only two are listed. The 46-letter name and the text file are left out.
    AnnouncementFiles({"Alarm.wav", "x.wav", std::string(46, 'L') + ".wav", "notes.txt"});
    // The one announcement folder is the one saving converts from; the data folder's own
    // "Ansagen" is no other source.
    const std::filesystem::path other = rtl::ToFsPath(h.Ctx().DataPath + "Ansagen\\");
    // Guards the test itself: if both paths were the same folder, the extra file would rightly be
    // listed and the counts below would mean nothing.
    ASSERT_NE(other, std::filesystem::path(rtl::ToFsPath(h.Ctx().AnsagePath)));
    std::filesystem::create_directories(other);
    std::ofstream(other / "Elsewhere.wav") << "RIFF";
    h.Doc().CfgKunde.UseVoice = 1;
    TFrame_System_All& p = Open();
    for (TComboBox* combo : p.AnsCombo) {
        ASSERT_EQ(combo->Items().Count(), 2) << combo->Name();
        EXPECT_EQ(combo->Items()[0], "Alarm");
        EXPECT_EQ(combo->Items()[1], "x");
    }
    EXPECT_FALSE(p.AnsCombo[4]->Visible()) << "the page starts compact";
    EXPECT_EQ(p.GroupBoxVoDefault->Height(), p.GroupBoxVoPara->Height());
    p.ButtonDetails->UserClick();
    EXPECT_EQ(p.GroupBoxVoDefault->Height(), 430);
    EXPECT_TRUE(p.AnsCombo[4]->Visible());
    EXPECT_EQ(p.DetailsImage, 1);
    p.ButtonDetails->UserClick();
    EXPECT_FALSE(p.AnsCombo[4]->Visible());
    EXPECT_EQ(p.DetailsImage, 0);

    int converted = 0;
    // Stands in for the real conversion. It counts its calls and reports failure for "x" alone, so
    // one choice is enough to reach the failure path.
    h.Ctx().VoiceFileConverter = [&](const std::string& name, int, int, int caller) {
        EXPECT_EQ(caller, 2);
        ++converted;
        return name != "x";
    };
    p.AnsCombo[2]->UserSelect(1);
    // Exactly one call: falling back to entry 0 does not start a conversion of that entry.
    EXPECT_EQ(converted, 1);
    EXPECT_EQ(p.AnsCombo[2]->ItemIndex(), 0) << "a file that cannot be converted is not kept";
    EXPECT_EQ(h.Doc().CfgModified, 1);
}

TEST_F(SystemAllTest, EmptyAnnouncementFolderLeavesTheCombosEmpty) {
    h.Doc().CfgKunde.UseVoice = 1;
    TFrame_System_All& p = Open();
    for (TComboBox* combo : p.AnsCombo)
        EXPECT_EQ(combo->Items().Count(), 0);
    // With no entries each combo has no selection, and storing that is not an error.
    p.LoadStore(1);
    EXPECT_EQ(h.Doc().StoreError, 0);
}

TEST_F(SystemAllTest, AnnouncementSetSavedAndLoadedGivesTheSameNames) {
    AnnouncementFiles({"A.wav", "B.wav", "C.wav"});
    h.Doc().CfgKunde.UseVoice = 1;
    TFrame_System_All& p = Open();
    // The pattern 0, 1, 2, 0 and so on gives neighbouring slots different names, so a shifted or
    // swapped slot would be noticed. Slot 13 gets entry 1, which is "B".
    for (int slot = 0; slot < 16; ++slot)
        p.AnsCombo[slot]->SetItemIndex(slot % 3);
    dialogs.ExpectBox(p.Text("MsgStoreToIni"), rtl::IDYES);
    p.ButtonAnsSpeichern->UserClick();
    // All slots are moved to entry 0 and stored, so the later load has something to change.
    // Without this the final checks would pass even if loading did nothing.
    for (TComboBox* combo : p.AnsCombo)
        combo->SetItemIndex(0);
    p.LoadStore(1);
    dialogs.ExpectBox(p.Text("MsgLoadFromIni"), rtl::IDNO);
    p.ButtonAnsLaden->UserClick();
    // Slot 13 tells the two answers apart: it is 0 now, and would be 1 had the saved set been
    // loaded.
    EXPECT_EQ(p.AnsCombo[13]->ItemIndex(), 0) << "No changes nothing";
    dialogs.ExpectBox(p.Text("MsgLoadFromIni"), rtl::IDYES);
    p.ButtonAnsLaden->UserClick();
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ(p.AnsCombo[slot]->ItemIndex(), slot % 3) << TFrame_System_All::kAnsKeys[slot];
    // No LoadStore follows the load, so the names reach the record through the load button itself.
    EXPECT_STREQ(h.Doc().CfgData.AnsageName[13].Name, "B");
}

} // namespace

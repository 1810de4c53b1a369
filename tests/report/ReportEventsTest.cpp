// The event blocks: the system messages of the four channels, the routine calls of the four
// channels, and the fault routine and KOZD fault calls after the receiving centres' routine
// calls. Expected lines are built column by column from the blocks' layout, with short labels of
// the test's own.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <algorithm>

namespace reporttest {
namespace {

// Each test fills the records, then asks for a block by its heading. The report is built anew on
// such a call, so a change to data, kunde or alarmBox between two calls shows in the next one.
// SetUp gives the tests a common start of short labels, two named paths and all four channels
// switched on; a test that needs less clears a switch itself.
class ReportEvents : public ReportTest {
protected:
    void SetUp() override {
        // Keys belong to their section, so LabelMeldart can stand under both SysMeld and Routine.
        // The marks %1 and %2 take the names of the first and second path: with device type 2,
        // Weg1 prints as "Path ISDN" and Weg2 as "Path IP". A key with a prefix, such as
        // Hager/S1Stoer, replaces the plain one when that interface is present.
        texts.Merge(
            "[SysMeld]\nWeg1=Path %1\nWeg2=Path %2\nLan2=Lan2\nNetzStoeAL=Mains\nAkkuStoeAL=Battery\n"
            "S1Stoer=Iface\nAbi/S1Stoer=Abi iface\nHager/S1Stoer=Hager iface\nSabotage=Tamper\n"
            "S1Dev=Device\nReset=Reset\nRevision=Revision\nRReset=RReset\nLabelSystemMeld=SysMsg\n"
            "LabelAuslNsl=Report\nLabelZeitNsl=Delay\nLabelLineNsl=Line\nLabelLineSia=SiaLine\n"
            "LabelZieleNsl=Targets\nLabelSmsTxt=Sms\nLabelVoice=Ann\nLabelMeldart=Code\n"
            "LabelEMailTxt=Mail\nLabelAnEineNsl=All\nLabelMeld=Type\nWegespez=PathSpec\n"
            "Allgemein=General\nMldgArt_System_Allg=SysGeneral\nMldgArt_System_Def=SysDefault\n"
            "[Report]\nNslCfg=NSL\nSmsCfg=SMS\nVoiceCfg=Voice\nEMailCfg=EMail\nRRuf=Callback\nLiNr=LineNo\n"
            "SmsTxt=Text\nVoTxt=Ann\nEMailTxt=MailText\n"
            "[Linie]\nLabelDestACK=* acknowledged\n"
            "[MainForm]\nJQTYP_ISDN=ISDN\nJQTYP_GSM=GSM\nJQTYP_IP=IP\nJQTYP_PSTN=PSTN\nJQTYP_GPRS=GPRS\n"
            "JQTYP_X31=X31\nJQTYP_UMTS=UMTS\n"
            "[Routine]\nLabelRoutine=Routine\nLabelTage=Days\nLabelStd=Hours\nLabelMin=Mins\n"
            "LabelAuslZeit1=At\nLabelInterv1=Every\nLabelAnEine=One\nLabelZieleRoutine=Targets\n"
            "CheckBox1=Mo\nCheckBox2=Tu\nCheckBox3=We\nCheckBox4=Th\nCheckBox5=Fr\nCheckBox6=Sa\n"
            "CheckBox7=Su\nChBoxAbi=Abi\nChBoxGMAHager=Hager\nChBoxGMADaitem=Daitem\nChBoxGMA=Panel\n"
            "LabelVorl=Lead\nChBoxAbs=Off\nChBoxAltern=Alt\nLabelMeldart=Code\n"
            "LabelStoe2Weg=Fault %2\nLabelStoe1Weg=Fault %1\nLabelVerz=Delay\nLabelDauer=Window\n"
            "Label2WayStd=h\nLabel2WayMin=min\nLabel2WaySek=sec\nLabelInterv=Intv\nLabelRNSLNb=No\n"
            "LabelMinimum=lo\nLabelMaximum=hi\n"
            "[FrameStoerRufKOZD]\nLabelStoerRufKOZD=Kozd calls\nLabelKOZD=Kozd\n");
        data.Geraet.DevTyp = 2; // ISDN and IP
        // With a switch at 0 its channel prints no block, whatever sets or calls are stored. All
        // four start at 1 so that a missing block in a test has another cause.
        kunde.UseNsl = kunde.UseSms = kunde.UseVoice = kunde.UseEMail = 1;
    }
    /// A label/value line of the system messages: a label column of 28 characters.
    static std::string V(std::string_view label, std::string_view value) { return Value(label, value, 28); }
    // Nothing is cleared, so interfaces entered in different slots add up within a test, while a
    // second call for the same slot replaces the function there.
    void Interface(int slot, std::uint32_t function) {
        data.SchnittstPort[slot].Aktiv = 1;
        data.SchnittstPort[slot].Funktion = function;
    }
    /// The labels of the value lines of a block, in order.
    static Lines LabelsOf(const Lines& block, int width) {
        // A value line is known by " : " starting exactly at the label width, which drops
        // headings, title lines, set numbers and empty lines. The width must therefore be that of
        // the block: 28 for system messages, 35 for routine calls to receiving centres and for
        // fault calls, 25 for the other routine calls. The size test comes first because compare
        // throws when its start lies past the end of the string.
        Lines labels;
        for (const std::string& l : block)
            if (l.size() >= static_cast<std::size_t>(width + 3) && l.compare(width, 3, " : ") == 0) {
                std::string label = l.substr(0, static_cast<std::size_t>(width));
                // Trailing padding goes, blanks inside a label stay. For an all-blank label
                // find_last_not_of gives npos, npos + 1 wraps to 0, and the whole string is
                // erased.
                label.erase(label.find_last_not_of(' ') + 1);
                labels.push_back(label);
            }
        return labels;
    }
};

// ---- System messages to receiving centres ----------------------------------------------------------

TEST_F(ReportEvents, ReceivingCentreSetColumnByColumn) {
    // Sets are stored from 0 and printed from 1, so index 1 gives the line "2".
    TCfgSysMeldNsl& n = data.SysMeldNsl[1]; // set 2 alone in use
    // A target slot holds the number of a target and 0 means empty. Empty slots leave no gap in
    // the list: slots 1 and 4 with 1 and 3 print as "1/3/".
    n.Ziel[1] = 1;
    n.Ziel[4] = 3;
    n.Ein[0] = 1;
    // Without the SIA option a code prints as two hex digits, 58 as "3A" and 52 as "34". These two
    // codes on a path also bring a further line with the message type, 58 as PathSpec and 52 as
    // General.
    n.Kwz[0] = 58; // path-specific
    n.Zeit[0] = 5;
    n.LiNr[0] = 11;
    n.Ein[1] = 2; // not yes, yet its message type is told
    n.Kwz[1] = 52;
    n.Kwz[3] = 0;
    n.Kwz[4] = 255;
    // The arrays do not share one index per event: reset has its switch and line number at 7 but
    // its code at 6. The device event has its switch and delay in fields of their own and its code
    // at 10.
    n.Ein[7] = 1; // reset
    n.Kwz[6] = 0x52;
    n.LiNr[7] = 8;
    n.EinS1Dev = 1;
    n.ZeitS1Dev = 90;
    n.Kwz[10] = 0x41;
    n.ResetArt = 1;
    n.AlleZiele = 1;
    const Lines block = Block("SysMsg NSL");
    // Reset and revision have no delay. An empty delay stands for 15 blanks, not for a "0", so
    // that the code and line columns keep their place.
    auto event = [](const char* label, const char* yn, std::string delay, const char* code,
                    const char* line) {
        return V(label,
                 C(yn, 10) + (delay.empty() ? std::string(15, ' ') : C(delay, 15)) + C(code, 15) + line);
    };
    // The title line has widths of its own, which are not those of the value columns below it.
    // Both are part of the expected layout, so changing one does not carry over to the other.
    EXPECT_EQ(block, (Lines{Heading("SysMsg NSL"),
                            C("Report", 37) + C("Delay", 18) + C("Code", 14) + C("Line", 17),
                            "",
                            "2",
                            event("Path ISDN", "yes", "5", "3A", "11"),
                            event("Path IP", "no", "0", "34", "0"),
                            event("Lan2", "no", "0", "00", "0"),
                            event("Mains", "no", "0", "00", "0"),
                            event("Battery", "no", "0", "FF", "0"),
                            event("Iface", "no", "0", "00", "0"),
                            event("Tamper", "no", "0", "00", "0"),
                            event("Device", "yes", "90", "41", "0"),
                            event("Reset", "yes", "", "52", "8"),
                            event("Revision", "no", "", "00", "0"),
                            V("RReset", "yes"),
                            V("Type Path ISDN", "PathSpec"),
                            V("Type Path IP", "General"),
                            "",
                            V("All", "yes"),
                            "",
                            V("Targets", "1/3/"),
                            End(),
                            ""}));
}

// A single target brings the set into the report; all events stay off, since an event's line
// prints with "no" too. Only the device type then decides which lines appear.
TEST_F(ReportEvents, ReceivingCentreEventsByDeviceTypeAndInterface) {
    data.SysMeldNsl[0].Ziel[0] = 1;
    struct TCase {
        std::uint32_t Dev;
        bool Weg2, Lan2;
    };
    for (const TCase c : {TCase{10, false, false}, TCase{9, false, true}, TCase{11, true, false},
                          TCase{12, true, false}, TCase{6, true, true}}) {
        SCOPED_TRACE("device type " + std::to_string(c.Dev));
        data.Geraet.DevTyp = c.Dev;
        const Lines labels = LabelsOf(Block("SysMsg NSL"), 28);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Lan2"), c.Lan2 ? 1 : 0);
        // Nine lines do not depend on the type: first path, mains, battery, interface, tamper,
        // device, reset, revision and RReset. The second path and Lan2 add one each, All and
        // Targets two more. Type 9 thus gives 9 + 0 + 1 + 2 = 12. No type lines add to this, as
        // the codes are 0.
        EXPECT_EQ(labels.size(), 9u + (c.Weg2 ? 1 : 0) + (c.Lan2 ? 1 : 0) + 2) << "events, one and targets";
    }
    // The interface fault is named after the interface; the first of the table that is present.
    data.Geraet.DevTyp = 2;
    // The Hager interface in slot 4 stays when the Abi one joins it in slot 5, and the name still
    // changes to Abi. The order of the table decides, not the order of the slots.
    Interface(4, 4);
    EXPECT_TRUE(Has(V("Hager iface", C("no", 10) + C("0", 15) + C("00", 15) + "0")));
    Interface(5, 8);
    EXPECT_TRUE(Has(V("Abi iface", C("no", 10) + C("0", 15) + C("00", 15) + "0")));
}

TEST_F(ReportEvents, ReceivingCentreCodesWithTheSiaOption) {
    // With this option a code is two letters in one number, the first in the high byte: 'L' * 256
    // + 'T' prints as "LT". The code column then shows the event's code and its KwzRuhe code with
    // a slash between them, and the line column gets another title.
    kunde.OptFlags = kCfgOptSia;
    TCfgSysMeldNsl& n = data.SysMeldNsl[0];
    n.Ziel[0] = 2;
    n.Kwz[0] = ('L' << 8) + 'T';
    n.KwzRuhe[0] = ('L' << 8) + 'R';
    n.Kwz[1] = 200; // below 256: no letters
    const Lines block = Block("SysMsg NSL");
    ASSERT_GE(block.size(), 6u);
    EXPECT_EQ(block[1], C("Report", 37) + C("Delay", 19) + C("Code", 14) + C("SiaLine", 17));
    EXPECT_EQ(block[4], V("Path ISDN", C("no", 10) + C("0", 15) + C("LT/LR", 15) + "0"));
    // Each half is judged by itself: the 200 in Kwz and the 0 in KwzRuhe both print as "--".
    EXPECT_EQ(block[5], V("Path IP", C("no", 10) + C("0", 15) + C("--/--", 15) + "0"));
}

// A set counts as used by its targets alone, in any slot: a target in slot 11 is enough for the
// first set. The heading stands once however many sets follow.
TEST_F(ReportEvents, ReceivingCentreBlockConditions) {
    data.SysMeldNsl[0].Ein[0] = 1; // events alone are no set in use
    EXPECT_FALSE(Has("SysMsg"));
    data.SysMeldNsl[0].Ziel[11] = 4;
    data.SysMeldNsl[3].Ziel[0] = 1;
    const Lines all = Report();
    EXPECT_EQ(std::count(all.begin(), all.end(), Heading("SysMsg NSL")), 1);
    // Two sets: each begins with an empty line, the block end follows the last targets line.
    const Lines block = Block("SysMsg NSL");
    EXPECT_EQ(block[2], "");
    EXPECT_EQ(block[3], "1");
    // Whole lines are compared, so "4" finds the number of the fourth set and not the first set's
    // targets line, which ends in "4/". The assertion must come before the steps back from the
    // iterator, which need a line that was found.
    const auto second = std::find(block.begin(), block.end(), "4");
    ASSERT_NE(second, block.end());
    EXPECT_EQ(*(second - 1), "");
    EXPECT_EQ(*(second - 2), V("Targets", "4/"));
    EXPECT_EQ(Lines(block.end() - 3, block.end()), (Lines{V("Targets", "1/"), End(), ""}));
    kunde.UseNsl = 0;
    EXPECT_TRUE(Block("SysMsg NSL").empty());
    // Switched on again so that the next empty block can come from alarmBox alone.
    kunde.UseNsl = 1;
    alarmBox = true;
    EXPECT_TRUE(Block("SysMsg NSL").empty());
}

// ---- System messages by SMS, voice and e-mail -------------------------------------------------------

TEST_F(ReportEvents, SmsAndEMailSetsWithTheirTexts) {
    kunde.UseNsl = 0; // the label column is the blocks' own all the same
    // As with the receiving centres, the reset has its switch at 7, but its SMS text is at 6.
    // AlleZiele is 2 here and prints "no", since only 1 is a yes.
    TCfgSysMeldSms& s = data.SysMeldSms[0];
    s.Ziel[0] = 5;
    s.Ein[0] = 1;
    s.Zeit[0] = 15;
    s.Ein[7] = 1; // reset: no delay
    s.AlleZiele = 2;
    rtl::ToRecordText(s.Txt[0], "Path down");
    rtl::ToRecordText(s.Txt[6], "Restarted");
    data.SysMeldEMail[2].Ziel[3] = 2;
    rtl::ToRecordText(data.SysMeldEMail[2].Txt[2], "No power");
    const Lines sms = Block("SysMsg SMS");
    const Lines events{
        V("Path ISDN", C("yes", 10) + "15"), V("Path IP", C("no", 10) + "0"), V("Mains", C("no", 10) + "0"),
        V("Battery", C("no", 10) + "0"),     V("Iface", C("no", 10) + "0"),   V("Tamper", C("no", 10) + "0"),
        V("Device", C("no", 10) + "0"),      V("Reset", C("yes", 10)),        V("Revision", C("no", 10))};
    // These sets print two runs in the same order: first the events with switch and delay, then,
    // after an empty line, one text line per event. An event without a text keeps its line, with
    // an empty value. Device type 2 has no Lan2 line here because its variant is not 4.
    Lines want{Heading("SysMsg SMS"), C("Report", 37) + C("Delay", 17), "", "1"};
    want.insert(want.end(), events.begin(), events.end());
    want.push_back("");
    for (const auto& [label, text] :
         std::vector<std::pair<const char*, const char*>>{{"Path ISDN", "Path down"},
                                                          {"Path IP", ""},
                                                          {"Mains", ""},
                                                          {"Battery", ""},
                                                          {"Iface", ""},
                                                          {"Tamper", ""},
                                                          {"Device", ""},
                                                          {"Reset", "Restarted"},
                                                          {"Revision", ""}})
        want.push_back(V("Sms(" + std::string(label) + ")", text));
    want.insert(want.end(), {"", V("All", "no"), "", V("Targets", "5/"), End(), ""});
    EXPECT_EQ(sms, want);
    const Lines mail = Block("SysMsg EMail");
    EXPECT_TRUE(std::find(mail.begin(), mail.end(), V("Mail(Mains)", "No power")) != mail.end());
    EXPECT_TRUE(std::find(mail.begin(), mail.end(), "3") != mail.end());
}

TEST_F(ReportEvents, SmsEMailAndVoiceEventsByDevice) {
    // One target in the first set of each channel is enough to print all three blocks, so the
    // cases below vary nothing but the device.
    data.SysMeldSms[0].Ziel[0] = data.SysMeldVoice[0].Ziel[0] = data.SysMeldEMail[0].Ziel[0] = 1;
    struct TCase {
        std::uint32_t Dev, Sub;
        bool SmsWeg2, SmsLan2, VoiceWeg2, VoiceLan2;
    };
    // SMS and e-mail follow a rule of their own: in variant 4 device type 2 shows Lan2 in place of
    // the second path, while voice shows both whatever the variant. Type 6 shows neither for SMS
    // and e-mail but both for voice.
    for (const TCase c : {TCase{2, 4, false, true, true, true}, TCase{6, 0, false, false, true, true},
                          TCase{11, 4, false, false, true, false}, TCase{12, 0, true, false, true, false},
                          TCase{2, 0, true, false, true, true}}) {
        SCOPED_TRACE("device type " + std::to_string(c.Dev) + " variant " + std::to_string(c.Sub));
        data.Geraet.DevTyp = c.Dev;
        data.Geraet.DevSubTyp = c.Sub;
        for (const char* block : {"SysMsg SMS", "SysMsg EMail"}) {
            const Lines labels = LabelsOf(Block(block), 28);
            // The event line and the text line alike.
            const auto paths = std::count_if(labels.begin(), labels.end(),
                                             [](const std::string& l) { return l.rfind("Path ", 0) == 0; });
            // Only event lines start with "Path "; their text lines start with the channel's
            // label, as in "Sms(Path ISDN)", and are not counted here.
            EXPECT_EQ(paths, c.SmsWeg2 ? 2 : 1) << block;
            EXPECT_EQ(std::count(labels.begin(), labels.end(), "Lan2"), c.SmsLan2 ? 1 : 0) << block;
            // Each event counts twice, once in each run, and All and Targets add two. Type 2 in
            // variant 4 gives 2 * (8 + 0 + 1) + 2 = 20. Voice has its announcement on the event
            // line itself, so there each event counts once: 8 + 1 + 1 + 2 = 12.
            EXPECT_EQ(labels.size(), 2 * (8u + c.SmsWeg2 + c.SmsLan2) + 2) << block;
        }
        const Lines voice = LabelsOf(Block("SysMsg Voice"), 28);
        EXPECT_EQ(voice.size(), 8u + c.VoiceWeg2 + c.VoiceLan2 + 2);
    }
}

TEST_F(ReportEvents, VoiceSetsMarkAcknowledgedTargetsAndExplainTheMarkOnce) {
    // Two sets with marked targets are needed to show that the legend does not repeat after each
    // set.
    for (int set : {0, 2}) {
        TCfgSysMeldVoice& v = data.SysMeldVoice[set];
        v.Ziel[2] = 2;
        v.Ziel[4] = 7;
        v.QuittMask = 0x4 | 0x8; // the bit of an empty slot marks nothing
    }
    data.SysMeldVoice[0].Ein[3] = 1;
    data.SysMeldVoice[0].Zeit[3] = 10;
    // Voice announcements use the index of the switch, 3 for mains and 7 for reset, unlike the SMS
    // texts, where reset is at 6.
    rtl::ToRecordText(data.SysMeldVoice[0].Ansage[3], "Fire");
    rtl::ToRecordText(data.SysMeldVoice[0].Ansage[7], "Restart");
    const Lines block = Block("SysMsg Voice");
    ASSERT_GE(block.size(), 8u);
    EXPECT_EQ(block[1], C("Report", 37) + C("Delay", 17) + C("Ann", 17));
    EXPECT_TRUE(std::find(block.begin(), block.end(),
                          V("Mains", C("yes", 12) + C("10", 12) + C("Fire", 17))) != block.end());
    EXPECT_TRUE(std::find(block.begin(), block.end(),
                          V("Reset", C("no", 12) + std::string(12, ' ') + C("Restart", 17))) != block.end());
    EXPECT_EQ(std::count(block.begin(), block.end(), V("Targets", "2*/7/")), 2);
    EXPECT_EQ(std::count(block.begin(), block.end(), "* acknowledged"), 1);
    EXPECT_EQ(Lines(block.end() - 4, block.end()),
              (Lines{V("Targets", "2*/7/"), "* acknowledged", End(), ""}));
}

// ---- Routine calls -------------------------------------------------------------------------------

TEST_F(ReportEvents, ReceivingCentreRoutineColumnByColumn) {
    // Each of these two options adds a line to the call, the first LineNo and the second Code. The
    // code prints here as its two letters alone, without the second half that the system messages
    // have.
    kunde.OptLiNr = 1;
    kunde.OptFlags = kCfgOptSia;
    Interface(4, 4); // the Hager panel before the Daitem one
    Interface(5, 3);
    TCfgRoutineNsl& n = data.RoutineNsl[2];
    n.Ziel[0] = 1;
    n.Ziel[7] = 4;
    n.AuslStd = 24; // stored one more: 23
    n.AuslMin = 1;  // 0
    n.WTag[0] = n.WTag[2] = 1;
    n.WTag[6] = 2; // only 1 is a day
    n.IntervTage = 3;
    n.IntervStd = 4;
    n.IntervMin = 5;
    n.Vorl = 30;
    n.Gma = 1;
    n.RRuf = 1;
    n.LiNr = 200;
    n.SiaCode = ('L' << 8) + 'T';
    auto v = [](std::string_view label, std::string_view value) { return Value(label, value, 35); };
    // The titles start after 38 blanks, the label width of 35 and the 3 of " : ", so they stand
    // over the values. The trigger time has no count of days, so its line leaves the first 10
    // characters blank and puts the weekdays after the minutes.
    EXPECT_EQ(Block("Routine NSL"),
              (Lines{Heading("Routine NSL"),
                     std::string(38, ' ') + C("Days", 10) + C("Hours", 10) + C("Mins", 10),
                     "",
                     "3",
                     v("At", std::string(10, ' ') + C("23", 10) + C("0", 10) + "Mo ; We ; "),
                     "",
                     v("Every", C("3", 10) + C("4", 10) + C("5", 10)),
                     "",
                     v("Lead", "30"),
                     v("Hager", "yes"),
                     v("Off", "no"),
                     v("Callback", "yes"),
                     v("Alt", "no"),
                     v("LineNo", "200"),
                     v("One", "no"),
                     v("Code", "LT"),
                     "",
                     v("Targets", "1/4/"),
                     "",
                     End(),
                     ""}));
}

TEST_F(ReportEvents, RoutineTriggerTimesAndOptions) {
    data.RoutineSms[0].Ziel[0] = 1;
    struct TCase {
        std::uint32_t Hour, Minute;
        const char* Shown[2];
    };
    // A stored 0 is no time of the user's; the device reads it as midnight, and so it prints.
    for (const TCase c : {TCase{0, 0, {"0", "0"}}, TCase{1, 1, {"0", "0"}}, TCase{24, 60, {"23", "59"}}}) {
        data.RoutineSms[0].AuslStd = c.Hour;
        data.RoutineSms[0].AuslMin = c.Minute;
        EXPECT_TRUE(Has(Value("At", std::string(10, ' ') + C(c.Shown[0], 10) + C(c.Shown[1], 10))))
            << c.Hour << ":" << c.Minute;
    }
    // Without a panel function no panel line; without the line-number option no line number,
    // and the SMS block never has one.
    kunde.OptLiNr = 1;
    data.RoutineNsl[0].Ziel[0] = 1;
    const Lines nsl = LabelsOf(Block("Routine NSL"), 35);
    // The missing Code line follows from the SIA option being off. The SMS list below differs at
    // one place, with Text where the line number stands here.
    EXPECT_EQ(nsl, (Lines{"At", "Every", "Lead", "Off", "Callback", "Alt", "LineNo", "One", "Targets"}));
    EXPECT_EQ(LabelsOf(Block("Routine SMS"), 25),
              (Lines{"At", "Every", "Lead", "Off", "Callback", "Alt", "Text", "One", "Targets"}));
    // The calls reuse slot 4, so a single panel is present at a time. Its line comes after At,
    // Every and Lead, hence index 3. Functions 13 and 6 have no label of their own and share the
    // general one.
    for (const auto& [function, label] : std::vector<std::pair<std::uint32_t, const char*>>{
             {8, "Abi"}, {3, "Daitem"}, {13, "Panel"}, {6, "Panel"}}) {
        Interface(4, function);
        const Lines labels = LabelsOf(Block("Routine SMS"), 25);
        ASSERT_GE(labels.size(), 4u);
        EXPECT_EQ(labels[3], label) << function;
    }
}

TEST_F(ReportEvents, RoutineCallsOfTheOtherChannels) {
    TCfgRoutineVoice& v = data.RoutineVoice[0];
    rtl::ToRecordText(v.Ansage, "Test call");
    v.Ziel[0] = 2;
    v.Ziel[2] = 5;
    v.QuittMask = 0x4;
    data.RoutineVoice[1] = v;
    const Lines voice = Block("Routine Voice");
    ASSERT_GE(voice.size(), 6u);
    EXPECT_EQ(voice[1], std::string(28, ' ') + C("Days", 10) + C("Hours", 10) + C("Mins", 10));
    EXPECT_EQ(voice[3], "1");
    // Calls follow each other without an empty line; the legend stands once before the end.
    const auto second = std::find(voice.begin(), voice.end(), "2");
    ASSERT_NE(second, voice.end());
    EXPECT_EQ(*(second - 1), Value("Targets", "2/5*/"));
    EXPECT_TRUE(std::find(voice.begin(), voice.end(), Value("Ann", "Test call")) != voice.end());
    EXPECT_EQ(Lines(voice.end() - 4, voice.end()),
              (Lines{Value("Targets", "2/5*/"), "* acknowledged", End(), ""}));
    rtl::ToRecordText(data.RoutineEMail[3].Txt, "Daily");
    data.RoutineEMail[3].Ziel[1] = 1;
    EXPECT_TRUE(Has(Value("MailText", "Daily")));
    kunde.UseEMail = 0;
    // The call is still stored with its target, so its absence comes from the channel switch
    // alone.
    EXPECT_FALSE(Has(Value("MailText", "Daily")));
}

// ---- Fault routine and KOZD fault calls -----------------------------------------------------------

TEST_F(ReportEvents, FaultRoutineOfAFailedPath) {
    kunde.OptStoerR = 1;
    TCfgStoerruf& w = data.Stoerruf2Weg;
    w.Window[0] = {1, 30, 10, 20};
    w.DelayMin = 5;
    w.DelayMax = 60;
    w.LineNo = 7;
    // Windows, delay and line number are already stored, so this shows that the block waits for a
    // target, just as the system message sets do.
    EXPECT_FALSE(Has("Fault ")) << "no destination";
    w.Ziel[1] = 2;
    auto v = [](std::string_view label, std::string_view value) { return Value(label, value, 35); };
    // Four values stand under five titles. The minute takes 20 characters instead of 10, which
    // leaves the place under Intv empty and puts the smallest and largest interval under lo and
    // hi.
    auto window = [](const char* a, const char* b, const char* c, const char* d) {
        return C(a, 10) + C(b, 20) + C(c, 10) + C(d, 10);
    };
    EXPECT_EQ(
        Block("Fault IP"),
        (Lines{Heading("Fault IP"),
               std::string(38, ' ') + C("h", 10) + C("min", 10) + C("Intv", 10) + C("lo", 10) + C("hi", 10),
               "", v("Window1", window("1", "30", "10", "20")), v("Window2", window("0", "0", "0", "0")),
               v("Window3", window("0", "0", "0", "0")), v("Window4", window("0", "0", "0", "0")), "",
               v("Delay lo - hi", "5 - 60 (sec)"), v("One", "no"), v("No", "7"), "", v("Targets", "2/"),
               End(), ""}));
    // The types whose first path is the packet path; minutes; the code with the SIA option.
    data.Geraet.DevTyp = 7;
    // The value is 3 and not 1, and the unit still changes to minutes; the yes/no switches, by
    // contrast, take only 1 as a yes.
    w.DelayInMinutes = 3;
    kunde.OptFlags = kCfgOptSia;
    w.SiaCode = ('Y' << 8) + 'S';
    const Lines block = Block("Fault IP");
    EXPECT_TRUE(std::find(block.begin(), block.end(), v("Delay lo - hi", "5 - 60 (min)")) != block.end());
    EXPECT_TRUE(std::find(block.begin(), block.end(), v("Code", "YS")) != block.end());
    alarmBox = true;
    EXPECT_FALSE(Has("Fault IP"));
}

TEST_F(ReportEvents, KozdFaultCalls) {
    data.Stoerruf[0].Ziel[0] = 1;
    EXPECT_FALSE(Has("Kozd calls")) << "option off";
    kunde.OptFlags = kCfgOptStoerRKOZD;
    const std::string header =
        std::string(38, ' ') + C("h", 10) + C("min", 10) + C("Intv", 10) + C("lo", 10) + C("hi", 10);
    // No call has a first window: heading, titles and end only, destinations or not.
    data.Stoerruf[1].Window[0].IntvMax = 9;
    EXPECT_EQ(Block("Kozd calls"), (Lines{Heading("Kozd calls"), header, End(), ""}));
    data.Stoerruf[2].Window[0].Minute = 15;
    data.Stoerruf[2].KozdZiel = 4;
    // The twelve slots hold 1 to 8 and then 1 to 4 again. All must come out in slot order,
    // repeated numbers included.
    for (int k = 0; k < 12; ++k)
        data.Stoerruf[2].Ziel[k] = static_cast<std::uint32_t>(k % 8 + 1); // never cut to six slots
    data.Stoerruf[7].Window[0].IntvMin = 1;
    const Lines block = Block("Kozd calls");
    const Lines labels = LabelsOf(block, 35);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "3: Kozd"), 1);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "8: Kozd"), 1);
    // Nine lines per call: Kozd, four windows, delay, One, No and Targets. A total of 18 also
    // shows that the first two calls, which have no first window, print nothing.
    EXPECT_EQ(labels.size(), 2u * 9u);
    EXPECT_TRUE(std::find(block.begin(), block.end(), Value("3: Kozd", "4", 35)) != block.end());
    // The eighth call has no KOZD target and no destinations, yet it prints, with "0" as its
    // target. An empty line parts it from the call before, so the line two back is that call's
    // targets.
    const auto last = std::find(block.begin(), block.end(), Value("8: Kozd", "0", 35));
    ASSERT_NE(last, block.end());
    EXPECT_EQ(*(last - 1), "");
    EXPECT_EQ(*(last - 2), Value("Targets", "1/2/3/4/5/6/7/8/1/2/3/4/", 35));
    // The SMS routine block after the fault calls has the narrow label column again.
    data.RoutineSms[0].Ziel[0] = 1;
    EXPECT_TRUE(Has(Value("Lead", "0")));
}

} // namespace
} // namespace reporttest

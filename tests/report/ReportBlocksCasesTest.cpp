// Cases for blocks of the configuration report from hand-filled records: the receiving-centre
// destinations with their details, the SMS, voice and e-mail destinations, the IP receiver's
// event groups, the passwords, the line list, the lines' routing, functions and message
// channels, and the summary fault port. The expected lines are built from the columns the
// report's description gives, not from the code.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace report_blocks_cases {
namespace {

namespace fs = std::filesystem;

// ---- The line forms, as the report's description gives them ----------------------------

std::string Cell(const std::string& text, int width) {
    // Padding with width blanks before the cut makes the result exactly width characters for a
    // positive width: Cell("3:Zentrale", 23) is 10 characters and 13 blanks. Longer text loses its
    // tail, so an expected line shows the same cut that the report has to make.
    std::string s = text + std::string(std::size_t(width > 0 ? width : 0), ' ');
    return s.substr(0, std::size_t(width));
}
std::string Heading(const std::string& a) {
    // The 67 trailing dashes are more than is needed, and the cut brings the line to 102
    // characters. With "ENDE" that is 40 dashes, 4 letters and 58 dashes; a title of up to 62
    // characters stays whole.
    return (std::string(40, '-') + a + std::string(67, '-')).substr(0, 102);
}
std::string Value(const std::string& label, const std::string& value, int ext = 0) {
    // The label is padded or cut to 25 + ext characters while the value keeps its full length.
    // With ext 30, as in the event groups, the value starts after 55 + 3 = 58 characters.
    return Cell(label, 25 + ext) + " : " + value;
}
// The title repeats the TxtBlockEnde text in kLanguage, so the two have to change together.
const std::string kEnd = Heading("ENDE");
// Seven blanks are the width of the line number cell, such as "00-01:" plus one blank, so that a
// header made with kIndent stands over its columns.
const std::string kIndent(7, ' ');

// Short tokens stand in for the real texts, so a wrong key shows up as a wrong token. The same key
// can differ by section: LabelTyp is TYP in [Ziele] and LTYP in [Linie]. The literals are joined
// into one string, so an entry needs its own \r\n, even where it is split over two literals, as
// LabelServer is. Some cases expect "**" as a label, which is no text in this table; look at them
// when adding keys.
const char* kLanguage =
    "[Version]\r\nVers=2.3\r\n"
    "[Report]\r\nStrJa=JA\r\nStrNein=NEIN\r\nTxtBlockEnde=ENDE\r\nZieleCfg=ZIELE\r\nNslCfg=NSL\r\n"
    "SmsCfg=SMS\r\nVoiceCfg=VOICE\r\nEMailCfg=EMAIL\r\nTyp_VDS_STD=VDS\r\nTyp_TELIM=TELIM\r\nTyp_VOQ=VOQ\r\n"
    "Typ_KIJ=KIJ\r\nTyp_AES=AES\r\nLabelRedundanz=REDUND\r\nPasswoerter=PASSWORDS\r\nPassText=PW\r\n"
    "LSp1=R1\r\nLSp2=R2\r\nLSp3=R3\r\nLSp4=R4\r\nLSp5=R5\r\nLSp6=R6\r\nLSp7=R7\r\nLSp8=R8\r\nLSp9=R9\r\n"
    "LSp10=R10\r\nLSp11=R11\r\nLSp12=R12\r\nLSp12a=R12A\r\nLSp12b=R12B\r\nLSp12c=R12C\r\nLSp13=R13\r\n"
    "LSp14=R14\r\nAllgemeines=ALLG\r\nLiFktCfg=LIFKT\r\nTxtSumPortFrei=SUMFREI\r\n"
    "[MainForm]\r\nJQTYP_ISDN=ISDN\r\nJQTYP_ISDNGSM=ISDNGSM\r\nJQTYP_ISDNTCP=ISDNTCP\r\nJQTYP_IPGSM=IPGSM\r\n"
    "JQTYP_PSTNGSM=PSTNGSM\r\nJQTYP_PSTNIP=PSTNIP\r\nJQTYP_PSTN=PSTN\r\nJQTYP_IPGPRS=IPGPRS\r\n"
    "JQTYP_ISDNGPRS=ISDNGPRS\r\nJQTYP_IP=IP\r\nJQTYP_GSM=GSM\r\nJQTYP_UMTSGSM=UMTSGSM\r\n"
    "JQTYP_UMTSGPRS=UMTSGPRS\r\nJQTYP_X31=X31\r\nJQTYP_GPRS=GPRS\r\nJQTYP_UMTS=UMTS\r\n"
    "[Ziele]\r\nLabelBez=BEZ\r\nLabelWeg=WEG\r\nLabelKozd=KOZD\r\nLabelTyp=TYP\r\nLShowVolt=VOLT\r\n"
    "LShowWeg=SWEG\r\nLabelID=ID\r\nLabelRufNr=RUFNR\r\nLabelSMSRufNr=SMSNR\r\nChBoxTelim16Li=TELIM16\r\n"
    "LabelPollfre=POLLF\r\nLabelToleranz=TOL\r\nLabelRouteTime=RTIME\r\nLabelRouteInt=RINT\r\n"
    "LAutoSRufNr=ASNR\r\nLAutoSTryTime=ASTT\r\nLAutoSTryDelay=ASTD\r\nLabelIntervall=INTV\r\n"
    "LabelCntStoer=CNT\r\nLabelDelay=DEL\r\nLabelIntBeiStoe=INTST\r\nQIJ_VbTimer=VBT\r\nLabelServer="
    "SERVER\r\n"
    "LabelDtmf=DTMF\r\nLabelQuitt=QUITT\r\nLabelVersuch=VERSUCHE\r\nLabelPause=PAUSE\r\nLabelRufzeit="
    "RUFZEIT\r\n"
    "LabelEMailServer=ESERVER\r\nLabelEMailAdr=EADR\r\nLabelDeviceText=DEVTXT\r\nLabelEMailBetreff="
    "BETREFF\r\n"
    "Send_Evt_Nb_NONE=EVNONE\r\nSend_Evt_Nb_8Bit=EV8\r\nSend_Evt_Nb_16Bit=EV16\r\nChBoxPortInv=PORTINV\r\n"
    "ChBoxBlockSts=BLOCKSTS\r\nChBoxWayChange=WAYCH\r\n"
    "[JulK5Evt]\r\nLabelAllg=EVENTGROUP\r\nLabelGrpName=GRP\r\nChBoxOpt1=OPT1\r\nLabelStates=STATES\r\n"
    "State0=S0\r\nState1=S1\r\nState2=S2\r\nState3=S3\r\nState4=S4\r\nState5=S5\r\nState6=S6\r\nState7=S7\r\n"
    "State31=S31\r\n"
    "[KZV]\r\nLabelKZV=SERVER\r\nLabelZielName=NAME\r\nLabelVbDir=VBDIR\r\nLabelAdr=ADR\r\nLabelID=ID\r\n"
    "ChBoxOpt1=OPT1\r\nLabelReRouteTime=RRT\r\nLabelValidTime=VALID\r\n"
    "[Passwort]\r\nLabelRetry=RETRY\r\nLabelLockTime=LOCK\r\n"
    "[WartungsPara]\r\nLabelTimeMax=TMAX\r\nLabelTimeLead=TLEAD\r\nLabelTimeEnlarge=TENL\r\n"
    "[Linie]\r\nLabelLinien=LINES\r\nRepLabelSoFkt=FKT\r\nLabelNegiert=NEG\r\nRepLabelAbSchaltb=ABS\r\n"
    "RepLabelScharf=SCH\r\nRepLabelSirene=SIR\r\nLabelBez=NAME\r\nLabel10K=10K\r\nTextSabo=SABO\r\n"
    "JOQ_Fkt_NONE=JNONE\r\nJOQ_Fkt1=JF1\r\nJOQ_Fkt2=JF2\r\nJOQ_Fkt3=JF3\r\nChLtgCheck=LTG\r\nChBoxPulse="
    "PULSE\r\n"
    "LabelTyp=LTYP\r\nLabelCode=LCODE\r\nLabelOnlyOne=ONE\r\nLabelZiele=ZIELE\r\nLabelNak=NAK\r\n"
    "TxtStandard=STD\r\nTxtFreiFern=FREI\r\nTxtScharf=SCHARF\r\nTxtSchaltP=SCHALTP\r\nTxtBlockS=BLOCK\r\n"
    "TxtVerschluss=VERSCHL\r\nTxtGV=GV\r\nTxtVpnSts=VPNSTS\r\nLabelLiFkt=LIFKT\r\nLabelPort=PORT\r\n"
    "LabelTimeSek=SEK\r\nLabelFreigZeit=FREIGZ\r\nLabelUBereich=BEREICH\r\nLabelVPN=VPN\r\n"
    "LabelSMSText=SMSTEXT\r\nLabelAnsage=ANSAGE\r\nLabelEMailText=MAILTEXT\r\nLabelAusl=AUSL\r\n"
    "TxtKeine=KEINE\r\nTxtAusl=AUS\r\nTxtRuhe=RUHE\r\nTxtBeide=BEIDE\r\nLabelDestACK=ACKLEGEND\r\n"
    "[VDS_TYP]\r\nVDSTyp0=3A Einbruch\r\nVDSTyp1=10 Brand\r\nVDSTyp2=3A Einbruch zwei\r\n"
    "[FrameSystem]\r\nGroupBoxPSumm=SUMPORT\r\nLabelQuittPortFkt=QUITTFKT\r\nChBoxWeg1=PATH1\r\n"
    "ChBoxWeg2=PATH2\r\nChBoxWeg1u2=PATH12\r\nChBoxNetz=NETZ\r\nChBoxBatt=BATT\r\nChBoxS1=S1\r\n"
    "ChBoxGMAS1=GMAS1\r\nChBoxABIS1=ABIS1\r\nChBoxTfr=TFR\r\nChBoxSumRuhe=RUHE\r\nCBoxZielRNrTest=ZTEST\r\n"
    "ChBoxLan2=LAN2\r\nChBoxKey=KEY\r\nChBoxKozDAll=KOZD\r\nChBoxS1Dev=S1DEV\r\nLabelPSumDelay=DELAY\r\n"
    "QuittPNegativ=NEGATIV\r\nQuittPPositiv=POSITIV\r\nLabelSchaltzeit=SCHALTZ\r\nLabelZeitBisStoe="
    "BISSTOE\r\n";

/// A document with a zeroed record, the texts above and the service object, in a folder of
/// its own; a block is run on a fresh report and its lines compared.
class ReportBlocksCases : public ::testing::Test {
protected:
    // The order of the steps matters: the folder must exist before the text file is written, the
    // file before ReadTexts, and the records must be zeroed before the routing defaults go in. The
    // members, gf included, are already constructed when this body starts.
    ReportBlocksCases() {
        std::random_device rd;
        // Two random numbers in the name keep fixtures apart when several test processes run at
        // the same time.
        dir_ = fs::temp_directory_path() / ("report_cases_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
        // "Prog" is a file stem and not a folder: the texts go to Prog.txt, and the SMS case later
        // puts Prog.ini beside it.
        ctx.BasePath = (dir_ / "Prog").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before ReadTexts runs. Binary mode keeps the \r\n pairs as they are written above.
        std::ofstream(ctx.BasePath + ".txt", std::ios::binary) << kLanguage;
        ctx.ReadTexts();
        // d and k are references, and sizeof on a reference gives the size of the record behind
        // it, so the whole block is cleared.
        std::memset(&d, 0, sizeof d);
        std::memset(&k, 0, sizeof k);
        // Every line's receiving-centre routing at its defaults: no line is listed by it.
        for (int i = 0; i < 256; ++i) {
            // This has to follow the memset, which would put both codes back to 0. A case that
            // wants a line in the routing table overwrites Code for that line and leaves CodeRuhe
            // at 255.
            d.LinieNsl[i].Code = 255;
            d.LinieNsl[i].CodeRuhe = 255;
        }
    }
    ~ReportBlocksCases() override {
        // The error_code form of remove_all reports a failure instead of throwing. An exception
        // leaving a destructor would end the whole test program, whereas a folder that cannot be
        // removed just stays behind.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    /// The lines one block writes into a fresh report.
    std::vector<std::string> Run(const std::function<void(report::TReport&)>& block) {
        // The source is built anew on each call, so a case can change alarmBox, kzvVisible or a
        // record between two runs and the next run sees it. It is declared before the report and
        // therefore outlives it. The lines are returned by value and stay valid after the report
        // is gone.
        report::TReportSource source{doc, ctx.Texts(), gf, "", alarmBox, kzvVisible, false, "", soAktiv};
        report::TReport r(source);
        block(r);
        return r.Out.Lines();
    }

    static void SetU32(void* area, std::size_t ofs, std::uint32_t v) {
        // The offset counts bytes from the start of the area, and many offsets are odd, such as
        // 1049 or 1377. Copying the four bytes avoids a misaligned access through a uint32
        // pointer. The caller must keep ofs + 4 inside the area.
        std::memcpy(static_cast<std::uint8_t*>(area) + ofs, &v, 4);
    }
    static void SetStr(void* area, std::size_t ofs, const char* s) {
        // The terminating zero is copied too, and bytes behind it keep their old content. The text
        // must fit its field: a name at offset 0 whose next field starts at 21 may have 20
        // characters.
        std::strcpy(static_cast<char*>(area) + ofs, s);
    }

    fs::path dir_;
    // Members are initialised in the order they are declared, so this one must stay ahead of doc,
    // and doc and ctx ahead of gf, d and k, which are built from them. The document lives on the
    // heap because its records are large.
    std::unique_ptr<TCfgDocument> docOwned_ = std::make_unique<TCfgDocument>();
    TCfgDocument& doc = *docOwned_;
    TProgramContext ctx;
    Global_Fkt gf{doc, ctx};
    // An alias into the document: what a case writes through d or k is what the report reads
    // through doc.
    TCfgData& d = doc.CfgData;
    TCfgKunde& k = doc.CfgKunde;
    // The three flags are passed on when Run builds its source. The cases here switch alarmBox and
    // kzvVisible; soAktiv stays false throughout.
    bool alarmBox = false;
    bool kzvVisible = false;
    bool soAktiv = false;
};

using Lines = std::vector<std::string>;

// ---- Receiving-centre destinations ---------------------------------------------------------

TEST_F(ReportBlocksCases, ReceivingCentresWithNoNameWriteNothing) {
    // With the channel on but no name in the zeroed record, even the heading and the block end are
    // missing. The SMS block differs here: it writes both without any destination.
    k.UseNsl = 1;
    EXPECT_TRUE(Run(report::WriteZieleNsl).empty());
    // A named destination on a channel that is off writes nothing either.
    k.UseNsl = 0;
    SetStr(&d.ZielNsl[0], 0, "Zentrale");
    EXPECT_TRUE(Run(report::WriteZieleNsl).empty());
}

// Fixes the column widths and the plain row. The word at 1053 gives the KOZD answer, the text at
// 1121 the ID and the text at 21 the call number; the words left at zero select ISDN as the path
// and VDS as the type.
TEST_F(ReportBlocksCases, ReceivingCentreTableRow) {
    k.UseNsl = 1;
    d.Geraet.DevTyp = 1; // ISDN and GSM: no packet path, so no detail groups
    // Destinations are numbered from 1 in the report, so index 2 appears as "3:Zentrale".
    SetStr(&d.ZielNsl[2], 0, "Zentrale");
    SetU32(&d.ZielNsl[2], 1053, 1);
    SetStr(&d.ZielNsl[2], 1121, "123456");
    SetStr(&d.ZielNsl[2], 21, "0301234");
    const std::string header = Cell("BEZ", 23) + Cell("WEG", 8) + Cell("KOZD", 5) + Cell("TYP", 12) +
                               Cell("VOLT", 5) + Cell("SWEG", 5) + Cell("ID", 15) + Cell("SMSNR", 21);
    // The ten blanks are the VOLT and SWEG cells of 5 characters each. They stay empty for VDS,
    // while the TELIM row further down fills them with JA or NEIN.
    const std::string row = Cell("3:Zentrale", 23) + Cell("ISDN", 8) + Cell("JA", 5) + Cell("VDS", 12) +
                            std::string(10, ' ') + Cell("123456", 15) + Cell("0301234", 21);
    EXPECT_EQ(Run(report::WriteZieleNsl), (Lines{Heading("ZIELE NSL"), header, row, "", kEnd, ""}));
    // The widths add up as 23 + 8 + 5 + 12 + 5 + 5 + 15 + 21 = 94.
    EXPECT_EQ(header.size(), 94u);

    // Device types 2 and 5 head the last column with the call number label.
    d.Geraet.DevTyp = 5;
    // The last column starts at 94 - 21 = 73.
    EXPECT_EQ(Run(report::WriteZieleNsl).at(1).substr(73), Cell("RUFNR", 21));
}

// The path text and the route group are checked separately because one does not follow from the
// other: device types 9 and 12 show IP and GPRS without the group. IP type 5 splits device type 3
// into IP1, IP2 and GSM, but leaves type 2 at IP. Selection 2 on device type 0 gives the first
// path, ISDN.
TEST_F(ReportBlocksCases, ReceivingCentrePathTextAndPacketFlag) {
    struct Case {
        std::uint32_t devTyp, subTyp, selection;
        const char* path;
        bool packet; // the route group follows the row
    } cases[] = {
        {0, 0, 0, "ISDN", false},  {0, 0, 1, "X31", true},   {1, 0, 1, "GSM", false},
        {2, 0, 1, "IP", true},     {3, 0, 0, "IP", true},    {3, 5, 1, "IP2", true},
        {3, 5, 0, "IP1", true},    {3, 5, 2, "GSM", false},  {4, 0, 0, "PSTN", false},
        {5, 0, 1, "IP", true},     {7, 0, 1, "GPRS", true},  {8, 0, 1, "GPRS", true},
        {9, 0, 1, "IP", false},    {10, 0, 0, "GSM", false}, {11, 0, 0, "UMTS", false},
        {12, 0, 1, "GPRS", false}, {0, 0, 2, "ISDN", false}, {2, 5, 2, "IP", true},
    };
    for (const Case& c : cases) {
        // Clearing the record in each round keeps values of the previous case out of the next one.
        std::memset(&d.ZielNsl[0], 0, sizeof d.ZielNsl[0]);
        k.UseNsl = 1;
        d.Geraet.DevTyp = c.devTyp;
        d.Geraet.DevSubTyp = c.subTyp;
        SetStr(&d.ZielNsl[0], 0, "Z");
        SetU32(&d.ZielNsl[0], 1049, c.selection);
        // The route time is stored in sixtieths of what is shown and the rest is dropped: 125 / 60
        // gives 2. The interval at 1381 is shown unchanged.
        SetU32(&d.ZielNsl[0], 1377, 125);
        SetU32(&d.ZielNsl[0], 1381, 3);
        const Lines out = Run(report::WriteZieleNsl);
        const std::string what = "device type " + std::to_string(c.devTyp) + " IP type " +
                                 std::to_string(c.subTyp) + " selection " + std::to_string(c.selection);
        ASSERT_GE(out.size(), 3u) << what;
        EXPECT_EQ(out[2].substr(23, 8), Cell(c.path, 8)) << what;
        if (c.packet) {
            ASSERT_GE(out.size(), 5u) << what;
            EXPECT_EQ(out[3], Cell("RTIME", 35) + ":2") << what;
            EXPECT_EQ(out[4], Cell("RINT", 35) + ":3") << what;
        } else {
            EXPECT_EQ(out[3], "") << what;
        }
    }
}

// Checks the TELIM columns and the rows for further IDs. Such a row depends on its ID and not on a
// name, which is why the unnamed second record writes one between the first destination's lines
// and the block end.
TEST_F(ReportBlocksCases, ReceivingCentreTelimAndContinuationRows) {
    k.UseNsl = 1;
    d.Geraet.DevTyp = 1;
    SetStr(&d.ZielNsl[0], 0, "Telim");
    SetU32(&d.ZielNsl[0], 1065, 1);
    SetU32(&d.ZielNsl[0], 1113, 1);
    SetU32(&d.ZielNsl[0], 1109, 2); // only 1 is yes
    SetU32(&d.ZielNsl[0], 1117, 1);
    // The ID of the first row is at 1121; these two lie 14 and 42 bytes behind it. Nothing is set
    // at 1149, the step between them, and the expected lines hold no row for it.
    SetStr(&d.ZielNsl[0], 1135, "222");
    SetStr(&d.ZielNsl[0], 1163, "444");
    SetStr(&d.ZielNsl[0], 792, "0404");
    // An unnamed record with a second ID still writes its continuation row.
    SetStr(&d.ZielNsl[1], 1135, "999");
    const std::string row = Cell("1:Telim", 23) + Cell("ISDN", 8) + Cell("NEIN", 5) + Cell("TELIM", 12) +
                            Cell("JA", 5) + Cell("NEIN", 5) + Cell("", 15) + Cell("", 21);
    const Lines out = Run(report::WriteZieleNsl);
    // The ten lines are heading, header, row, two continuation rows, the TELIM16 line, a blank
    // line, the row of the unnamed record, the block end and a last blank line.
    ASSERT_EQ(out.size(), 10u) << ::testing::PrintToString(out);
    EXPECT_EQ(out[2], row);
    // The 58 blanks cover the six columns before the ID (23 + 8 + 5 + 12 + 5 + 5), so a further ID
    // stands under the first.
    EXPECT_EQ(out[3], std::string(58, ' ') + Cell("222", 15) + Cell("", 21));
    EXPECT_EQ(out[4], std::string(58, ' ') + Cell("444", 15) + Cell("0404", 21));
    EXPECT_EQ(out[5], Cell("TELIM16", 25) + ":" + Cell("JA", 5));
    EXPECT_EQ(out[6], "");
    EXPECT_EQ(out[7], std::string(58, ' ') + Cell("999", 15) + Cell("", 21));
    EXPECT_EQ(out[8], kEnd);
    EXPECT_EQ(out[9], "");

    // Without a name before it, the continuation row comes before the heading.
    std::memset(&d.ZielNsl[0], 0, sizeof d.ZielNsl[0]);
    // The heading is written at the first named destination, here index 3. The record at index 1
    // comes earlier in the loop, so its continuation row lands in front of the heading.
    SetStr(&d.ZielNsl[3], 0, "Spaet");
    const Lines late = Run(report::WriteZieleNsl);
    ASSERT_GE(late.size(), 2u);
    EXPECT_EQ(late[0], std::string(58, ' ') + Cell("999", 15) + Cell("", 21));
    EXPECT_EQ(late[1], Heading("ZIELE NSL"));
}

// Two runs over one record show that the protocol word at 1065 and the option bits decide which
// groups are printed. Values set for the first run stay in the record for the second.
TEST_F(ReportBlocksCases, ReceivingCentreDetailGroups) {
    k.UseNsl = 1;
    d.Geraet.DevTyp = 2; // ISDN and IP: the second path is a packet path
    SetStr(&d.ZielNsl[0], 0, "Kij");
    SetU32(&d.ZielNsl[0], 1049, 1);
    SetU32(&d.ZielNsl[0], 1065, 3);
    SetU32(&d.ZielNsl[0], 1369, 8);
    SetU32(&d.ZielNsl[0], 1373, 20);
    SetU32(&d.ZielNsl[0], 1377, 600);
    SetU32(&d.ZielNsl[0], 1381, 2);
    // The dial-back entries are 33 bytes each from offset 1417: the number first, the try time at
    // +21 and the try delay at +25. Protocol 3 takes entry 2 here, protocol 4 takes entry 1 in the
    // next case. Four entries end at 1417 + 4 * 33 = 1549, where the next field starts.
    SetStr(&d.ZielNsl[0], 1417 + 33 * 2, "0301");
    SetU32(&d.ZielNsl[0], 1417 + 33 * 2 + 21, 10);
    SetU32(&d.ZielNsl[0], 1417 + 33 * 2 + 25, 15);
    SetU32(&d.ZielNsl[0], 1549, 60);
    SetU32(&d.ZielNsl[0], 1553, 30);
    SetU32(&d.ZielNsl[0], 1557, 3);
    SetU32(&d.ZielNsl[0], 1561, 5);
    auto label = [](const char* l, const std::string& v) { return Cell(l, 35) + ":" + v; };
    const Lines out = Run(report::WriteZieleNsl);
    // Heading, header and row are skipped; the comparison starts at the first detail line.
    const Lines details(out.begin() + 3, out.end());
    // The lines do not follow the offsets: the word at 1553 (INTST) is printed last, after those
    // at 1557 (CNT) and 1561 (DEL). The route time is 600 / 60 = 10.
    EXPECT_EQ(details,
              (Lines{label("POLLF", "8"), label("TOL", "20"), label("RTIME", "10"), label("RINT", "2"),
                     label("ASNR", "0301"), label("ASTT", "10"), label("ASTD", "15"), label("INTV", "60"),
                     label("CNT", "3"), label("DEL", "5"), label("INTST", "30"), "", kEnd, ""}));

    // With the block-status and IP-polling options: the format group (not for TELIM) and the
    // polling group on IP connections.
    k.OptFlags = 0x40 | 0x400;
    // With protocol 2 the lines for POLLF, TOL, dial-back and intervals disappear although their
    // values are still stored. The route lines stay, because they depend on the packet path.
    SetU32(&d.ZielNsl[0], 1065, 2);
    SetU32(&d.ZielNsl[0], 1081, 1);
    SetU32(&d.ZielNsl[0], 1085, 1);
    SetU32(&d.ZielNsl[0], 1077, 0);
    SetU32(&d.ZielNsl[0], 1089, 1);
    SetU32(&d.ZielNsl[0], 1405, 1);
    SetU32(&d.ZielNsl[0], 1413, 45);
    // Twelve blanks separate the two 35-character halves of a line that shows two options side by
    // side.
    const std::string gap(12, ' ');
    const Lines opts = Run(report::WriteZieleNsl);
    const Lines optDetails(opts.begin() + 3, opts.end());
    EXPECT_EQ(optDetails,
              (Lines{Cell("EV8", 35) + gap + Cell("PORTINV", 25) + ":JA",
                     Cell(Cell("BLOCKSTS", 25) + ":NEIN", 35) + gap + Cell(Cell("WAYCH", 25) + ":JA", 35),
                     label("RTIME", "10"), label("RINT", "2"),
                     Cell(Cell("**", 25) + ":JA", 35) + gap + Cell(Cell("**", 25) + ":NEIN", 35),
                     Cell(Cell("**", 25) + ":45", 35), "", kEnd, ""}));
}

// Covers the partner lines, the timer's days and hours, and the dial-back rows of protocol 4.
TEST_F(ReportBlocksCases, ReceivingCentreRedundancyAndDialBack) {
    k.UseNsl = 1;
    d.Geraet.DevTyp = 7;
    for (int i : {0, 1, 2, 3}) {
        SetStr(&d.ZielNsl[i], 0, "Z");
    }
    // The partner word counts the named destinations with the record itself left out. Seen from
    // destination 2 these are 1, 3 and 4, so the value 2 means destination 3.
    SetU32(&d.ZielNsl[1], 1401, 2);
    SetU32(&d.ZielNsl[1], 1389, 7);
    SetU32(&d.ZielNsl[1], 1385, 4000);
    // Without a partner this value would print a route time of 10. It is set so that the blank
    // line right after the timer proves the group was left out.
    SetU32(&d.ZielNsl[1], 1377, 600);
    const Lines out = Run(report::WriteZieleNsl);
    // Destination 2's partner is the second named destination other than itself: 3. Its route
    // group is left out, as it has a partner.
    const auto at = std::find(out.begin(), out.end(), Cell("REDUND", 35) + ":3");
    ASSERT_NE(at, out.end());
    ASSERT_LT(at + 3, out.end());
    EXPECT_EQ(*(at + 1), Cell("**", 35) + ":7");
    // 4000 minutes are 2 days (2880) with 1120 left, which makes 18 full hours; the last 40
    // minutes are dropped.
    EXPECT_EQ(*(at + 2), Cell("VBT", 35) + ":2,18");
    EXPECT_EQ(*(at + 3), "");

    // The connection timer as days and hours of minutes.
    struct Timer {
        std::uint32_t minutes;
        const char* shown;
    } timers[] = {{64800, "45,0"}, {90, "0,1"}, {59, "0,0"}};
    for (const Timer& t : timers) {
        // The three values cover an exact number of days (64800 / 1440 = 45), less than a day with
        // one full hour, and less than one hour, which shows as "0,0".
        SetU32(&d.ZielNsl[1], 1385, t.minutes);
        const Lines o = Run(report::WriteZieleNsl);
        EXPECT_NE(std::find(o.begin(), o.end(), Cell("VBT", 35) + ":" + t.shown), o.end()) << t.minutes;
    }

    // The dial-back rows of protocol 4 are written without a name, and nothing else.
    std::memset(&d.ZielNsl, 0, sizeof d.ZielNsl);
    d.Geraet.DevTyp = 1;
    // No record has a name after the memset, so neither heading nor block end is expected around
    // the three rows.
    SetU32(&d.ZielNsl[4], 1065, 4);
    SetStr(&d.ZielNsl[4], 1417 + 33, "0301");
    SetU32(&d.ZielNsl[4], 1417 + 33 + 21, 10);
    SetU32(&d.ZielNsl[4], 1417 + 33 + 25, 15);
    EXPECT_EQ(Run(report::WriteZieleNsl),
              (Lines{Cell("ASNR", 35) + ":0301", Cell("ASTT", 35) + ":10", Cell("ASTD", 35) + ":15"}));
}

// ---- SMS, voice and e-mail destinations ---------------------------------------------------

TEST_F(ReportBlocksCases, SmsDestinations) {
    EXPECT_TRUE(Run(report::WriteZieleSms).empty());
    k.UseSms = 1;
    // With the channel on and no destination, heading and block end are written but the column
    // header is not.
    EXPECT_EQ(Run(report::WriteZieleSms), (Lines{Heading("ZIELE SMS"), kEnd, ""}));

    // Service centre 3 reads "ServTxt1" of the settings file's [Server]; "--" without it.
    d.Geraet.DevTyp = 1;
    SetStr(&d.ZielSms[4], 0, "Bereitschaft");
    SetU32(&d.ZielSms[4], 21, 3);
    SetStr(&d.ZielSms[4], 25, "01711234");
    const std::string header = Cell("BEZ", 25) + Cell("SERVER", 15) + Cell("SMSNR", 20);
    EXPECT_EQ(Run(report::WriteZieleSms),
              (Lines{Heading("ZIELE SMS"), header,
                     Cell("5:Bereitschaft", 25) + Cell("--", 15) + Cell("01711234", 20), kEnd, ""}));
    // The file appears only after a run that expected "--", and ReadTexts is not called again. The
    // next run must find the names, so they are read while the report is made and not together
    // with the language texts.
    std::ofstream(ctx.BasePath + ".ini", std::ios::binary)
        << "[Server]\r\nServTxt1=Anbieter A\r\nServTxt2=Anbieter B\r\n[ServerPstn]\r\nServTxt1=Festnetz\r\n";
    // The device text at offset 56 adds a line after the rows. The run before, with the text still
    // empty, expects no such line.
    SetStr(&d.SysAllg, 56, "Anlage 7");
    EXPECT_EQ(Run(report::WriteZieleSms),
              (Lines{Heading("ZIELE SMS"), header,
                     Cell("5:Bereitschaft", 25) + Cell("Anbieter A", 15) + Cell("01711234", 20),
                     Value("DEVTXT", "Anlage 7"), kEnd, ""}));
    // Device types 4 to 6 read [ServerPstn].
    d.Geraet.DevTyp = 6;
    EXPECT_EQ(Run(report::WriteZieleSms).at(2).substr(25, 15), Cell("Festnetz", 15));
}

// The acknowledgement word at 129 is set from the start, yet its column appears only once
// OptNakPort is on. Selection 1 shows as ISDNGPRS in this block, while the receiving-centre rows
// show GPRS for the same device type.
TEST_F(ReportBlocksCases, VoiceDestinations) {
    k.UseVoice = 1;
    d.Geraet.DevTyp = 8;
    SetStr(&d.ZielVoice[0], 0, "Wache");
    SetU32(&d.ZielVoice[0], 21, 0);
    SetStr(&d.ZielVoice[0], 75, "0301");
    SetStr(&d.ZielVoice[0], 96, "12#");
    SetU32(&d.ZielVoice[0], 117, 3);
    SetU32(&d.ZielVoice[0], 121, 10);
    SetU32(&d.ZielVoice[0], 125, 30);
    SetU32(&d.ZielVoice[0], 129, 1);
    SetStr(&d.ZielVoice[1], 0, "Chef");
    SetU32(&d.ZielVoice[1], 21, 1);
    // Without the acknowledgement option: no acknowledgement column.
    const std::string header = Cell("BEZ", 25) + Cell("WEG", 15) + Cell("SMSNR", 20) + Cell("DTMF", 10) +
                               Cell("VERS", 5) + Cell("PAUSE", 6) + Cell("RUFZ", 7);
    // The header is expected to hold only the first four letters of VERSUCHE and RUFZEIT, padded
    // to 5 and 7 characters, so the labels are cut more tightly than their columns.
    const Lines out = Run(report::WriteZieleVoice);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[1], header);
    EXPECT_EQ(out[2], Cell("1:Wache", 25) + Cell("ISDN", 15) + Cell("0301", 20) + Cell("12#", 10) +
                          Cell("3", 5) + Cell("10", 6) + Cell("30", 7));
    EXPECT_EQ(out[3].substr(0, 40), Cell("2:Chef", 25) + Cell("ISDNGPRS", 15));

    k.OptNakPort = 1;
    const Lines ack = Run(report::WriteZieleVoice);
    EXPECT_EQ(ack[1], Cell("BEZ", 25) + Cell("WEG", 15) + Cell("SMSNR", 20) + Cell("DTMF", 10) +
                          Cell("QUITT", 6) + Cell("VERS", 5) + Cell("PAUSE", 6) + Cell("RUFZ", 7));
    // The acknowledgement cell is inserted behind DTMF, at 25 + 15 + 20 + 10 = 70, and pushes the
    // three number columns 6 characters to the right.
    EXPECT_EQ(ack[2].substr(70, 6), Cell("JA", 6));
}

TEST_F(ReportBlocksCases, EMailDestinations) {
    SetStr(&d.ZielEMail[0], 0, "Technik");
    EXPECT_TRUE(Run(report::WriteZieleEMail).empty());
    k.UseEMail = 1;
    // The word at 21 is a zero-based index into EMailKonto, and the server column shows the text
    // at offset 4 of that account: 2 leads to "Konto drei".
    SetU32(&d.ZielEMail[0], 21, 2);
    SetStr(&d.ZielEMail[0], 25, "t@example.net");
    SetStr(&d.EMailKonto[2], 4, "Konto drei");
    // The text at offset 87 of SysAllg is the subject, printed once below the rows.
    SetStr(&d.SysAllg, 87, "Meldung");
    const Lines out = Run(report::WriteZieleEMail);
    ASSERT_GE(out.size(), 6u);
    EXPECT_EQ(out[0], Heading("ZIELE EMAIL"));
    EXPECT_EQ(out[1], Cell("BEZ", 25) + Cell("ESERVER", 25) + Cell("EADR", 20));
    EXPECT_EQ(out[2], Cell("1:Technik", 25) + Cell("Konto drei", 25) + Cell("t@example.net", 20));
    EXPECT_EQ(out[3], Value("BETREFF", "Meldung"));
    EXPECT_EQ(out[4], kEnd);
    EXPECT_EQ(out[5], "");
}

// ---- The IP receiver's event groups --------------------------------------------------------

TEST_F(ReportBlocksCases, EventGroups) {
    EXPECT_TRUE(Run(report::WriteJulK5Evt).empty());
    // The event groups depend on the SMS switch; there is no switch of their own in this case.
    k.UseSms = 1;
    // This title has 30 leading dashes where Heading puts 40, so it is built by hand and cut to
    // the same 102 characters.
    const std::string title = (std::string(30, '-') + "EVENTGROUP" + std::string(67, '-')).substr(0, 102);
    EXPECT_EQ(Run(report::WriteJulK5Evt), (Lines{title, kEnd, ""}));

    SetStr(&d.IpReceiverEvt[0], 0, "Gruppe A");
    SetU32(&d.IpReceiverEvt[0], 468, 1);
    for (int s : {0, 1, 2, 3, 4, 5, 31}) {
        // The states are 32-bit words from offset 336, so state 31 is at 336 + 124 = 460, below
        // the option word at 468.
        SetU32(&d.IpReceiverEvt[0], 336 + 4 * std::size_t(s), 1);
    }
    // The destination words start at 472. Slots 1 and 11 are filled here and come out as "2/5/":
    // empty slots are skipped and the slot order is kept.
    SetU32(&d.IpReceiverEvt[0], 472 + 4, 2);
    SetU32(&d.IpReceiverEvt[0], 472 + 44, 5);
    // Group 1 has no destination; group 2 has one and no state.
    SetStr(&d.IpReceiverEvt[1], 0, "Ohne");
    SetU32(&d.IpReceiverEvt[1], 336, 1);
    SetStr(&d.IpReceiverEvt[2], 0, "Gruppe C");
    SetU32(&d.IpReceiverEvt[2], 472, 3);
    // Six state names fill the first line and the seventh goes to a new one. A group without
    // states still has one blank line before its destinations. "Ohne" has a name and a state but
    // no destination, and is missing altogether.
    const Lines want = {title,
                        Value("GRP", "Gruppe A", 30),
                        Value("OPT1", "JA", 30),
                        Value("STATES", "", 30),
                        "S0;S1;S2;S3;S4;S5;",
                        "S31;",
                        "",
                        "2/5/",
                        "",
                        "",
                        Value("GRP", "Gruppe C", 30),
                        Value("OPT1", "NEIN", 30),
                        Value("STATES", "", 30),
                        "",
                        "3/",
                        "",
                        "",
                        kEnd,
                        ""};
    EXPECT_EQ(Run(report::WriteJulK5Evt), want);

    // The alarm-box special function leaves the block out.
    alarmBox = true;
    EXPECT_TRUE(Run(report::WriteJulK5Evt).empty());
}

TEST_F(ReportBlocksCases, CentralServerDestinationsAfterTheEventGroups) {
    // Offered by the window, the central server's destinations follow even when the event
    // groups themselves write nothing (SMS channel off).
    kzvVisible = true;
    d.Geraet.DevTyp = 2; // ISDN and IP
    SetStr(&d.CentralServerZiel[0], 0, "Server A");
    // The connection word picks one of the device's two paths: 1 gives IP, and the 0 left in
    // "Server C" gives ISDN.
    SetU32(&d.CentralServerZiel[0], 31, 1);
    SetStr(&d.CentralServerZiel[0], 47, "kzv.example:5000");
    SetStr(&d.CentralServerZiel[0], 163, "123456");
    SetU32(&d.CentralServerZiel[0], 176, 1);
    SetU32(&d.CentralServerZiel[0], 184, 30);
    SetU32(&d.CentralServerZiel[0], 192, 60);
    SetStr(&d.CentralServerZiel[2], 0, "Server C");
    SetStr(&d.CentralServerZiel[2], 47, "10.0.0.9:80");
    // A named entry at index 5 must not appear although the one at index 2 does, so the block
    // stops before the end of the array.
    SetStr(&d.CentralServerZiel[5], 0, "Not printed");
    // "Server C" has no ID, option or times, and those lines are left out instead of being written
    // as NEIN or 0. Name, connection and address remain.
    EXPECT_EQ(Run(report::WriteJulK5Evt),
              (Lines{Heading("SERVER"), Value("1: NAME", "Server A", 20), Value("VBDIR", "IP", 20),
                     Value("ADR", "kzv.example:5000", 20), Value("ID", "123456", 20), Value("OPT1", "JA", 20),
                     Value("RRT", "30", 20), Value("VALID", "60", 20), "", Value("3: NAME", "Server C", 20),
                     Value("VBDIR", "ISDN", 20), Value("ADR", "10.0.0.9:80", 20), "", kEnd, ""}));
}

// ---- Passwords -------------------------------------------------------------------------------

TEST_F(ReportBlocksCases, Passwords) {
    // The columns are not in the order of their labels: R14 stands between R4 and R5, and R12 is
    // absent until an interface calls for it.
    const std::string header = Cell("PW", 7) + Cell("R1", 5) + Cell("R2", 5) + Cell("R3", 6) + Cell("R4", 5) +
                               Cell("R14", 5) + Cell("R5", 5) + Cell("R6", 6) + Cell("R7", 7) +
                               Cell("R8", 7) + Cell("R9", 7) + Cell("R10", 11) + Cell("R11", 11) +
                               Cell("R13", 8);
    ASSERT_EQ(header.size(), 95u);
    // Retries 0: both lines show "---"; no maintenance time: no maintenance lines; no row.
    SetU32(&d.Geraet, 48, 15);
    // A lead time alone prints nothing, since the first maintenance word is still 0. In the same
    // way the lock time of 15 shows as "---" while the retries are 0.
    SetU32(&d.Wartung, 4, 5);
    EXPECT_EQ(Run(report::WritePasswort), (Lines{Heading("PASSWORDS"), Value("RETRY", "---", 10),
                                                 Value("LOCK", "---", 10), header, kEnd, ""}));

    SetU32(&d.Geraet, 44, 3);
    SetU32(&d.Wartung, 0, 60);
    SetU32(&d.Wartung, 4, 10);
    SetU32(&d.Wartung, 8, 15);
    // Records 0 and 4 hold a password; their right words, never the password.
    SetStr(&d.Passwort[0], 60, "geheim");
    // The right words are 4 bytes each from offset 0, so offset 52 is word 13, 40 is word 10 and
    // 48 is word 12. They are printed as numbers, which is why the 2 in record 4 appears as 2.
    SetU32(&d.Passwort[0], 0, 1);
    SetU32(&d.Passwort[0], 52, 1);
    SetU32(&d.Passwort[0], 40, 1);
    SetStr(&d.Passwort[4], 60, "x");
    SetU32(&d.Passwort[4], 48, 2);
    SetU32(&d.Passwort[2], 0, 1); // no password: no row
    // Takes the 14 words in record order and prints them in column order, with word 13 in fifth
    // place. Word 10 is left out on purpose: record 0 has it set to 1, but it shows only in the
    // fifteenth column checked below.
    auto row = [](const std::vector<int>& w) {
        return Cell("*****", 7) + Cell(std::to_string(w[0]), 5) + Cell(std::to_string(w[1]), 5) +
               Cell(std::to_string(w[2]), 6) + Cell(std::to_string(w[3]), 5) +
               Cell(std::to_string(w[13]), 5) + Cell(std::to_string(w[4]), 5) +
               Cell(std::to_string(w[5]), 6) + Cell(std::to_string(w[6]), 7) + Cell(std::to_string(w[7]), 7) +
               Cell(std::to_string(w[8]), 7) + Cell(std::to_string(w[9]), 11) +
               Cell(std::to_string(w[11]), 11) + Cell(std::to_string(w[12]), 8);
    };
    const Lines out = Run(report::WritePasswort);
    EXPECT_EQ(out, (Lines{Heading("PASSWORDS"), Value("RETRY", "3", 10), Value("LOCK", "15", 10),
                          Value("TMAX", "60", 10), Value("TLEAD", "10", 10), Value("TENL", "15", 10), header,
                          row({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}),
                          row({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}), kEnd, ""}));
    // The mask is five stars for a password of six characters as well as for one of a single
    // character, so it does not give away the length. This loop also makes sure the text is in no
    // other line.
    for (const std::string& line : out) {
        EXPECT_EQ(line.find("geheim"), std::string::npos) << line;
    }

    // An interface with function 8: a fifteenth column for word +40, titled "LSp12".
    d.SchnittstPort[6].Funktion = 8;
    const Lines with8 = Run(report::WritePasswort);
    EXPECT_EQ(with8[6], header + Cell("R12", 8));
    EXPECT_EQ(with8[7], row({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}) + Cell("1", 8));
    // 95 + 8 = 103 characters, one more than the headings; the row must not be cut to their width.
    EXPECT_EQ(with8[7].size(), 103u);
    // Functions 4 and 13: the first rule that holds titles it.
    d.SchnittstPort[6].Funktion = 4;
    EXPECT_EQ(Run(report::WritePasswort)[6], header + Cell("R12B", 8));
    d.SchnittstPort[6].Funktion = 13;
    EXPECT_EQ(Run(report::WritePasswort)[6], header + Cell("R12A", 8));
    // The same interface is overwritten each time, so just one function is in force per run.
    // Function 3 takes its title from LSp12c.
    d.SchnittstPort[6].Funktion = 3;
    EXPECT_EQ(Run(report::WritePasswort)[6], header + Cell("R12C", 8));
}

// ---- Lines -----------------------------------------------------------------------------------

TEST_F(ReportBlocksCases, LineList) {
    SetU32(&d.SchnittstAllg, 16, 1); // lines numbered straight through: 00-01, 00-02, ...
    // Listed: a function, an SMS text; not listed: only the announcement "-----".
    d.Linie[0].LiFkt = 1;
    d.Linie[0].RTyp = 1;
    d.Linie[0].Negiert = 1;
    d.Linie[0].ScharfFreigabe = 2; // only 1 is yes
    // The name has 35 characters and its column 30, so "Namen" is cut off.
    std::strcpy(d.Linie[0].Txt, "Eingang mit einem sehr langen Namen");
    std::strcpy(d.LinieVoice[1].Ansage, "-----");
    std::strcpy(d.LinieSms[2].Txt, "Alarm");
    d.Linie[2].RTyp = 5;
    d.Linie[2].Sirene = 1;
    const std::string header = kIndent + Cell("FKT", 14) + Cell("NEG", 5) + Cell("ABS", 5) + Cell("SCH", 5) +
                               Cell("SIR", 5) + Cell("NAME", 30);
    const Lines want = {Heading("LINES ALLG"),
                        header,
                        Cell("00-01:", 7) + Cell("10K", 14) + Cell("JA", 5) + Cell("NEIN", 5) +
                            Cell("NEIN", 5) + Cell("NEIN", 5) +
                            Cell("Eingang mit einem sehr langen Namen", 30),
                        Cell("00-03:", 7) + Cell("SABO", 14) + Cell("NEIN", 5) + Cell("NEIN", 5) +
                            Cell("NEIN", 5) + Cell("JA", 5) + Cell("", 30),
                        kEnd,
                        ""};
    const Lines out = Run(report::WriteLinieNsl);
    EXPECT_EQ(out, want);

    // The alarm-box special function: the rows without title and block end.
    alarmBox = true;
    // These are the same column header and rows as above, taken from the full list without its
    // first and its last two lines.
    EXPECT_EQ(Run(report::WriteLinieNsl), (Lines{want[1], want[2], want[3]}));
}

TEST_F(ReportBlocksCases, LineListModuleRows) {
    SetU32(&d.SchnittstAllg, 16, 1);
    // A JOQ3 module's lines: its function at positions 0, 3 and 6, dashes elsewhere; the
    // sub-row only at position 0.
    for (int i : {0, 3, 4}) {
        d.Linie[i].LiFkt = 1;
        d.Linie[i].ModulArt = 12;
        // ModulAdr is the position on the module. Positions 0 and 3 show the function name for
        // ModulFkt 2, and position 4 shows dashes.
        d.Linie[i].ModulAdr = std::uint32_t(i);
        d.Linie[i].ModulFkt = 2;
    }
    // Line check and pulse both on: the descriptions disagree on which of the two words is
    // which, so only the case where both agree is fixed here.
    SetU32(&d.Linie[0], 356, 1);
    SetU32(&d.Linie[0], 360, 1);
    const Lines out = Run(report::WriteLinieNsl);
    ASSERT_EQ(out.size(), 8u) << ::testing::PrintToString(out);
    EXPECT_EQ(out[2].substr(7, 14), Cell("JF2", 14));
    EXPECT_EQ(out[3], kIndent + Cell("LTG: JA", 24) + "   " + Cell("PULSE: JA", 24));
    EXPECT_EQ(out[4].substr(0, 21), Cell("00-04:", 7) + Cell("JF2", 14));
    EXPECT_EQ(out[5].substr(0, 21), Cell("00-05:", 7) + Cell("---------", 14));
    EXPECT_EQ(out[6], kEnd);
    EXPECT_EQ(out[7], "");
}

TEST_F(ReportBlocksCases, LineRoutingToReceivingCentres) {
    // The routing table follows the line list in the same block.
    k.UseNsl = 1;
    // The code is matched as two hexadecimal digits against the start of the [VDS_TYP] texts, and
    // the rest of the text is the name. VDSTyp0 and VDSTyp2 both begin with 3A, so this line shows
    // two pairs of name and code.
    d.LinieNsl[4].Code = 0x3A;
    d.LinieNsl[4].Ziel[2] = 2;
    d.LinieNsl[4].Ziel[6] = 5;
    d.LinieNsl[4].NslOne = 1;
    d.LinieNsl[9].Code = 0x10;
    d.LinieNsl[9].Ziel[0] = 1;
    // Without a matching text the name and code cells are left out entirely, so the NEIN for
    // NslOne follows the line number directly.
    d.LinieNsl[10].Code = 0x77; // no entry of the table
    SetU32(&d.SchnittstAllg, 16, 1);
    const Lines out = Run(report::WriteLinieNsl);
    // The table is looked up by its title because the line list writes its own lines ahead of it;
    // only the part from the title on is compared.
    const auto title = std::find(out.begin(), out.end(), Heading("LINES NSL"));
    ASSERT_NE(title, out.end());
    const Lines table(title, out.end());
    // Two entries of code 3A: both pairs, in table order.
    EXPECT_EQ(table, (Lines{Heading("LINES NSL"),
                            kIndent + Cell("LTYP", 30) + Cell("LCODE", 10) + Cell("ONE", 10) + "ZIELE",
                            Cell("00-05:", 7) + Cell("Einbruch", 30) + Cell("3A", 10) +
                                Cell("Einbruch zwei", 30) + Cell("3A", 10) + Cell("JA", 10) + "2/5/",
                            Cell("00-10:", 7) + Cell("Brand", 30) + Cell("10", 10) + Cell("NEIN", 10) + "1/",
                            Cell("00-11:", 7) + Cell("NEIN", 10), kEnd, ""}));
}

TEST_F(ReportBlocksCases, LineFunctions) {
    EXPECT_TRUE(Run(report::WriteLinieFkt).empty());
    k.UseNsl = 1;
    // Switching the channel on is not enough: as long as no line has a function, the block writes
    // nothing.
    EXPECT_TRUE(Run(report::WriteLinieFkt).empty());
    SetU32(&d.SchnittstAllg, 16, 1);
    // Lines 1 and 2 arm (function 2), line 3 has none, line 4 arms again; output 1 not in use.
    for (int i : {0, 1, 3}) {
        d.Linie[i].LiFkt = 2;
    }
    // Areas are printed by their zero-based index, so the flags 0, 1 and 15 give "0/1/15/".
    d.Linie[0].SecBereich[0] = 1;
    d.Linie[0].SecBereich[1] = 1;
    d.Linie[0].SecBereich[15] = 1;
    // Each width is the length of the label in kLanguage plus a fixed padding, for example 5
    // letters of LIFKT + 12 = 17. Changing one of these texts means changing the sum here.
    const int wf = 5 + 12, wp = 4 + 15, wt = 3 + 1, wa = 7 + 25;
    const std::string head =
        kIndent + Cell("LIFKT", wf) + Cell("PORT", wp) + Cell("SEK", wt) + Cell("BEREICH", wa);
    auto row = [&](const char* nr, const std::string& areas) {
        return Cell(nr, 7) + Cell("SCHARF", wf) + Cell("---", wp) + Cell("0", wt) + Cell(areas, wa);
    };
    EXPECT_EQ(Run(report::WriteLinieFkt), (Lines{Heading("LINES LIFKT"), "", head, row("00-01:", "0/1/15/"),
                                                 row("00-02:", ""), "", "", head, row("00-04:", ""), ""}));

    // A run reaching line 256 closes with a block end; output 3 in use adds a row "S: (".
    d.Linie[255].LiFkt = 2;
    // The third output is written as a continuation row, with slot 2 in brackets and the
    // zero-based ModulAusgang 0 shown as Port1.
    d.Linie[255].SecPort[2].Belegt = 1;
    d.Linie[255].SecPort[2].ModulSlot = 2;
    d.Linie[255].SecPort[2].ModulAusgang = 0;
    d.Linie[255].SecPort[2].Zeit = 9;
    const Lines out = Run(report::WriteLinieFkt);
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[out.size() - 2], kEnd);
    const std::string cont = out[out.size() - 3];
    // The cells for line number and function stay blank in a continuation row: 7 + 17 = 24
    // characters. The output text starts there, and the time follows 19 characters later.
    EXPECT_EQ(cont.substr(0, 7 + wf), std::string(7 + wf, ' '));
    EXPECT_EQ(cont.substr(7 + wf, 7), "S: (2) ");
    EXPECT_NE(cont.find("/Port1"), std::string::npos) << cont;
    EXPECT_EQ(cont.substr(7 + wf + wp, wt), Cell("9", wt));
}

TEST_F(ReportBlocksCases, LineMessageChannels) {
    EXPECT_TRUE(Run(report::WriteLinieSms).empty());
    k.UseSms = 1;
    k.UseVoice = 1;
    // No SMS text: title and block end only.
    EXPECT_EQ(Run(report::WriteLinieSms), (Lines{Heading("LINES SMS"), kEnd, ""}));

    // Here the interface word at offset 16 is 0, so line numbers are plain, with at least two
    // digits: index 8 is "09:" and index 255 is "256:".
    std::strcpy(d.LinieSms[8].Txt, "Einbruch Lager");
    d.LinieSms[8].Ausl = 1;
    d.LinieSms[8].Ziel[0] = 3;
    std::strcpy(d.LinieSms[9].Txt, "Brand");
    // The trigger values 1 and 3 show as AUS and BEIDE; the last line leaves it at 0 and shows
    // KEINE.
    d.LinieSms[9].Ausl = 3;
    std::strcpy(d.LinieSms[255].Txt, "Letzte");
    const std::string header = kIndent + Cell("SMSTEXT", 40) + Cell("AUSL", 10) + "ZIELE";
    EXPECT_EQ(Run(report::WriteLinieSms),
              (Lines{Heading("LINES SMS"), header,
                     Cell("09:", 7) + Cell("Einbruch Lager", 40) + Cell("AUS", 10) + "3/",
                     Cell("10:", 7) + Cell("Brand", 40) + Cell("BEIDE", 10),
                     Cell("256:", 7) + Cell("Letzte", 40) + Cell("KEINE", 10), kEnd, ""}));

    // Voice: the acknowledged destinations marked, the legend after the rows; "-----" is no
    // announcement.
    std::strcpy(d.LinieVoice[0].Ansage, "Ansage1");
    d.LinieVoice[0].Ziel[0] = 3;
    d.LinieVoice[0].Ziel[1] = 4;
    SetU32(&d.LinieVoice[0], 118, 0x2);
    std::strcpy(d.LinieVoice[1].Ansage, "-----");
    k.OptNakPort = 1;
    SetU32(&d.LinieVoice[0], 12, 1);
    EXPECT_EQ(Run(report::WriteLinieVoice),
              (Lines{Heading("LINES VOICE"),
                     kIndent + Cell("ANSAGE", 40) + Cell("AUSL", 10) + Cell("NAK", 10) + "ZIELE",
                     Cell("01:", 7) + Cell("Ansage1", 40) + Cell("KEINE", 10) + Cell("JA", 10) + "3/4*/",
                     "ACKLEGEND", kEnd, ""}));
}

// ---- Ports -----------------------------------------------------------------------------------

TEST_F(ReportBlocksCases, SummaryFaultPort) {
    // The full list is compared so that a source printed for the wrong device would show up as an
    // extra line.
    d.Geraet.DevTyp = 6; // one path: no second-path and both-paths lines
    TCfgSumStoerPort& s = d.SumStoerPort;
    s.Weg1 = 1;
    s.DelayWay1 = 60;
    s.Netz = 2; // only 1 is yes
    s.DelayNetz = 5;
    // The transfer source, the "**" line and RUHE are printed without a delay, unlike the sources
    // above them.
    s.Tfr = 1;
    s.Sabo = 0;
    s.SumRuheLiSt = 1;
    SetU32(&d.ZielNsl[3], 1065, 2);
    SetU32(&d.ZielNsl[5], 1065, 3);
    // The yes or no is padded to 8 characters and the delay follows as the stored number, so 60
    // gives "DELAY:60".
    auto src = [](const char* yn, std::uint32_t delay) {
        return Cell(yn, 8) + "DELAY:" + std::to_string(delay);
    };
    const Lines want = {Heading("SUMPORT/QUITTFKT"),
                        Value("SUMPORT", "", 10),
                        Value("PATH1", src("JA", 60), 10),
                        Value("NETZ", src("NEIN", 5), 10),
                        Value("BATT", src("NEIN", 0), 10),
                        Value("S1", src("NEIN", 0), 10),
                        Value("KOZD", src("NEIN", 0), 10),
                        Value("S1DEV", src("NEIN", 0), 10),
                        Value("ZTEST", src("NEIN", 0), 10),
                        Value("TFR", "JA", 10),
                        Value("**", Cell("NEIN", 8), 10),
                        Value("RUHE", Cell("JA", 8), 10),
                        "",
                        "",
                        Value("QUITTFKT", "NEGATIV", 10),
                        kEnd,
                        ""};
    EXPECT_EQ(Run(report::WritePortsSummary), want);

    // Two paths, the key source on variant 2, the acknowledge-port times with the option.
    d.Geraet.DevTyp = 1;
    d.Geraet.DevSubTyp = 2;
    // The word chooses the acknowledge text: 0 gave NEGATIV in the first run, 1 gives POSITIV.
    d.PortAllg.QuittPortFkt = 1;
    d.PortAllg.PQuittSchaltz = 2;
    d.PortAllg.ZeitBisStoe = 240;
    k.OptNakPort = 1;
    const Lines two = Run(report::WritePortsSummary);
    ASSERT_GE(two.size(), 8u);
    EXPECT_EQ(two[3], Value("PATH2", src("NEIN", 0), 10));
    EXPECT_EQ(two[4], Value("PATH12", src("NEIN", 0), 10));
    EXPECT_NE(std::find(two.begin(), two.end(), Value("KEY", src("NEIN", 0), 10)), two.end());
    // Counting from the end keeps this check independent of how many sources the device lists
    // above.
    EXPECT_EQ(Lines(two.end() - 5, two.end()),
              (Lines{Value("QUITTFKT", "POSITIV", 10), Value("SCHALTZ", "2", 10), Value("BISSTOE", "240", 10),
                     kEnd, ""}));

    // The alarm-box special function: the first path and the block end only.
    alarmBox = true;
    // The acknowledge option is still on from the run before, yet its lines are gone as well. The
    // two blank lines before the block end stay.
    EXPECT_EQ(Run(report::WritePortsSummary), (Lines{Value("PATH1", src("JA", 60), 10), "", "", kEnd, ""}));
}

} // namespace
} // namespace report_blocks_cases

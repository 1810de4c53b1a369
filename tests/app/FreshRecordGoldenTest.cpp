// The new customer's record, byte for byte: the dialog is driven as the user drives it (type,
// IP type, board, OK) and both working blocks are compared against the hand-written model of
// FreshRecordExpected. A difference is named by area, record and offset.
#include "AppFixture.h"
#include "FreshRecordExpected.h"
#if __has_include("ui/main/FormKundeNeu.h")
#include "ui/main/FormKundeNeu.h"
#define FRESH_RECORD_DIALOG 1
#endif

#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

namespace {

using freshgold::BuildExpected;
using freshgold::DescribeOffset;
using freshgold::Image;
using freshgold::Inputs;
using freshgold::Sources;

static_assert(sizeof(TCfgData) == freshgold::kDataSize);
static_assert(sizeof(TCfgKunde) == freshgold::kKundeSize);

#if FRESH_RECORD_DIALOG
// One row of the case table: what the user picks, the switches, and the device type, variant
// and board code that choice must give (worked out by hand, not read from the dialog).
struct Case {
    const char* name;
    int typeItem;  // item of CBoxType (order 0, 1, 2, 8, 9, 3, 7, 6, 4, 5, 10, 11, 12)
    int ipItem;    // item of CBoxIpTyp to pick, -1 leaves the preselection
    int boardItem; // item of CBoxBg to pick, -1 leaves the preselection
    int isQij = 0;
    int umtsAnswer = 0; // 0 no question; rtl::IDYES or rtl::IDNO
    bool soAktiv = false;
    bool alarmBox = false;
    int isEspa = 0;
    bool ansagenSection = true; // the settings file names the standard announcements
    // expected
    int t = 0;
    int v = 0;
    int b = 4;
    // the settings file carries values of its own for what the record copies (thresholds,
    // alarm-box port, password lock) and for the two switches it must not copy
    bool ownSettings = false;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

constexpr int kYes = rtl::IDYES;
constexpr int kNo = rtl::IDNO;

// Every device type with the dialog's preselection (first IP type "secure" = 2, first board
// = code 4), then the other IP types, the second board, the QIJ switch, the UMTS question and
// the special switches. v is the record's variant: the device types without IP-type list keep
// 0 in the record even though the hidden list preselects "secure".
const Case kCases[] = {
    {"Type0", 0, -1, -1, 0, 0, false, false, 0, true, 0, 0, 4},
    {"Type1", 1, -1, -1, 0, 0, false, false, 0, true, 1, 0, 4},
    {"Type2", 2, -1, -1, 0, 0, false, false, 0, true, 2, 2, 4},
    {"Type8", 3, -1, -1, 0, 0, false, false, 0, true, 8, 2, 4},
    {"Type9", 4, -1, -1, 0, 0, false, false, 0, true, 9, 2, 4},
    {"Type3", 5, -1, -1, 0, 0, false, false, 0, true, 3, 2, 4},
    {"Type7", 6, -1, -1, 0, 0, false, false, 0, true, 7, 2, 4},
    {"Type6", 7, -1, -1, 0, 0, false, false, 0, true, 6, 0, 4},
    {"Type4", 8, -1, -1, 0, 0, false, false, 0, true, 4, 0, 4},
    {"Type5", 9, -1, -1, 0, 0, false, false, 0, true, 5, 2, 4},
    {"Type10", 10, -1, -1, 0, 0, false, false, 0, true, 10, 0, 4},
    {"Type11UmtsNo", 11, -1, -1, 0, kNo, false, false, 0, true, 11, 0, 4},
    {"Type12UmtsNo", 12, -1, -1, 0, kNo, false, false, 0, true, 12, 0, 4},
    // IP types (list: secure 2, intranet 1, then dial-in IP 5 for 3, 7 and 9)
    {"Type2Intranet", 2, 1, -1, 0, 0, false, false, 0, true, 2, 1, 4},
    {"Type3DialIn", 5, 2, -1, 0, 0, false, false, 0, true, 3, 5, 4},
    {"Type5Intranet", 9, 1, -1, 0, 0, false, false, 0, true, 5, 1, 4},
    {"Type7DialIn", 6, 2, -1, 0, 0, false, false, 0, true, 7, 5, 4},
    {"Type9DialIn", 4, 2, -1, 0, 0, false, false, 0, true, 9, 5, 4},
    {"Type9Intranet", 4, 1, -1, 0, 0, false, false, 0, true, 9, 1, 4},
    // second board (code 2) where the list offers two
    {"Type3SecondBoard", 5, -1, 1, 0, 0, false, false, 0, true, 3, 2, 2},
    {"Type7SecondBoard", 6, -1, 1, 0, 0, false, false, 0, true, 7, 2, 2},
    {"Type10SecondBoard", 10, -1, 1, 0, 0, false, false, 0, true, 10, 0, 2},
    {"Type12SecondBoardUmtsNo", 12, -1, 1, 0, kNo, false, false, 0, true, 12, 0, 2},
    // QIJ switch 2: all entries (type 2: secure, intranet, QIJ; type 7: ..., QIJ, dial-in)
    {"Type2Qij", 2, 2, -1, 2, 0, false, false, 0, true, 2, 3, 4},
    {"Type7Qij", 6, 2, -1, 2, 0, false, false, 0, true, 7, 3, 4},
    {"Type7QijListDialIn", 6, 3, -1, 2, 0, false, false, 0, true, 7, 5, 4},
    // QIJ switch 1: only the QIJ entry, and an empty list for the other IP types
    {"Type2QijOnly", 2, -1, -1, 1, 0, false, false, 0, true, 2, 3, 4},
    {"Type9QijOnlyEmptyList", 4, -1, -1, 1, 0, false, false, 0, true, 9, 0, 4},
    // UMTS answered Yes: the IP type of the same second path, with the unchanged lists
    {"Type12UmtsYesBecomes7", 12, -1, -1, 0, kYes, false, false, 0, true, 7, 2, 4},
    {"Type11UmtsYesBecomes3", 11, -1, -1, 0, kYes, false, false, 0, true, 3, 2, 4},
    {"Type11SecondBoardUmtsYes", 11, -1, 1, 0, kYes, false, false, 0, true, 3, 2, 2},
    // switches
    {"Type1SpecialFunction", 1, -1, -1, 0, 0, true, false, 0, true, 1, 0, 4},
    {"AlarmBoxForcesType9", 0, -1, -1, 0, 0, false, true, 0, true, 9, 2, 4},
    {"AlarmBoxWithOwnSettings", 0, -1, -1, 0, 0, false, true, 0, true, 9, 2, 4, true},
    {"Type5WithOwnSettings", 9, -1, -1, 0, 0, false, false, 0, true, 5, 2, 4, true},
    {"Type0Espa", 0, -1, -1, 0, 0, false, false, 1, true, 0, 0, 4},
    {"Type6WithoutAnnouncementIndex", 7, -1, -1, 0, 0, false, false, 0, false, 6, 0, 4},
};

const char* const kAnsageKeys[16] = {"AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
                                     "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
                                     "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
                                     "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};

std::string Hex(const std::uint8_t* p, std::size_t n) {
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", p[i]);
        if (i) s += ' ';
        s += buf;
    }
    return s;
}

// Differences as runs of neighbouring bytes in the same area; at most `limit` are spelled out.
std::string Compare(bool kunde, const std::uint8_t* actual, const std::vector<std::uint8_t>& expected,
                    std::size_t& count, std::size_t limit = 40) {
    std::ostringstream out;
    std::size_t runs = 0;
    for (std::size_t i = 0; i < expected.size();) {
        if (actual[i] == expected[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        const std::string where = DescribeOffset(kunde, i);
        const std::string area = where.substr(0, where.find('+'));
        while (j < expected.size() && actual[j] != expected[j] && j - i < 32 &&
               DescribeOffset(kunde, j).substr(0, area.size()) == area)
            ++j;
        count += j - i;
        if (runs++ < limit)
            out << "\n  " << where << " (" << (j - i) << " bytes): expected " << Hex(&expected[i], j - i)
                << ", got " << Hex(actual + i, j - i);
        i = j;
    }
    if (runs > limit) out << "\n  ... " << (runs - limit) << " more runs";
    // Per area, how many bytes differ: shows at a glance which setter or table row is off.
    std::map<std::string, std::size_t> perArea;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (actual[i] != expected[i]) {
            const std::string where = DescribeOffset(kunde, i);
            ++perArea[where.substr(0, std::min(where.find('['), where.find('+')))];
        }
    if (!perArea.empty()) {
        out << "\n  bytes per area:";
        for (const auto& [area, n] : perArea)
            out << " " << area << " " << n << ";";
    }
    return out.str();
}

class FreshRecordGolden : public apptest::AppTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FreshRecordGolden, DialogOkLeavesTheExpectedRecord) {
    const Case& c = GetParam();
    TMainForm& f = Start();
    ASSERT_FALSE(f.Exited);
    const std::string settings = rtl::ToFsPath(f.SettingsFileName());
    if (c.ownSettings) { // before the first activation reads them
        rtl::TIniFile ini(settings);
        ini.WriteString("Sonderfunktion", "BMASchwellwertA", "24");
        ini.WriteString("Sonderfunktion", "BMASchwellwertR", "3");
        ini.WriteString("Sonderfunktion", "AlarmBoxPort", "50001");
        ini.WriteString("Pwd", "Versuche", "5");
        ini.WriteString("Pwd", "Sperrzeit", "7");
        ini.WriteString("System", "RufNrCfg", "1");
        ini.WriteString("System", "TCPPort", "4711");
    }
    f.Show();
    ASSERT_FALSE(f.Exited);
    if (!c.ansagenSection) rtl::TIniFile(settings).EraseSection("G_Ansagen"); // the shipped file has one
    if (c.ansagenSection) {
        rtl::TIniFile ini(settings);
        for (int i = 0; i < 16; ++i)
            ini.WriteString("G_Ansagen", kAnsageKeys[i], "G_Std" + std::to_string(i + 1));
    }
    f.Ctx().IsBgAuswahl = 1; // the board list is shown, so the user can pick a board
    f.Ctx().IsQIJ = c.isQij;
    f.Ctx().SoAktiv = c.soAktiv ? 1 : 0;
    f.Ctx().AlarmBox = c.alarmBox ? 1 : 0;
    f.Ctx().IsEspa = c.isEspa;

    Sources src = freshgold::ReadSources(rtl::ToFsPath(f.LanguageFileName()), settings);
    if (c.ownSettings) {
        ASSERT_EQ(src.bmaA, 24) << "the settings of the case did not reach the file";
    }
    const rtl::TIniFile lang(rtl::ToFsPath(f.LanguageFileName()));
    if (c.umtsAnswer) dialogs.ExpectBox(lang.ReadString("FormKndNeu", "MsgUMTSoverZOQ", "**"), c.umtsAnswer);
    if (!c.ansagenSection) dialogs.ExpectBox(lang.ReadString("Allg", "MsgAnsagenIniError", "**"), rtl::IDOK);

    {
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(&f));
        if (!c.alarmBox) dlg->CBoxType->UserSelect(c.typeItem);
        if (c.ipItem >= 0) dlg->CBoxIpTyp->UserSelect(c.ipItem);
        if (c.boardItem >= 0) dlg->CBoxBg->UserSelect(c.boardItem);
        dlg->ButtonKndOK->UserClick();
        loop.RunUntilIdle();
    }

    const auto* data = reinterpret_cast<const std::uint8_t*>(&f.Doc().CfgData);
    const auto* kunde = reinterpret_cast<const std::uint8_t*>(&f.Doc().CfgKunde);
    // The one-byte password mask is the stored format's own constant and the model does not
    // know it: take it from the first byte of the service password ("X..."); both rows must
    // then agree with it byte for byte.
    src.scrambleMask =
        static_cast<std::uint8_t>(data[freshgold::PasswordTextOffset(1)] ^ src.servicePassword[0]);

    Inputs in;
    in.devTyp = c.t;
    in.subTyp = c.v;
    in.board = c.b;
    in.soAktiv = c.soAktiv;
    in.alarmBox = c.alarmBox;
    in.isEspa = c.isEspa;
    const Image img = BuildExpected(in, src);

    std::size_t dataDiffs = 0, kundeDiffs = 0;
    const std::string dataReport = Compare(false, data, img.data, dataDiffs);
    const std::string kundeReport = Compare(true, kunde, img.kunde, kundeDiffs);
    EXPECT_EQ(dataDiffs, 0u) << c.name << ": CfgData differs in " << dataDiffs << " bytes:" << dataReport;
    EXPECT_EQ(kundeDiffs, 0u) << c.name << ": CfgKunde differs in " << kundeDiffs << " bytes:" << kundeReport;
    EXPECT_EQ(f.HasIpPath, img.hasIpPath ? 1 : 0) << c.name;
    EXPECT_EQ(f.Doc().CfgModified, 1) << c.name;
    EXPECT_NE(src.scrambleMask, 0) << c.name << ": the service password is stored unscrambled";
}

INSTANTIATE_TEST_SUITE_P(AllChoices, FreshRecordGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });
#endif

// The model itself: the area table must place the areas where the record's other users
// expect them (starts cross-checked against an independent list of area starts).
TEST(FreshRecordModel, AreaStartsAgreeWithTheCrossCheckList) {
    const std::pair<const char*, std::size_t> starts[] = {
        {"Kopf", 0},
        {"Geraet", 1286},
        {"Modul", 1388},
        {"SysAllg", 2838},
        {"AnsageName", 3020},
        {"PortAllg", 3920},
        {"SchnittstAllg", 3940},
        {"SysErw", 4016},
        {"GmaStatus", 4064},
        {"MsgFormat", 4188},
        {"WegISDN", 36399},
        {"WegGSM", 37899},
        {"WegUMTS", 39097},
        {"WegX31", 40295},
        {"WegIP", 40319},
        {"WegPSTN", 43627},
        {"ZielNsl", 44733},
        {"ZielSms", 57253},
        {"ZielVoice", 64357},
        {"Linie", 68613},
        {"LinieNsl", 162821},
        {"LinieSms", 188421},
        {"LinieVoice", 216325},
        {"LinieEMail", 247557},
        {"Port", 297221},
        {"RoutineNsl", 343581},
        {"RoutineSms", 344269},
        {"RoutineVoice", 344953},
        {"RoutineEMail", 345713},
        {"Stoerruf2Weg", 346397},
        {"SysMeldNsl", 347945},
        {"SysMeldSms", 349337},
        {"SysMeldVoice", 351361},
        {"SysMeldEMail", 354145},
        {"VirtLinie", 356169},
        {"EinzelMelder", 359373},
        {"BitMuster", 360079},
        {"CentralServerZiel", 364545},
        {"IpReceiver", 366113},
        {"GmaIpZiel", 368303},
        {"SchnittstPort", 370335},
        {"ZielEMail", 370835},
        {"EMailKonto", 373907},
        {"DslModem", 376403},
        {"ExtUnit", 376443},
    };
    for (const auto& [name, start] : starts)
        EXPECT_EQ(freshgold::AreaStart(name), start) << name;
    EXPECT_EQ(DescribeOffset(false, freshgold::AreaStart("Linie") + 368 * 3 + 16), "CfgData.Linie[3]+16");
    EXPECT_EQ(DescribeOffset(true, 104), "CfgKunde+104");
}

} // namespace

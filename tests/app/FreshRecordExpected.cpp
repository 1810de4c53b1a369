// The fresh record written out by hand: every value below is a (area, record, offset, value)
// row, and block A is addressed only through the area table, so the model shares nothing with
// the program's record types.
//
// Nothing of either block is left out of the comparison. The one value the stored format keeps
// to itself, the one-byte password mask, comes in as Sources::scrambleMask. Not exercised:
// texts longer than their fields (how they are shortened is the program's own choice; every
// text used here fits) and the LED output ports (a new record sets none up). No field of a new
// record depends on the clock.
#include "FreshRecordExpected.h"

#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace freshgold {

namespace {

std::vector<Area> BuildAreas() {
    std::vector<Area> a = {
        {"Kopf", 1286, 1},
        {"Geraet", 102, 1},
        {"Modul", 40, 16},
        {"Passwort", 81, 10},
        {"SysAllg", 182, 1},
        {"AnsageName", 50, 16},
        {"SumStoerPort", 100, 1},
        {"PortAllg", 20, 1},
        {"SchnittstAllg", 64, 1},
        {"Wartung", 12, 1},
        {"SysErw", 48, 1},
        {"GmaStatus", 28, 1},
        {"(reserved 96)", 96, 1},
        {"MsgFormat", 32211, 1},
        {"WegISDN", 1500, 1},
        {"WegGSM", 1198, 1},
        {"WegUMTS", 1198, 1},
        {"WegX31", 24, 1},
        {"WegIP", 748, 1},
        {"Vpn", 320, 8},
        {"WegPSTN", 1106, 1},
        {"ZielNsl", 1565, 8},
        {"ZielSms", 222, 32},
        {"ZielVoice", 133, 32},
        {"Linie", 368, 256},
        {"LinieNsl", 100, 256},
        {"LinieSms", 109, 256},
        {"LinieVoice", 122, 256},
        {"LinieEMail", 194, 256},
        {"Port", 305, 152},
        {"RoutineNsl", 172, 4},
        {"RoutineSms", 171, 4},
        {"RoutineVoice", 190, 4},
        {"RoutineEMail", 171, 4},
        {"Stoerruf2Weg", 172, 1},
        {"Stoerruf", 172, 8},
        {"SysMeldNsl", 348, 4},
        {"SysMeldSms", 506, 4},
        {"SysMeldVoice", 696, 4},
        {"SysMeldEMail", 506, 4},
        {"VirtLinie", 43, 32},
        {"PppZiel", 228, 8},
        {"(reserved 4)", 4, 1},
        {"EinzelMelder", 72, 1},
        {"TranspZiele", 68, 1},
        {"PortForward", 24, 5},
        {"DhcpServer", 446, 1},
        {"BitMuster", 165, 16},
        {"(reserved 1826)", 1826, 1},
        {"CentralServerZiel", 196, 8},
        {"IpReceiver", 110, 1},
        {"IpReceiverEvt", 520, 4},
        {"GmaIpZiel", 472, 4},
        {"StaticRoute", 144, 1},
        {"SchnittstPort", 50, 10},
        {"ZielEMail", 96, 32},
        {"EMailKonto", 312, 8},
        {"DslModem", 40, 1},
        {"ExtUnit", 1164, 1},
    };
    std::size_t start = 0;
    for (Area& area : a) {
        area.start = start;
        start += area.element * area.count;
    }
    if (start != kDataSize) throw std::logic_error("area table does not add up to block A");
    return a;
}

const Area& FindArea(std::string_view name) {
    for (const Area& a : Areas())
        if (name == a.name) return a;
    throw std::invalid_argument("unknown area " + std::string(name));
}

// Writes into block A by area, record and offset; rec -1 writes every record of the area.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& bytes) : b_(bytes) {}

    void U32(const char* area, int rec, std::size_t off, std::uint32_t value) {
        ForRecords(area, rec, [&](std::size_t base, int) { Put32(base + off, value); });
    }
    void U8(const char* area, int rec, std::size_t off, std::uint8_t value) {
        ForRecords(area, rec, [&](std::size_t base, int) { b_.at(base + off) = value; });
    }
    void Text(const char* area, int rec, std::size_t off, std::size_t capacity, const std::string& cp1252) {
        ForRecords(area, rec, [&](std::size_t base, int) { PutText(b_, base + off, capacity, cp1252); });
    }
    template <class F> void ForRecords(const char* area, int rec, F f) {
        const Area& a = FindArea(area);
        if (rec >= 0) {
            f(a.start + a.element * static_cast<std::size_t>(rec), rec);
            return;
        }
        for (std::size_t r = 0; r < a.count; ++r)
            f(a.start + a.element * r, static_cast<int>(r));
    }
    void Put32(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            b_.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    static void PutText(std::vector<std::uint8_t>& b, std::size_t at, std::size_t capacity,
                        const std::string& text) {
        const std::size_t n = std::min(text.size(), capacity - 1);
        for (std::size_t i = 0; i < capacity; ++i)
            b.at(at + i) = i < n ? static_cast<std::uint8_t>(text[i]) : 0;
    }

private:
    std::vector<std::uint8_t>& b_;
};

// One u32 of block A.
struct Row {
    const char* area;
    int rec; // -1: every record
    std::size_t off;
    std::uint32_t value;
};

// Values every fresh record gets, outside the alarm-box mode, in no particular order (no
// two rows name the same word).
const Row kCommonRows[] = {
    // head
    {"Kopf", 0, 0, 0x2311054Cu}, // Magic
    {"Kopf", 0, 4, 7},           // Gen
    // extended system-message bits, summary fault port and its sources
    {"SchnittstAllg", 0, 48, 1},
    {"SumStoerPort", 0, 0, 1},
    {"SumStoerPort", 0, 12, 1},
    {"SumStoerPort", 0, 16, 1},
    {"SumStoerPort", 0, 20, 1},
    {"SumStoerPort", 0, 24, 1},
    {"SumStoerPort", 0, 36, 1},
    // acknowledge port: function 0, switching time 2, time until fault 240
    {"PortAllg", 0, 4, 2},
    {"PortAllg", 0, 12, 240},
    {"SchnittstAllg", 0, 4, 1}, // mains connection
    // voice and DTMF parameters (RetryCnt .. ZielWWCnt)
    {"SysAllg", 0, 146, 1},
    {"SysAllg", 0, 150, 20},
    {"SysAllg", 0, 154, 20},
    {"SysAllg", 0, 158, 10},
    {"SysAllg", 0, 162, 5},
    {"SysAllg", 0, 166, 30},
    {"SysAllg", 0, 170, 60},
    {"SysAllg", 0, 174, 2},
    // disconnect options L, S, R of the NSL channel and of PPP
    {"SysAllg", 0, 0, 1},
    {"SysAllg", 0, 16, 1},
    {"SysAllg", 0, 32, 1},
    {"SysAllg", 0, 52, 1},
    {"SchnittstAllg", 0, 16, 1},   // transmission mode
    {"SchnittstAllg", 0, 36, 20},  // signal delay
    {"SchnittstAllg", 0, 60, 255}, // VdS code "FF"
    {"SchnittstAllg", 0, 32, 3},   // slot function of X7
    {"Modul", 0, 12, 1},           // module type of slot 0
    // IP path base and common part
    {"WegIP", 0, 40, 1440},
    {"WegIP", 0, 724, 255},
    {"WegIP", 0, 736, 3},
    {"WegIP", 0, 740, 60},
    // DSL modem
    {"DslModem", 0, 28, 1},
    {"DslModem", 0, 36, 1},
    {"PortForward", 0, 0, 1},
    {"PppZiel", -1, 141, 30}, // idle time
    // receiving-centre destinations: Weg art, poll 8, tolerance 20, max time 64800, poll 2 15,
    // image word 60, key-management rows try time 10 and try delay 15
    {"ZielNsl", -1, 1069, 255},
    {"ZielNsl", -1, 1369, 8},
    {"ZielNsl", -1, 1373, 20},
    {"ZielNsl", -1, 1385, 64800},
    {"ZielNsl", -1, 1389, 15},
    {"ZielNsl", -1, 1397, 60},
    {"ZielNsl", -1, 1417 + 21, 10},
    {"ZielNsl", -1, 1417 + 25, 15},
    {"ZielNsl", -1, 1450 + 21, 10},
    {"ZielNsl", -1, 1450 + 25, 15},
    {"ZielNsl", -1, 1483 + 21, 10},
    {"ZielNsl", -1, 1483 + 25, 15},
    {"ZielNsl", -1, 1516 + 21, 10},
    {"ZielNsl", -1, 1516 + 25, 15},
    // voice destinations: ringing time 30, acknowledgement 1
    {"ZielVoice", -1, 125, 30},
    {"ZielVoice", -1, 129, 1},
    // NSL routine calls: all seven weekday flags
    {"RoutineNsl", -1, 80, 1},
    {"RoutineNsl", -1, 84, 1},
    {"RoutineNsl", -1, 88, 1},
    {"RoutineNsl", -1, 92, 1},
    {"RoutineNsl", -1, 96, 1},
    {"RoutineNsl", -1, 100, 1},
    {"RoutineNsl", -1, 104, 1},
    // system messages: delays of mains (60), battery (15) and interface (5) faults
    {"SysMeldNsl", -1, 112 + 12, 60},
    {"SysMeldNsl", -1, 112 + 16, 15},
    {"SysMeldNsl", -1, 112 + 20, 5},
    {"SysMeldSms", -1, 104 + 12, 60},
    {"SysMeldSms", -1, 104 + 16, 15},
    {"SysMeldSms", -1, 104 + 20, 5},
    {"SysMeldVoice", -1, 104 + 12, 60},
    {"SysMeldVoice", -1, 104 + 16, 15},
    {"SysMeldVoice", -1, 104 + 20, 5},
    {"SysMeldEMail", -1, 104 + 12, 60},
    {"SysMeldEMail", -1, 104 + 16, 15},
    {"SysMeldEMail", -1, 104 + 20, 5},
    // NSL code words by code slot 0..10 (hexadecimal mode: 3A 3B 00 32 33 55 52 53 63 23 41)
    {"SysMeldNsl", -1, 260 + 0, 0x3A},
    {"SysMeldNsl", -1, 260 + 4, 0x3B},
    {"SysMeldNsl", -1, 260 + 8, 0x00},
    {"SysMeldNsl", -1, 260 + 12, 0x32},
    {"SysMeldNsl", -1, 260 + 16, 0x33},
    {"SysMeldNsl", -1, 260 + 20, 0x55},
    {"SysMeldNsl", -1, 260 + 24, 0x52},
    {"SysMeldNsl", -1, 260 + 28, 0x53},
    {"SysMeldNsl", -1, 260 + 32, 0x63},
    {"SysMeldNsl", -1, 260 + 36, 0x23},
    {"SysMeldNsl", -1, 260 + 40, 0x41},
    // lines: release time 15, flag 1, camera off 1, option 1; fire-panel values follow
    {"Linie", -1, 296, 15},
    {"Linie", -1, 304, 1},
    {"Linie", -1, 312, 1},
    {"Linie", -1, 332, 1},
    // line routing: no codes (255), NSL word +24, Nak; the other channels' word +4
    {"LinieNsl", -1, 0, 255},
    {"LinieNsl", -1, 4, 255},
    {"LinieNsl", -1, 24, 1},
    {"LinieNsl", -1, 28, 1},
    {"LinieSms", -1, 4, 1},
    {"LinieVoice", -1, 4, 1},
    {"LinieEMail", -1, 4, 1},
};

// Per device type, the words of the device-type table; -1 leaves the word at 0.
struct TypeRow {
    int sumStoer4;      // SumStoerPort +4
    int stoerruf2Weg32; // Stoerruf2Weg +32
    int wegGsm42;       // WegGSM +42, modem type
    bool hasIpPath;
    int optStoerR; // CfgKunde.OptStoerR
    bool subTyp;   // Geraet.DevSubTyp = v
};
const TypeRow kTypeRows[13] = {
    /* 0 */ {0, 1, -1, false, -1, false},
    /* 1 */ {1, 0, 3, false, -1, false},
    /* 2 */ {1, 1, -1, true, 1, true},
    /* 3 */ {1, 0, 3, true, 1, true},
    /* 4 */ {1, 0, 3, false, -1, false},
    /* 5 */ {1, 1, -1, true, 1, true},
    /* 6 */ {0, 1, -1, false, -1, false},
    /* 7 */ {1, 0, 3, true, 1, true},
    /* 8 */ {1, 0, 3, true, 1, false},
    /* 9 */ {0, 0, -1, true, -1, true},
    /* 10 */ {-1, 0, 3, false, -1, false},
    /* 11 */ {1, 0, 3, true, 1, false},
    /* 12 */ {1, 0, 3, true, 1, false},
};

// Path activation by device type.
struct PathRow {
    bool ipWan;        // WegIP +130, +134, +138 = 1 and +94 = 23
    bool lanDhcpDip;   // WegIP +653 = 1 when the variant is dial-in IP
    bool pstn;         // analogue line defaults
    bool pstnActive;   // WegPSTN +42 = 1
    bool gprsOperator; // WegGSM +50 = 1
    bool gsmActive;    // WegGSM +46 = 1
    bool umtsOperator; // WegUMTS +50 = 1
    bool wanTcpFct;    // WegIP +106 = 1
};
const PathRow kPathRows[13] = {
    /* 0 */ {},
    /* 1 */ {},
    /* 2 */ {true, false, false, false, false, false, false, false},
    /* 3 */ {true, true, false, false, false, false, false, false},
    /* 4 */ {false, false, true, false, false, false, false, false},
    /* 5 */ {true, false, true, false, false, false, false, false},
    /* 6 */ {false, false, true, true, false, false, false, false},
    /* 7 */ {true, true, false, false, true, false, false, false},
    /* 8 */ {false, false, false, false, true, false, false, false},
    /* 9 */ {true, true, false, false, false, false, false, true},
    /* 10 */ {false, false, false, false, false, true, false, false},
    /* 11 */ {false, false, false, false, false, false, true, false},
    /* 12 */ {false, false, false, false, false, false, true, false},
};

// Analogue line parameters: offset in WegPSTN and value (dial-tone check and ring count
// included).
const std::pair<std::size_t, std::uint32_t> kPstnDefaults[] = {
    {1038, 500},  {1042, 2800}, {1046, 0},   {1050, 1},  {1054, 2}, {1058, 25},
    {1062, 1000}, {1066, 1},    {1070, 3},   {1074, 15}, {1078, 0}, {1082, 5000},
    {1086, 300},  {1090, 2},    {1094, 600}, {1098, 50}, {1102, 4},
};

// First and second path of each device type as index into the path names (ISDN, GSM, IP,
// X.31, PSTN, GPRS, UMTS); -1 none.
const int kPaths[13][2] = {{0, 3}, {0, 1}, {0, 2},  {2, 1},  {4, 1}, {4, 2}, {4, -1},
                           {2, 5}, {0, 5}, {2, -1}, {1, -1}, {6, 1}, {6, 5}};

const char* const kPathKeys[7] = {"JQTYP_ISDN", "JQTYP_GSM",  "JQTYP_IP",  "JQTYP_X31",
                                  "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};

// Status words 3..10 and their language keys.
const char* const kStatusKeys[11] = {
    nullptr,           nullptr,           nullptr,         "FmtSpgName(Bat)", "FmtSpgName(Netz)",
    "FmtStatusTxt(0)", "FmtStatusTxt(1)", "FmtStatusWay0", "FmtStatusWay1",   "FmtStatusActiv",
    "FmtStatusPassiv"};

const char* const kAnsageKeys[16] = {"AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
                                     "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
                                     "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
                                     "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};

// Password rows: rights mask (bit k = flag k at +4k), valid flag at +56, text at +60.
constexpr std::uint32_t kRightsRow0 = 0x1FF6;
constexpr std::uint32_t kRightsRow1 = 0x1D3;

std::vector<std::uint32_t> ParseItemList(const std::string& text) {
    std::vector<std::uint32_t> codes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) break; // every code ends with a comma
        codes.push_back(
            static_cast<std::uint32_t>(std::strtoul(text.substr(pos, comma - pos).c_str(), nullptr, 10)));
        pos = comma + 1;
    }
    return codes;
}

std::string Lang(const rtl::TIniFile& ini, const char* section, const char* key) {
    return rtl::Utf8ToCp1252(ini.ReadString(section, key, "**"));
}

} // namespace

const std::vector<Area>& Areas() {
    static const std::vector<Area> areas = BuildAreas();
    return areas;
}

std::size_t AreaStart(std::string_view name) {
    return FindArea(name).start;
}

std::string DescribeOffset(bool kunde, std::size_t offset) {
    if (kunde) return "CfgKunde+" + std::to_string(offset);
    for (const Area& a : Areas()) {
        const std::size_t size = a.element * a.count;
        if (offset < a.start || offset >= a.start + size) continue;
        const std::size_t rel = offset - a.start;
        std::string s = std::string("CfgData.") + a.name;
        if (a.count > 1) s += "[" + std::to_string(rel / a.element) + "]";
        return s + "+" + std::to_string(rel % a.element);
    }
    return "CfgData+" + std::to_string(offset) + " (outside the block)";
}

std::size_t PasswordTextOffset(int row) {
    return AreaStart("Passwort") + 81u * static_cast<std::size_t>(row) + 60;
}

Sources ReadSources(const std::string& languageFile, const std::string& settingsFile) {
    Sources s;
    const rtl::TIniFile lang(languageFile);
    s.noNameText = Lang(lang, "FormKndNeu", "KndUnbekannt");
    s.noPasswordText = Lang(lang, "Passwort", "PwdOhne");
    for (int i = 0; i < 7; ++i)
        s.pathName[i] = Lang(lang, "MainForm", kPathKeys[i]);
    for (int i = 3; i < 11; ++i)
        s.statusText[i] = Lang(lang, "FormatTxt", kStatusKeys[i]);
    s.alarmBoxPortText = Lang(lang, "Ports", "StrPortBezAlarmBox");

    const rtl::TIniFile ini(settingsFile);
    s.bmaA = ini.ReadInteger("Sonderfunktion", "BMASchwellwertA", 12);
    s.bmaR = ini.ReadInteger("Sonderfunktion", "BMASchwellwertR", 0);
    s.alarmBoxPort = ini.ReadInteger("Sonderfunktion", "AlarmBoxPort", 53240);
    s.pwdRetries = ini.ReadInteger("Pwd", "Versuche", 3);
    s.pwdLockTime = ini.ReadInteger("Pwd", "Sperrzeit", 10);
    // No announcement files exist in the test folders, so the announcement language is 0.
    for (int i = 0; i < 16; ++i) {
        const std::string v = ini.ReadString("G_Ansagen", kAnsageKeys[i], "-----");
        if (v != "-----" && !v.empty()) s.ansage[i] = rtl::Utf8ToCp1252(v);
    }
    for (int e = 0; e < 15; ++e) {
        const std::string n = std::to_string(e + 1);
        auto list = [&](const char* base, const char* fallback) {
            std::string v = ini.ReadString("TxtFormate", std::string(base) + n, "**");
            if (v.empty() || v == "**") v = fallback;
            return ParseItemList(v);
        };
        auto text = [&](const char* base) {
            std::string v = ini.ReadString("TxtFormate", std::string(base) + n, "**");
            return v == "**" ? std::string() : rtl::Utf8ToCp1252(v);
        };
        s.smsFormat[e] = list("EvtTypSMS", "10,3,23,3,30,");
        s.emailFormat[e] = list("EvtTypEMail", "23,3,30,");
        s.ftxt[0][e] = text("FTxt1Sms");
        s.ftxt[1][e] = text("FTxt2Sms");
        s.ftxt[2][e] = text("FTxt1EMail");
        s.ftxt[3][e] = text("FTxt2EMail");
    }
    return s;
}

Image BuildExpected(const Inputs& in, const Sources& src) {
    Image img;
    img.data.assign(kDataSize, 0);
    img.kunde.assign(kKundeSize, 0);
    Writer w(img.data);
    const int t = in.devTyp;
    const TypeRow& ty = kTypeRows[t];
    const PathRow& path = kPathRows[t];
    const std::uint32_t v = ty.subTyp ? static_cast<std::uint32_t>(in.subTyp) : 0;

    for (const Row& r : kCommonRows)
        w.U32(r.area, r.rec, r.off, r.value);

    // Head and device area.
    w.Text("Kopf", 0, 1169, 71, src.noNameText); // CfgName
    w.U32("Geraet", 0, 0, static_cast<std::uint32_t>(t));
    w.U32("Geraet", 0, 4, v);
    w.U32("Geraet", 0, 16, in.soAktiv ? 0 : 1); // NewRecordFlag
    if (in.isEspa != 0) w.U32("SysErw", 0, 32, 1);
    w.U32("SchnittstAllg", 0, 0, v == 3 ? 1 : 3); // mains type

    // Device-type table.
    if (ty.sumStoer4 >= 0) w.U32("SumStoerPort", 0, 4, static_cast<std::uint32_t>(ty.sumStoer4));
    w.U32("Stoerruf2Weg", 0, 32, static_cast<std::uint32_t>(ty.stoerruf2Weg32));
    if (ty.wegGsm42 >= 0) w.U32("WegGSM", 0, 42, static_cast<std::uint32_t>(ty.wegGsm42));
    img.hasIpPath = ty.hasIpPath && v != 5;

    // ISDN paths.
    if (t == 0) w.U32("WegISDN", 0, 168, 2);
    if (t == 0 || t == 1 || t == 2 || t == 8) w.U32("WegX31", 0, 8, 1);

    // IP path base and common bytes, then path activation.
    w.Text("WegIP", 0, 48, 8, "0.0.0.0");
    for (std::size_t off : {4u, 5u, 6u, 601u, 602u, 603u})
        w.U8("WegIP", 0, off, 255);
    if (path.wanTcpFct) w.U32("WegIP", 0, 106, 1);
    if (path.lanDhcpDip && v == 5) w.U32("WegIP", 0, 653, 1);
    if (path.ipWan) {
        w.U32("WegIP", 0, 130, 1);
        w.U32("WegIP", 0, 134, 1);
        w.U32("WegIP", 0, 138, 1);
        w.U32("WegIP", 0, 94, 23);
    }
    if (path.pstnActive) w.U32("WegPSTN", 0, 42, 1);
    if (path.pstn)
        for (const auto& [off, value] : kPstnDefaults)
            w.U32("WegPSTN", 0, off, value);
    if (path.gprsOperator) w.U32("WegGSM", 0, 50, 1);
    if (path.gsmActive) w.U32("WegGSM", 0, 46, 1);
    if (path.umtsOperator) w.U32("WegUMTS", 0, 50, 1);

    // Static routes: all bytes 255.
    for (std::size_t i = 0; i < 144; ++i)
        w.U8("StaticRoute", 0, i, 255);

    // Receiving-centre destinations: IP flag (Kozd) unless the board code is 3; the QIJ
    // variant's protocol and timing of destinations 1 and 2.
    w.U32("ZielNsl", -1, 1053, in.board == 3 ? 0 : 1);
    if (v == 3) {
        w.U32("ZielNsl", 0, 1065, 3);
        w.U32("ZielNsl", 1, 1065, 3);
        w.U32("ZielNsl", 0, 1369, 6);
        w.U32("ZielNsl", 0, 1373, 12);
        w.U32("ZielNsl", 1, 1389, 3);
    }

    // Central-server connections of destinations 0..3.
    if (t == 2 || t == 5 || t == 8)
        for (int r = 0; r < 4; ++r)
            for (std::size_t k = 0; k < 4; ++k)
                w.U32("CentralServerZiel", r, 31 + 4 * k, 1);

    // Announcement names.
    for (int i = 0; i < 16; ++i)
        w.Text("AnsageName", i, 0, 50, src.ansage[i]);

    // Status words and message formats.
    const int p0 = kPaths[t][0];
    const int p1 = kPaths[t][1];
    const std::size_t status = 31980;
    w.Text("MsgFormat", 0, status + 0 * 21, 21, src.pathName[p0]);
    w.Text("MsgFormat", 0, status + 1 * 21, 21, p1 >= 0 ? src.pathName[p1] : std::string());
    w.Text("MsgFormat", 0, status + 2 * 21, 21, "ETH2");
    for (std::size_t i = 3; i < 11; ++i)
        w.Text("MsgFormat", 0, status + i * 21, 21, src.statusText[i]);
    for (std::size_t e = 0; e < 15; ++e) {
        for (std::size_t k = 0; k < src.smsFormat[e].size() && k < 256; ++k)
            w.U32("MsgFormat", 0, e * 1024 + 4 * k, src.smsFormat[e][k]);
        for (std::size_t k = 0; k < src.emailFormat[e].size() && k < 256; ++k)
            w.U32("MsgFormat", 0, 15360 + e * 1024 + 4 * k, src.emailFormat[e][k]);
        for (std::size_t x = 0; x < 4; ++x)
            w.Text("MsgFormat", 0, 30720 + x * 315 + e * 21, 21, src.ftxt[x][e]);
    }

    // Password rows 0 and 1.
    auto scramble = [&](const std::string& text) {
        std::string out;
        for (char c : text) {
            const char m = static_cast<char>(static_cast<std::uint8_t>(c) ^ src.scrambleMask);
            if (m == 0) break; // the scrambled text ends at a byte that became 0
            out += m;
        }
        return out;
    };
    const std::uint32_t masks[2] = {kRightsRow0, kRightsRow1};
    const std::string texts[2] = {src.noPasswordText, src.servicePassword};
    for (int row = 0; row < 2; ++row) {
        for (std::size_t k = 0; k < 13; ++k)
            if (masks[row] & (1u << k)) w.U32("Passwort", row, 4 * k, 1);
        w.U32("Passwort", row, 56, 1);
        w.Text("Passwort", row, 60, 21, scramble(texts[row]));
    }

    // Lines: number = index; termination type 1 (0 in the special mode); fire-panel values.
    w.ForRecords("Linie", -1, [&](std::size_t base, int i) {
        w.Put32(base + 16, static_cast<std::uint32_t>(i));
        w.Put32(base + 8, in.soAktiv ? 0 : 1);
        w.Put32(base + 320, static_cast<std::uint32_t>(src.bmaA));
        w.Put32(base + 324, static_cast<std::uint32_t>(src.bmaR));
    });

    // Customer block.
    auto k32 = [&](std::size_t off, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            img.kunde.at(off + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
    };
    k32(8, 1);                                      // UseNsl
    k32(40, 1);                                     // Numbering
    k32(68, 1);                                     // FernzuOn
    k32(72, 1);                                     // OptWartHlpdsk
    k32(92, 1);                                     // OptExtLed
    k32(104, static_cast<std::uint32_t>(in.board)); // DevKind
    if (ty.optStoerR > 0) k32(52, 1);               // OptStoerR
    if (in.soAktiv) {
        k32(84, 1); // SoFunktion
        k32(48, 1); // OptLiNr
    } else if (in.alarmBox) {
        k32(84, 8);
    }
    Writer::PutText(img.kunde, 748, 9, "----"); // SerNo

    if (in.alarmBox) {
        k32(72, 1);
        w.U32("WegIP", 0, 106, 1);
        w.U32("WegIP", 0, 637, 3);
        for (int r = 0; r < 2; ++r) {
            w.U32("Port", r, 85, 2);
            w.U32("Port", r, 45, 10);
        }
        w.U32("WegIP", 0, 509, static_cast<std::uint32_t>(src.alarmBoxPort)); // AlarmBox.Port
        w.U32("WegIP", 0, 513, 2);                                            // AlarmBox.MaxVbDauer
        const std::uint32_t port0[] = {0, 0, 1, 0, 1};
        const std::uint32_t port1[] = {1, 0, 1, 1, 1};
        const std::size_t offs[] = {0, 25, 33, 29, 61};
        for (std::size_t i = 0; i < 5; ++i) {
            w.U32("Port", 0, offs[i], port0[i]);
            w.U32("Port", 1, offs[i], port1[i]);
        }
        w.Text("Port", 0, 4, 21, src.alarmBoxPortText + "1");
        w.Text("Port", 1, 4, 21, src.alarmBoxPortText + "2");
        for (std::size_t off : {0u, 4u, 12u, 16u, 20u, 24u, 36u})
            w.U32("SumStoerPort", 0, off, 0);
        w.U32("Stoerruf2Weg", 0, 32, 0);
        w.U32("PortAllg", 0, 4, 0);
        w.U32("PortAllg", 0, 12, 0);
        w.U32("SchnittstAllg", 0, 0, 0);
        k32(8, 0);
        for (std::size_t off : {0u, 16u, 32u, 52u})
            w.U32("SysAllg", 0, off, 0);
        w.U32("WegIP", 0, 736, 0);
        w.U32("WegIP", 0, 740, 0);
        w.U32("Geraet", 0, 44, static_cast<std::uint32_t>(src.pwdRetries));
        w.U32("Geraet", 0, 48, static_cast<std::uint32_t>(src.pwdLockTime));
    }
    return img;
}

} // namespace freshgold

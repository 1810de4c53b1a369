/*
 * Supplies the tests that write a whole configuration to an image file and read it back: it fills
 * a record with recognisable values, runs the write and the read, and names the bytes that differ.
 * A test starts from the defaults the reader itself leaves, lays the fill values over them, sends
 * the record through a file and compares it byte by byte with a copy kept beforehand. Bytes that
 * cannot come back are listed with a reason and left out of the comparison. The device type must
 * be in the record before the destinations are filled, as some of their values depend on it.
 */
#include "cfgimage/ImageRoundTrip.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <cstring>
#include <memory>
#include <sstream>

namespace imagert {

namespace {

// A named byte range of TCfgData, counted from the start of the record.
struct Area {
    const char* name;
    std::size_t at;
    std::size_t size;
};

// Serves only to name a difference in the report. Every byte of the record is compared whether it
// is listed or not, but a difference in a member missing here is reported without its name and
// offset.
const Area kAreas[] = {
    {"Kopf", offsetof(TCfgData, Kopf), sizeof(TCfgData::Kopf)},
    {"Geraet", offsetof(TCfgData, Geraet), sizeof(TCfgData::Geraet)},
    {"Modul", offsetof(TCfgData, Modul), sizeof(TCfgData::Modul)},
    {"Passwort", offsetof(TCfgData, Passwort), sizeof(TCfgData::Passwort)},
    {"SysAllg", offsetof(TCfgData, SysAllg), sizeof(TCfgData::SysAllg)},
    {"AnsageName", offsetof(TCfgData, AnsageName), sizeof(TCfgData::AnsageName)},
    {"SumStoerPort", offsetof(TCfgData, SumStoerPort), sizeof(TCfgData::SumStoerPort)},
    {"PortAllg", offsetof(TCfgData, PortAllg), sizeof(TCfgData::PortAllg)},
    {"SchnittstAllg", offsetof(TCfgData, SchnittstAllg), sizeof(TCfgData::SchnittstAllg)},
    {"Wartung", offsetof(TCfgData, Wartung), sizeof(TCfgData::Wartung)},
    {"SysErw", offsetof(TCfgData, SysErw), sizeof(TCfgData::SysErw)},
    {"GmaStatus", offsetof(TCfgData, GmaStatus), sizeof(TCfgData::GmaStatus)},
    {"Reserved1", offsetof(TCfgData, Reserved1), sizeof(TCfgData::Reserved1)},
    {"MsgFormat", offsetof(TCfgData, MsgFormat), sizeof(TCfgData::MsgFormat)},
    {"WegISDN", offsetof(TCfgData, WegISDN), sizeof(TCfgData::WegISDN)},
    {"WegGSM", offsetof(TCfgData, WegGSM), sizeof(TCfgData::WegGSM)},
    {"WegUMTS", offsetof(TCfgData, WegUMTS), sizeof(TCfgData::WegUMTS)},
    {"WegX31", offsetof(TCfgData, WegX31), sizeof(TCfgData::WegX31)},
    {"WegIP", offsetof(TCfgData, WegIP), sizeof(TCfgData::WegIP)},
    {"Vpn", offsetof(TCfgData, Vpn), sizeof(TCfgData::Vpn)},
    {"WegPSTN", offsetof(TCfgData, WegPSTN), sizeof(TCfgData::WegPSTN)},
    {"ZielNsl", offsetof(TCfgData, ZielNsl), sizeof(TCfgData::ZielNsl)},
    {"ZielSms", offsetof(TCfgData, ZielSms), sizeof(TCfgData::ZielSms)},
    {"ZielVoice", offsetof(TCfgData, ZielVoice), sizeof(TCfgData::ZielVoice)},
    {"Linie", offsetof(TCfgData, Linie), sizeof(TCfgData::Linie)},
    {"LinieNsl", offsetof(TCfgData, LinieNsl), sizeof(TCfgData::LinieNsl)},
    {"LinieSms", offsetof(TCfgData, LinieSms), sizeof(TCfgData::LinieSms)},
    {"LinieVoice", offsetof(TCfgData, LinieVoice), sizeof(TCfgData::LinieVoice)},
    {"LinieEMail", offsetof(TCfgData, LinieEMail), sizeof(TCfgData::LinieEMail)},
    {"Port", offsetof(TCfgData, Port), sizeof(TCfgData::Port)},
    {"RoutineNsl", offsetof(TCfgData, RoutineNsl), sizeof(TCfgData::RoutineNsl)},
    {"RoutineSms", offsetof(TCfgData, RoutineSms), sizeof(TCfgData::RoutineSms)},
    {"RoutineVoice", offsetof(TCfgData, RoutineVoice), sizeof(TCfgData::RoutineVoice)},
    {"RoutineEMail", offsetof(TCfgData, RoutineEMail), sizeof(TCfgData::RoutineEMail)},
    {"Stoerruf2Weg", offsetof(TCfgData, Stoerruf2Weg), sizeof(TCfgData::Stoerruf2Weg)},
    {"Stoerruf", offsetof(TCfgData, Stoerruf), sizeof(TCfgData::Stoerruf)},
    {"SysMeldNsl", offsetof(TCfgData, SysMeldNsl), sizeof(TCfgData::SysMeldNsl)},
    {"SysMeldSms", offsetof(TCfgData, SysMeldSms), sizeof(TCfgData::SysMeldSms)},
    {"SysMeldVoice", offsetof(TCfgData, SysMeldVoice), sizeof(TCfgData::SysMeldVoice)},
    {"SysMeldEMail", offsetof(TCfgData, SysMeldEMail), sizeof(TCfgData::SysMeldEMail)},
    {"VirtLinie", offsetof(TCfgData, VirtLinie), sizeof(TCfgData::VirtLinie)},
    {"PppZiel", offsetof(TCfgData, PppZiel), sizeof(TCfgData::PppZiel)},
    {"Reserved2", offsetof(TCfgData, Reserved2), sizeof(TCfgData::Reserved2)},
    {"EinzelMelder", offsetof(TCfgData, EinzelMelder), sizeof(TCfgData::EinzelMelder)},
    {"TranspZiele", offsetof(TCfgData, TranspZiele), sizeof(TCfgData::TranspZiele)},
    {"PortForward", offsetof(TCfgData, PortForward), sizeof(TCfgData::PortForward)},
    {"DhcpServer", offsetof(TCfgData, DhcpServer), sizeof(TCfgData::DhcpServer)},
    {"BitMuster", offsetof(TCfgData, BitMuster), sizeof(TCfgData::BitMuster)},
    {"Reserved3", offsetof(TCfgData, Reserved3), sizeof(TCfgData::Reserved3)},
    {"CentralServerZiel", offsetof(TCfgData, CentralServerZiel), sizeof(TCfgData::CentralServerZiel)},
    {"IpReceiver", offsetof(TCfgData, IpReceiver), sizeof(TCfgData::IpReceiver)},
    {"IpReceiverEvt", offsetof(TCfgData, IpReceiverEvt), sizeof(TCfgData::IpReceiverEvt)},
    {"GmaIpZiel", offsetof(TCfgData, GmaIpZiel), sizeof(TCfgData::GmaIpZiel)},
    {"StaticRoute", offsetof(TCfgData, StaticRoute), sizeof(TCfgData::StaticRoute)},
    {"SchnittstPort", offsetof(TCfgData, SchnittstPort), sizeof(TCfgData::SchnittstPort)},
    {"ZielEMail", offsetof(TCfgData, ZielEMail), sizeof(TCfgData::ZielEMail)},
    {"EMailKonto", offsetof(TCfgData, EMailKonto), sizeof(TCfgData::EMailKonto)},
    {"DslModem", offsetof(TCfgData, DslModem), sizeof(TCfgData::DslModem)},
    {"ExtUnit", offsetof(TCfgData, ExtUnit), sizeof(TCfgData::ExtUnit)},
};

// Writes the 32-bit word n of an area, bytes 4 * n to 4 * n + 3, for fields set by position.
// Nothing checks n, so it must stay below the size of the area divided by 4. memcpy keeps it
// independent of alignment.
template <class T> void SetWord(T& area, int n, std::uint32_t v) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&area) + 4 * n, &v, 4);
}

// A loss covers at up to, but not including, at + len: one at 100 with length 4 excuses bytes 100
// to 103. The block name has to match exactly, since the same offset means something else in the
// other record.
bool Lost(const std::vector<Loss>& losses, const char* block, std::size_t at) {
    for (const Loss& l : losses)
        if (std::strcmp(l.block, block) == 0 && at >= l.at && at < l.at + l.len) return true;
    return false;
}

// Gives an empty text when nothing but known losses differs, so callers can test for that. The
// report shows the first 12 differing bytes and then only a count: 20 differences give 12 lines
// and "... 8 more".
std::string Diff(const char* block, const std::uint8_t* a, const std::uint8_t* b, std::size_t size,
                 const std::vector<Loss>& losses, bool areas) {
    std::ostringstream out;
    int shown = 0, count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Known losses are skipped before counting, so they do not appear in the "more" figure
        // either.
        if (a[i] == b[i] || Lost(losses, block, i)) continue;
        ++count;
        // Goes on counting without output, so that the last line can give the full number.
        if (shown == 12) continue;
        ++shown;
        out << "\n  " << block;
        if (areas) {
            // Turns the offset in the record into one within its member, which points to the field
            // sooner than a position in the whole record.
            for (const Area& ar : kAreas)
                if (i >= ar.at && i < ar.at + ar.size) {
                    out << "." << ar.name << "+" << (i - ar.at);
                    break;
                }
        } else {
            out << "+" << i;
        }
        // The cast to int makes the stream print a number; a std::uint8_t would come out as a
        // character.
        out << ": was " << int(a[i]) << ", now " << int(b[i]);
    }
    if (count > shown) out << "\n  ... " << (count - shown) << " more";
    return out.str();
}

} // namespace

// Compares every byte, also those behind the end of a text, so both records must come from zeroed
// memory or have the same remains there.
std::string DiffData(const TCfgData& expected, const TCfgData& actual, const std::vector<Loss>& losses) {
    return Diff("CfgData", reinterpret_cast<const std::uint8_t*>(&expected),
                reinterpret_cast<const std::uint8_t*>(&actual), sizeof(TCfgData), losses, true);
}

// There is no table of areas for this record, so differences are given as offsets from its start.
std::string DiffKunde(const TCfgKunde& expected, const TCfgKunde& actual, const std::vector<Loss>& losses) {
    return Diff("CfgKunde", reinterpret_cast<const std::uint8_t*>(&expected),
                reinterpret_cast<const std::uint8_t*>(&actual), sizeof(TCfgKunde), losses, false);
}

// The offsets count from the start of TCfgData, as Diff does, so an entry inside an array adds the
// element's position. The second one excuses the 4 bytes of DirektNr in Modul[4] alone; the same
// field of the other modules stays compared. The text with each entry is for the reader of the
// list and has no part in the comparison.
std::vector<Loss> KnownLosses() {
    // Values the reader sets from the image whatever the record held; FillModules holds them
    // as the reader leaves them, so that these bytes stay compared: the slot's line and port
    // counts (Wert28, Wert32), the number of a line without NSL routing (its index), the in-use
    // flag of a module port (1), the slot word and position of a panel's lines and ports (the
    // block of 16 lines the last line read lies in, plus 1, and their table position), the two
    // ESPA words (2), and the function of a panel's interface (by the panel's kind).
    return {
        // The head's third text is the time the image was written.
        {"CfgData", offsetof(TCfgData, Kopf) + 1261, 25, "creation time of the image"},
        // The slot entry carries DirektNr only for a directly linked module; a GMA2465 on an
        // interface uses it to name its status block, which the reader restores into block
        // slot - 1 instead (FillModules: slot 4, block 3).
        {"CfgData", offsetof(TCfgData, Modul) + 4 * sizeof(TCfgModul) + offsetof(TCfgModul, DirektNr), 4,
         "status block of a GMA2465 on an interface"},
    };
}

// Sets fields over what the record already holds and clears nothing, so fields not named here keep
// the reader's defaults. Values mostly differ from field to field, so that two swapped fields show
// up as a difference.
void FillCommon(TCfgDocument& f) {
    TCfgData& d = f.CfgData;
    TCfgKunde& k = f.CfgKunde;
    // The literal is split because a hex escape takes every hex digit that follows: the d of the
    // next part would otherwise become part of the character code.
    std::strcpy(d.Kopf.CfgName, "Anlage S\xFC"
                                "d 7");
    std::strcpy(d.Kopf.UserName, "Meier");
    d.Geraet.DevSubTyp = 1;
    SetWord(d.Geraet, 4, 5);
    d.Geraet.AnwahlNsl = 3;
    d.Geraet.AnwahlSms = 4;
    d.Geraet.AnwahlVoice = 5;
    d.Geraet.AnwahlEMail = 6;
    d.Geraet.PwdRetries = 7;
    d.Geraet.PwdLockTime = 9;
    d.Geraet.EvtZielPrioOff = 1;
    d.Geraet.FctNslEvtAnwahlen = 6;
    for (int n = 0; n < 10; ++n) {
        TCfgPasswort& p = d.Passwort[n];
        // The pattern moves by one with each password: n = 0 sets flags 0, 3, 6, 9 and 12, n = 1
        // sets 2, 5, 8 and 11. Neighbouring entries that are mixed up therefore differ. Flag 10
        // stays 0 in every entry.
        for (int i = 0; i < 14; ++i)
            p.Sp[i] = i == 10 ? 0 : ((i + n) % 3 == 0);
        p.Valid = 1;
        // Entry 0 is marked valid but gets no password here. The others end in a character above
        // 0x7F, which must come back as the same byte.
        if (n > 0) std::snprintf(p.Pwd, sizeof p.Pwd, "pw%d\x9A", n);
    }
    for (int w = 0; w < 14; ++w)
        SetWord(d.SumStoerPort, w, w % 2);
    // 60014 to 60024 fit in 16 bits only without a sign, so a word read back as signed would show,
    // and each value belongs to one word.
    for (int w = 14; w < 25; ++w)
        SetWord(d.SumStoerPort, w, 60000u + static_cast<std::uint32_t>(w));
    d.PortAllg.QuittPortFkt = 2;
    d.PortAllg.PQuittSchaltz = 1000;
    d.PortAllg.PQuittRuhe = 1;
    d.PortAllg.ZeitBisStoe = 1234;
    d.PortAllg.SekMin = 1;
    auto& s = d.SchnittstAllg;
    s.NetzTyp = 5;
    s.NetzAnschluss = 1;
    s.WLokal = 1;
    s.WRemote = 0;
    s.Uebertragung = 1;
    s.X7Funktion = 6;
    s.X7SigDelay = 77;
    s.WaitQueue = 5;
    s.RemRCFreig = 1;
    s.S1GerSeparat = 0;
    s.VdsCode = 200;
    // Even words get 1 and odd words 0. The named fields follow the loop, so that the pattern
    // cannot overwrite them.
    for (int w = 0; w < 12; ++w)
        SetWord(d.SysAllg, w, (w + 1) % 2);
    d.SysAllg.RemoteTime = 13;
    d.SysAllg.TrennenPPP = 1;
    k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
    k.OptStoerR = 1;
    k.OptWartHlpdsk = 1;
    k.OptFlags = kCfgOptStoerRKOZD | kCfgOptSia;
    std::strcpy(k.KndName, "Kunde M\xFC"
                           "ller");
    std::strcpy(k.Firma, "Firma");
    std::strcpy(k.Memo, "Notiz");
    std::strcpy(k.SerNo, "12345678");
}

// Reads the device type from the record, so that must be set before. Except for the central
// servers, each table gets a single entry, and not the first, so an index lost on the way shows up
// as an entry in the wrong place.
void FillZiele(TCfgDocument& f) {
    TCfgData& d = f.CfgData;
    const std::uint32_t t = d.Geraet.DevTyp;
    // Protocol 5 carries its identification only; the channel byte follows the device type.
    TCfgZielNsl& n = d.ZielNsl[6];
    std::strcpy(n.Name, "NSL \xC4");
    // Numbers 0 and 3 are set and the two between them are not, so the gap has to survive as well.
    std::strcpy(n.RufNr[0], "10.0.0.1:1000");
    std::strcpy(n.RufNr[3], "10.0.0.2:2000");
    n.Typ = 5;
    // Types 3, 7 and 9 get 0xFF, types 11 and 12 get 0, and the rest, such as type 10, get 3.
    n.WegArt = t == 3 || t == 7 || t == 9 ? 0xFF : t == 11 || t == 12 ? 0 : 3;
    std::strcpy(n.ID[0], "KENNUNG12345");
    TCfgZielSms& s = d.ZielSms[9];
    std::strcpy(s.Name, "SMS");
    s.ServerCode = 2;
    std::strcpy(s.RufNr, "0170000");
    std::strcpy(s.ServerRufNr, "0193");
    s.ServerFlag = 1;
    s.ServerParamA = 1;
    s.ServerParamB = 2;
    s.ServerParamC = 3;
    // Types 4, 5 and 6 get line kind 1, the others 0. Only the parameter of the kind in use is
    // set, 77 or 0x01020304, and the other stays 0. The four bytes of the latter all differ, so a
    // wrong byte order would show.
    s.LineKind = t == 4 || t == 5 || t == 6 ? 1 : 0;
    s.IsdnParam = s.LineKind == 0 ? 77 : 0;
    s.PstnParam1 = s.LineKind == 1 ? 0x01020304 : 0;
    s.SperrVon = 60;
    s.SperrBis = 120;
    // Gives 1, 2, 255, 4.
    for (int i = 0; i < 4; ++i)
        s.SperrLinie[i] = i == 2 ? 255u : static_cast<std::uint32_t>(i + 1);
    TCfgZielVoice& v = d.ZielVoice[30];
    std::strcpy(v.Name, "Voice");
    std::strcpy(v.RufNr, "0401");
    std::strcpy(v.Ansage, "**");
    v.Weg = 1;
    v.VbTry = 4;
    v.VbDelay = 90;
    v.Rufzeit = 40;
    v.Quitt = 1;
    TCfgZielEMail& e = d.ZielEMail[1];
    std::strcpy(e.Name, "Mail");
    e.Server = 2;
    std::strcpy(e.Adresse, "a@b.de");
    e.Weg = 1;
    TCfgEMailKonto& a = d.EMailKonto[2];
    a.Aktiv = 1;
    std::strcpy(a.Bez, "Konto");
    std::strcpy(a.Adr, "x@y.de");
    std::strcpy(a.Abs, "smtp.y.de");
    std::strcpy(a.AbsPort, "465");
    std::strcpy(a.User, "u");
    std::strcpy(a.Pwd, "p");
    for (int i = 0; i < 4; ++i) {
        TCfgCentralServerZiel& c = d.CentralServerZiel[i];
        std::snprintf(c.Name, sizeof c.Name, "Server %d", i);
        std::snprintf(c.AdrPort, sizeof c.AdrPort, "srv%d:80", i);
        // Alternates 0, 1, 0, 1 over the four servers, so that neighbouring entries differ here
        // too.
        c.WayIdx[0] = static_cast<std::uint32_t>(i % 2);
        std::strcpy(c.DevId, "4711");
        c.Fernz = 1;
    }
    TCfgPppZiel& p = d.PppZiel[5];
    std::strcpy(p.Name, "PPP");
    p.Protokoll = 2;
    std::strcpy(p.User, "ppp");
    std::strcpy(p.Pwd, "pw");
    p.DNSTyp = 1;
    p.Ip2Adr[0] = 10;
    p.Perma = 1;
    p.VBTime = 100;
    p.IdelTime = 45;
}

// The type goes in first because FillZiele takes it from the record. Nothing is cleared, so for a
// complete record call FreshRecord before this.
void FillNonDefault(TCfgDocument& f, int devTyp) {
    f.CfgData.Geraet.DevTyp = static_cast<std::uint32_t>(devTyp);
    FillCommon(f);
    FillZiele(f);
    FillPaths(f, devTyp);
    FillLists(f);
    FillModules(f);
    FillPorts(f);
}

void ImageTest::SetUp() {
    // A complete announcement index, so that reading an image has nothing to report.
    static const char* const keys[16] = {
        "AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
        "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
        "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
        "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};
    rtl::TIniFile ini(rtl::ToFsPath(ctx.SettingsFileName()));
    // Writes 5 sections of 16 keys. Section G_Ansagen gets AnsIDX_M1_Fs = G_Std1 up to
    // AnsIDX_FS_PSts = G_Std16, so each name tells its section and position.
    for (const char* prefix : {"G_", "E_", "F_", "I_", ""})
        for (int i = 0; i < 16; ++i)
            ini.WriteString(std::string(prefix) + "Ansagen", keys[i],
                            std::string(prefix) + "Std" + std::to_string(i + 1));
}

// Writes a cleared record to a file and reads it back, which leaves the defaults the reader sets
// instead of plain zeros. A failed ASSERT ends only this function; the calling test goes on unless
// it checks for a fatal failure.
void ImageTest::FreshRecord(int devTyp) {
    // Has to come first, as it would wipe the device type and the channel switches set below.
    record::ClearWorkingBlocks(f->CfgData, f->CfgKunde);
    f->CfgData.Geraet.DevTyp = static_cast<std::uint32_t>(devTyp);
    f->CfgData.Geraet.DevSubTyp = 1;
    // All channels on, so that every default the reader of a channel's records sets is there.
    f->CfgKunde.UseNsl = f->CfgKunde.UseSms = f->CfgKunde.UseVoice = f->CfgKunde.UseEMail = 1;
    const std::string name = Path("fresh.kfg");
    ASSERT_TRUE(WriteImage(name));
    ASSERT_EQ(ReadImage(name), 1);
}

// Any result other than 0 counts as written.
bool ImageTest::WriteImage(const std::string& name) {
    return Shown(Dyna_Speicher_Fkt::WriteCfgImage(doc, ctx, 0, name)) != 0;
}

// Each read gets an image object of its own, so nothing is left over from an earlier file. The
// result is handed on as a number; FreshRecord takes 1 as success.
int ImageTest::ReadImage(const std::string& name) {
    auto image = std::make_unique<Dyna_Speicher_Fkt>(doc, ctx);
    return Shown(image->ReadCfgFile(name, 0));
}

} // namespace imagert

// The sections of an update file and their keys, in the order in which they are applied, each
// key bound to its catalogue field.
#include "core/FieldValues.h"
#include "core/UpdateRun.h"
#include "core/fields/CentralServerZiel.h"
#include "core/fields/DslModem.h"
#include "core/fields/ExtUnit.h"
#include "core/fields/FernzugangGsm.h"
#include "core/fields/FernzugangIp.h"
#include "core/fields/FernzugangIsdn.h"
#include "core/fields/FernzugangPstn.h"
#include "core/fields/Geraet.h"
#include "core/fields/Kunde.h"
#include "core/fields/Linie.h"
#include "core/fields/LinieNsl.h"
#include "core/fields/Port.h"
#include "core/fields/PortAllg.h"
#include "core/fields/RoutineNsl.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/Stoerruf.h"
#include "core/fields/Stoerruf2Weg.h"
#include "core/fields/SumStoerPort.h"
#include "core/fields/SysMeldNsl.h"
#include "core/fields/WegGSM.h"
#include "core/fields/WegIP.h"
#include "core/fields/WegUMTS.h"
#include "core/fields/ZielNsl.h"
#include "rtl/Cp1252.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace update {

namespace {

using fields::TFieldId;

// Joins stem, number and suffix into the key as the file spells it: N("Ziel", 2, "_ID") gives
// "Ziel2_ID". The numbers in keys count from 1, while records and elements count from 0, so the
// callers subtract 1.
std::string N(const char* stem, int n, const char* suffix = "") {
    return stem + std::to_string(n) + suffix;
}

/// A key of kind Number onto a field of one record.
struct TNumberKey {
    const char* Key;
    TFieldId Id;
    // Stored when the key has a value that is no number. A missing key, an empty value or the
    // marker leaves the field alone and never reaches the fallback.
    long long Fallback;
};

/// A key of kind Text.
struct TTextKey {
    const char* Key;
    TFieldId Id;
};

// Customer texts, all in record 0, element 0, which are the defaults of Text.
void Kunde(TUpdateRun& run) {
    namespace K = fields::Kunde;
    // Sets the section in which the following keys are looked up, so it has to come before the
    // first read. If the file lacks the section, its keys read as the marker.
    run.Section("Kunde");
    static const TTextKey keys[] = {
        {"Name", K::KndName}, {"Firma", K::Firma},        {"Strasse", K::Strasse},     {"PLZ", K::Plz},
        {"Ort", K::Ort},      {"Fernzugang1", K::Fernzu}, {"Telefon", K::TelNr},       {"Fax", K::Fax},
        {"Mobil", K::Handy},  {"EMail", K::EMail},        {"Fernzugang2", K::Fernzu2}, {"Info", K::Memo},
    };
    for (const TTextKey& k : keys)
        run.Text(k.Key, k.Id);
}

// Fault summary switches and their delays, with a few fields of neighbouring catalogues that the
// file keeps in the same section.
void System(TUpdateRun& run) {
    namespace S = fields::SumStoerPort;
    run.Section("System");
    // The file's text is compared as UTF-8, so a key with an umlaut such as "SpgStö" only matches
    // if this source is compiled with UTF-8 literals. The fallback belongs to the row and differs
    // even among the delays: "Weg1Verz=abc" offers 0 to its field, "KeyVerz=abc" offers 1.
    static const TNumberKey keys[] = {
        {"SpgStö", fields::SchnittstAllg::NetzTyp, 1},
        {"Weg1", S::Weg1, 1},
        {"Weg1Verz", S::DelayWay1, 0},
        {"Weg2", S::Weg2, 1},
        {"Weg2Verz", S::DelayWay2, 0},
        {"Weg1u2", S::Weg1u2, 1},
        {"Weg1u2Verz", S::DelayWay1u2, 0},
        {"Netz", S::Netz, 1},
        {"NetzVerz", S::DelayNetz, 0},
        {"Akku", S::Batt, 1},
        {"AkkuVerz", S::DelayBatt, 0},
        {"System", S::S1, 1},
        {"SystemVerz", S::DelayS1, 0},
        {"Lan2", S::Lan2, 1},
        {"Lan2Verz", S::DelayLan2, 0},
        {"ZieleTest", S::ZielRNrTest, 1},
        {"ZieleTestVerz", S::DelayZielRNrTest, 0},
        {"UebertragungStoe", S::Tfr, 1},
        {"Sabotage", S::Sabo, 1},
        {"RuheInvertSum", S::SumRuheLiSt, 1},
        {"QuittSchaltZeit", fields::PortAllg::PQuittSchaltz, 1},
        {"QuittZeitBStör", fields::PortAllg::ZeitBisStoe, 1},
        {"Key", S::Key, 1},
        {"KozdAll", S::KozDAll, 1},
        {"S1Dev", S::S1Dev, 1},
        {"KeyVerz", S::DelayKey, 1},
        {"KozdAllVerz", S::DelayKozDAll, 1},
        {"S1DevVerz", S::DelayS1Dev, 1},
    };
    for (const TNumberKey& k : keys)
        run.Number(k.Key, k.Id, 0, 0, k.Fallback);
}

// IP settings of the first connection and the access points of the mobile paths. IP_Fct is one key
// that drives two fields, the function code and the switch of the connection, so it is handled by
// hand instead of through Number.
void Weg(TUpdateRun& run) {
    namespace W = fields::WegIP;
    run.Section("Weg");
    // Without a function code the first WAN connection is switched off.
    const std::string_view fct = run.Value("IP_Fct");
    // Missing, empty and "**" count alike here, so for this key the marker is not neutral: it
    // writes 0 to the switch. With a code, the switch goes to 1 only after TcpFct has taken it; a
    // refused code leaves both fields as they were. Text that is no number is tried as code 1.
    if (!Given(fct))
        run.Store("IP_Fct", W::WanAktiv, 0, 0, 0);
    else if (run.Store("IP_Fct", W::TcpFct, 0, 0, run.NumberOf("IP_Fct", fct, 1)))
        run.Store("IP_Fct", W::WanAktiv, 0, 0, 1);
    run.Number("IP_DHCP", W::DhcpIP, 0, 0, 1);
    run.Ipv4("IpAdresse", W::OwnAdr);
    run.Ipv4("SubNetMaske", W::SubAdr);
    run.Ipv4("Gateway", W::Gate1Adr);
    run.Number("Firewall", W::FireWall, 0, 0, 0);
    run.Number("Ping", W::Ping, 0, 0, 0);
    // The fallback is a usable port instead of 0: "RemotePort=abc" offers 23 to the field.
    run.Number("RemotePort", W::TcpRPort, 0, 0, 23);
    run.Number("NTP_DHCP", W::DhcpNTP, 0, 0, 0);
    run.Text("NTPAdresse", W::NtpServ);
    run.Number("NTP_Interv", W::NtpInterv, 0, 0, 0);
    run.Number("GSM_ModemTyp", fields::WegGSM::ModemTyp, 0, 0, 0);
    run.Text("UMTS_APN", fields::WegUMTS::Apn);
    run.Text("GPRS_APN", fields::WegGSM::Apn);
    run.Text("ZOQ_APN", fields::ExtUnit::Apn);
}

// Destinations in three passes: names, identifiers and call numbers first, then routing and
// polling, then the AutoS fields. The first two passes cover five destinations, the last one
// eight.
void Ziele(TUpdateRun& run) {
    namespace Z = fields::ZielNsl;
    run.Section("Ziele");
    // Destination 1 has to come first, because the later ones may copy its identifier from the
    // record.
    for (int n = 1; n <= 5; ++n) {
        const int r = n - 1;
        run.Text(N("Ziel", n, "_Name"), Z::Name, r);
        // Four cases: a given text is stored; an empty value copies destination 1 for n above 1;
        // an empty value for destination 1 changes nothing; a missing key or "**" changes nothing.
        // With "Ziel1_ID=1234" and "Ziel3_ID=", record 2 also gets 1234. The copy is read from the
        // record, so it works too when the file does not name Ziel1_ID.
        const std::string idKey = N("Ziel", n, "_ID");
        const std::string_view id = run.Value(idKey);
        if (Given(id))
            run.StoreText(idKey, Z::ID, r, 0, id);
        else if (id.empty() && n > 1)
            // Present and empty: the identifier of destination 1, as updated just before.
            run.StoreText(idKey, Z::ID, r, 0, fields::TPlace(run.Data(), run.Kunde(), Z::ID, 0, 0).Text());
        run.Number(N("Ziel", n, "_Kozd"), Z::Kozd, r, 0, 0);
        for (int a = 1; a <= 4; ++a)
            run.Text(N("Ziel", n, ("_Ruf_Adr" + std::to_string(a)).c_str()), Z::RufNr, r, a - 1);
    }
    // Name of the last poll key whose value was stored, empty if there was none. The poll option
    // is then stored under that name, so that its change is reported with a key the file really
    // holds.
    std::string pollKey;
    for (int n = 1; n <= 5; ++n) {
        const int r = n - 1;
        run.Number(N("Ziel", n, "_Way"), Z::Weg, r, 0, 0);
        run.Number(N("Ziel", n, "_Check"), Z::CheckModem, r, 0, 0);
        run.Number(N("Ziel", n, "_Typ"), Z::Typ, r, 0, 0);
        run.Number(N("Ziel", n, "_ReRout"), Z::RouteTime, r, 0, 0);
        run.Number(N("Ziel", n, "_ReRoutIntv"), Z::RouteInt, r, 0, 0);
        run.Number(N("Ziel", n, "_Pollf"), Z::Pollfre, r, 0, 0);
        run.Number(N("Ziel", n, "_Zeit_Stoer"), Z::Toleranz, r, 0, 0);
        // Number returns true for any value the field took, 0 included, so "Ziel2_Poll_Check=0"
        // also turns the poll option on. A refused or missing value does not.
        for (const auto& [suffix, id] :
             {std::pair{"_Poll_Check", Z::PollChk}, std::pair{"_Poll_Req", Z::PollReq},
              std::pair{"_Poll_Tmo", Z::PollReqIntv}})
            if (run.Number(N("Ziel", n, suffix), id, r, 0, 0)) pollKey = N("Ziel", n, suffix);
    }
    // The destination page keeps the poll words only while the poll option is on.
    if (!pollKey.empty()) run.Store(pollKey, fields::Kunde::OptPollBeiIpVerb, 0, 0, 1);
    // The row is the outer loop, so row 1 of all eight destinations is applied before row 2. The
    // row number ends the key: "Ziel3_SchlVerRufNr2" goes to record 2, element 1.
    for (int row = 1; row <= 4; ++row)
        for (int d = 1; d <= 8; ++d) {
            const std::string stem = "Ziel" + std::to_string(d);
            run.Text(N((stem + "_SchlVerRufNr").c_str(), row), Z::AutoSRufNr, d - 1, row - 1);
            run.Number(N((stem + "_SchlVerDauer").c_str(), row), Z::AutoSTryTime, d - 1, row - 1, 0);
            run.Number(N((stem + "_SchlVerPause").c_str(), row), Z::AutoSTryDelay, d - 1, row - 1, 0);
        }
}

// System messages: switches, code words, delays and destinations, all in record 0. The element
// number tells the events apart, and each group of keys has its own numbering.
void SysMeld(TUpdateRun& run) {
    namespace S = fields::SysMeldNsl;
    run.Section("SysMeld");
    // Event switches 0 to 8 lie in `Ein`, the S1 device's on its own.
    static const char* const events[] = {"Weg1",   "Weg2", "Lan2",  "Netz",    "Batt",
                                         "System", "Sabo", "Reset", "Revision"};
    // The position in the list is the element of `Ein`, so the names must not be reordered:
    // "EreignisNetz" is element 3.
    for (int e = 0; e < 9; ++e)
        run.Number(std::string("Ereignis") + events[e], S::Ein, 0, e, 0);
    run.Number("EreignisS1Dev", S::EinS1Dev, 0, 0, 0);
    // The first character goes to element 1, the second to element 2, up to element 15 at most;
    // element 0 is not written from here.
    run.Digits("S1DevMask", S::S1DevMod, 0, 1, 15);
    // Code words by code slot: reset, maintenance and tamper lie in another order than the
    // switches.
    static const struct {
        const char* Key;
        // Element of the code word field. Sabo is switch 6 above but slot 9 here, and Reset is
        // switch 7 but slot 6. No key writes slot 7.
        int Slot;
    } codes[] = {{"MeldArtWeg1", 0},     {"MeldArtWeg2", 1},   {"MeldArtLan2", 2}, {"MeldArtNetz", 3},
                 {"MeldArtBatt", 4},     {"MeldArtSystem", 5}, {"MeldArtSabo", 9}, {"MeldArtReset", 6},
                 {"MeldArtRevision", 8}, {"MeldArtS1Dev", 10}};
    // The text is read as hexadecimal without any prefix: "1A" is stored as 26.
    for (const auto& c : codes)
        run.HexPair(c.Key, S::Kwz, 0, c.Slot);
    static const char* const delays[] = {"Weg1", "Weg2", "Lan2", "Netz", "Batt", "System", "Sabo"};
    // The list ends after Sabo: Reset and Revision have a switch and a code word but no delay key.
    // The S1 device's delay is a field of its own, like its switch.
    for (int e = 0; e < 7; ++e)
        run.Number(std::string("Delay") + delays[e], S::Zeit, 0, e, 0);
    run.Number("DelayS1Dev", S::ZeitS1Dev, 0, 0, 0);
    for (int s = 1; s <= 12; ++s)
        run.Number(N("SytemM1Dest", s), S::Ziel, 0, s - 1, 0);
}

// Compares the text, not the number: only a plain "0" or the marker, which a missing key also
// reads as, clears. An empty value does not, and neither does "00".
bool ClearsTrigger(std::string_view v) {
    return v == "0" || v == kMarker;
}

// Routine calls, four records with a trigger time, intervals and destinations, followed by the
// fault call on a second-path fault, which the file keeps in the same section.
void Routine(TUpdateRun& run) {
    namespace R = fields::RoutineNsl;
    run.Section("Routine");
    for (int n = 1; n <= 4; ++n) {
        const int r = n - 1;
        // Hour and minute are fetched together because each one alone cannot decide whether the
        // time is cleared.
        const std::string hourKey = N("Ro", n, "AuslZeit"), minuteKey = N("Ro", n, "AuslMin");
        const std::string_view hour = run.Value(hourKey), minute = run.Value(minuteKey);
        // Both must clear. "6" and "30" are stored as 7 and 31; "0" and "30" as 1 and 31; "0" and
        // "0" as no trigger time. With "6" and "**" the hour becomes 7 and the minute stays. If
        // one value is empty and the other is the marker, neither branch stores anything.
        if (ClearsTrigger(hour) && ClearsTrigger(minute)) {
            // Neither key names a time: the record has no trigger time.
            run.Store(hourKey, R::AuslStd, r, 0, 0);
            run.Store(minuteKey, R::AuslMin, r, 0, 0);
        } else {
            // Stored as hour and minute plus 1; 0 means no trigger time.
            if (Given(hour)) run.Store(hourKey, R::AuslStd, r, 0, run.NumberOf(hourKey, hour, 0) + 1);
            if (Given(minute)) run.Store(minuteKey, R::AuslMin, r, 0, run.NumberOf(minuteKey, minute, 0) + 1);
        }
        run.Number(N("Ro", n, "IntvTage"), R::IntervTage, r, 0, 0);
        run.Number(N("Ro", n, "IntvStd"), R::IntervStd, r, 0, 0);
        run.Number(N("Ro", n, "IntvMin"), R::IntervMin, r, 0, 0);
        run.Number(N("Ro", n, "Alle"), R::Eine, r, 0, 0);
        run.Number(N("Ro", n, "VorlZeit"), R::Vorl, r, 0, 0);
        run.Number(N("Ro", n, "VdsLiNr"), R::LiNr, r, 0, 0);
        run.HexPair(N("Ro", n, "MeldgCode"), R::Kwz, r);
    }
    // The destinations follow after all four records: "Ro2Dest5" is record 1, element 4.
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= 12; ++k)
            run.Number("Ro" + std::to_string(n) + "Dest" + std::to_string(k), R::Ziel, n - 1, k - 1, 0);

    // The fault call on a second-path fault.
    namespace F = fields::Stoerruf2Weg;
    // Read as a number, so 0 can switch this option off, unlike ActivateStörKozd in the next
    // section.
    run.Number("ActivateStör2Weg", fields::Kunde::OptStoerR, 0, 0, 0);
    // The four duration and interval sets are elements of the single record 0; in KozdVerb each of
    // eight records has four of them.
    for (int w = 1; w <= 4; ++w) {
        run.Number(N("StörRDauer", w, "Std"), F::Hour, 0, w - 1, 0);
        run.Number(N("StörRDauer", w, "Min"), F::Minute, 0, w - 1, 0);
        run.Number(N("StörRInterv", w, "min"), F::IntvMin, 0, w - 1, 0);
        run.Number(N("StörRInterv", w, "max"), F::IntvMax, 0, w - 1, 0);
    }
    run.Number("StörRStartVerzmin", F::DelayMin, 0, 0, 0);
    run.Number("StörRStartVerzmax", F::DelayMax, 0, 0, 0);
    run.Number("StörREinheit", F::DelayInMinutes, 0, 0, 0);
    run.Number("StörRVdsLiNr", F::LineNo, 0, 0, 0);
    run.HexPair("StörRMeldgCode", F::CodeWord, 0);
    for (int k = 1; k <= 12; ++k)
        run.Number(N("StörRDest", k), F::Ziel, 0, k - 1, 0);
}

// Fault calls for eight records. Even "ActivateStörKozd=0" switches the option on, because only
// the presence of a value is tested.
void KozdVerb(TUpdateRun& run) {
    namespace F = fields::Stoerruf;
    run.Section("KOZDVerb");
    // Any value switches the fault calls on; the file never switches them off.
    if (Given(run.Value("ActivateStörKozd")))
        run.Store("ActivateStörKozd", fields::Kunde::OptStoerRKOZD, 0, 0, 1);
    for (int r = 1; r <= 8; ++r) {
        const std::string stem = "StörR" + std::to_string(r);
        // Two numbers in one key: "StörR2Dauer3Std" goes to record 1, element 2.
        for (int w = 1; w <= 4; ++w) {
            run.Number(N((stem + "Dauer").c_str(), w, "Std"), F::Hour, r - 1, w - 1, 0);
            run.Number(N((stem + "Dauer").c_str(), w, "Min"), F::Minute, r - 1, w - 1, 0);
            run.Number(N((stem + "Interv").c_str(), w, "Min"), F::IntvMin, r - 1, w - 1, 0);
            run.Number(N((stem + "Interv").c_str(), w, "Max"), F::IntvMax, r - 1, w - 1, 0);
        }
    }
    for (int r = 1; r <= 8; ++r)
        for (int k = 1; k <= 12; ++k)
            run.Number(N(("StörR" + std::to_string(r) + "Dest").c_str(), k), F::Ziel, r - 1, k - 1, 0);
    for (int r = 1; r <= 8; ++r) {
        const std::string stem = "StörR" + std::to_string(r);
        run.Number(stem + "FürZiel", F::KozdZiel, r - 1, 0, 0);
        run.Number(stem + "StartVerzmin", F::DelayMin, r - 1, 0, 0);
        run.Number(stem + "StartVerzmax", F::DelayMax, r - 1, 0, 0);
        run.Number(stem + "Einheit", F::DelayInMinutes, r - 1, 0, 0);
        run.Number(stem + "VdsLiNr", F::LineNo, r - 1, 0, 0);
        run.HexPair(stem + "MeldgCode", F::CodeWord, r - 1);
    }
}

void Pwd(TUpdateRun& run) {
    run.Section("Pwd");
    run.Number("PwdRetrys", fields::Geraet::PwdRetries, 0, 0, 0);
    run.Number("PwdLocktime", fields::Geraet::PwdLockTime, 0, 0, 0);
}

bool OneOf(std::uint32_t devTyp, std::initializer_list<std::uint32_t> types) {
    for (std::uint32_t t : types)
        if (t == devTyp) return true;
    return false;
}

// Remote access numbers. The device type decides which path's fields a key reaches. Keys of a path
// the device lacks go to Pass, which treats them as known without storing anything.
void Fernzu(TUpdateRun& run) {
    run.Section("Fernzu");
    run.Number("RemoteActiv", fields::Kunde::FernzuOn, 0, 0, 0);
    // The three lists below overlap: type 3 has ISDN, IP and GSM, type 5 has the analogue path and
    // IP, type 6 the analogue path alone. A type in none of the lists, such as 8, still gets the
    // ISDN fields.
    const std::uint32_t dev = run.DevTyp();
    constexpr const char* kNoPath = "is not read: the device type has no such path";
    // One family serves the analogue telephone path on the devices that have it, else ISDN.
    if (OneOf(dev, {4, 5, 6})) {
        for (int r = 1; r <= 4; ++r)
            run.Text(N("NrISDNPSTNATln", r), fields::FernzugangPstn::Nr, r - 1);
        // The analogue path has no field for these keys, so they are passed over, while the other
        // two key groups go to either family.
        for (int r = 1; r <= 4; ++r)
            run.Pass(N("NrISDNMsn", r), kNoPath);
        for (int r = 1; r <= 4; ++r)
            run.Number(N("ServISDNPSTN", r), fields::FernzugangPstn::Qev, r - 1, 0, 0);
    } else {
        for (int r = 1; r <= 4; ++r)
            run.Text(N("NrISDNPSTNATln", r), fields::FernzugangIsdn::Nr, r - 1);
        for (int r = 1; r <= 4; ++r)
            run.Text(N("NrISDNMsn", r), fields::FernzugangIsdn::Msn, r - 1);
        for (int r = 1; r <= 4; ++r)
            run.Number(N("ServISDNPSTN", r), fields::FernzugangIsdn::Qev, r - 1, 0, 0);
    }
    const bool ip = OneOf(dev, {2, 3, 5, 7, 9});
    for (int r = 1; r <= 4; ++r)
        if (ip)
            run.Ipv4(N("NrIPAdr", r), fields::FernzugangIp::IpAdr, r - 1);
        else
            run.Pass(N("NrIPAdr", r), kNoPath);
    for (int r = 1; r <= 4; ++r)
        if (ip)
            run.Number(N("ServIpAdr", r), fields::FernzugangIp::Qev, r - 1, 0, 0);
        else
            run.Pass(N("ServIpAdr", r), kNoPath);
    const bool gsm = OneOf(dev, {1, 3, 4, 10, 11});
    for (int r = 1; r <= 4; ++r)
        if (gsm)
            run.Text(N("NrGSM", r), fields::FernzugangGsm::Nr, r - 1);
        else
            run.Pass(N("NrGSM", r), kNoPath);
    for (int r = 1; r <= 4; ++r)
        if (gsm)
            run.Number(N("ServGSM", r), fields::FernzugangGsm::Qev, r - 1, 0, 0);
        else
            run.Pass(N("ServGSM", r), kNoPath);
}

// Eight central server records, each applied completely before the next one.
void Kzv(TUpdateRun& run) {
    namespace C = fields::CentralServerZiel;
    run.Section("KZV");
    for (int n = 1; n <= 8; ++n) {
        const int r = n - 1;
        run.Text(N("KZVName", n), C::Name, r);
        run.Number(N("KZVWayIdx", n), C::WayIdx, r, 0, 0);
        // The address and its port as one text, as the page joins them.
        run.Text(N("KZVAdrPort", n), C::AdrPort, r);
        run.Text(N("KZVDevId", n), C::DevId, r);
        run.Number(N("KZVFernz", n), C::Fernz, r, 0, 0);
        run.Number(N("KZVReRouteTime", n), C::ReRouteTime, r, 0, 0);
        run.Number(N("KZVReRouteIVal", n), C::ReRouteIVal, r, 0, 0);
        run.Number(N("KZVValidTime", n), C::ValidTime, r, 0, 0);
    }
}

void Linie(TUpdateRun& run) {
    namespace L = fields::Linie;
    namespace LN = fields::LinieNsl;
    run.Section("Linie");
    for (int l = 1; l <= 256; ++l) {
        // ModulAdr has no key of its own and follows DeviceAdr: "LiNr12DeviceAdr=2" stores 2 in
        // ModulIdx and then 11 in ModulAdr. When DeviceAdr is missing or refused, ModulAdr keeps
        // its value.
        const int r = l - 1;
        run.Number(N("LiNr", l, "RTyp"), L::RTyp, r, 0, 0);
        run.Text(N("LiNr", l, "Text"), L::Txt, r);
        run.Number(N("LiNr", l, "Fct"), L::LiFkt, r, 0, 0);
        run.Number(N("LiNr", l, "Invers"), L::Negiert, r, 0, 0);
        // A line placed by the file lies at its own record's position within its device.
        if (run.Number(N("LiNr", l, "DeviceAdr"), L::ModulIdx, r, 0, 0))
            run.Store(N("LiNr", l, "DeviceAdr"), L::ModulAdr, r, 0, r);
        run.Number(N("LiNr", l, "DeviceTyp"), L::ModulArt, r, 0, 0);
    }
    for (int l = 1; l <= 256; ++l) {
        const int r = l - 1;
        run.Number(N("LiNr", l, "SetLed"), LN::AlertInd, r, 0, 0);
        run.HexPair(N("LiNr", l, "MldgArt"), LN::Code, r);
        run.Number(N("LiNr", l, "PQuitt"), LN::Nak, r, 0, 0);
        run.Number(N("LiNr", l, "AlleZiele"), LN::NslOne, r, 0, 0);
    }
    for (int l = 1; l <= 256; ++l)
        for (int k = 1; k <= 12; ++k)
            run.Number(N("LiNr", l, ("Dest" + std::to_string(k)).c_str()), LN::Ziel, l - 1, k - 1, 0);
}

// Ports 1 to 152, with the ten key suffixes in a table that also names the kind of each.
void Port(TUpdateRun& run) {
    namespace P = fields::Port;
    run.Section("Port");
    static const struct {
        const char* Suffix;
        TFieldId Id;
        // True reads the key as text, false as a number with fallback 0.
        bool Text;
    } keys[] = {{"Fct", P::Fkt, false},          {"Text", P::Bez, true},
                {"ModemWayIdx", P::Weg, false},  {"Invers", P::Invers, false},
                {"Nsl", P::Nsl, false},          {"HlpDsk", P::HlpDsk, false},
                {"SchaltTime", P::Zeit1, false}, {"PowerSaveDelayMin", P::Verzoegerung, false},
                {"DeviceAdr", P::Modul, false},  {"DeviceTyp", P::ModulTyp, false}};
    // The position stored at the end of each round does not depend on a key: port 7 gets ModulPos
    // 6 even if the file names nothing for it. "PoNr7" serves there only as the name in the
    // report.
    for (int p = 1; p <= 152; ++p) {
        for (const auto& k : keys) {
            const std::string key = N("PoNr", p, k.Suffix);
            if (k.Text)
                run.Text(key, k.Id, p - 1);
            else
                run.Number(key, k.Id, p - 1, 0, 0);
        }
        // Every port lies at its own record's position within its device.
        run.Store(N("PoNr", p), P::ModulPos, p - 1, 0, p - 1);
    }
}

void Datus(TUpdateRun& run) {
    namespace D = fields::DslModem;
    run.Section("Datus");
    static const TNumberKey keys[] = {
        {"ModemTyp", D::Typ, 0},        {"ModemVci", D::Vci, 0},
        {"ModemVpi", D::Vpi, 0},        {"ModemAtmEncapIdx", D::AtmEncap, 0},
        {"ModemAnnexIdx", D::Annex, 0}, {"ModemProtEncapIdx", D::ModeProtEncap, 0},
    };
    for (const TNumberKey& k : keys)
        run.Number(k.Key, k.Id, 0, 0, k.Fallback);
}

// Used by KnowsSection alone; it does not control what is applied. A new section needs its
// function, its call in ApplySections and its name here, spelt as in the function's call of
// Section.
constexpr const char* kSections[] = {"Kunde", "System", "Weg", "Ziele", "SysMeld", "Routine", "KOZDVerb",
                                     "Pwd",   "Fernzu", "KZV", "Linie", "Port",    "Datus"};

} // namespace

// The order is fixed here, whatever order the file uses. Several sections write options of the
// customer record (Ziele, Routine, KozdVerb, Fernzu), so a new section that writes one of the same
// fields would win or lose by its place in this list.
void ApplySections(TUpdateRun& run) {
    Kunde(run);
    System(run);
    Weg(run);
    Ziele(run);
    SysMeld(run);
    Routine(run);
    KozdVerb(run);
    Pwd(run);
    Fernzu(run);
    Kzv(run);
    Linie(run);
    Port(run);
    Datus(run);
}

bool KnowsSection(std::string_view name) {
    for (const char* s : kSections)
        if (rtl::SameText(s, name)) return true;
    return false;
}

} // namespace update

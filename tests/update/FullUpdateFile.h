/*
 * Builds one update text in memory, section after section, with a value for each key it lists. One
 * small lambda appends a key line to the text and another turns a counter into digits, while loops
 * number the destinations, routines, lines and ports. A key line does not name its section, so a
 * section's header has to be appended before its keys. Nothing is read from outside and no state
 * is kept, so each call returns the same text.
 */
#pragma once
// An update file that names every key of every section with a value its field takes, written
// from the description of the sections (UTF-8 here; the tests write it in code page 1252).
#include <string>

namespace update_fixtures {

// Inline, so that several test sources can include the header without a duplicate definition at
// link time.
inline std::string FullUpdateFile() {
    std::string f;
    // Captures f by reference: a call appends at once, and the order of the calls is the order in
    // the file. Lines end in CR LF, as do the section headers.
    const auto key = [&f](const std::string& k, const std::string& v) { f += k + "=" + v + "\r\n"; };
    const auto num = [](int n) { return std::to_string(n); };
    f += "[Kunde]\r\n";
    // Each text carries its own key, such as Ort=Neu Ort, so a value that lands in the wrong field
    // can be told apart.
    for (const char* k : {"Name", "Firma", "Strasse", "Ort", "EMail", "Info"})
        key(k, std::string("Neu ") + k);
    key("PLZ", "12345");
    for (const char* k : {"Fernzugang1", "Fernzugang2", "Telefon", "Fax", "Mobil"})
        key(k, "0301234");
    f += "[System]\r\n";
    // The ö takes two bytes here and one in code page 1252, so the key name only matches after the
    // conversion.
    key("SpgStö", "2");
    for (const char* k : {"Weg1", "Weg2", "Weg1u2", "Netz", "Akku", "System", "Lan2", "ZieleTest",
                          "UebertragungStoe", "Sabotage", "RuheInvertSum", "Key", "KozdAll", "S1Dev"})
        key(k, "1");
    for (const char* k : {"Weg1Verz", "Weg2Verz", "Weg1u2Verz", "NetzVerz", "AkkuVerz", "SystemVerz",
                          "Lan2Verz", "ZieleTestVerz", "KeyVerz", "KozdAllVerz", "S1DevVerz"})
        key(k, "120");
    key("QuittSchaltZeit", "30");
    key("QuittZeitBStör", "600");
    f += "[Weg]\r\n";
    key("IP_Fct", "0");
    key("IP_DHCP", "1");
    key("IpAdresse", "10.1.2.3");
    key("SubNetMaske", "255.255.0.0");
    key("Gateway", "10.1.0.1");
    key("Firewall", "1");
    key("Ping", "1");
    key("RemotePort", "2101");
    key("NTP_DHCP", "0");
    key("NTPAdresse", "10.1.0.5");
    key("NTP_Interv", "60");
    key("GSM_ModemTyp", "2");
    key("UMTS_APN", "umts.example");
    key("GPRS_APN", "gprs.example");
    key("ZOQ_APN", "zoq.example");
    f += "[Ziele]\r\n";
    for (int n = 1; n <= 5; ++n) {
        const std::string z = "Ziel" + num(n);
        key(z + "_Name", "Leitstelle " + num(n));
        // Destination 3 has an empty ID, the case in which a destination takes over destination
        // 1's, here 123451.
        key(z + "_ID", n == 3 ? "" : "12345" + num(n));
        key(z + "_Kozd", "1");
        for (int a = 1; a <= 4; ++a)
            key(z + "_Ruf_Adr" + num(a), "0301000" + num(a));
        key(z + "_Way", "0");
        key(z + "_Check", "2");
        key(z + "_Typ", "0");
        // Minutes in the file: the update cases expect a 5 to become 300 in the record.
        key(z + "_ReRout", "5");
        key(z + "_ReRoutIntv", "3");
        key(z + "_Pollf", "30");
        key(z + "_Zeit_Stoer", "60");
        key(z + "_Poll_Check", "1");
        key(z + "_Poll_Req", "1");
        key(z + "_Poll_Tmo", "90");
    }
    // These call rows run over 8 destinations, while the keys above stop at 5. The number tells
    // its place: destination 8, row 4 gets 030984.
    for (int d = 1; d <= 8; ++d)
        for (int r = 1; r <= 4; ++r) {
            const std::string z = "Ziel" + num(d);
            key(z + "_SchlVerRufNr" + num(r), "0309" + num(d) + num(r));
            key(z + "_SchlVerDauer" + num(r), "40");
            key(z + "_SchlVerPause" + num(r), "20");
        }
    f += "[SysMeld]\r\n";
    for (const char* e :
         {"Weg1", "Weg2", "Lan2", "Netz", "Batt", "System", "Sabo", "Reset", "Revision", "S1Dev"}) {
        key(std::string("Ereignis") + e, "1");
        // Hexadecimal, so 3A means 58 in the record.
        key(std::string("MeldArt") + e, "3A");
    }
    for (const char* e : {"Weg1", "Weg2", "Lan2", "Netz", "Batt", "System", "Sabo", "S1Dev"})
        key(std::string("Delay") + e, "5");
    // One character for each mask word: fifteen of them, alternating between on and off.
    key("S1DevMask", "101010101010101");
    // Slots 1 to 8 get 1 to 8, then the count wraps, so slot 9 gets 1 and slot 12 gets 4. The key
    // is spelled Sytem in the update cases too; correcting it here would make it a different key.
    for (int s = 1; s <= 12; ++s)
        key("SytemM1Dest" + num(s), num((s - 1) % 8 + 1));
    f += "[Routine]\r\n";
    for (int n = 1; n <= 4; ++n) {
        const std::string r = "Ro" + num(n);
        // Hours 6 to 9, different for each routine and below 24, which the update cases expect to
        // be refused.
        key(r + "AuslZeit", num(n + 5));
        key(r + "AuslMin", num(n * 10));
        key(r + "IntvTage", "1");
        key(r + "IntvStd", "12");
        key(r + "IntvMin", "30");
        key(r + "Alle", "1");
        key(r + "VorlZeit", "15");
        key(r + "VdsLiNr", "99");
        key(r + "MeldgCode", "1F");
        // One ahead of the slot and wrapped at 8: slot 1 gets 2, slot 8 gets 1 and slot 12 gets 5.
        for (int k = 1; k <= 12; ++k)
            key(r + "Dest" + num(k), num(k % 8 + 1));
    }
    // Still in [Routine]: the second-path keys have no row number after StörR, unlike the StörR1
    // to StörR8 rows in [KOZDVerb].
    key("ActivateStör2Weg", "1");
    for (int w = 1; w <= 4; ++w) {
        key("StörRDauer" + num(w) + "Std", "2");
        key("StörRDauer" + num(w) + "Min", "30");
        key("StörRInterv" + num(w) + "min", "10");
        key("StörRInterv" + num(w) + "max", "20");
    }
    key("StörRStartVerzmin", "5");
    key("StörRStartVerzmax", "10");
    key("StörREinheit", "1");
    key("StörRVdsLiNr", "7");
    key("StörRMeldgCode", "2B");
    for (int k = 1; k <= 12; ++k)
        key("StörRDest" + num(k), num(k % 8 + 1));
    f += "[KOZDVerb]\r\n";
    key("ActivateStörKozd", "1");
    for (int r = 1; r <= 8; ++r) {
        const std::string s = "StörR" + num(r);
        for (int w = 1; w <= 4; ++w) {
            key(s + "Dauer" + num(w) + "Std", "1");
            key(s + "Dauer" + num(w) + "Min", "15");
            key(s + "Interv" + num(w) + "Min", "5");
            key(s + "Interv" + num(w) + "Max", "9");
        }
        // All twelve slots of a row hold the row's own number, so a mix-up of rows shows.
        for (int k = 1; k <= 12; ++k)
            key(s + "Dest" + num(k), num(r));
        key(s + "FürZiel", num(r));
        key(s + "StartVerzmin", "3");
        key(s + "StartVerzmax", "6");
        key(s + "Einheit", "0");
        key(s + "VdsLiNr", "12");
        key(s + "MeldgCode", "4C");
    }
    f += "[Pwd]\r\nPwdRetrys=3\r\nPwdLocktime=15\r\n";
    f += "[Fernzu]\r\n";
    key("RemoteActiv", "1");
    for (int r = 1; r <= 4; ++r) {
        key("NrISDNPSTNATln" + num(r), "03055" + num(r));
        key("NrISDNMsn" + num(r), "66" + num(r));
        key("ServISDNPSTN" + num(r), "1");
        key("NrIPAdr" + num(r), "192.168.1." + num(r));
        key("ServIpAdr" + num(r), "1");
        key("NrGSM" + num(r), "01723" + num(r));
        key("ServGSM" + num(r), "1");
    }
    f += "[KZV]\r\n";
    for (int n = 1; n <= 8; ++n) {
        key("KZVName" + num(n), "Server " + num(n));
        key("KZVWayIdx" + num(n), "1");
        key("KZVAdrPort" + num(n), "server" + num(n) + ".example:5000");
        // The remainder keeps the suffix to one digit, so the ID has twelve: destination 8 gets
        // 123456789018.
        key("KZVDevId" + num(n), "12345678901" + num(n % 10));
        key("KZVFernz" + num(n), "1");
        key("KZVReRouteTime" + num(n), "30");
        key("KZVReRouteIVal" + num(n), "10");
        key("KZVValidTime" + num(n), "120");
    }
    f += "[Linie]\r\n";
    for (int l = 1; l <= 256; ++l) {
        const std::string s = "LiNr" + num(l);
        key(s + "RTyp", "1");
        key(s + "Text", "Linie " + num(l));
        key(s + "Fct", "2");
        key(s + "Invers", "1");
        key(s + "DeviceAdr", num(l / 16));
        key(s + "DeviceTyp", "3");
        key(s + "SetLed", "1");
        key(s + "MldgArt", "2A");
        key(s + "PQuitt", "1");
        key(s + "AlleZiele", "1");
        for (int k = 1; k <= 12; ++k)
            key(s + "Dest" + num(k), num((l + k) % 9));
    }
    f += "[Port]\r\n";
    for (int p = 1; p <= 152; ++p) {
        const std::string s = "PoNr" + num(p);
        key(s + "Fct", "3");
        key(s + "Text", "Ausgang " + num(p));
        key(s + "ModemWayIdx", "1");
        key(s + "Invers", "1");
        key(s + "Nsl", "1");
        key(s + "HlpDsk", "1");
        key(s + "SchaltTime", "10");
        key(s + "PowerSaveDelayMin", "15");
        // Divided by 8 here: ports 1 to 7 get 0 and port 152 gets 19.
        key(s + "DeviceAdr", num(p / 8));
        key(s + "DeviceTyp", "4");
    }
    f += "[Datus]\r\nModemTyp=1\r\nModemVci=35\r\nModemVpi=8\r\nModemAtmEncapIdx=1\r\nModemAnnexIdx=1\r\n"
         "ModemProtEncapIdx=1\r\n";
    return f;
}

} // namespace update_fixtures

// The shipped language files side by side: the German one holds every section and key of the
// English one in the same order, and each of its texts keeps what the program builds on the
// text (its placeholders, line breaks, filter bars, accelerators, quotes and the blanks at its
// ends), in the same code page and line ends the program reads.
#include "rtl/Cp1252.h"
#include "rtl/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string section;
    std::string key;
    std::string value; // UTF-8
};

struct LanguageFile {
    std::string bytes;
    std::vector<Entry> entries;

    std::string Value(const std::string& section, const std::string& key) const {
        for (const Entry& e : entries)
            if (e.section == section && e.key == key) return e.value;
        return "**";
    }
};

LanguageFile Read(const char* name) {
    LanguageFile f;
    EXPECT_TRUE(rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + name, f.bytes)) << name;
    std::string section;
    std::size_t at = 0;
    while (at < f.bytes.size()) {
        std::size_t end = f.bytes.find("\r\n", at);
        if (end == std::string::npos) end = f.bytes.size();
        const std::string line = rtl::Cp1252ToUtf8(f.bytes.substr(at, end - at));
        at = end + 2;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line;
            f.entries.push_back({section, "", ""});
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) f.entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
    }
    return f;
}

/// What the program builds on a text: its placeholders (%1 ... %9, %s, %d) in any order, and
/// how many line breaks, filter bars and quotes it has, whether it has an accelerator, and
/// whether it starts or ends with a blank or a colon.
std::string Marks(const std::string& v) {
    std::vector<std::string> places;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (v[i] == '%' && (std::isdigit(static_cast<unsigned char>(v[i + 1])) || v[i + 1] == 's' || v[i + 1] == 'd'))
            places.push_back(v.substr(i, 2));
    std::sort(places.begin(), places.end());
    std::string out;
    for (const std::string& p : places)
        out += p + " ";
    const auto count = [&v](char c) { return std::to_string(std::count(v.begin(), v.end(), c)); };
    out += "$" + count('$') + " |" + count('|') + " \"" + count('"');
    out += v.find('&') != std::string::npos ? " &" : "";
    out += !v.empty() && v.front() == ' ' ? " lead-blank" : "";
    out += !v.empty() && v.back() == ' ' ? " trail-blank" : "";
    out += !v.empty() && v.front() == ':' ? " lead-colon" : "";
    return out;
}

TEST(LanguageFiles, TheGermanFileHasTheEnglishSectionsAndKeysInOrderWithTheSameMarks) {
    const LanguageFile english = Read("OrvellExtHlpDsk.txt");
    const LanguageFile german = Read("OrvellExtHlpDsk_German.txt");
    ASSERT_GT(english.entries.size(), 3000u);
    ASSERT_EQ(german.entries.size(), english.entries.size());
    for (std::size_t i = 0; i < english.entries.size(); ++i) {
        const Entry& en = english.entries[i];
        const Entry& de = german.entries[i];
        ASSERT_EQ(de.section + de.key, en.section + en.key) << "entry " << i;
        if (en.key.empty() || en.section == "[Version]") continue;
        EXPECT_EQ(Marks(de.value), Marks(en.value)) << en.section << " " << en.key << ": \"" << de.value << "\"";
        // An empty or unset text would show as the key or as nothing.
        EXPECT_EQ(de.value.empty(), en.value.empty()) << en.section << " " << en.key;
    }
    EXPECT_EQ(german.Value("[Version]", "Vers"), english.Value("[Version]", "Vers"));
    EXPECT_EQ(german.Value("[Version]", "Sprache"), "0");
    EXPECT_EQ(english.Value("[Version]", "Sprache"), "2");
}

TEST(LanguageFiles, BothAreCp1252WithCrLfLineEndsAndTheGermanShowsItsUmlauts) {
    for (const char* name : {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk_German.txt"}) {
        SCOPED_TRACE(name);
        const LanguageFile f = Read(name);
        for (std::size_t i = 0; i < f.bytes.size(); ++i) {
            if (f.bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && f.bytes[i - 1] == '\r') << "a bare line feed at " << i;
            }
            if (f.bytes[i] == '\r') {
                EXPECT_TRUE(i + 1 < f.bytes.size() && f.bytes[i + 1] == '\n') << i;
            }
        }
        // No UTF-8 sequence: the program reads every byte as one character of code page 1252.
        EXPECT_EQ(f.bytes.find("\xC3"), std::string::npos);
    }
    const LanguageFile german = Read("OrvellExtHlpDsk_German.txt");
    EXPECT_EQ(german.Value("[FormKndNeu]", "LabelTyp"), "Ger\xC3\xA4tetyp");
    EXPECT_EQ(german.Value("[Kunde]", "LabelStrasse"), "Stra\xC3\x9F" "e");
}

TEST(LanguageFiles, DefaultNamesTheDeviceStoresFitTheirFields) {
    // A port's default name gets its suffix (" (ST)", " (R)", " (F)"); the port's name field
    // holds 20. A line's default text is its word and a number up to 256, in 60.
    struct Field {
        const char* section;
        const char* key;
        std::size_t room;
    };
    const Field fields[] = {
        {"[Ports]", "DefautTxtStörung", 20 - 5},    {"[Ports]", "DefautTxtQuittung", 20 - 4},
        {"[Ports]", "DefautTxtFernschalten", 20 - 4}, {"[Ports]", "DefautLedRotTxt", 20},
        {"[Ports]", "DefautLedGrünTxt", 20},         {"[Linie]", "TxtLineName", 60 - 3},
        {"[Linie]", "TxtVirtLineName", 60 - 3},
    };
    for (const char* name : {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk_German.txt"}) {
        const LanguageFile f = Read(name);
        for (const Field& field : fields) {
            const std::string value = f.Value(field.section, field.key);
            EXPECT_NE(value, "**") << name << " " << field.key;
            EXPECT_LE(rtl::Utf8ToCp1252(value).size(), field.room) << name << " " << field.key << ": " << value;
        }
    }
}

/// A message of the [Allg] section and the words it must hold in each language.
struct Refusal {
    const char* key;
    std::vector<std::string> english, german;
};

template <std::size_t N>
void ExpectTheWords(const LanguageFile& english, const LanguageFile& german, const Refusal (&refusals)[N]) {
    for (const Refusal& r : refusals) {
        const std::string en = english.Value("[Allg]", r.key), de = german.Value("[Allg]", r.key);
        for (const std::string& words : r.english)
            EXPECT_NE(en.find(words), std::string::npos) << r.key << ": " << en;
        for (const std::string& words : r.german)
            EXPECT_NE(de.find(words), std::string::npos) << r.key << ": " << de;
    }
}

TEST(LanguageFiles, ARoutingRowsRefusalSaysWhatIsMissingAndWhatToDo) {
    // A row of the line page, a routine call or a system message refused on Save: the message
    // names what the row lacks and what to choose, not only that something is invalid.
    const Refusal refusals[] = {
        {"MsgDestError", {"no destination", "choose a destination"}, {"kein Ziel", "ein Ziel w\xC3\xA4hlen"}},
        {"MsgMeldgError", {"no message type", "choose a message type"},
         {"kein Meldungstyp", "einen Meldungstyp w\xC3\xA4hlen"}},
    };
    const LanguageFile english = Read("OrvellExtHlpDsk.txt");
    const LanguageFile german = Read("OrvellExtHlpDsk_German.txt");
    ExpectTheWords(english, german, refusals);
}

TEST(LanguageFiles, ACheckFindingOrPageRefusalSaysWhatTheRuleWantsAndWhatToDo) {
    // The plausibility check's findings and the refusals of the pages on Save keep their
    // opening words and go on to name what the rule wants and where to put it right.
    const Refusal refusals[] = {
        {"MsgHlpDskPa\xC3\x9FwError",
         {"Invalid helpdesk password:", "no device password has the right Helpdesk", "page Passwords"},
         {"Ung\xC3\xBCltiges Helpdesk-Passwort:", "kein Ger\xC3\xA4tepasswort hat das Recht Helpdesk",
          "Seite Passw\xC3\xB6rter"}},
        {"MsgDtmfPa\xC3\x9FwError",
         {"Invalid DTMF password:", "no device password has the right DTMF", "page Passwords"},
         {"Ung\xC3\xBCltiges DTMF-Passwort:", "kein Ger\xC3\xA4tepasswort hat das Recht DTMF",
          "Seite Passw\xC3\xB6rter"}},
        {"MsgPortbeiAnruf", {"Invalid port on call:", "the function Call", "Set both, or clear"},
         {"Ung\xC3\xBCltiger Ausgang bei Anruf:", "der Funktion Anruf", "Stellen Sie beides ein"}},
        {"MsgRemPortError", {"Invalid remote access port:", "port 0", "Enter its port"},
         {"Ung\xC3\xBCltiger Port des Fernzugangs:", "Port 0", "Geben Sie seinen Port"}},
        {"MsgPortError", {"Invalid output port:", "the same number", "each its own number"},
         {"Ung\xC3\xBCltiger Ausgang:", "dieselbe Nummer", "je eine eigene Nummer"}},
        {"MsgRemoteRoutine", {"Invalid remote routine call:", "no routine call has Callback", "Tick Callback"},
         {"Ung\xC3\xBCltiger Fern-Routineruf:", "kein Routineruf hat R\xC3\xBC" "ckruf", "Kreuzen Sie R\xC3\xBC" "ckruf"}},
        {"MsgIpSourcePortZielError",
         {"Invalid IP source port of the destination:", "own IP address and source port", "Enter the receiving"},
         {"Ung\xC3\xBCltiger IP-Quellport des Ziels:", "eigene IP-Adresse und den Quellport",
          "Geben Sie dort die Adresse"}},
        {"MsgSintonyZieleError", {"Invalid panel destinations:", "at least one destination", "Panel transparent"},
         {"Ung\xC3\xBCltige Zentralenziele:", "mindestens ein Ziel", "Transparente Ziele der Zentrale"}},
        {"MsgIPSourceError", {"Invalid IP source address:", "from 0 to 65535", "Correct the source port"},
         {"Ung\xC3\xBCltige IP-Quelladresse:", "von 0 bis 65535", "Korrigieren Sie den Quellport"}},
        {"MsgRRufError", {"Invalid remote destination:", "a callback needs an acknowledgement", "tick Callback"},
         {"Ung\xC3\xBCltiges Fernziel:", "braucht eine Quittung", "kreuzen Sie dann R\xC3\xBC" "ckruf"}},
        {"MsgPPPEinwKnotenError", {"Invalid PPP dial-in node:", "needs a dial-in node", "Enter the number"},
         {"Ung\xC3\xBCltiger PPP-Einwahlknoten:", "braucht einen Einwahlknoten", "Geben Sie unter Einwahlknoten"}},
        {"MsgCharError", {"Invalid character:", "/ : < > \\ ? | * \"", "Remove it"},
         {"Ung\xC3\xBCltiges Zeichen:", "/ : < > \\ ? | * \"", "Entfernen Sie es"}},
        {"MsgNtpIntvError", {"Invalid time server interval:", "the interval is 0", "to 1440?"},
         {"Ung\xC3\xBCltiges Zeitserver-Intervall:", "das Intervall ist 0", "auf 1440 setzen?"}},
        {"MsgX31ChanError", {"Invalid X.31 channel:", "with shared access", "Choose more Channels, external"},
         {"Ung\xC3\xBCltiger X.31-Kanal:", "Bei gemeinsamem Zugang", "mehr externe als interne Kan\xC3\xA4le"}},
        {"MsgIpFktError", {"Invalid IP function:", "needs the IP address", "Enter the IP address"},
         {"Ung\xC3\xBCltige IP-Funktion:", "braucht die IP-Adresse", "Geben Sie die IP-Adresse"}},
        {"MsgVPNError", {"Invalid VPN setting:", "needs a VPN tunnel with an end point", "Enter the end point"},
         {"Ung\xC3\xBCltige VPN-Einstellung:", "braucht einen VPN-Tunnel mit Endpunkt", "Geben Sie den Endpunkt"}},
        {"MsgEMailError", {"Invalid e-mail address:", "needs an @ and a dot", "Correct the address"},
         {"Ung\xC3\xBCltige E-Mail-Adresse:", "braucht ein @ und einen Punkt", "Korrigieren Sie die Adresse"}},
    };
    const LanguageFile english = Read("OrvellExtHlpDsk.txt");
    const LanguageFile german = Read("OrvellExtHlpDsk_German.txt");
    ExpectTheWords(english, german, refusals);
}

} // namespace

namespace {

std::string WithoutAccelerator(std::string caption) {
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

TEST(LanguageFiles, TheIpAndLockMessagesSayWhatIsWrongAndWhatToDo) {
    // A gateway outside the address's network, a gateway with no address and a mask that is
    // none each say so and what to change; the lock message names the menu that unlocks, as
    // the menu bar itself calls it.
    const Refusal refusals[] = {
        {"MsgIpCfgError",
         {"Invalid IP configuration", "gateway %1", "outside the network %2", "%3", "%4", "Enter a gateway"},
         {"Ung\xC3\xBCltige IP-Konfiguration", "Gateway %1", "au\xC3\x9F" "erhalb des Netzes %2", "%3", "%4",
          "Geben Sie ein Gateway"}},
        {"MsgIpCfgNoOwnAdr",
         {"Invalid IP configuration", "gateway (%1)", "0.0.0.0", "Enter the device's IP address"},
         {"Ung\xC3\xBCltige IP-Konfiguration", "Gateway (%1)", "0.0.0.0", "Geben Sie die IP-Adresse"}},
        {"MsgIpSubError", {"Invalid subnet mask", "255.255.255.0", "Correct the subnet mask"},
         {"Ung\xC3\xBCltige Subnetzmaske", "255.255.255.0", "Korrigieren Sie die Subnetzmaske"}},
    };
    const LanguageFile english = Read("OrvellExtHlpDsk.txt");
    const LanguageFile german = Read("OrvellExtHlpDsk_German.txt");
    ExpectTheWords(english, german, refusals);
    for (const LanguageFile* f : {&english, &german}) {
        const std::string menu = WithoutAccelerator(f->Value("[Menu]", "MenuDatei")) + " > " +
                                 WithoutAccelerator(f->Value("[Menu]", "MenuDateiEntSperren"));
        const std::string locked = f->Value("[Allg]", "MsgKndgesperrt");
        EXPECT_NE(locked.find(menu), std::string::npos) << locked;
    }
}

} // namespace

// The switches of the settings file, and the defaults a fresh settings file gets.
#include "core/ProgramContext.h"

#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"

#include <charconv>
#include <vector>

namespace {

/// Reads the settings file's values by their kinds. A value that is no whole decimal number
/// is named in a message and its default applies, so that one damaged line costs no other
/// setting. The defaults a fresh file gets are written together, in one replacement of the
/// file; when that fails it is reported once.
class TSettingsReader {
public:
    explicit TSettingsReader(const std::string& fileName) : ini_(fileName) {}

    int Number(const char* section, const char* key, const char* defaultText) {
        const std::string text = ini_.ReadString(section, key, defaultText);
        int value = 0;
        if (Whole(text, value)) return value;
        rtl::MsgBox("'" + text + "' is not a valid integer value ([" + std::string(section) + "] " +
                        Trimmed(key) + ")",
                    "", rtl::MB_OK | rtl::MB_ICONERROR);
        Whole(defaultText, value);
        return value;
    }
    std::uint8_t Flag(const char* section, const char* key, const char* defaultText) {
        return Number(section, key, defaultText) != 0 ? 1 : 0;
    }
    int Hex(const char* section, const char* key, const char* defaultText) {
        return Global_Fkt::HexPairToInt(ini_.ReadString(section, key, defaultText));
    }
    /// Seeds the value when the key reads as "**" (missing, or present as "**").
    void SeedMissing(const char* section, const char* key, const char* value) {
        if (ini_.ReadString(section, key, "**") == "**") seeds_.push_back({section, key, value});
    }
    /// A pair whose name key, plain or behind "//", is there stays as the user left it.
    void SeedPair(const char* section, const char* nameKey, const char* name, const char* numberKey,
                  const char* number) {
        if (ini_.ReadString(section, nameKey, "**") != "**") return;
        if (ini_.ReadString(section, std::string("//") + nameKey, "**") != "**") return;
        seeds_.push_back({section, nameKey, name});
        seeds_.push_back({section, numberKey, number});
    }
    /// Writes what was seeded in one replacement of the file.
    void WriteSeeds() {
        if (seeds_.empty()) return;
        if (!ini_.WriteStrings(seeds_)) ReportWriteFailure();
        seeds_.clear();
    }

private:
    static bool Whole(const std::string& text, int& value) {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (first != last && *first == '+') ++first;
        if (first == last) return false;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        return ec == std::errc{} && ptr == last;
    }
    static std::string Trimmed(const char* key) {
        std::string k = key;
        while (!k.empty() && k.back() == ' ')
            k.pop_back();
        return k;
    }
    void ReportWriteFailure() {
        rtl::MsgBox("Cannot write the file " + ini_.FileName(), "", rtl::MB_OK | rtl::MB_ICONERROR);
    }
    rtl::TIniFile ini_;
    std::vector<rtl::TIniValue> seeds_;
};

/// Placeholder call numbers of the service centres a fresh settings file gets (12, 11, 11
/// and 8 digits); the installer enters the real ones.
constexpr const char* kServerAnyway = "090000000005";
constexpr const char* kServerVodafone = "01720000001";
constexpr const char* kServerTCom = "01930000002";
constexpr const char* kServerEPlus = "01770003";

} // namespace

void TProgramContext::ReadSettings() {
    TSettingsReader s(SettingsFileName());
    TraceLevel = s.Number("Log", "Aktiv", "0");
    AutoTermOff = s.Flag("Log", "AutoTermOff", "0");
    WriteDirect = s.Flag("Log", "WriteDirect", "0");
    SoAktiv = s.Flag("Sonderfunktion", "SoAktiv ", "0");
    KZVVisible = SoAktiv ? 1 : s.Number("System", "KZVVisible", "0");
    KZVGMA = s.Number("Sonderfunktion", "KZVGMA", "0");
    DB_All_Blocken = s.Number("Sonderfunktion", "DB_All_Blocken ", "0");
    ServiceCenterMenu = s.Flag("ServiceCenter", "Aktiv ", "0");
    MenuTools = s.Flag("Sonderfunktion", "MenuTools ", "0");
    HlpDskChk = s.Number("System", "HlpDskChk", "1");
    DateBuild = s.Number("Log", "DateBuild", "0");
    DelKonfig = s.Flag("Sonderfunktion", "DelKonfig", "0");
    AutoStore = s.Flag("ServiceCenter", "AutoStore", "1");
    Sprachumschaltung = s.Flag("Sonderfunktion", "Sprachumschaltung", "0");
    SmartCardLeser = s.Flag("Sonderfunktion", "SmartCardLeser", "0");
    Linienbuendelung = s.Flag("Sonderfunktion", "Linienbuendelung", "0");
    IsEspa = s.Number("Sonderfunktion", "IsEspa", "0");
    IsSia = s.Number("Sonderfunktion", "IsSia", "0");
    Change_ZOQ_Ip_Betriebsart = s.Flag("Sonderfunktion", "Change_ZOQ_Ip_Betriebsart", "0");
    IsQIJ = s.Number("Sonderfunktion", "IsQIJ", "0");
    EspaBer1Min = s.Hex("Sonderfunktion", "EspaBer1Min", "99");
    EspaBer1Max = s.Hex("Sonderfunktion", "EspaBer1Max", "99");
    EspaBer2Min = s.Hex("Sonderfunktion", "EspaBer2Min", "99");
    EspaBer2Max = s.Hex("Sonderfunktion", "EspaBer2Max", "99");
    EspaBer3Min = s.Hex("Sonderfunktion", "EspaBer3Min", "99");
    EspaBer3Max = s.Hex("Sonderfunktion", "EspaBer3Max", "99");
    IsBgAuswahl = s.Hex("Sonderfunktion", "IsBgAuswahl", "0");
    IsBgOnly = s.Hex("Sonderfunktion", "IsBgOnly", "0");
    AlarmBox = s.Flag("Sonderfunktion", "AlarmBox", "0");
    AlarmBoxPort = s.Number("Sonderfunktion", "AlarmBoxPort", "53240");
    JOQSchwellwert1 = s.Number("Sonderfunktion", "JOQSchwellwert1", "15");
    JOQSchwellwert2 = s.Number("Sonderfunktion", "JOQSchwellwert2", "15");
    JOQSchwellwert3 = s.Number("Sonderfunktion", "JOQSchwellwert3", "15");
    BMASchwellwertA = s.Number("Sonderfunktion", "BMASchwellwertA", "12");
    BMASchwellwertR = s.Number("Sonderfunktion", "BMASchwellwertR", "0");
    BMARuheFkt = s.Number("Sonderfunktion", "BMARuheFkt", "0");
    JEZEinMessButtonAktiv = s.Number("Sonderfunktion", "JEZEinMessButtonAktiv", "0");
}

void TProgramContext::SeedSettingsFile() {
    TSettingsReader s(SettingsFileName());
    s.SeedMissing("Doku", "G_Handbuch", "Handbuch.pdf");
    s.SeedMissing("Doku", "G_Montage", "Montage.pdf");
    s.SeedMissing("Doku", "G_Fehler", "Analyse.pdf");
    s.SeedMissing("Doku", "G_History", "History.pdf");
    s.SeedMissing("GSM", "Rot", "30");
    s.SeedMissing("GSM", "Gelb", "38");
    s.SeedMissing("GSM", "Grün", "100");
    s.SeedMissing("GSM", "RotHinterg", "2");
    s.SeedMissing("GSM", "GelbHinterg", "2");
    s.SeedMissing("GSM", "GrünHinterg", "2");
    s.SeedPair("Server", "ServTxt5", "Anyway", "Serv_AnyWay", kServerAnyway);
    s.SeedPair("ServerPstn", "ServTxt1", "Vodafone", "Serv_VODAFONE", kServerVodafone);
    s.SeedPair("ServerPstn", "ServTxt2", "T-COM", "Serv_TCOM", kServerTCom);
    s.SeedPair("ServerPstn", "ServTxt4", "E-Plus", "Serv_EPLUS", kServerEPlus);
    s.SeedPair("ServerPstn", "ServTxt5", "Anyway", "Serv_AnyWay", kServerAnyway);
    s.WriteSeeds();
}

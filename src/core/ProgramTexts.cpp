// The program-wide text tables of the language file and the standard message formats of the
// settings file.
#include "core/ProgramContext.h"

#include "core/MainTextKeys.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <charconv>
#include <cstring>

namespace {

// Stands in for a list that is absent, empty or "**"; the e-mail default below is the same list
// without the leading 10 and 3.
constexpr const char* kSmsDefaultList = "10,3,23,3,30,";
constexpr const char* kEMailDefaultList = "23,3,30,";
/// Symbols of the item codes 3 to 9 when the language file gives none.
constexpr const char* kBuiltInSymbol[7] = {", ", "-", "/", " ", ".", ":", "h"};

/// A free text of the settings file: "**" and empty give the empty text; a longer text is
/// cut to its field.
void StoreFreeText(char (&field)[21], const std::string& value) {
    rtl::ToRecordText(field, value == "**" ? std::string() : value);
}

// Fills the fifteen formats of one channel. The keys count from 1 and the arrays from 0, so
// "EvtTypSMS1" lands in rows[0] and "EvtTypSMS15" in rows[14].
void LoadChannel(const rtl::TIniFile& ini, const char* listKey, const char* text1Key, const char* text2Key,
                 const char* defaultList, std::uint32_t (&rows)[15][256], char (&text1)[15][21],
                 char (&text2)[15][21]) {
    for (int n = 1; n <= 15; ++n) {
        const std::string number = std::to_string(n);
        // "**" is also the fallback for a missing key, so an absent entry and a stored "**" both
        // end at the default list.
        std::string list = ini.ReadString("TxtFormate", listKey + number, "**");
        if (list == "**" || list.empty()) list = defaultList;
        ParseItemList(list, rows[n - 1]);
        StoreFreeText(text1[n - 1], ini.ReadString("TxtFormate", text1Key + number, "**"));
        StoreFreeText(text2[n - 1], ini.ReadString("TxtFormate", text2Key + number, "**"));
    }
}

} // namespace

void TProgramContext::ReadTexts() {
    using namespace mainform_keys;
    // Activation and the language switch read the file afresh.
    ReloadTexts();
    const TTextService& lang = texts_;
    auto text = [&lang](const char* section, const std::string& key) { return lang.Text(section, key); };
    // An empty key in kMsgAllg gives an empty text without a lookup, so the messages after it keep
    // their numbers.
    for (int i = 0; i < 155; ++i)
        MsgAllg[i] = *kMsgAllg[i] ? text("Allg", kMsgAllg[i]) : std::string();
    for (int i = 0; i < 13; ++i) {
        DevTypText[i] = text("MainForm", kDevTyp[i]);
        TypText[i] = text("TypText", kDevTyp[i]);
    }
    for (int i = 0; i < 6; ++i)
        IpTypText[i] = lang.Text("MainForm", kIpTyp[i], "");
    LockStateText[0] = text("MainForm", "KndEntSperrt");
    LockStateText[1] = text("MainForm", "KndGesperrt");
    GsmProviderText[0] = text("GSMPrvd", "PrvUnkown");
    GsmProviderText[1] = text("GSMPrvd", "PrvAvailable");
    GsmProviderText[2] = text("GSMPrvd", "PrvCurrent");
    GsmProviderText[3] = text("GSMPrvd", "PrvForbidden");
    // A filled key 0 is the sign that the tree was loaded; the 51 keys and texts then stay as they
    // are.
    if (TreeNodeKey[0].empty()) {
        for (int i = 0; i < 51; ++i) {
            TreeNodeKey[i] = kTreeNode[i];
            TreeNodeText[i] = text("TreeView", TreeNodeKey[i]);
        }
    }
    KndUnbekanntText = text("FormKndNeu", "KndUnbekannt");
    HagerBez = text("HagerErweiterung", "HagerBez");
    DaitemBez = text("DaitemErweiterung", "DaitemBez");
    KyzTypText[0] = text("KYZTypen", "KYZTyp1");
    KyzTypText[1] = text("KYZTypen", "KYZTyp2");
    // The fitted panel extension is known once the interface queries of the configuration
    // exist; until then the text stays as it is.
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i);
        VdsTypText[i] = text("VDS_TYP", "VDSTyp" + n);
        TelimTypText[i] = text("TELIM_TYP", "TELIMTyp" + n);
        VdsTelimTypText[i] = text("VDS_TELIM_TYP", "VDSTelTyp" + n);
    }
    // Missing and empty entries are skipped and the rest closes up, so a position in SiaTypText is
    // not the SiaTyp number: with only SiaTyp0 and SiaTyp2 present, they land in slots 0 and 1.
    int packed = 0;
    for (int i = 0; i < 500; ++i) {
        std::string sia = text("SIA_TYP", "SiaTyp" + std::to_string(i));
        if (sia != TTextService::kMissing && !sia.empty()) SiaTypText[packed++] = std::move(sia);
    }
}

// Gives the text between the first '(' and the first ')'. For "Komma (,)" a is 7 and b is 9, kept
// is "Komma (," and its tail from 7 is ",". Without '(' the result starts at the beginning, so
// "x)" gives "x"; without ')' it is empty.
std::string TProgramContext::ExtractBracketText(const std::string& text) {
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    const std::size_t a = open == std::string::npos ? 0 : open + 1; // 1-based, 0 when absent
    const std::size_t b = close == std::string::npos ? 0 : close + 1;
    if (a == 0 && b == 0) return {};
    std::string kept = b > 1 ? text.substr(0, b - 1) : std::string();
    // Covers "()" and a ')' ahead of the '('. Past this test substr cannot get a position beyond
    // the end, which would throw.
    if (a >= kept.size()) return {};
    return kept.substr(a);
}

void TProgramContext::LoadTxtFormate() {
    rtl::TIniFile settings(BasePath + ".ini");
    // Both tables start from zero, so an element that the parsing leaves alone reads as 0.
    std::memset(StdMsgFormat.EvtTypSMS, 0, sizeof StdMsgFormat.EvtTypSMS);
    std::memset(StdMsgFormat.EvtTypEMail, 0, sizeof StdMsgFormat.EvtTypEMail);
    LoadChannel(settings, "EvtTypSMS", "FTxt1Sms", "FTxt2Sms", kSmsDefaultList, StdMsgFormat.EvtTypSMS,
                StdMsgFormat.FTxt1Sms, StdMsgFormat.FTxt2Sms);
    LoadChannel(settings, "EvtTypEMail", "FTxt1EMail", "FTxt2EMail", kEMailDefaultList,
                StdMsgFormat.EvtTypEMail, StdMsgFormat.FTxt1EMail, StdMsgFormat.FTxt2EMail);

    for (int k = 3; k <= 9; ++k) {
        std::string symbol = ExtractBracketText(Text("FormatTxt", "Fmt" + std::to_string(k)));
        // An entry with no brackets, or with nothing between them, falls back as well. Code 3 is
        // index 0 and code 9 is index 6 in both tables.
        if (symbol.empty()) symbol = kBuiltInSymbol[k - 3];
        rtl::ToRecordText(FmtSymbol[k - 3], symbol);
    }
}

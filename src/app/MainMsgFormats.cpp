// The standard message formats of the settings file and the format symbols of the language
// file.
#include "app/Main.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <charconv>
#include <cstring>

namespace {

// The closing comma matters: ParseItemList stores a number only when a comma follows it. This list
// fills cells 0 to 4 with 10, 3, 23, 3 and 30; without the last comma the 30 would be lost.
constexpr const char* kSmsDefaultList = "10,3,23,3,30,";
constexpr const char* kEMailDefaultList = "23,3,30,";
/// Symbols of the item codes 3 to 9 when the language file gives none.
constexpr const char* kBuiltInSymbol[7] = {", ", "-", "/", " ", ".", ":", "h"};

// The whole text has to be one decimal number that fits 32 bits. "12x", " 3", "-1" and an
// overflowing number give 0, the same value as a cell that was never filled.
std::uint32_t ItemCode(const std::string& text) {
    std::uint32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size()) return 0;
    return value;
}

/// A free text of the settings file: "**" and empty give the empty text; a longer text is
/// cut to its field.
void StoreFreeText(char (&field)[21], const std::string& value) {
    rtl::ToRecordText(field, value == "**" ? std::string() : value);
}

void LoadChannel(const rtl::TIniFile& ini, const char* listKey, const char* text1Key, const char* text2Key,
                 const char* defaultList, std::uint32_t (&rows)[15][256], char (&text1)[15][21],
                 char (&text2)[15][21]) {
    for (int n = 1; n <= 15; ++n) {
        const std::string number = std::to_string(n);
        std::string list = ini.ReadString("TxtFormate", listKey + number, "**");
        // A missing key and an empty value both fall back to the default, so an empty list can't
        // be stored as such; a lone "," does give a row of zeros.
        if (list == "**" || list.empty()) list = defaultList;
        ParseItemList(list, rows[n - 1]);
        StoreFreeText(text1[n - 1], ini.ReadString("TxtFormate", text1Key + number, "**"));
        StoreFreeText(text2[n - 1], ini.ReadString("TxtFormate", text2Key + number, "**"));
    }
}

} // namespace

// Takes the text before each comma as one cell. "5,,7," gives 5, 0, 7, because an empty item still
// uses up its cell; text after the last comma is dropped, and so are items beyond the 256th.
void ParseItemList(const std::string& list, std::uint32_t (&row)[256]) {
    // The row is passed as a reference to the array, so sizeof covers all 256 cells; with a plain
    // pointer parameter it would clear only a few bytes.
    std::memset(row, 0, sizeof row);
    std::string rest = list;
    for (int j = 0; j < 256; ++j) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string::npos) return;
        if (comma > 0) row[j] = ItemCode(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
}

// Returns what stands between the first "(" and the first ")". For "Dot (.)" a is 5 and b is 7, so
// kept is "Dot (." and the result is ".". Without "(" the text from the start up to ")" is
// returned; without ")" the result is empty.
std::string TMainForm::ExtractBracketText(const std::string& text) {
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    const std::size_t a = open == std::string::npos ? 0 : open + 1; // 1-based, 0 when absent
    const std::size_t b = close == std::string::npos ? 0 : close + 1;
    if (a == 0 && b == 0) return {};
    std::string kept = b > 1 ? text.substr(0, b - 1) : std::string();
    if (a >= kept.size()) return {};
    return kept.substr(a);
}

void TMainForm::LoadTxtFormate() {
    rtl::TIniFile settings(SettingsFileName());
    std::memset(StdMsgFormat.EvtTypSMS, 0, sizeof StdMsgFormat.EvtTypSMS);
    std::memset(StdMsgFormat.EvtTypEMail, 0, sizeof StdMsgFormat.EvtTypEMail);
    LoadChannel(settings, "EvtTypSMS", "FTxt1Sms", "FTxt2Sms", kSmsDefaultList, StdMsgFormat.EvtTypSMS,
                StdMsgFormat.FTxt1Sms, StdMsgFormat.FTxt2Sms);
    LoadChannel(settings, "EvtTypEMail", "FTxt1EMail", "FTxt2EMail", kEMailDefaultList,
                StdMsgFormat.EvtTypEMail, StdMsgFormat.FTxt1EMail, StdMsgFormat.FTxt2EMail);

    rtl::TIniFile language(LanguageFileName());
    for (int k = 3; k <= 9; ++k) {
        std::string symbol =
            ExtractBracketText(language.ReadString("FormatTxt", "Fmt" + std::to_string(k), "**"));
        // The "**" of a missing key has no brackets and comes back empty, so it ends here too.
        // Code 3 is element 0 of both arrays, hence k - 3.
        if (symbol.empty()) symbol = kBuiltInSymbol[k - 3];
        rtl::ToRecordText(FmtSymbol[k - 3], symbol);
    }
}

void TMainForm::MenuBearbeitenSmsFormatClick(TObject*) {
    if (AlarmBox) return;
    StoreFrames({});
    // The format editor opens here once it exists.
}

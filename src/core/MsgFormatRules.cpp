/*
 * Decides which message fields an event type may use on a channel, shows them as tree text and
 * preview, and moves the chosen field lists and free texts in and out of the raw format record.
 * Field numbers count from 1 and index the names table at field - 1, while evt counts from 0 and
 * its type is evt + 1. Names typed or picked by the user become numbers in FieldsOf, which
 * StoreList writes and ListOf reads back. Any channel other than kSms is treated as EMail.
 */
#include "core/MsgFormatRules.h"

#include "record/CfgMsgFormat.h"
#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace msgformat {

namespace {

/// Which event types (1-based) a field is offered for: all, all but some, or only some.
struct TOffer {
    // Depth in the source tree; SourceTreeText writes that many tabs before the name.
    int Level;
    bool All;
    std::initializer_list<int> Types; // with All: the types left out
    // Refuses the field on other channels before the event types are looked at.
    bool SmsOnly = false;
};

// The entries are static because the reference is returned and because an initializer_list does
// not own its numbers: a TOffer built in a local variable would leave Types pointing at numbers
// that are gone. Fields without a case of their own fall through to kAll1, so a new field is
// offered everywhere at level 1 unless it is added to the switch.
const TOffer& OfferOf(int field) {
    static const TOffer kAll0{0, true, {}};
    static const TOffer kAll1{1, true, {}};
    static const TOffer kSmsOnly{0, true, {}, true};
    static const TOffer k11{0, true, {11, 15}};
    static const TOffer k12{0, false, {1, 2, 5, 6, 14, 15}};
    static const TOffer k13{0, false, {1, 2, 5, 6}};
    static const TOffer k14{0, false, {1, 2}};
    static const TOffer k15{1, false, {3, 4, 5, 7, 9, 10}};
    static const TOffer k18{0, true, {7, 10, 11, 12}};
    static const TOffer k20{0, false, {3}};
    static const TOffer k21{0, false, {4}};
    static const TOffer k22{0, false, {6, 13, 14, 15}};
    static const TOffer k37{0, false, {6, 14, 15}};
    switch (field) {
    case 1:
    case 3:
    case 23:
    case 30:
    case 41:
    case 42:
        return kAll0;
    case 10:
    case 36:
        return kSmsOnly;
    case 11:
        return k11;
    case 12:
        return k12;
    case 13:
        return k13;
    case 14:
    case 16:
    case 17:
        return k14;
    case 15:
        return k15;
    case 18:
    case 19:
        return k18;
    case 20:
        return k20;
    case 21:
        return k21;
    case 22:
        return k22;
    default:
        break;
    }
    if (field >= 37 && field <= 40) return k37;
    return kAll1; // 2, 4 to 9, 24 to 29, 31 to 35
}

bool Listed(std::initializer_list<int> types, int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Each event type has a row of kEntries four-byte numbers, so row 2, entry 3 starts (2 * kEntries
// + 3) * 4 bytes after the base. Neither evt nor i is checked here; the caller must keep them in
// range.
std::size_t TableOffset(int channel, int evt, int i) {
    const std::size_t base = channel == kSms ? TCfgMsgFormat::EvtTypSMSOfs : TCfgMsgFormat::EvtTypEMailOfs;
    return base + (static_cast<std::size_t>(evt) * kEntries + static_cast<std::size_t>(i)) * 4;
}

// A which of 0 selects the first free text, any other value the second.
std::size_t FreeTextOffset(int channel, int evt, int which) {
    const std::size_t base = channel == kSms
                                 ? (which == 0 ? TCfgMsgFormat::FTxt1SmsOfs : TCfgMsgFormat::FTxt2SmsOfs)
                                 : (which == 0 ? TCfgMsgFormat::FTxt1EMailOfs : TCfgMsgFormat::FTxt2EMailOfs);
    return base + static_cast<std::size_t>(evt) * TCfgMsgFormat::TextLen;
}

// Characters, not bytes: a text cut inside a character would not read back.
std::string FirstChars(const std::string& text, std::size_t n) {
    return rtl::Utf8Mid(text, 0, n);
}

} // namespace

// The result is -1 for a field that is not offered, otherwise its tree level. The lists count
// types from 1: evt 2 is type 3, so field 20 gives 0 there, while evt 3 gives -1 for it and 0 for
// field 21.
int Level(int channel, int field, int evt) {
    if (field < 1 || field > kFields || evt < 0 || evt >= kEventTypes) return -1;
    const TOffer& o = OfferOf(field);
    if (o.SmsOnly && channel != kSms) return -1;
    const int type = evt + 1;
    const bool offered = o.All ? !Listed(o.Types, type) : Listed(o.Types, type);
    return offered ? o.Level : -1;
}

// Where fields 1 and 2 are named "A" and "B", the text begins "A", line feed, tab, "B", because
// their levels are 0 and 1.
std::string SourceTreeText(int channel, int evt, const std::vector<std::string>& names) {
    std::string text;
    const int count = std::min(kFields, static_cast<int>(names.size()));
    for (int field = 1; field <= count; ++field) {
        const int level = Level(channel, field, evt);
        if (level < 0) continue;
        if (!text.empty()) text += "\n";
        text +=
            std::string(static_cast<std::size_t>(level), '\t') + names[static_cast<std::size_t>(field - 1)];
    }
    return text;
}

std::string Example(int field, int evt, const TPreviewTexts& t) {
    // Indexed by field number, with entry 0 as filler. A null entry means that the text depends on
    // the event or on the caller's texts and is made in the switch below.
    static const char* const kFixed[kFields + 1] = {
        nullptr, nullptr, nullptr,  nullptr,     nullptr,  nullptr,     nullptr,       nullptr,       nullptr,
        nullptr, nullptr, nullptr,  "01*",       "02*",    "03*",       "Inst*",       "L2*",         "L005*",
        "S-1*",  nullptr, "Ip*",    nullptr,     "GMA*",   "01.01.12*", "01.01.2013*", "2013.01.01*", "31*",
        "12*",   "13*",   "2013*",  "11:15:03*", "11:15*", "11h15*",    "23*",         "45*",         "50*",
        nullptr, "0*",    "Alarm*", "Eingang*",  "Nr A*",  nullptr,     nullptr};
    if (field < 1 || field > kFields) return {};
    if (kFixed[field] != nullptr) return kFixed[field];
    const int type = evt + 1;
    switch (field) {
    case 1:
        return "\n";
    case 2:
        return ",\n";
    case 3:
        return FirstChars(t.Separators[0], 2);
    case 10:
        return t.DeviceText.empty() ? t.TxtFehlt : t.DeviceText;
    case 11:
        return t.EreignisText + "*";
    case 19:
        // Level is not asked here, so a field gets a sample even for an event it is not offered
        // for: field 19 is left out for type 11 but still shows StatusActiv.
        if (type >= 3 && type <= 5) return t.StatusWay0 + "*";
        if (type == 8 || type == 11 || type == 15) return t.StatusActiv + "*";
        return t.StatusTxt0 + "*";
    case 21:
        return t.SpgNameBat + "*";
    case 36:
        return t.EMailAdresse + "*";
    case 41:
        return t.FreeText1;
    case 42:
        return t.FreeText2;
    default:
        // Fields 4 to 9 take Separators 1 to 6, entry 0 belonging to field 3. A further field with
        // a null entry above needs its own case, or it would land here with an index beyond 6.
        return FirstChars(t.Separators[static_cast<std::size_t>(field - 3)], 1); // 4 to 9
    }
}

// Samples are joined in the order of the entries, and an entry that matches no name adds nothing.
// The placeholder appears only when the whole result is empty.
std::string Preview(const std::vector<std::string>& entries, const std::vector<std::string>& names, int evt,
                    const TPreviewTexts& texts) {
    std::string text;
    const int count = std::min(kFields, static_cast<int>(names.size()));
    for (const std::string& entry : entries)
        for (int field = 1; field <= count; ++field)
            if (names[static_cast<std::size_t>(field - 1)] == entry) text += Example(field, evt, texts);
    return text.empty() ? std::string("Beispiel-Text") : text;
}

std::vector<int> FieldsOf(const std::vector<std::string>& entries, const std::vector<std::string>& names) {
    std::vector<int> fields;
    const int count = std::min(kFields, static_cast<int>(names.size()));
    for (const std::string& entry : entries) {
        // A row of the record holds kEntries numbers, so further entries are dropped. Unknown
        // names take up no place, because only matches are counted.
        if (static_cast<int>(fields.size()) == kEntries) break;
        for (int field = 1; field <= count; ++field)
            if (names[static_cast<std::size_t>(field - 1)] == entry) {
                fields.push_back(field);
                break;
            }
    }
    return fields;
}

std::uint32_t Entry(const TCfgMsgFormat& format, int channel, int evt, int i) {
    std::uint32_t value = 0;
    // The offset need not suit a 32-bit access, so the bytes are copied instead of being read
    // through a cast pointer.
    std::memcpy(&value, format.Raw + TableOffset(channel, evt, i), sizeof value);
    return value;
}

std::vector<int> ListOf(const TCfgMsgFormat& format, int channel, int evt) {
    std::vector<int> fields;
    for (int i = 0; i < kEntries; ++i) {
        const std::uint32_t v = Entry(format, channel, evt, i);
        // Zeros and numbers above kFields are skipped and do not end the list: a row of 3, 0, 12
        // reads as 3, 12. Testing before the cast also keeps a huge stored value from turning into
        // a negative field.
        if (v >= 1 && v <= kFields) fields.push_back(static_cast<int>(v));
    }
    return fields;
}

void StoreList(TCfgMsgFormat& format, int channel, int evt, const std::vector<int>& fields) {
    // The whole row is cleared first, or a shorter list would leave the tail of the old one behind
    // it, which ListOf would read as chosen fields.
    std::memset(format.Raw + TableOffset(channel, evt, 0), 0, kEntries * 4);
    const int n = std::min(kEntries, static_cast<int>(fields.size()));
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint32_t>(fields[static_cast<std::size_t>(i)]);
        std::memcpy(format.Raw + TableOffset(channel, evt, i), &v, sizeof v);
    }
}

std::string FreeText(const TCfgMsgFormat& format, int channel, int evt, int which) {
    const char* at = reinterpret_cast<const char*>(format.Raw + FreeTextOffset(channel, evt, which));
    // The limit leaves out the last byte of the field, which is kept for the terminator.
    return rtl::FromRecordText(at, TCfgMsgFormat::TextLen - 1);
}

void SetFreeText(TCfgMsgFormat& format, int channel, int evt, int which, const std::string& text) {
    char* at = reinterpret_cast<char*>(format.Raw + FreeTextOffset(channel, evt, which));
    // Ties the field size in the record to the length limit that WriteStandard applies, so that
    // changing one without the other stops the build.
    static_assert(TCfgMsgFormat::TextLen == kFreeText + 1);
    rtl::ToRecordText(at, TCfgMsgFormat::TextLen, text);
}

// Each number is followed by a comma, the last one included: fields 3 and 12 give "3,12,".
std::string StandardValue(const std::vector<std::string>& entries, const std::vector<std::string>& names) {
    std::string value;
    const int count = std::min(kFields, static_cast<int>(names.size()));
    for (const std::string& entry : entries)
        for (int field = 1; field <= count; ++field)
            if (names[static_cast<std::size_t>(field - 1)] == entry) value += std::to_string(field) + ",";
    return value;
}

// The key number is evt + 1, so evt 0 on the SMS channel writes EvtTypSms1, FTxt1Sms1 and
// FTxt2Sms1. The three go out in a single call, whose result is returned for the caller to check.
bool WriteStandard(const std::string& path, int channel, int evt, const std::string& value,
                   const std::string& freeText1, const std::string& freeText2) {
    const std::string n = std::to_string(evt + 1);
    const char* const suffix = channel == kSms ? "Sms" : "EMail";
    rtl::TIniFile ini(path);
    return ini.WriteStrings("TxtFormate",
                            {{std::string("EvtTyp") + suffix + n, value},
                             {std::string("FTxt1") + suffix + n, FirstChars(freeText1, kFreeText)},
                             {std::string("FTxt2") + suffix + n, FirstChars(freeText2, kFreeText)}});
}

} // namespace msgformat

/*
 * Turns an open configuration, and the device's login answer when there is one, into the texts of
 * a device's table row. RowSourceOf lifts the needed values out of the record, then FillRowResults
 * merges them into a row that may already hold values. Some fields are overwritten, others filled
 * only when empty, and a changed location may need a yes through AskLocation. The order matters:
 * the default ways can enter a server id as the number before the configuration's own number is
 * considered, and the cut to field widths comes last.
 */
#include "convcenter/RowResults.h"

#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"

#include <cstdio>

namespace convcenter {

TRowSource RowSourceOf(const TCfgDocument& doc) {
    const TCfgData& d = doc.CfgData;
    const TCfgKunde& k = doc.CfgKunde;
    TRowSource s;
    s.DevTyp = d.Geraet.DevTyp;
    s.DevSubTyp = d.Geraet.DevSubTyp;
    s.DevKind = k.DevKind;
    s.Version = d.Kopf.Version;
    // The record keeps code page 1252; the row does too, so the bytes are taken as they are.
    auto text = [](const char* field, std::size_t size) {
        // The fields have a fixed size and need not end in a zero byte, so the size bounds the
        // read and the text stops at the first zero, if there is one.
        std::string t(field, size);
        return t.substr(0, t.find('\0'));
    };
    s.CfgName = text(d.Kopf.CfgName, sizeof d.Kopf.CfgName);
    // The head's user field holds the last editor (20 characters and a terminator), then the
    // date and time text.
    s.Editor = text(d.Kopf.UserName, 21);
    s.Date = text(d.Kopf.UserName + 21, sizeof d.Kopf.UserName - 21);
    s.ServerId = text(d.CentralServerZiel[0].DevId, sizeof d.CentralServerZiel[0].DevId);
    s.KndName = text(k.KndName, sizeof k.KndName);
    s.Fernzu = text(k.Fernzu, sizeof k.Fernzu);
    return s;
}

// Puts the point before the last two hexadecimal digits, after padding to three so that one digit
// always stands in front: 0x757 gives 7.57, 0x5 becomes 005 and then 0.05.
std::string VersionText(std::uint32_t version) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", version);
    std::string digits = hex;
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    digits.insert(digits.size() - 2, ".");
    return digits;
}

namespace {

constexpr const char* kHardware[6] = {"JQI", "JQA", "JQL", "HAQ", "JQW", "KAQ"};

/// The ways an empty `Weg` and `Weg2` take by device type (the central server's way with the
/// configuration's server id as its number where the device reaches the server).
void DefaultWays(TDeviceRow& row, std::uint32_t devTyp, const std::string& id) {
    std::string& weg = row[fWeg];
    std::string& weg2 = row[fWeg2];
    const bool withId = !id.empty();
    auto ipOrServer = [&] {
        // A way already in the row stays, and its number with it; only an empty way takes the
        // server id as number, replacing whatever number stood there.
        if (!weg.empty()) return;
        weg = withId ? kServerWay : "IP";
        if (withId) row[fRufnummer] = id;
    };
    auto set = [](std::string& way, const char* value) {
        if (way.empty()) way = value;
    };
    switch (devTyp) {
    case 0:
        set(weg, "ISDN");
        break;
    case 1:
        set(weg, "ISDN");
        set(weg2, "GSM");
        break;
    case 2:
        ipOrServer();
        set(weg2, "ISDN");
        break;
    case 3:
        ipOrServer();
        set(weg2, "GSM");
        break;
    case 5:
        ipOrServer();
        set(weg2, "PSTN");
        break;
    case 7:
        set(weg, "IP");
        // The server becomes the second way only when it is not the first already.
        if (weg2.empty() && weg != kServerWay) {
            weg2 = kServerWay;
            if (withId) row[fRufnummer2] = id;
        }
        break;
    case 8:
        set(weg, "ISDN");
        if (weg2.empty()) {
            weg2 = kServerWay;
            if (withId) row[fRufnummer2] = id;
        }
        break;
    case 9:
        ipOrServer();
        if (withId) set(weg2, "IP");
        break;
    case 10:
        set(weg, "GSM");
        break;
    case 11:
    case 12:
        if (weg.empty()) {
            weg = kServerWay;
            if (withId) row[fRufnummer] = id;
        }
        if (devTyp == 11) set(weg2, "GSM");
        break;
    default: // 4 and 6: no default way
        break;
    }
}

std::string Cut(const std::string& text, std::size_t n) {
    return text.substr(0, n);
}

// Numbers win over the text: 2 and 9 give 2.09. A major of 0 with a minor other than 0 keeps the
// old value, while an identification text without a point gives an empty one.
std::string SoftwareVersion(const TDeviceReport& report, const std::string& was) {
    if (report.Major * 100 + report.Minor != 0) {
        if (report.Major == 0) return was;
        char text[32];
        std::snprintf(text, sizeof text, "%d.%02d", report.Major, report.Minor);
        return text;
    }
    // No numbers: the version stands in the identification text, "V2.09" and the like.
    const std::size_t dot = report.Ident.find('.');
    if (dot == std::string::npos) return {};
    // Takes up to two characters before the point and two after it: V2.09 is taken whole and then
    // loses its V, V12.09 gives 12.09.
    std::string part = report.Ident.substr(dot >= 2 ? dot - 2 : 0, 5);
    if (const std::size_t v = part.find('V'); v != std::string::npos) part.erase(v, 1);
    return part;
}

} // namespace

bool FillRowResults(TDeviceRow& row, const TRowSource& source, const TRowFill& fill, const TRowTexts& texts) {
    bool newlyNamed = false;
    if (!fill.FileName.empty()) {
        row[fDateiname] = fill.FileName;
    } else if (row[fDateiname].empty() || row[fDateiname] != source.CfgName) {
        row[fDateiname] = source.CfgName;
        newlyNamed = true;
    }
    if (texts.TypText != nullptr && source.DevTyp < 13) row[fJQTyp] = texts.TypText[source.DevTyp];
    DefaultWays(row, source.DevTyp, source.ServerId);
    // A kind or variant without a text leaves the field as it was.
    if (source.DevKind < 6) row[fJQHw] = kHardware[source.DevKind];
    if (texts.IpTypText != nullptr && source.DevSubTyp < 6)
        row[fIPDongel] = texts.IpTypText[source.DevSubTyp];

    const std::size_t siteWidth = static_cast<std::size_t>(FieldWidth(fStandort));
    const std::string& name = source.KndName;
    // An empty location takes the name unasked. One that differs is replaced without a question in
    // read mode, otherwise only if AskLocation is set and agrees; a link error leaves it alone.
    if (row[fStandort].empty() && !name.empty()) {
        row[fStandort] = Cut(name, siteWidth);
    } else if (fill.Kind != TRowSourceKind::LinkError && !name.empty() && name != row[fStandort]) {
        const bool take =
            fill.ReadMode ||
            (fill.AskLocation &&
             fill.AskLocation(name.size() > siteWidth ? texts.MsgDateiNameZulang + " " + Cut(name, siteWidth)
                                                      : texts.MsgStandortChange + " " + name));
        if (take) row[fStandort] = Cut(name, siteWidth);
    }
    // Comes after DefaultWays, so a server id entered there as the number is kept.
    if (row[fRufnummer].empty() && !source.Fernzu.empty()) row[fRufnummer] = source.Fernzu;
    if (source.Version != 0) row[fOrvl_Vers] = VersionText(source.Version);
    row[fDate] = source.Date;
    if (fill.Kind == TRowSourceKind::Received) row[fBearbeiter] = source.Editor;
    if (fill.Report != nullptr) {
        row[fLW_Vers] = SoftwareVersion(*fill.Report, row[fLW_Vers]);
        row[fSerienNr] = Cut(fill.Report->Serial, 8);
    }
    // No field leaves wider than its table column, whichever step filled it.
    for (int f = 0; f < kFieldCount; ++f)
        row[static_cast<std::size_t>(f)] =
            Cut(row[static_cast<std::size_t>(f)], static_cast<std::size_t>(FieldWidth(f)));
    return newlyNamed;
}

} // namespace convcenter

// Message destinations (SMS, voice, e-mail) and e-mail accounts of the image, and the text and
// record fetches the destination and port readers share.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/ProgramContext.h"
#include "core/fields/ZielEMail.h"
#include "core/fields/ZielSms.h"
#include "core/fields/ZielVoice.h"

using namespace image_bytes;

namespace {

// The plain fields of the destinations lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// Start offsets in Common of the four offset lists. Each entry is two bytes wide, so entry i lies
// at start + 2 * i: voice destination 3 is at 1236 + 6 = 1242.
constexpr std::size_t kSmsList = 1108;
constexpr std::size_t kVoiceList = 1236;
constexpr std::size_t kEMailList = 1364;
constexpr std::size_t kKontoList = 1492;

// Record sizes in bytes. The Build and Parse methods share them, so a changed size alters what is
// written and what is demanded on reading.
constexpr std::uint16_t kSmsSize = 32;
constexpr std::uint16_t kSmsSubSize = 28;
constexpr std::uint16_t kVoiceSize = 24;
constexpr std::uint16_t kEMailSize = 24;
constexpr std::uint16_t kKontoSize = 28;

// Takes at most cap characters, so a field filled to its last byte without a NUL is not read past
// its end.
std::string Field(const char* field, std::size_t cap) {
    return std::string(field, strnlen(field, cap));
}

} // namespace

// Offset 0 means no text and succeeds with an empty dst. Any other offset counts from TextBase(),
// and the text must end in a zero byte and fit with it: a cap of 8 takes at most 7 characters.
// Because dst is emptied first, a refusal leaves an empty text, not an old one; cap must therefore
// be at least 1.
bool Dyna_Speicher_Fkt::FetchZielText(std::uint16_t offset, char* dst, std::size_t cap) const {
    dst[0] = 0;
    if (offset == 0) return true;
    if (!ReadDyn) return false;
    const std::uint32_t pos = TextBase() + offset;
    const std::size_t end = ReadDyn.ZeroAt(pos);
    if (end == bytes::TByteCursor::npos) return false;
    const std::size_t len = end - pos;
    if (len >= cap) return false;
    ReadDyn.CopyAt(pos, dst, len + 1);
    return true;
}

// Appends the finished record and enters its offset in the list. The record must be complete by
// then, text offsets included. An offset of 0 is reported as false.
bool Dyna_Speicher_Fkt::AppendZielRecord(std::size_t listOffset, int i, const bytes::TByteWriter& rec) {
    const std::uint32_t ofs = AppendBlock(rec);
    bytes::TByteWriter(Common).Put16At(listOffset + 2 * i, ofs);
    return ofs != 0;
}

// The blocking block is appended before the record, because the record carries that block's offset
// at byte 24.
void Dyna_Speicher_Fkt::BuildZielSms(int i) {
    const TCfgZielSms& z = Doc.CfgData.ZielSms[i];
    std::uint8_t subBytes[kSmsSubSize] = {};
    bytes::TByteWriter sub(subBytes);
    WriteImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Blocking, z, sub);
    for (int k = 0; k < 4; ++k)
        sub.Put8At(8 + k, static_cast<std::uint8_t>(z.SperrLinie[k] - 1));
    const std::uint32_t subOfs = AppendBlock(sub);

    std::uint8_t recBytes[kSmsSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    rec.Put16At(2, AppendField(z.RufNr, sizeof z.RufNr));
    WriteImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Record, z, rec);
    // One offset at byte 6 serves two fields. ServerRufNr wins unless it is empty or "0"; then
    // GatewayRufNr is used, and if that is empty too the offset stays 0.
    const std::string zentrale = Field(z.ServerRufNr, sizeof z.ServerRufNr);
    if (!zentrale.empty() && zentrale != "0")
        rec.Put16At(6, AppendString(zentrale));
    else if (z.GatewayRufNr[0] != 0)
        rec.Put16At(6, AppendField(z.GatewayRufNr, sizeof z.GatewayRufNr));
    rec.Put8At(8, FlagMask(z.GsmFlag, 0) | FlagMask(z.ServerFlag, 1));
    // The ISDN and PSTN fields are written only for their own LineKind; any other value, such as
    // the 255 of a GSM destination, writes neither set.
    if (z.LineKind == 0) {
        WriteImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Isdn, z, rec);
    } else if (z.LineKind == 1) {
        WriteImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Pstn, z, rec);
        // Two values share the byte: PstnParam2 = 5 and PstnParam3 = 2 give 0x25. In the next byte
        // PstnParam4 = 10 with PstnParam5 set gives 0x8A.
        rec.Put8At(16, static_cast<std::uint8_t>((z.PstnParam2 & 0x0F) | ((z.PstnParam3 & 0x03) << 4)));
        rec.Put8At(17, static_cast<std::uint8_t>((z.PstnParam4 & 0x7F) | FlagMask(z.PstnParam5, 7)));
        rec.Put8At(20, FlagMask(z.PstnParam6, 0));
    }
    rec.Put16At(24, subOfs);
    AppendZielRecord(kSmsList, i, rec);
}

void Dyna_Speicher_Fkt::BuildZielVoice(int i) {
    const TCfgData& d = Doc.CfgData;
    const TCfgZielVoice& z = d.ZielVoice[i];
    std::uint8_t recBytes[kVoiceSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    rec.Put16At(2, AppendField(z.RufNr, sizeof z.RufNr));
    // Without an OptNakPort the acknowledge bit is set whatever Quitt says. It goes to bit 1
    // beside Weg in bit 0, so Weg 1 with the bit set gives 3.
    const std::uint8_t quitt = Doc.CfgKunde.OptNakPort == 0 ? 1 : (z.Quitt != 0 ? 1 : 0);
    rec.Put8At(4, static_cast<std::uint8_t>((z.Weg & 1) | (quitt << 1)));
    // "**" is written as a reference to an empty text, while an empty field leaves offset 0.
    // ParseZielVoice tells the two apart by that difference.
    const std::string ansage = Field(z.Ansage, sizeof z.Ansage);
    if (ansage == "**")
        rec.Put16At(6, AppendString(""));
    else if (!ansage.empty())
        rec.Put16At(6, AppendString(ansage));
    rec.Put8At(8, static_cast<std::uint8_t>(z.Rufzeit));
    WriteImageBlock(TAreaId::ZielVoice, fields::ZielVoice::image::Record, z, rec);
    AppendZielRecord(kVoiceList, i, rec);

    // The device link checks the boards of the mobile path when a voice destination uses it.
    const std::uint32_t typ = d.Geraet.DevTyp;
    // Which Weg value means the mobile path depends on the device type: 1 for the listed types,
    // but 0 for type 10. The flag is only ever set here, so one matching destination is enough.
    const bool mobile =
        ((typ == 1 || typ == 3 || typ == 4 || typ == 7 || typ == 8 || typ == 11) && z.Weg == 1) ||
        (typ == 10 && z.Weg == 0);
    if (mobile) Doc.BoardCheckFlag = 1;
}

void Dyna_Speicher_Fkt::BuildZielEMail(int i) {
    const TCfgData& d = Doc.CfgData;
    const TCfgZielEMail& z = d.ZielEMail[i];
    std::uint8_t recBytes[kEMailSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    rec.Put16At(2, AppendField(z.Adresse, sizeof z.Adresse));
    WriteImageBlock(TAreaId::ZielEMail, fields::ZielEMail::image::Record, z, rec);
    // Sub-type 5 keeps the path in bit 1 (Weg 1 gives 2), the others in bit 0. ParseZielEMail
    // makes the same distinction.
    if (d.Geraet.DevSubTyp == 5)
        rec.Put8At(6, z.Weg == 1 ? 2 : 0);
    else
        rec.Put8At(6, static_cast<std::uint8_t>(z.Weg & 1));
    AppendZielRecord(kEMailList, i, rec);
}

void Dyna_Speicher_Fkt::BuildEMailKonto(int i) {
    const TCfgEMailKonto& k = Doc.CfgData.EMailKonto[i];
    std::uint8_t recBytes[kKontoSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(0, AppendField(k.Bez, sizeof k.Bez));
    // Server and port go into one text joined by a colon; an empty port is written as 25, so
    // "host" alone becomes "host:25".
    std::string port = Field(k.AbsPort, sizeof k.AbsPort);
    rec.Put16At(4,
                AppendString(Field(k.Abs, sizeof k.Abs) + ":" + (port.empty() ? std::string("25") : port)));
    rec.Put16At(6, AppendField(k.Adr, sizeof k.Adr));
    rec.Put16At(8, AppendField(k.User, sizeof k.User));
    rec.Put16At(10, AppendField(k.Pwd, sizeof k.Pwd));
    AppendZielRecord(kKontoList, i, rec);
}

// Only entries with a name whose kind is switched on in CfgKunde are built. A skipped entry's list
// slot is not touched. The e-mail accounts depend on the same switch as the e-mail destinations.
void Dyna_Speicher_Fkt::BuildMeldZiele() {
    const TCfgData& d = Doc.CfgData;
    const TCfgKunde& kunde = Doc.CfgKunde;
    for (int i = 0; i < 32; ++i)
        if (d.ZielSms[i].Name[0] != 0 && kunde.UseSms != 0) BuildZielSms(i);
    for (int i = 0; i < 32; ++i)
        if (d.ZielVoice[i].Name[0] != 0 && kunde.UseVoice != 0) BuildZielVoice(i);
    for (int i = 0; i < 32; ++i)
        if (d.ZielEMail[i].Name[0] != 0 && kunde.UseEMail != 0) BuildZielEMail(i);
    for (int i = 0; i < 8; ++i)
        if (d.EMailKonto[i].Bez[0] != 0 && kunde.UseEMail != 0) BuildEMailKonto(i);
}

// Fills the destination in place, so a false return can leave it partly filled. DevTyp must
// already be read, because LineKind is derived from it.
bool Dyna_Speicher_Fkt::ParseZielSms(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kSmsSize);
    if (!rec) return false;
    TCfgZielSms& z = Doc.CfgData.ZielSms[i];
    ReadImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Record, rec, z);
    if (!FetchZielText(rec.U16At(0), z.Name, sizeof z.Name) ||
        !FetchZielText(rec.U16At(2), z.RufNr, sizeof z.RufNr))
        return false;
    // The text at byte 6 has no mark of its own kind: an '@' in RufNr sends it to GatewayRufNr,
    // otherwise it goes to ServerRufNr. RufNr must therefore be fetched first.
    const bool mail = std::memchr(z.RufNr, '@', strnlen(z.RufNr, sizeof z.RufNr)) != nullptr;
    char* target = mail ? z.GatewayRufNr : z.ServerRufNr;
    if (!FetchZielText(rec.U16At(6), target, mail ? sizeof z.GatewayRufNr : sizeof z.ServerRufNr))
        return false;
    // Offset 0 means there is no blocking block, and its fields keep their present values. A
    // nonzero offset that yields no record refuses the destination.
    if (const std::uint16_t subOfs = rec.U16At(24); subOfs != 0) {
        const bytes::TByteCursor sub = DynRecord(subOfs, kSmsSubSize);
        if (!sub) return false;
        ReadImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Blocking, sub, z);
        for (int k = 0; k < 4; ++k)
            z.SperrLinie[k] = sub.U8At(8 + k) == 255 ? 255u : sub.U8At(8 + k) + 1u;
    }
    z.GsmFlag = rec.U8At(8) & 1;
    z.ServerFlag = (rec.U8At(8) >> 1) & 1;
    const std::uint32_t typ = Doc.CfgData.Geraet.DevTyp;
    // The record holds no line kind. The GSM flag gives 255 and overrides the device type;
    // otherwise types 4, 5 and 6 give 1 and the rest 0.
    z.LineKind = z.GsmFlag != 0 ? 255u : (typ == 4 || typ == 5 || typ == 6) ? 1u : 0u;
    if (z.LineKind == 0) {
        ReadImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Isdn, rec, z);
    } else if (z.LineKind == 1) {
        ReadImageBlock(TAreaId::ZielSms, fields::ZielSms::image::Pstn, rec, z);
        // Unpacks what BuildZielSms packed: 0x25 gives PstnParam2 = 5 and PstnParam3 = 2.
        z.PstnParam2 = rec.U8At(16) & 0x0F;
        z.PstnParam3 = (rec.U8At(16) >> 4) & 0x03;
        z.PstnParam4 = rec.U8At(17) & 0x7F;
        z.PstnParam5 = rec.U8At(17) >> 7;
        z.PstnParam6 = rec.U8At(20) & 1;
    }
    return true;
}

bool Dyna_Speicher_Fkt::ParseZielVoice(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kVoiceSize);
    if (!rec) return false;
    TCfgZielVoice& z = Doc.CfgData.ZielVoice[i];
    z.Weg = rec.U8At(4) & 1;
    z.Quitt = (rec.U8At(4) >> 1) & 1;
    if (!FetchZielText(rec.U16At(0), z.Name, sizeof z.Name) ||
        !FetchZielText(rec.U16At(2), z.RufNr, sizeof z.RufNr) ||
        !FetchZielText(rec.U16At(6), z.Ansage, sizeof z.Ansage))
        return false;
    // A nonzero offset to an empty text stands for "**"; the copy of 3 bytes includes the
    // terminator.
    if (rec.U16At(6) != 0 && z.Ansage[0] == 0) std::memcpy(z.Ansage, "**", 3);
    ReadImageBlock(TAreaId::ZielVoice, fields::ZielVoice::image::Record, rec, z);
    // A stored 0 is read as 30.
    z.Rufzeit = rec.U8At(8) != 0 ? rec.U8At(8) : 30;
    return true;
}

bool Dyna_Speicher_Fkt::ParseZielEMail(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kEMailSize);
    if (!rec) return false;
    TCfgZielEMail& z = Doc.CfgData.ZielEMail[i];
    if (Doc.CfgData.Geraet.DevSubTyp == 5) {
        // For sub-type 5, a byte of 0 gives Weg 0 and 2 gives Weg 1. Where bit 0 is set or bits 1
        // and 2 hold more than 1, Weg keeps the value it had.
        const int b0 = rec.U8At(6) & 1, b12 = (rec.U8At(6) >> 1) & 3;
        if (b0 == 0 && b12 == 0)
            z.Weg = 0;
        else if (b0 == 0 && b12 == 1)
            z.Weg = 1;
    } else {
        z.Weg = rec.U8At(6) & 1;
    }
    ReadImageBlock(TAreaId::ZielEMail, fields::ZielEMail::image::Record, rec, z);
    return FetchZielText(rec.U16At(0), z.Name, sizeof z.Name) &&
           FetchZielText(rec.U16At(2), z.Adresse, sizeof z.Adresse);
}

bool Dyna_Speicher_Fkt::ParseEMailKonto(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kKontoSize);
    if (!rec) return false;
    TCfgEMailKonto& k = Doc.CfgData.EMailKonto[i];
    k.Aktiv = 1;
    // Large enough for the longest host, the colon, the longest port and one terminator.
    char server[sizeof k.Abs + sizeof k.AbsPort] = {};
    if (!FetchZielText(rec.U16At(0), k.Bez, sizeof k.Bez) ||
        !FetchZielText(rec.U16At(6), k.Adr, sizeof k.Adr) ||
        !FetchZielText(rec.U16At(8), k.User, sizeof k.User) ||
        !FetchZielText(rec.U16At(10), k.Pwd, sizeof k.Pwd) ||
        !FetchZielText(rec.U16At(4), server, sizeof server))
        return false;
    const std::string text(server);
    // Splits at the first colon. Without one the whole text is the host and AbsPort stays as it
    // was. Both parts are checked against their fields before being copied with their terminators.
    const std::size_t colon = text.find(':');
    const std::string host = text.substr(0, colon);
    if (host.size() >= sizeof k.Abs) return false;
    if (colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        if (port.size() >= sizeof k.AbsPort) return false;
        std::memcpy(k.AbsPort, port.c_str(), port.size() + 1);
    }
    std::memcpy(k.Abs, host.c_str(), host.size() + 1);
    return true;
}

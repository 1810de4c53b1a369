// Message destinations (SMS, voice, e-mail) and e-mail accounts of the image, and the text and
// record fetches the destination and port readers share.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"

using namespace image_bytes;

namespace {

constexpr std::size_t kSmsList = 1108;
constexpr std::size_t kVoiceList = 1236;
constexpr std::size_t kEMailList = 1364;
constexpr std::size_t kKontoList = 1492;

constexpr std::uint16_t kSmsSize = 32;
constexpr std::uint16_t kSmsSubSize = 28;
constexpr std::uint16_t kVoiceSize = 24;
constexpr std::uint16_t kEMailSize = 24;
constexpr std::uint16_t kKontoSize = 28;

std::string Field(const char* field, std::size_t cap) {
    return std::string(field, strnlen(field, cap));
}

} // namespace

bool Dyna_Speicher_Fkt::FetchZielText(std::uint16_t offset, char* dst, std::size_t cap) const {
    dst[0] = 0;
    if (offset == 0) return true;
    if (ReadDyn == nullptr) return false;
    const std::uint32_t pos = (ReadDynHeader != nullptr ? ReadDynHeader[1] : 0u) + offset;
    if (pos >= ReadDynSize) return false;
    const void* end = std::memchr(ReadDyn + pos, 0, ReadDynSize - pos);
    if (end == nullptr) return false;
    const std::size_t len = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (ReadDyn + pos));
    if (len >= cap) return false;
    std::memcpy(dst, ReadDyn + pos, len + 1);
    return true;
}

bool Dyna_Speicher_Fkt::AppendZielRecord(std::size_t listOffset, int i, const void* rec, std::uint16_t len) {
    const std::uint32_t ofs = AppendBlock(rec, len);
    Put16(Common + listOffset + 2 * i, ofs);
    return ofs != 0;
}

void Dyna_Speicher_Fkt::BuildZielSms(int i) {
    const TCfgZielSms& z = Doc.CfgData.ZielSms[i];
    std::uint8_t sub[kSmsSubSize] = {};
    Put16(sub + 4, z.SperrVon);
    Put16(sub + 6, z.SperrBis);
    for (int k = 0; k < 4; ++k)
        sub[8 + k] = static_cast<std::uint8_t>(z.SperrLinie[k] - 1);
    const std::uint32_t subOfs = AppendBlock(sub, sizeof sub);

    std::uint8_t rec[kSmsSize] = {};
    Put16(rec + 0, AppendField(z.Name, sizeof z.Name));
    Put16(rec + 2, AppendField(z.RufNr, sizeof z.RufNr));
    rec[4] = static_cast<std::uint8_t>(z.ServerCode);
    const std::string zentrale = Field(z.ServerRufNr, sizeof z.ServerRufNr);
    if (!zentrale.empty() && zentrale != "0")
        Put16(rec + 6, AppendString(zentrale));
    else if (z.GatewayRufNr[0] != 0)
        Put16(rec + 6, AppendField(z.GatewayRufNr, sizeof z.GatewayRufNr));
    rec[8] = FlagMask(z.GsmFlag, 0) | FlagMask(z.ServerFlag, 1);
    rec[9] = static_cast<std::uint8_t>(z.ServerParamA);
    rec[10] = static_cast<std::uint8_t>(z.ServerParamB);
    rec[11] = static_cast<std::uint8_t>(z.ServerParamC);
    if (z.LineKind == 0) {
        rec[12] = static_cast<std::uint8_t>(z.IsdnParam);
    } else if (z.LineKind == 1) {
        Put32(rec + 12, z.PstnParam1);
        rec[16] = static_cast<std::uint8_t>((z.PstnParam2 & 0x0F) | ((z.PstnParam3 & 0x03) << 4));
        rec[17] = static_cast<std::uint8_t>((z.PstnParam4 & 0x7F) | FlagMask(z.PstnParam5, 7));
        rec[20] = FlagMask(z.PstnParam6, 0);
    }
    Put16(rec + 24, subOfs);
    AppendZielRecord(kSmsList, i, rec, sizeof rec);
}

void Dyna_Speicher_Fkt::BuildZielVoice(int i) {
    const TCfgData& d = Doc.CfgData;
    const TCfgZielVoice& z = d.ZielVoice[i];
    std::uint8_t rec[kVoiceSize] = {};
    Put16(rec + 0, AppendField(z.Name, sizeof z.Name));
    Put16(rec + 2, AppendField(z.RufNr, sizeof z.RufNr));
    const std::uint8_t quitt = Doc.CfgKunde.OptNakPort == 0 ? 1 : (z.Quitt != 0 ? 1 : 0);
    rec[4] = static_cast<std::uint8_t>((z.Weg & 1) | (quitt << 1));
    const std::string ansage = Field(z.Ansage, sizeof z.Ansage);
    if (ansage == "**")
        Put16(rec + 6, AppendString(""));
    else if (!ansage.empty())
        Put16(rec + 6, AppendString(ansage));
    rec[8] = static_cast<std::uint8_t>(z.Rufzeit);
    rec[9] = static_cast<std::uint8_t>(z.VbTry);
    Put16(rec + 10, z.VbDelay);
    AppendZielRecord(kVoiceList, i, rec, sizeof rec);

    // The device link checks the boards of the mobile path when a voice destination uses it.
    const std::uint32_t typ = d.Geraet.DevTyp;
    const bool mobile =
        ((typ == 1 || typ == 3 || typ == 4 || typ == 7 || typ == 8 || typ == 11) && z.Weg == 1) ||
        (typ == 10 && z.Weg == 0);
    if (mobile) Doc.BoardCheckFlag = 1;
}

void Dyna_Speicher_Fkt::BuildZielEMail(int i) {
    const TCfgData& d = Doc.CfgData;
    const TCfgZielEMail& z = d.ZielEMail[i];
    std::uint8_t rec[kEMailSize] = {};
    Put16(rec + 0, AppendField(z.Name, sizeof z.Name));
    Put16(rec + 2, AppendField(z.Adresse, sizeof z.Adresse));
    rec[4] = static_cast<std::uint8_t>(z.Server);
    if (d.Geraet.DevSubTyp == 5)
        rec[6] = z.Weg == 1 ? 2 : 0;
    else
        rec[6] = static_cast<std::uint8_t>(z.Weg & 1);
    AppendZielRecord(kEMailList, i, rec, sizeof rec);
}

void Dyna_Speicher_Fkt::BuildEMailKonto(int i) {
    const TCfgEMailKonto& k = Doc.CfgData.EMailKonto[i];
    std::uint8_t rec[kKontoSize] = {};
    Put16(rec + 0, AppendField(k.Bez, sizeof k.Bez));
    std::string port = Field(k.AbsPort, sizeof k.AbsPort);
    Put16(rec + 4,
          AppendString(Field(k.Abs, sizeof k.Abs) + ":" + (port.empty() ? std::string("25") : port)));
    Put16(rec + 6, AppendField(k.Adr, sizeof k.Adr));
    Put16(rec + 8, AppendField(k.User, sizeof k.User));
    Put16(rec + 10, AppendField(k.Pwd, sizeof k.Pwd));
    AppendZielRecord(kKontoList, i, rec, sizeof rec);
}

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

bool Dyna_Speicher_Fkt::ParseZielSms(int i, std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kSmsSize);
    if (rec == nullptr) return false;
    TCfgZielSms& z = Doc.CfgData.ZielSms[i];
    z.ServerCode = rec[4];
    if (!FetchZielText(Get16(rec + 0), z.Name, sizeof z.Name) ||
        !FetchZielText(Get16(rec + 2), z.RufNr, sizeof z.RufNr))
        return false;
    const bool mail = std::memchr(z.RufNr, '@', strnlen(z.RufNr, sizeof z.RufNr)) != nullptr;
    char* target = mail ? z.GatewayRufNr : z.ServerRufNr;
    if (!FetchZielText(Get16(rec + 6), target, mail ? sizeof z.GatewayRufNr : sizeof z.ServerRufNr))
        return false;
    if (const std::uint16_t subOfs = Get16(rec + 24); subOfs != 0) {
        const std::uint8_t* sub = DynRecord(subOfs, kSmsSubSize);
        if (sub == nullptr) return false;
        z.SperrVon = Get16(sub + 4);
        z.SperrBis = Get16(sub + 6);
        for (int k = 0; k < 4; ++k)
            z.SperrLinie[k] = sub[8 + k] == 255 ? 255u : sub[8 + k] + 1u;
    }
    z.GsmFlag = rec[8] & 1;
    z.ServerFlag = (rec[8] >> 1) & 1;
    z.ServerParamA = rec[9];
    z.ServerParamB = rec[10];
    z.ServerParamC = rec[11];
    const std::uint32_t typ = Doc.CfgData.Geraet.DevTyp;
    z.LineKind = z.GsmFlag != 0 ? 255u : (typ == 4 || typ == 5 || typ == 6) ? 1u : 0u;
    if (z.LineKind == 0) {
        z.IsdnParam = rec[12];
    } else if (z.LineKind == 1) {
        z.PstnParam1 = Get32(rec + 12);
        z.PstnParam2 = rec[16] & 0x0F;
        z.PstnParam3 = (rec[16] >> 4) & 0x03;
        z.PstnParam4 = rec[17] & 0x7F;
        z.PstnParam5 = rec[17] >> 7;
        z.PstnParam6 = rec[20] & 1;
    }
    return true;
}

bool Dyna_Speicher_Fkt::ParseZielVoice(int i, std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kVoiceSize);
    if (rec == nullptr) return false;
    TCfgZielVoice& z = Doc.CfgData.ZielVoice[i];
    z.Weg = rec[4] & 1;
    z.Quitt = (rec[4] >> 1) & 1;
    if (!FetchZielText(Get16(rec + 0), z.Name, sizeof z.Name) ||
        !FetchZielText(Get16(rec + 2), z.RufNr, sizeof z.RufNr) ||
        !FetchZielText(Get16(rec + 6), z.Ansage, sizeof z.Ansage))
        return false;
    if (Get16(rec + 6) != 0 && z.Ansage[0] == 0) std::memcpy(z.Ansage, "**", 3);
    z.VbTry = rec[9];
    z.VbDelay = Get16(rec + 10);
    z.Rufzeit = rec[8] != 0 ? rec[8] : 30;
    return true;
}

bool Dyna_Speicher_Fkt::ParseZielEMail(int i, std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kEMailSize);
    if (rec == nullptr) return false;
    TCfgZielEMail& z = Doc.CfgData.ZielEMail[i];
    if (Doc.CfgData.Geraet.DevSubTyp == 5) {
        const int b0 = rec[6] & 1, b12 = (rec[6] >> 1) & 3;
        if (b0 == 0 && b12 == 0)
            z.Weg = 0;
        else if (b0 == 0 && b12 == 1)
            z.Weg = 1;
    } else {
        z.Weg = rec[6] & 1;
    }
    z.Server = rec[4];
    return FetchZielText(Get16(rec + 0), z.Name, sizeof z.Name) &&
           FetchZielText(Get16(rec + 2), z.Adresse, sizeof z.Adresse);
}

bool Dyna_Speicher_Fkt::ParseEMailKonto(int i, std::uint16_t offset) {
    const std::uint8_t* rec = DynRecord(offset, kKontoSize);
    if (rec == nullptr) return false;
    TCfgEMailKonto& k = Doc.CfgData.EMailKonto[i];
    k.Aktiv = 1;
    char server[sizeof k.Abs + sizeof k.AbsPort] = {};
    if (!FetchZielText(Get16(rec + 0), k.Bez, sizeof k.Bez) ||
        !FetchZielText(Get16(rec + 6), k.Adr, sizeof k.Adr) ||
        !FetchZielText(Get16(rec + 8), k.User, sizeof k.User) ||
        !FetchZielText(Get16(rec + 10), k.Pwd, sizeof k.Pwd) ||
        !FetchZielText(Get16(rec + 4), server, sizeof server))
        return false;
    const std::string text(server);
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

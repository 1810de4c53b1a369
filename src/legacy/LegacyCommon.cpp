// The common block of the generations 6.80 and 7.00: the device, system and password fields,
// the customer text, the serial-interface words, and the order in which the referenced records
// and the path blocks follow.
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace legacy {

namespace {

// Path blocks and their sizes.
enum TBlock { None, Isdn, Pstn, X31, Ip, Umts, Gsm, Gprs };
// Indexed by TBlock, so the entries must stay in the order of the enum. None has size 0, which
// lets a device type with a single block be added up like the others.
constexpr std::uint32_t kBlockSize[] = {0, 404, 488, 44, 352, 92, 256, 92};

// The two blocks lie back to back: the second starts where the first ends. A type with one block
// names None as its second.
struct TTypeBlocks {
    TBlock first, second;
};
// The path blocks of device types 0 to 12 in file order.
constexpr TTypeBlocks kTypeBlocks[13] = {{Isdn, X31}, {Isdn, Gsm},  {Isdn, Ip},  {Ip, Gsm},    {Pstn, Gsm},
                                         {Pstn, Ip},  {Pstn, None}, {Ip, Gprs},  {Isdn, Gprs}, {Ip, None},
                                         {Gsm, None}, {Umts, Gsm},  {Umts, Gprs}};

// Decimal, as the customer text stores its numbers; anything else is 0.
std::uint32_t Number(const std::string& field) {
    if (field.empty()) return 0;
    std::size_t i = field[0] == '-' || field[0] == '+' ? 1 : 0;
    // A sign with no digit behind it counts as no number.
    if (i == field.size()) return 0;
    std::uint32_t v = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return 0;
        // Nothing checks for overflow: the value wraps modulo 2^32, so "4294967297" gives 1.
        v = v * 10u + static_cast<std::uint32_t>(field[i] - '0');
    }
    // A negative number is kept as its two's complement in the unsigned word: "-1" becomes
    // 0xFFFFFFFF.
    return field[0] == '-' ? 0u - v : v;
}

// Cuts the text to cap - 1 bytes and fills the rest with zeros, so the field ends in a zero and
// keeps nothing of an earlier, longer text. With cap 5, "ABCDEFG" is stored as "ABCD" and one
// zero. cap must be at least 1, because cap - 1 would wrap at 0.
void CopyField(const std::string& text, char* dst, std::size_t cap) {
    const std::size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

// Binds the converter to the records of g's document and keeps the image by reference, so both
// must outlive it. version_ stays 0 until ConvertAreas reads it; the steps that branch on the
// version count on that call.
TLegacyConvert::TLegacyConvert(Global_Fkt& g, const TLegacyImage& image, TGeneration gen, std::string pwdOhne)
    : G(g), Ctx(g.Ctx), D(g.Doc.CfgData), K(g.Doc.CfgKunde), Img(image), gen_(gen),
      pwdOhne_(std::move(pwdOhne)) {}

void TLegacyConvert::ConvertAreas(int devTyp) {
    // This also keeps devTyp inside the 13 entries of kTypeBlocks.
    if (devTyp < 0 || devTyp > 12) return;
    // Read before anything else, because ConvertCommon and ConvertCustomerText choose fields by
    // version.
    version_ = Img.C16(10);

    // The old announcement names first: the records name announcements by their number. The
    // table may run past the bytes read; the names there are empty.
    const std::vector<char> names = Img.NameTable(50);
    if (gen_ == TGeneration::V680 && devTyp == 4) G.CopyAnsageNames21(names.data());
    G.CopyAnsageNames50(names.data());

    // Comes before the blocks and the destinations because it fills the values that steps share:
    // the text mode that TwiceText asks for, the option words and SerialParams.
    ConvertCommon();

    const TTypeBlocks t = kTypeBlocks[devTyp];
    const bytes::TByteCursor first = Img.At(kPathBlocksAt, kBlockSize[t.first]);
    // The size of the first block is the offset of the second. For type 5 the IP block starts 488
    // bytes behind kPathBlocksAt; for a type whose second block is None the cursor is asked for 0
    // bytes, and convert does nothing with it.
    const bytes::TByteCursor second = Img.At(kPathBlocksAt + kBlockSize[t.first], kBlockSize[t.second]);
    auto convert = [&](TBlock b, const bytes::TByteCursor& block) {
        switch (b) {
        case Isdn:
            ConvertIsdnBlock(block);
            break;
        case Pstn:
            ConvertPstnBlock(block);
            break;
        case X31:
            ConvertX31Block(block);
            break;
        case Ip:
            ConvertIpBlock(block);
            break;
        case Umts:
            ConvertMobileBlock(block, 1);
            break;
        case Gsm:
            ConvertMobileBlock(block, 0);
            break;
        case Gprs:
            ConvertMobileBlock(block, 2);
            break;
        case None:
            break;
        }
    };
    // Generation 6.80 converts the mobile block of an IP device before the IP block in front
    // of it; 7.00 keeps file order.
    if (gen_ == TGeneration::V680 && t.first == Ip && t.second != None) {
        // Only types 3 and 7 get here. Type 9 has an IP block with nothing behind it and takes the
        // other branch.
        convert(t.second, second);
        convert(t.first, first);
    } else {
        convert(t.first, first);
        convert(t.second, second);
    }

    ConvertZiele();
    ConvertModules();
}

/// The path blocks end where the dynamic area's opening words begin.
std::uint32_t DynHeaderAt(int devTyp) {
    if (devTyp < 0 || devTyp > 12) return 0;
    const TTypeBlocks t = kTypeBlocks[devTyp];
    // Must add up the same sizes as ConvertAreas. Type 0 gives kPathBlocksAt + 404 + 44, type 6
    // gives kPathBlocksAt + 488 + 0.
    return kPathBlocksAt + kBlockSize[t.first] + kBlockSize[t.second];
}

// Fills the record from fixed offsets of the common block and follows the u16 references in it to
// further records. The order matters in several places: the customer text supplies K.DevKind and
// K.OptFlags, the text mode decides how later texts are read, and the serial words must be
// complete before they are handed over.
void TLegacyConvert::ConvertCommon() {
    const bool v700 = gen_ == TGeneration::V700;
    // Words that a device or generation does not supply must be 0: words 0 and 1 for 7.00, words 9
    // and 10 for devices without a fourth interface.
    std::memset(SerialParams, 0, sizeof SerialParams);

    // ConvertCustomerText takes this text apart, so it has to be loaded before that call.
    Img.Text(TTextBase::TB1, Img.C16(4), D.Kopf.LegacyText, sizeof D.Kopf.LegacyText);
    Img.Text(TTextBase::TB1, Img.C16(6), D.Kopf.CfgName, sizeof D.Kopf.CfgName);
    Img.Text(TTextBase::TB1, Img.C16(8), D.Kopf.UserName, places::kKopfUserCap);
    ConvertCustomerText();
    // Tested only now because OptFlags is the last number of the customer text. Up to version
    // 0x322 the text does not hold it, and the value already in K decides.
    if (K.OptFlags & kCfgOptPrimAlter) G.SetNslEnableDefaults();

    D.Geraet.DevTyp = Img.C(1);
    D.Kopf.Version = version_;
    CopyField(Global_Fkt::DeviceTimeToText(Img.C32(12)), places::KopfTime(D.Kopf), places::kKopfTimeCap);
    D.Geraet.DevSubTyp = Img.C(16);
    D.Geraet.TextMode = Img.C(17);
    // From version 0x409 on this is a value of 0 to 7 from bits 1 to 3. Older images do not supply
    // it, and it follows from Ctx.SoAktiv.
    D.Geraet.NewRecordFlag = version_ >= 0x409 ? Bits(Img.C(20), 1, 3) : (Ctx.SoAktiv ? 0u : 1u);
    // 6.80 keeps the two module words in the common block; 7.00 takes them from the module
    // records later.
    if (!v700) {
        // The two bytes lie in reverse order: 295 is word 0, 294 is word 1. They must be set
        // before ConvertPasswords, which picks a bit by them.
        SerialParams[0] = Img.C(295);
        SerialParams[1] = Img.C(294);
    }
    D.Geraet.PwdRetries = Img.C(40);
    D.Geraet.PwdLockTime = Img.C(41);
    ConvertPasswords();

    if (D.Geraet.TextMode == 1) {
        TwiceText(Img.C16(134), D.SysAllg.SmsDeviceText, sizeof D.SysAllg.SmsDeviceText);
    } else {
        Img.Text(TTextBase::TB1, Img.C16(134), D.SysAllg.SmsDeviceText, sizeof D.SysAllg.SmsDeviceText);
    }
    for (int n = 0; n < 3; ++n)
        AnsageOf(Img.C(126 + n), AnsageScratch[n], sizeof AnsageScratch[n]);
    G.ImportLegacyAnsagen(AnsageScratch[0], AnsageScratch[1], AnsageScratch[2]);
    ConvertSysAllgRecord(Img.C16(124));

    TCfgSumStoerPort& s = D.SumStoerPort;
    // The flags of both bytes are spread over the fields without a common order, so each bit is
    // assigned by hand. S1 and S1Dev, for instance, come from different bytes.
    const std::uint8_t s0 = Img.C(192), s1 = Img.C(193);
    s.Weg1 = Bit(s0, 0);
    s.Weg2 = Bit(s0, 1);
    s.Netz = Bit(s0, 2);
    s.Batt = Bit(s0, 3);
    s.S1 = Bit(s0, 4);
    s.S1Dev = Bit(s1, 5);
    s.Tfr = Bit(s0, 5);
    s.SumRuheLiSt = Bit(s1, 7);
    s.ZielRNrTest = Bit(s1, 0);
    s.Weg1u2 = Bit(s0, 6);
    s.Sabo = Bit(s0, 7);
    s.Lan2 = Bit(s1, 1);
    s.Key = Bit(s1, 2);
    s.KozDAll = Bit(s1, 3);
    // These delays are stored as they stand, without the Delay rule that the event records use.
    // They follow each other from 168 to 186, except DelayS1Dev, which lies apart at 190.
    s.DelayWay1 = Img.C16(168);
    s.DelayWay2 = Img.C16(170);
    s.DelayNetz = Img.C16(172);
    s.DelayBatt = Img.C16(174);
    s.DelayS1 = Img.C16(176);
    s.DelayS1Dev = Img.C16(190);
    s.DelayWay1u2 = Img.C16(178);
    s.DelayZielRNrTest = Img.C16(180);
    s.DelayLan2 = Img.C16(182);
    s.DelayKey = Img.C16(184);
    s.DelayKozDAll = Img.C16(186);

    TCfgPortAllg& pa = D.PortAllg;
    pa.QuittPortFkt = Bit(Img.C(196), 0);
    // Ten bits above the flag in bit 0, so the value runs from 0 to 1023.
    pa.PQuittSchaltz = Bits(Img.C16(196), 1, 10);
    pa.PQuittRuhe = Bit(Img.C(197), 7);
    const std::uint32_t bisStoe = Bits(Img.C16(198), 0, 12);
    // 0 in the image stands for 240; any other value of the twelve bits, 1 to 4095, is taken as it
    // is.
    pa.ZeitBisStoe = bisStoe == 0 ? 240u : bisStoe;

    TCfgSchnittstAllg& sa = D.SchnittstAllg;
    sa.NetzTyp = Bits(Img.C(200), 0, 3);
    sa.NetzAnschluss = Bit(Img.C(200), 3);

    TCfgSysAllg& a = D.SysAllg;
    // Nine flags run on across the two bytes in groups of three for NSL, SMS and Voice, each in
    // the order L, R, S. The ninth, TrennenS_Voice, therefore falls into bit 0 of the second byte.
    const std::uint8_t t0 = Img.C(220), t1 = Img.C(221);
    a.TrennenL_NSL = Bit(t0, 0);
    a.TrennenL_SMS = Bit(t0, 3);
    a.TrennenL_Voice = Bit(t0, 6);
    a.TrennenS_NSL = Bit(t0, 2);
    a.TrennenS_SMS = Bit(t0, 5);
    a.TrennenS_Voice = Bit(t1, 0);
    a.TrennenR_NSL = Bit(t0, 1);
    a.TrennenR_SMS = Bit(t0, 4);
    a.TrennenR_Voice = Bit(t0, 7);
    a.RemoteTime = Bits(Img.C(222), 0, 4);
    a.TrennenPPP = Bit(t1, 1);

    const std::uint8_t w = Img.C(224);
    sa.WLokal = Bit(w, 0);
    sa.WRemote = Bit(w, 1);
    sa.Uebertragung = Bit(w, 2);
    sa.LiBuendel = Bit(w, 3);
    places::SchnittstWord24(sa, Bit(w, 4));
    sa.X7Funktion = Bits(w, 5, 3);
    // Byte 228 is shared by four fields: bits 0 to 2 are WaitQueue, bit 3 is this one, bits 4 to 6
    // are FctNslEvtAnwahlen and bit 7 is RemRCFreig.
    D.Geraet.EvtZielPrioOff = Bit(Img.C(228), 3);
    D.Geraet.FctNslEvtAnwahlen = Bits(Img.C(228), 4, 3);

    // Baud index and function code of the four serial interfaces; devices of kinds 2 to 4
    // keep them in interface order, the others swap the first two and have no fourth.
    auto pair = [&](int at, int index) {
        // Bits 0 and 1 of the byte are not used here. A byte 0xB4 gives 1 for word index and 11
        // for word index + 1.
        SerialParams[index] = Bits(Img.C(at), 2, 2);
        SerialParams[index + 1] = Bits(Img.C(at), 4, 4);
    };
    // DevKind comes from the customer text converted above. For versions up to 0x322 the text does
    // not reach that field, so the value K already had decides.
    if (K.DevKind == 2 || K.DevKind == 3 || K.DevKind == 4) {
        pair(225, 3);
        pair(230, 5);
        pair(231, 7);
        pair(232, 9);
    } else {
        pair(225, 5);
        pair(230, 3);
        pair(231, 7);
    }
    ConvertWartung(Img.C16(234));
    // Images before version 0x313 do not supply this byte and get 20; VdsCode below gets 255 in
    // the same case.
    sa.X7SigDelay = version_ >= 0x313 ? Img.C(226) : 20u;
    sa.WaitQueue = Bits(Img.C(228), 0, 3);
    sa.RemRCFreig = Bit(Img.C(228), 7);
    SerialParams[2] = Bits(Img.C(616), 0, 4);
    // Needs all the words set above. For 7.00 words 0 and 1 are still 0 at this point, since the
    // module step fills them later.
    G.ConvertLegacySchnittst(static_cast<int>(SerialParams[0]), static_cast<int>(SerialParams[1]),
                             static_cast<int>(SerialParams[2]), static_cast<int>(SerialParams[3]),
                             static_cast<int>(SerialParams[4]), static_cast<int>(SerialParams[5]),
                             static_cast<int>(SerialParams[6]), static_cast<int>(SerialParams[7]),
                             static_cast<int>(SerialParams[8]), static_cast<int>(SerialParams[9]),
                             static_cast<int>(SerialParams[10]));
    sa.AbiStoeAus = Bit(Img.C(616), 4);
    sa.VdsCode = version_ >= 0x313 ? Img.C(22) : 255u;

    // Three tables of four u16 references each, one table per channel. The NSL table covers bytes
    // 1112 to 1119, and SMS and Voice follow directly.
    for (int n = 0; n < 4; ++n) {
        ConvertSysMeldNsl(n, Img.C16(1112 + 2 * n));
        ConvertSysMeldSms(n, Img.C16(1120 + 2 * n));
        ConvertSysMeldVoice(n, Img.C16(1128 + 2 * n));
    }
    for (int n = 0; n < 4; ++n) {
        ConvertRoutineNsl(n, Img.C16(1192 + 2 * n));
        ConvertRoutineSms(n, Img.C16(1200 + 2 * n));
        ConvertRoutineVoice(n, Img.C16(1208 + 2 * n));
    }
    // With secondPath set the record goes to D.Stoerruf2Weg and the index 0 is not used.
    ConvertStoerruf(0, Img.C16(1272), true);
    ConvertCentralServerWords(Img.C16(288));
    ConvertVirtLinien(Img.C16(292));
    ConvertEinzelMelder(Img.C16(1274));
    if (Ctx.IsEspa) ConvertSysErw(Img.C16(654));
    ConvertIpReceiverEvt(Img.C16(656));
    for (int n = 0; n < 4; ++n)
        ConvertStoerruf(n, Img.C16(1276 + 2 * n), false);
}

void TLegacyConvert::ConvertCustomerText() {
    // Fields each ended by ";": numbers into the option words, then the customer's texts. An
    // empty field leaves its target; a field without its ";" is missing and stores 0 or "".
    std::string text(D.Kopf.LegacyText, strnlen(D.Kopf.LegacyText, sizeof D.Kopf.LegacyText));
    // Cuts the next field off the front of text. Once no ";" is left, text is no longer shortened,
    // so every later field is missing too. With "1;;5" the first number is 1, the second target
    // stays as it was, and the third is stored as 0, since the 5 has no ";" behind it.
    auto next = [&](bool* missing) {
        const std::size_t end = text.find(';');
        *missing = end == std::string::npos;
        if (*missing) return std::string();
        std::string field = text.substr(0, end);
        text.erase(0, end + 1);
        return field;
    };
    // The option words in the order the text holds them; the fifth word of the options group
    // (+56) has no name in the record and is kept as the text gives it.
    constexpr std::size_t kNumbers[23] = {
        offsetof(TCfgKunde, ViewOnly),      offsetof(TCfgKunde, UseNsl),
        offsetof(TCfgKunde, UseVoice),      offsetof(TCfgKunde, UseSms),
        offsetof(TCfgKunde, Numbering),     offsetof(TCfgKunde, OptRRuf),
        offsetof(TCfgKunde, OptLiNr),       offsetof(TCfgKunde, OptStoerR),
        offsetof(TCfgKunde, Reserved2),     offsetof(TCfgKunde, FernzuOn),
        offsetof(TCfgKunde, OptWartHlpdsk), offsetof(TCfgKunde, OptLiVerz),
        offsetof(TCfgKunde, OptNakPort),    offsetof(TCfgKunde, SoFunktion),
        offsetof(TCfgKunde, OptBereich),    offsetof(TCfgKunde, OptExtLed),
        offsetof(TCfgKunde, OptX31Op),      offsetof(TCfgKunde, OptLiFkt),
        offsetof(TCfgKunde, DevKind),       offsetof(TCfgKunde, OptJUVRel),
        offsetof(TCfgKunde, OptLiNr1),      offsetof(TCfgKunde, OptLiBlocken),
        offsetof(TCfgKunde, OptFlags)};
    // The loop below writes four bytes at each offset; a Reserved2 of another size would no longer
    // match that write.
    static_assert(sizeof(TCfgKunde::Reserved2) == 4);
    auto* kunde = reinterpret_cast<std::uint8_t*>(&K);
    // Up to version 0x322 the text holds only the numbers up to OptExtLed. The seven after it keep
    // their values, and the customer's texts follow directly, so a wrong count would shift every
    // text.
    const int count = version_ <= 0x322 ? 16 : 23;
    for (int i = 0; i < count; ++i) {
        bool missing = false;
        const std::string field = next(&missing);
        if (!missing && field.empty()) continue;
        const std::uint32_t v = missing ? 0u : Number(field);
        std::memcpy(kunde + kNumbers[i], &v, sizeof v);
    }

    struct TTextField {
        char* dst;
        std::size_t cap;
    };
    const TTextField texts[14] = {
        {K.KndName, sizeof K.KndName}, {K.Firma, sizeof K.Firma}, {K.Strasse, sizeof K.Strasse},
        {K.Plz, sizeof K.Plz},         {K.Ort, sizeof K.Ort},     {K.Fernzu, sizeof K.Fernzu},
        {K.TelNr, sizeof K.TelNr},     {K.Fax, sizeof K.Fax},     {K.Handy, sizeof K.Handy},
        {K.EMail, sizeof K.EMail},     {K.Memo, sizeof K.Memo},   {K.KndNr, sizeof K.KndNr},
        {K.Fernzu2, sizeof K.Fernzu2}, {K.SerNo, sizeof K.SerNo}};
    // Before version 0x550 the text ends without a serial number, and K.SerNo keeps what it held.
    const int textCount = version_ < 0x550 ? 13 : 14;
    for (int i = 0; i < textCount; ++i) {
        bool missing = false;
        const std::string field = next(&missing);
        if (!missing && field.empty()) continue;
        CopyField(field, texts[i].dst, texts[i].cap);
    }
    // Limits the serial number to eight characters, whether it came from the text or was there
    // before.
    K.SerNo[8] = 0;
}

// Converts ten entries of eight bytes: the rights in bytes 0 and 1, the text reference in bytes 2
// and 3, and the valid mark in byte 4. It runs after SerialParams[0] and [1] are set, because they
// decide which bit gives right 10.
void TLegacyConvert::ConvertPasswords() {
    // Rights that the image does not set stay 0; 6.80 with module words takes the ninth right
    // from another bit.
    const bool moduleWords = SerialParams[0] != 0 || SerialParams[1] != 0;
    for (int n = 0; n < 10; ++n) {
        const bytes::TByteCursor e = Img.At(kCommonAt + 44 + 8 * static_cast<std::uint32_t>(n), 8);
        TCfgPasswort& p = D.Passwort[n];
        // Only writes a 1 and never clears, so a right already set in the record stays set. The
        // bit numbers do not run along with the rights: bit 2 of byte 0 is passed over, and right
        // 3 comes from byte 1.
        auto set = [&](std::uint8_t b, int bit, int right) {
            if (Bit(b, bit)) p.Sp[right] = 1;
        };
        set(e.U8At(0), 0, 0);
        set(e.U8At(0), 1, 1);
        set(e.U8At(0), 3, 2);
        set(e.U8At(1), 2, 3);
        set(e.U8At(0), 4, 4);
        set(e.U8At(0), 5, 5);
        set(e.U8At(0), 6, 6);
        set(e.U8At(0), 7, 7);
        set(e.U8At(1), 0, 8);
        set(e.U8At(1), 1, 9);
        set(e.U8At(1), moduleWords ? 6 : 7, 10);
        set(e.U8At(1), 3, 11);
        set(e.U8At(1), 4, 12);
        p.Valid = e.U8At(4);
        // Password 0 does not come from the image: its text is the one given to the constructor,
        // scrambled here to match the form of the others.
        if (n == 0) {
            CopyField(Global_Fkt::ScrambleText(pwdOhne_), p.Pwd, sizeof p.Pwd);
        } else {
            // The image holds the texts in the record's scrambled form.
            Img.Text(TTextBase::TB1, e.U16At(2), p.Pwd, sizeof p.Pwd);
        }
    }
}

void TLegacyConvert::ConvertSysAllgRecord(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 13);
    if (!r) return;
    TCfgSysAllg& a = D.SysAllg;
    a.DelayStart = r.U8At(0);
    a.DelayRetry = r.U8At(1);
    a.DelayEinzel = r.U8At(2);
    // Stored less one: a byte of 4 gives 3. The subtraction is unsigned, so a byte of 0 gives
    // 0xFFFFFFFF.
    a.RetryCnt = static_cast<std::uint32_t>(r.U8At(3)) - 1u;
    a.DtmfEingabePause = r.U8At(8);
    a.DtmfWaitIn = r.U8At(10);
    a.DtmfWaitOut = r.U8At(9);
    a.ZielWWCnt = r.U8At(11);
    // Runs after the three values are stored and before UseGsm, so UseGsm ends up as the image has
    // it, whatever the call sets.
    if (a.DtmfEingabePause == 5 && a.DtmfWaitIn == 10 && a.DtmfWaitOut == 10) G.UpdateSysAllgDefaults();
    a.UseGsm = r.U8At(12);
}

void TLegacyConvert::ConvertWartung(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 6);
    if (!r) return;
    D.Wartung.TimeMax = r.U16At(0);
    D.Wartung.TimeLead = r.U16At(2);
    D.Wartung.TimeEnlarge = r.U16At(4);
}

} // namespace legacy

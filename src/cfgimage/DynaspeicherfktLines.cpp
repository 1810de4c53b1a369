// Line records of module lines and virtual lines, the virtual-line table and the announcement
// entry that the line, system-message and routine writers share.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LineKept.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

using namespace image_bytes;

namespace {

constexpr int kLineHeadSize = 44;
constexpr int kVirtHeadSize = 36;
constexpr int kRoutingSize = 36;
constexpr int kAnsageEntrySize = 20;
constexpr int kVirtTableSize = 80;
constexpr int kPortCount = 152;

template <class R> bool AnySlot(const R& r, int n) {
    for (int k = 0; k < n; ++k)
        if (r.Ziel[k] != 0) return true;
    return false;
}

template <class R> void PutSlots(std::uint8_t* dst, const R& r, int used) {
    for (int k = 0; k < 12; ++k)
        dst[k] = k < used ? SlotByte(r.Ziel[k]) : 255;
}

template <class R> void GetSlots(R& r, const std::uint8_t* src) {
    for (int k = 0; k < 12; ++k)
        r.Ziel[k] = SlotValue(src[k]);
}

std::uint8_t TriggerBits(std::uint32_t ausl) {
    return ausl == 1 ? 1 : ausl == 2 ? 2 : ausl == 3 ? 3 : 0;
}

/// The trigger the bits give; no bit keeps the one the record holds.
std::uint32_t TriggerFromBits(std::uint32_t ausl, std::uint8_t b) {
    switch (b & 3) {
    case 3:
        return 3;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return ausl;
    }
}

void PutPortGroup(std::uint8_t* rec, int at, int timeAt, const TCfgLinieSecPort& g, int scale) {
    rec[at] = static_cast<std::uint8_t>(((g.ModulSlot & 15) << 4) | (g.Belegt ? 8 : 0));
    rec[at + 1] = static_cast<std::uint8_t>(g.ModulAusgang);
    Put16(rec + timeAt, g.Zeit * static_cast<std::uint32_t>(scale));
}

void GetPortGroup(const std::uint8_t* rec, int at, int timeAt, TCfgLinieSecPort& g, int scale) {
    g.ModulSlot = rec[at] >> 4;
    g.Belegt = (rec[at] >> 3) & 1;
    g.ModulAusgang = rec[at + 1];
    g.Zeit = Get16(rec + timeAt) / static_cast<std::uint32_t>(scale);
}

} // namespace

std::uint16_t Dyna_Speicher_Fkt::AppendAnsageEntry(const std::string& name, const std::string& name2) {
    if (!Doc.CfgKunde.UseVoice || (name.empty() && name2.empty())) return 0;
    std::uint8_t e[kAnsageEntrySize] = {};
    e[0] = static_cast<std::uint8_t>(Gf.FindAnsageIndex(rtl::Cp1252ToUtf8(name)));
    return static_cast<std::uint16_t>(AppendBlock(e, sizeof e));
}

std::string Dyna_Speicher_Fkt::WriteLineRecord(int index, int kind) {
    const bool virt = kind == 2;
    if (index < 0 || index >= (virt ? 32 : 256)) return "0";
    TCfgData& d = Doc.CfgData;
    const TCfgKunde& kd = Doc.CfgKunde;
    const TCfgLinie& li = d.Linie[index];
    const bool optVirt = kd.OptBereich != 0;
    const bool sia = Dyna_Speicher_Fkt::TwoLetterCodes();
    const bool twoForm = d.Geraet.TextMode == 1;

    std::uint8_t head[kLineHeadSize] = {};
    if (virt) {
        const TCfgVirtLinie& vl = d.VirtLinie[index];
        Put16(head + 0, AppendString(FieldText(vl.Txt, sizeof vl.Txt)));
        head[2] = optVirt ? static_cast<std::uint8_t>(vl.Bereich & 15) : 0;
    } else {
        Put16(head + 4, AppendString(FieldText(li.Txt, sizeof li.Txt)));
        head[0] = static_cast<std::uint8_t>(index);
        head[1] = li.VirtLiNr == 0 ? 255 : static_cast<std::uint8_t>(li.VirtLiNr - 1);
        Put16(head + 2, li.LiVerz);
        std::uint8_t b6 = li.RTyp < 20 ? static_cast<std::uint8_t>(li.RTyp & 15) : 0;
        if (optVirt) b6 |= static_cast<std::uint8_t>((li.Bereich & 15) << 4);
        head[6] = b6;
        std::uint8_t b7 = (li.Abschaltbar ? 1 : 0) | (li.ScharfFreigabe ? 2 : 0) | (li.Negiert ? 4 : 0) |
                          (li.Sirene ? 8 : 0);
        if (li.ModulArt == 5 || li.ModulArt == 14) {
            const TCfgLinieNsl& n = d.LinieNsl[index];
            for (int k = 0; k < 12; ++k) {
                const std::uint32_t z = n.Ziel[k];
                if (z >= 1 && z <= 8) {
                    const std::uint32_t prot = d.ZielNsl[z - 1].Typ;
                    if (prot == 1 || prot == 5) b7 |= 16;
                }
            }
        }
        head[7] = b7;
        const std::uint32_t fkt = li.LiFkt;
        head[9] = static_cast<std::uint8_t>(fkt);
        std::uint16_t areaMask = 0;
        for (int k = 0; k < 16; ++k)
            if (li.SecBereich[k] == 1) areaMask = static_cast<std::uint16_t>(areaMask | (1u << k));
        std::uint32_t secOfs = 0;
        switch (fkt) {
        case 1: {
            std::uint8_t r[20] = {};
            PutPortGroup(r, 0, 4, li.SecPort[0], 10);
            Put16(r + 8, li.Freigabe);
            secOfs = AppendBlock(r, sizeof r);
            break;
        }
        case 2: {
            std::uint8_t r[20] = {};
            PutPortGroup(r, 0, 4, li.SecPort[0], 10);
            Put16(r + 8, areaMask);
            PutPortGroup(r, 12, 16, li.SecPort[2], 10);
            secOfs = AppendBlock(r, sizeof r);
            break;
        }
        case 3:
        case 5: {
            const int scale = fkt == 5 ? 600 : 10;
            std::uint32_t folgeOfs = 0, freigOfs = 0;
            if (li.SecPort[2].Belegt) {
                std::uint8_t r[8] = {};
                PutPortGroup(r, 0, 4, li.SecPort[2], scale);
                folgeOfs = AppendBlock(r, sizeof r);
            }
            if (li.SecPort[1].Belegt) {
                std::uint8_t r[8] = {};
                PutPortGroup(r, 0, 4, li.SecPort[1], scale);
                Put16(r + 6, folgeOfs);
                freigOfs = AppendBlock(r, sizeof r);
            }
            std::uint8_t r[16] = {};
            PutPortGroup(r, 0, 4, li.SecPort[0], scale);
            Put16(r + 6, freigOfs);
            if (fkt == 5) r[8] = li.DisKamera ? 1 : 0;
            secOfs = AppendBlock(r, sizeof r);
            break;
        }
        case 4: {
            std::uint8_t r[36] = {};
            Put16(r + 0, areaMask);
            r[2] = static_cast<std::uint8_t>((Gf.HasLinieRef9(static_cast<int>(li.Bereich)) ? 1 : 0) |
                                             (li.Flag ? 2 : 0));
            PutPortGroup(r, 4, 8, li.SecPort[1], 10);
            PutPortGroup(r, 12, 16, li.SecPort[0], 10);
            PutPortGroup(r, 20, 24, li.SecPort[2], 10);
            secOfs = AppendBlock(r, sizeof r);
            break;
        }
        case 7: {
            std::uint8_t r[8] = {};
            Put16(r + 0, li.SaboRueck);
            secOfs = AppendBlock(r, sizeof r);
            break;
        }
        case 11: {
            std::uint8_t r[12] = {};
            r[0] = static_cast<std::uint8_t>(li.Vpn);
            secOfs = AppendBlock(r, sizeof r);
            break;
        }
        default: // functions 6, 8, 9, 10 and 12 have no record of their own
            break;
        }
        Put16(head + 10, secOfs);
    }

    // The four routing records of the line (or of the virtual line's routing index).
    std::uint32_t routing[4] = {};
    const TCfgLinieNsl& n = d.LinieNsl[index];
    if (kd.UseNsl && (AnySlot(n, 12) || li.EspaFreigabe)) {
        std::uint8_t r[kRoutingSize] = {};
        r[0] = sia ? 0 : static_cast<std::uint8_t>(n.Code);
        std::uint8_t b1 =
            sia ? static_cast<std::uint8_t>((n.SiaCode != 0 ? 1 : 0) | (n.SiaCodeRuhe != 0 ? 2 : 0)) : 3;
        b1 |= 4;
        if (n.NslOne) b1 |= 8;
        if (n.Nak || kd.OptNakPort == 0) b1 |= 16;
        b1 |= 32;
        if (n.AlertInd) b1 |= 64;
        if (kd.OptFlags & kCfgOptPrimAlter) b1 |= 128;
        r[1] = b1;
        r[2] = static_cast<std::uint8_t>(((kd.OptFlags & kCfgOptPrimFirst) ? 1 : 0) |
                                         (AnyZielNslFlag() ? 2 : 0) | (li.EspaFreigabe ? 4 : 0));
        Put16(r + 4, n.Zusatz);
        r[6] = static_cast<std::uint8_t>(li.LiNr);
        PutSlots(r + 8, n, 8);
        if (sia) {
            Put16(r + 24, n.SiaCode);
            Put16(r + 26, n.SiaCodeRuhe);
        } else {
            r[20] = MapCodeChar(static_cast<int>(n.Code));
        }
        routing[0] = AppendBlock(r, sizeof r);
    }
    const TCfgLinieSms& s = d.LinieSms[index];
    if (kd.UseSms && AnySlot(s, 12)) {
        const std::string text = FieldText(s.Txt, sizeof s.Txt);
        const std::uint32_t textOfs = twoForm ? AppendGsmText(text) : AppendString(text);
        std::uint8_t r[kRoutingSize] = {};
        r[0] = static_cast<std::uint8_t>(TriggerBits(s.Ausl) | 4 | (s.One ? 8 : 0) | 16);
        Put16(r + 4, textOfs);
        PutSlots(r + 8, s, 8);
        routing[1] = AppendBlock(r, sizeof r);
    }
    const TCfgLinieVoice& v = d.LinieVoice[index];
    if (kd.UseVoice && AnySlot(v, 12)) {
        const std::uint16_t ans = AppendAnsageEntry(FieldText(v.Ansage, sizeof v.Ansage), "");
        std::uint8_t r[kRoutingSize] = {};
        r[0] = static_cast<std::uint8_t>(TriggerBits(v.Ausl) | 4 | (v.QuittMaske != 0 ? 8 : 0) |
                                         (v.Nak ? 16 : 0) | 32);
        Put16(r + 4, ans);
        Put16(r + 6, v.QuittMaske);
        PutSlots(r + 8, v, 12);
        routing[2] = AppendBlock(r, sizeof r);
    }
    const TCfgLinieEMail& m = d.LinieEMail[index];
    if (kd.UseEMail && AnySlot(m, 12)) {
        const std::string text = FieldText(m.Text, sizeof m.Text);
        const std::uint32_t textOfs = twoForm ? AppendGsmText(text) : AppendString(text);
        std::uint8_t r[kRoutingSize] = {};
        r[0] = static_cast<std::uint8_t>(TriggerBits(m.Ausl) | 4 | 8 | (m.Nak ? 16 : 0) | 32);
        Put16(r + 4, textOfs);
        PutSlots(r + 8, m, 8);
        routing[3] = AppendBlock(r, sizeof r);
    }

    if (!lines::LineKept(d, kd, index, virt)) return "0";
    const int at = virt ? 12 : 20;
    for (int c = 0; c < 4; ++c)
        Put16(head + at + 2 * c, routing[c]);
    return std::to_string(AppendBlock(head, virt ? kVirtHeadSize : kLineHeadSize));
}

std::uint16_t Dyna_Speicher_Fkt::BuildVirtLinien() {
    std::uint8_t table[kVirtTableSize] = {};
    for (int i = 0; i < 32; ++i) {
        if (!Doc.CfgData.VirtLinie[i].InUse) continue;
        Put16(table + 2 * i, static_cast<std::uint32_t>(std::stoul(WriteLineRecord(i, 2))));
    }
    return static_cast<std::uint16_t>(AppendBlock(table, sizeof table));
}

bool Dyna_Speicher_Fkt::ParseVirtLinien(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* t = DynAt(offset, kVirtTableSize);
    if (t == nullptr) return false;
    const std::uint32_t textWord = ReadDynHeader != nullptr ? ReadDynHeader[1] : 0;
    if (textWord > ReadDynSize) return false;
    for (int i = 0; i < 32; ++i) {
        const std::uint16_t o = Get16(t + 2 * i);
        if (o == 0) continue;
        const std::uint8_t* head = DynAt(o, kVirtHeadSize);
        if (head == nullptr || ReadLineRecord(head, ReadDyn + textWord, ReadDyn, 2, i) < 0) return false;
        Doc.CfgData.VirtLinie[i].InUse = 1;
    }
    return true;
}

int Dyna_Speicher_Fkt::ReadLineRecord(const std::uint8_t* head, const std::uint8_t* textBase,
                                      const std::uint8_t* dynData, int kind, int index) {
    const bool virt = kind == 2;
    const std::uint32_t headLen = virt ? kVirtHeadSize : kLineHeadSize;
    if (ReadDyn == nullptr || dynData != ReadDyn || head == nullptr || textBase == nullptr) return -1;
    const auto base = reinterpret_cast<std::uintptr_t>(ReadDyn);
    const auto h = reinterpret_cast<std::uintptr_t>(head);
    const auto tb = reinterpret_cast<std::uintptr_t>(textBase);
    if (h < base || h - base + headLen > ReadDynSize || tb < base || tb - base > ReadDynSize) return -1;
    if (virt && (index < 0 || index >= 32)) return -1;

    TCfgData& d = Doc.CfgData;
    const bool twoForm = d.Geraet.TextMode == 1;
    const int n = virt ? index : head[0];
    TCfgLinie& li = d.Linie[n];

    // A text of the file: offset 0 means none; one outside the bytes held refuses the record.
    auto text = [&](char* dst, std::size_t size, std::uint16_t o, bool routingText) {
        if (o == 0) {
            if (!(routingText && twoForm)) dst[0] = 0;
            return true;
        }
        std::uint32_t at = o;
        if (routingText && twoForm) {
            // Step over the converted form to the text as typed.
            const std::uint32_t start = static_cast<std::uint32_t>(tb - base) + o;
            if (start >= ReadDynSize) return false;
            const void* z = std::memchr(ReadDyn + start, 0, ReadDynSize - start);
            if (z == nullptr) return false;
            at = o + static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(z) - (ReadDyn + start)) + 1;
        }
        return FetchText(dst, size, textBase, at);
    };

    std::uint16_t routing[4];
    if (virt) {
        TCfgVirtLinie& vl = d.VirtLinie[index];
        vl.Bereich = head[2] & 15;
        if (!text(vl.Txt, sizeof vl.Txt, Get16(head + 0), false)) return -1;
        for (int c = 0; c < 4; ++c)
            routing[c] = Get16(head + 12 + 2 * c);
    } else {
        li.Abschaltbar = head[7] & 1;
        li.ScharfFreigabe = (head[7] >> 1) & 1;
        li.Negiert = (head[7] >> 2) & 1;
        li.Sirene = (head[7] >> 3) & 1;
        li.RTyp = head[6] & 15;
        li.Bereich = head[6] >> 4;
        li.LiNr = head[0];
        li.VirtLiNr = head[1] == 255 ? 0 : head[1] + 1u;
        li.LiVerz = Get16(head + 2);
        // The line text fills its field without a terminating zero at 60 characters.
        char txt[sizeof li.Txt + 1] = {};
        if (!text(txt, sizeof txt, Get16(head + 4), false)) return -1;
        std::memcpy(li.Txt, txt, sizeof li.Txt);
        const std::uint32_t fkt = head[9];
        li.LiFkt = fkt;
        const std::uint16_t secOfs = Get16(head + 10);
        // Port groups read, for marking their ports: SecPort index and role.
        int roles[3] = {0, 0, 0};
        bool read[3] = {false, false, false};
        if (secOfs != 0) {
            auto rec = [&](std::uint16_t o, std::uint32_t len) { return DynAt(o, len); };
            auto areas = [&](std::uint16_t mask) {
                for (int k = 0; k < 16; ++k)
                    if (mask & (1u << k)) li.SecBereich[k] = 1;
            };
            switch (fkt) {
            case 1: {
                const std::uint8_t* r = rec(secOfs, 20);
                if (r == nullptr) return -1;
                GetPortGroup(r, 0, 4, li.SecPort[0], 10);
                li.Freigabe = Get16(r + 8);
                read[0] = true;
                roles[0] = 3;
                break;
            }
            case 2: {
                const std::uint8_t* r = rec(secOfs, 20);
                if (r == nullptr) return -1;
                GetPortGroup(r, 0, 4, li.SecPort[0], 10);
                areas(Get16(r + 8));
                GetPortGroup(r, 12, 16, li.SecPort[2], 10);
                read[0] = read[2] = true;
                roles[0] = 7;
                roles[2] = 8;
                break;
            }
            case 3:
            case 5: {
                const int scale = fkt == 5 ? 600 : 10;
                const int role = fkt == 5 ? 5 : 4;
                const std::uint8_t* r = rec(secOfs, 16);
                if (r == nullptr) return -1;
                GetPortGroup(r, 0, 4, li.SecPort[0], scale);
                read[0] = true;
                if (fkt == 5) li.DisKamera = r[8] & 1;
                const std::uint16_t freigOfs = Get16(r + 6);
                if (freigOfs != 0) {
                    const std::uint8_t* f = rec(freigOfs, 8);
                    if (f == nullptr) return -1;
                    GetPortGroup(f, 0, 4, li.SecPort[1], scale);
                    read[1] = true;
                    const std::uint16_t folgeOfs = Get16(f + 6);
                    if (folgeOfs != 0) {
                        const std::uint8_t* g = rec(folgeOfs, 8);
                        if (g == nullptr) return -1;
                        GetPortGroup(g, 0, 4, li.SecPort[2], scale);
                        read[2] = true;
                    }
                }
                roles[0] = roles[1] = roles[2] = role;
                break;
            }
            case 4: {
                const std::uint8_t* r = rec(secOfs, 36);
                if (r == nullptr) return -1;
                areas(Get16(r + 0));
                li.Flag = (r[2] >> 1) & 1;
                GetPortGroup(r, 4, 8, li.SecPort[1], 10);
                GetPortGroup(r, 12, 16, li.SecPort[0], 10);
                GetPortGroup(r, 20, 24, li.SecPort[2], 10);
                read[0] = read[1] = read[2] = true;
                roles[0] = 1;
                roles[1] = 2;
                roles[2] = 8;
                break;
            }
            case 7: {
                const std::uint8_t* r = rec(secOfs, 8);
                if (r == nullptr) return -1;
                li.SaboRueck = Get16(r);
                break;
            }
            case 11: {
                const std::uint8_t* r = rec(secOfs, 12);
                if (r == nullptr) return -1;
                li.Vpn = r[0];
                break;
            }
            default:
                break;
            }
        }
        for (int g = 0; g < 3; ++g) {
            if (!read[g] || !li.SecPort[g].Belegt) continue;
            const std::uint32_t p = ModulPortBasis[li.SecPort[g].ModulSlot & 15] + li.SecPort[g].ModulAusgang;
            if (p < kPortCount) {
                TCfgPort& port = d.Port[p];
                port.Belegt = 1;
                port.LiFkt = fkt;
                port.LiRolle = static_cast<std::uint32_t>(roles[g]);
            }
        }
        if (kind == 1) return n;
        for (int c = 0; c < 4; ++c)
            routing[c] = Get16(head + 20 + 2 * c);
    }

    if (routing[0] != 0) {
        const std::uint8_t* r = DynAt(routing[0], kRoutingSize);
        if (r == nullptr) return -1;
        TCfgLinieNsl& ns = d.LinieNsl[n];
        ns.Code = r[0];
        ns.CodeRuhe = r[0];
        ns.SiaCode = Get16(r + 24);
        ns.SiaCodeRuhe = Get16(r + 26);
        ns.Zusatz = Get16(r + 4);
        ns.Aktiv = (r[1] >> 2) & 1;
        ns.NslOne = (r[1] >> 3) & 1;
        ns.Nak = (r[1] >> 4) & 1;
        ns.AlertInd = (r[1] >> 6) & 1;
        li.LiNr = r[6];
        li.EspaFreigabe = (r[2] >> 2) & 1;
        if (r[2] & 2) SetAllZielNslFlag(true);
        GetSlots(ns, r + 8);
    }
    if (routing[1] != 0) {
        const std::uint8_t* r = DynAt(routing[1], kRoutingSize);
        if (r == nullptr) return -1;
        TCfgLinieSms& s = d.LinieSms[n];
        s.Ausl = TriggerFromBits(s.Ausl, r[0]);
        s.Aktiv = (r[0] >> 2) & 1;
        s.One = (r[0] >> 3) & 1;
        GetSlots(s, r + 8);
        if (!text(s.Txt, sizeof s.Txt, Get16(r + 4), true)) return -1;
    }
    if (routing[2] != 0) {
        const std::uint8_t* r = DynAt(routing[2], kRoutingSize);
        if (r == nullptr) return -1;
        TCfgLinieVoice& v = d.LinieVoice[n];
        v.Ausl = TriggerFromBits(v.Ausl, r[0]);
        v.Aktiv = (r[0] >> 2) & 1;
        v.One = (r[0] >> 3) & 1;
        v.Nak = (r[0] >> 4) & 1;
        v.QuittMaske = Get16(r + 6);
        GetSlots(v, r + 8);
        const std::uint16_t ans = Get16(r + 4);
        if (ans != 0 && !DynFits(ans, 1)) return -1;
        FetchAnsageName(v.Ansage, ReadDyn, ans);
    }
    if (routing[3] != 0) {
        const std::uint8_t* r = DynAt(routing[3], kRoutingSize);
        if (r == nullptr) return -1;
        TCfgLinieEMail& m = d.LinieEMail[n];
        m.Ausl = TriggerFromBits(m.Ausl, r[0]);
        m.ImageBit2 = (r[0] >> 2) & 1;
        m.Alle = (r[0] >> 3) & 1;
        m.Nak = (r[0] >> 4) & 1;
        GetSlots(m, r + 8);
        if (!text(m.Text, sizeof m.Text, Get16(r + 4), true)) return -1;
    }
    return n;
}

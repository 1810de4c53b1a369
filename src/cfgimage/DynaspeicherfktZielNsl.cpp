// NSL destinations of the image with their trust centres and keys.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/ZielNsl.h"
#include "crypto/SecureWipe.h"

using namespace image_bytes;

namespace {

// Writes the NSL destinations into the image and reads them back. BuildZielNslList runs over the
// eight destinations, and BuildZielNsl appends texts, trust centres, links, keys and time blocks
// first, then the 176-byte main record that holds their offsets. One trust-centre counter runs
// through all destinations, because they share a single table. ParseZielNsl goes the other way:
// bytes 28 and 29 tell it path, protocol, IP mode and key kind, which decide how the rest is read.
// Device type and variant must already be set in Geraet for both directions.
constexpr std::size_t kNslList = 1044;
constexpr std::size_t kTrustCenterTable = 1572;
// The table has 16 two-byte offsets and so takes up 32 bytes of the common area from 1572 on.
constexpr int kTrustCenterMax = 16;

constexpr std::uint16_t kNslSize = 176;
constexpr std::uint16_t kTimeSize = 24;
constexpr std::uint16_t kValueSize = 20;
constexpr std::uint16_t kLinkSize = 30;
constexpr std::uint16_t kTrustCenterSize = 32;
constexpr std::uint16_t kKey40Size = 24;
constexpr std::uint16_t kKey32Size = 18;
constexpr std::size_t kKennungSize = 14;

// The key record is appended to the image as raw bytes, so a new member or changed padding would
// alter the image format. The check stops such a build.
static_assert(sizeof(TKeyRecord) == kKey40Size);

// The destination's plain fields lie at their catalogue places.
constexpr fields::TAreaId kArea = fields::TAreaId::ZielNsl;
namespace block = fields::ZielNsl::image;

bool InSet(std::uint32_t value, std::initializer_list<std::uint32_t> set) {
    for (std::uint32_t s : set)
        if (value == s) return true;
    return false;
}

/// Whether a destination on this path travels over the device's IP-capable path.
bool IsIpPath(std::uint32_t devTyp, int pathBit) {
    // Types 2, 5 and 8 use IP on path 1, types 3, 9 and 11 on path 0, and types 7 and 12 on both.
    // For the remaining types, type 0 among them, the answer is false.
    if (InSet(devTyp, {2, 5, 8})) return pathBit == 1;
    if (InSet(devTyp, {3, 9, 11})) return pathBit == 0;
    return devTyp == 7 || devTyp == 12;
}

} // namespace

// Appends one trust centre and returns its offset as decimal text, which BuildZielNsl turns back
// into a number.
std::string Dyna_Speicher_Fkt::BuildTrustCenterRecord(int nsl, int k) {
    const TCfgZielNslAutoS& row = Doc.CfgData.ZielNsl[nsl].AutoS[k];
    const std::uint32_t typ = Doc.CfgData.Geraet.DevTyp;
    std::uint8_t recBytes[kTrustCenterSize] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(2, AppendField(row.RufNr, sizeof row.RufNr));
    // Byte 4 is fixed by types 3 and 7 and chosen by the row's Weg for types 11 and 12. The parser
    // therefore takes Weg back for the latter two alone.
    if (typ == 3 || typ == 7)
        rec.Put8At(4, 1);
    else if (typ == 11 || typ == 12)
        rec.Put8At(4, row.Weg != 0 ? 1 : 0);
    fields::WriteImageBlock(kArea, block::TrustCentre, Doc.CfgData.ZielNsl[nsl], rec, k);
    return std::to_string(AppendBlock(rec));
}

// Appends one destination. trustCenters is the next free number in the shared table and must be
// handed on unchanged from one destination to the next.
void Dyna_Speicher_Fkt::BuildZielNsl(int i, int& trustCenters) {
    TCfgData& d = Doc.CfgData;
    TCfgZielNsl& z = d.ZielNsl[i];
    const std::uint32_t typ = d.Geraet.DevTyp;
    const std::uint32_t variant = d.Geraet.DevSubTyp;
    const std::uint32_t protocol = z.Typ;
    std::uint8_t recBytes[kNslSize] = {};
    bytes::TByteWriter rec(recBytes);

    rec.Put16At(0, AppendField(z.Name, sizeof z.Name));
    // Remembers which of the four addresses exist, since a trust centre is linked later just where
    // its address was written.
    bool addressWritten[4] = {};
    for (int k = 0; k < 4; ++k)
        if (z.RufNr[k][0] != 0) {
            rec.Put16At(4 + 2 * k, AppendField(z.RufNr[k], sizeof z.RufNr[k]));
            addressWritten[k] = true;
        }

    int pathBit = static_cast<int>(z.Weg & 1);
    int pathCode = 0;
    // Variant 5 has three paths in two fields: Weg 0 gives bit 0 and code 0, Weg 1 gives bit 0 and
    // code 1, Weg 2 gives bit 1 and code 0. Other variants use the lowest bit of Weg and leave the
    // code at 0.
    if (variant == 5) {
        pathBit = z.Weg == 2 ? 1 : 0;
        pathCode = z.Weg == 1 ? 1 : 0;
    }

    const bool pppoe = d.WegIP.TcpFct == 1;
    std::uint8_t channel;
    // For IP-capable types the channel follows from type, path and TcpFct, and the setting WegArt
    // is ignored; it counts in the last branch alone. Type 2 on path 1 gets 0 if TcpFct is 1,
    // otherwise 0xFF.
    if (((typ == 2 || typ == 5) && pathBit == 1) || ((typ == 9 || typ == 3) && pathBit == 0))
        channel = pppoe ? 0 : 0xFF;
    else if ((typ == 8 && pathBit == 1) || (typ == 11 && pathBit == 0) || (typ == 12 && pathBit == 0) ||
             (typ == 7 && pathBit == 1))
        channel = 0;
    else if (typ == 12 && pathBit == 1)
        channel = 1;
    else if (typ == 7 && pathBit == 0)
        channel = pppoe ? 1 : 0xFF;
    else
        channel = static_cast<std::uint8_t>(z.WegArt);
    rec.Put8At(32, channel);

    // Starts as the protocol number but may become 4 below. From there on the sub-records are
    // partly chosen by this value and partly by the protocol, so the two must not be mixed up.
    std::uint32_t nibble = protocol & 0x0F;
    std::uint32_t ipMode = 0;
    std::uint32_t keyKind = 0;
    bool ipPath = false;

    if (protocol == 1) {
        rec.Put8At(112, 0x39);
        rec.Put8At(114, static_cast<std::uint8_t>(FlagMask(z.ShowWayTrbl, 0) | FlagMask(z.ShowVoltTrbl, 1) |
                                                  FlagMask(z.Telim16, 2)));
        // In protocol 1 the four IDs are stored as packed digits in 32 bits each, not as the text
        // the other protocols put at 112.
        rec.Put32At(116, Global_Fkt::DigitsToBcd(z.ID[0]));
        rec.Put32At(120, Global_Fkt::DigitsToBcd(z.ID[1]));
        rec.Put32At(124, Global_Fkt::DigitsToBcd(z.ID[2]));
        rec.Put32At(128, Global_Fkt::DigitsToBcd(z.ID[3]));
    } else if (protocol == 5) {
        rec.CopyAt(112, z.ID[0], strnlen(z.ID[0], kKennungSize - 1));
    } else {
        // At most 13 characters are copied, so the 14-byte field keeps at least one zero at its
        // end.
        rec.CopyAt(112, z.ID[0], strnlen(z.ID[0], kKennungSize - 1));
        fields::WriteImageBlock(kArea, block::Protocol, z, rec);
        // Sets the whole byte, so it must come before the Or8At calls that add bits 0 to 2 further
        // down. Byte 127 works alike: bits 2 and 3 are added at the end for nibble 4.
        rec.Put8At(126, static_cast<std::uint8_t>(FlagMask(z.BlockSts, 3) | ((z.EvNb & 3) << 4) |
                                                  FlagMask(z.PortInv, 6) | FlagMask(z.WayChange, 7)));
        rec.Put8At(127, static_cast<std::uint8_t>((z.EinzelMelderTyp & 3) | ((z.CheckModem & 0x0F) << 4)));
        const bool ipAktiv = z.Kozd != 0;
        if (typ == 0) {
            ipMode = static_cast<std::uint32_t>(pathBit);
            if (pathBit == 1) rec.Or8At(126, 0x02);
        } else if (InSet(typ, {2, 5, 3, 9, 11, 8})) {
            ipPath = IsIpPath(typ, pathBit);
            if (ipPath) {
                ipMode = ipAktiv ? 1 : 0;
                if (ipAktiv) rec.Or8At(126, 0x02);
            }
            // The second destination of variant 3 is put into mode 2 whatever its path and its
            // Kozd flag say.
            if ((typ == 2 || typ == 5) && variant == 3 && i == 1) {
                ipMode = 2;
                rec.Or8At(126, 0x02);
            }
            if (typ == 8 && pathBit == 1) {
                if (protocol == 0) {
                    nibble = 4;
                    keyKind = 0;
                } else if (protocol == 2 || protocol == 3) {
                    keyKind = 1;
                } else if (protocol == 4) {
                    nibble = 4;
                    keyKind = 2;
                }
            } else if (typ != 8 && ipPath && protocol == 0) {
                nibble = 4;
            }
        } else if (typ == 7 || typ == 12) {
            ipPath = true;
            ipMode = ipAktiv ? 1 : 0;
            // On type 7 a set Ersatz on path 1 takes precedence over the mode derived from Kozd.
            if (typ == 7 && pathBit == 1 && z.Ersatz != 0) ipMode = 2;
            // Protocol 0 goes out as nibble 4 with key kind 0; the reader recognises that pair on
            // an IP path and restores protocol 0.
            if (protocol == 0) nibble = 4;
        }

        // The key rules run in sequence, and a later match replaces an earlier one, so their order
        // matters. Type 8 with protocol 2 and no Kozd got kind 1 above and falls back to 0 here,
        // because its IP mode is 0.
        if (InSet(protocol, {0, 1, 5}) || (protocol == 3 && variant == 1) ||
            (protocol == 2 && (ipMode == 0 || variant == 1)))
            keyKind = 0;
        if ((protocol == 3 && InSet(variant, {2, 3, 5})) ||
            (protocol == 2 && ipMode == 1 && InSet(variant, {2, 5})))
            keyKind = 1;
        if (protocol == 4 && InSet(variant, {1, 2, 5})) keyKind = 2;
        // Types 11 and 12 look at the protocol alone. With protocol 3 and variant 1 the rule above
        // gave 0, and this one makes it 1.
        if (typ == 11 || typ == 12) keyKind = protocol == 4 ? 2 : protocol == 3 ? 1 : 0;

        // Trust centres, keys and value block belong to the IP path; on a dial path their offsets
        // stay 0, which the reader takes as absent.
        if (ipPath) {
            if (ipMode == 0 && z.SvcDontWaitFF != 0) rec.Or8At(126, 0x04);
            if (InSet(protocol, {2, 3, 4}))
                for (int k = 0; k < 4; ++k) {
                    if (z.AutoS[k].RufNr[0] == 0) continue;
                    // A seventeenth trust centre would run past the table, so it is logged and
                    // left out while the destination itself is still written.
                    if (trustCenters >= kTrustCenterMax) {
                        Ctx.WriteLog("Zu viele TrustCenter");
                        continue;
                    }
                    const std::uint32_t tc = std::stoul(BuildTrustCenterRecord(i, k));
                    bytes::TByteWriter(Common).Put16At(kTrustCenterTable + 2 * trustCenters, tc);
                    // The link connects address k with the table number. Without an address there
                    // is no link, but the table slot is used up all the same.
                    if (addressWritten[k]) {
                        std::uint8_t linkBytes[kLinkSize] = {};
                        bytes::TByteWriter link(linkBytes);
                        link.Put8At(0, trustCenters);
                        link.Put8At(12, trustCenters);
                        rec.Put16At(48 + 2 * k, AppendBlock(link));
                    }
                    ++trustCenters;
                }
            if (InSet(protocol, {2, 3, 4}))
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t keyNr = z.SchluesselNr[k];
                    // Key number 0 means that no key is set in this place.
                    if (keyNr == 0) continue;
                    std::string key(z.Schluessel[k], strnlen(z.Schluessel[k], sizeof z.Schluessel[k]));
                    std::uint32_t ofs;
                    // Protocol 4 takes the 18-byte key form, protocols 2 and 3 the 24-byte one.
                    // The store call leaves the key in the document's key record, so it must be
                    // appended before the next key overwrites it.
                    if (protocol == 4) {
                        Gf.StoreKeyText(key, static_cast<std::uint16_t>(keyNr));
                        ofs = AppendBlock(Doc.KeyRecord32, kKey32Size);
                    } else {
                        Gf.StoreKeyText40(key, static_cast<std::uint16_t>(keyNr));
                        ofs = AppendBlock(&Doc.KeyRecord, kKey40Size);
                    }
                    crypto::SecureWipe(key);
                    rec.Put16At(64 + 2 * k, ofs);
                }
            if (nibble == 2 || nibble == 3) {
                std::uint8_t valueBytes[kValueSize] = {};
                bytes::TByteWriter value(valueBytes);
                fields::WriteImageBlock(kArea, block::Values, z, value);
                rec.Put16At(46, AppendBlock(value));
            }
            if (nibble == 0 || nibble == 4)
                for (const TCfgFernzugangIp& row : d.WegIP.Fernzugang)
                    if (row.IpAdr[0] != 0 || row.IpAdr[1] != 0 || row.IpAdr[2] != 0 || row.IpAdr[3] != 0)
                        rec.Or8At(126, 0x01);
        }

        if (ipMode == 1 || ipMode == 2) {
            // Writes the default of 60 into the configuration itself, so building the image can
            // change the document.
            if (z.IpZeit == 0) z.IpZeit = 60;
            if (ipMode == 1) {
                fields::WriteImageBlock(kArea, block::IpMode1, z, rec);
            } else {
                // Counted from 1 in the configuration and from 0 in the image: 1 goes out as 0,
                // and the reader adds the 1 again.
                rec.Put8At(80, static_cast<std::uint8_t>(z.Ersatz - 1));
                fields::WriteImageBlock(kArea, block::IpMode2, z, rec);
            }
            fields::WriteImageBlock(kArea, block::IpTime, z, rec);
        }
        if (ipPath && (nibble == 2 || nibble == 3)) {
            std::uint8_t timeBytes[kTimeSize] = {};
            bytes::TByteWriter time(timeBytes);
            // Stored times 60, so 5 becomes 300. Values up to 1092 fit into the 16-bit word.
            time.Put16At(0, z.TestInt * 60);
            fields::WriteImageBlock(kArea, block::Times, z, time);
            rec.Put16At(2, AppendBlock(time));
        }
        if (nibble == 4) {
            rec.Or8At(127, static_cast<std::uint8_t>(FlagMask(z.PollChk, 2) | FlagMask(z.PollReq, 3)));
            fields::WriteImageBlock(kArea, block::PollRequest, z, rec);
        }
    }

    // Written at the end because mode, key kind and nibble may change until here. Path 1, mode 1
    // and key kind 2 give 0x23; nibble 4 with path code 1 gives 0x14 in the next byte.
    rec.Put8At(28, static_cast<std::uint8_t>(pathBit | ((ipMode & 7) << 1) | ((keyKind & 0x0F) << 4)));
    rec.Put8At(29, static_cast<std::uint8_t>((nibble & 0x0F) | ((pathCode & 3) << 4)));
    AppendZielRecord(kNslList, i, rec);
}

void Dyna_Speicher_Fkt::BuildZielNslList() {
    // The key operations leave the last key in the document's key records; the image takes
    // its copies from there, and the records get back what they held before.
    TKeyRecord savedKey40 = Doc.KeyRecord;
    std::uint8_t savedKey32[kKey32Size];
    std::memcpy(savedKey32, Doc.KeyRecord32, sizeof savedKey32);

    // Lives outside the loop so that the numbers run on across destinations; starting anew for
    // each would overwrite earlier table entries.
    int trustCenters = 0;
    // A destination without a name, or any destination while UseNsl is off, gets no record.
    for (int i = 0; i < 8; ++i)
        if (Doc.CfgData.ZielNsl[i].Name[0] != 0 && Doc.CfgKunde.UseNsl != 0) BuildZielNsl(i, trustCenters);

    Doc.KeyRecord = savedKey40;
    std::memcpy(Doc.KeyRecord32, savedKey32, sizeof savedKey32);
    // The saved copies are wiped after they have been put back; the other way round the document
    // would get wiped records.
    crypto::SecureWipe(&savedKey40, sizeof savedKey40);
    crypto::SecureWipe(savedKey32, sizeof savedKey32);
}

// Reads one destination straight into the configuration. On failure it returns false with the
// fields read up to that point already changed.
bool Dyna_Speicher_Fkt::ParseZielNsl(int i, std::uint16_t offset) {
    const bytes::TByteCursor rec = DynRecord(offset, kNslSize);
    if (!rec) return false;
    TCfgData& d = Doc.CfgData;
    TCfgZielNsl& z = d.ZielNsl[i];
    const std::uint32_t typ = d.Geraet.DevTyp;
    const int pathBit = rec.U8At(28) & 1;
    const int pathCode = (rec.U8At(29) >> 4) & 3;

    if (d.Geraet.DevSubTyp == 5) {
        // Reverses the three pairs of variant 5. A combination the writer does not produce, such
        // as bit 1 with code 1, leaves Weg unchanged.
        if (pathBit == 0 && pathCode == 0)
            z.Weg = 0;
        else if (pathBit == 0 && pathCode == 1)
            z.Weg = 1;
        else if (pathBit == 1 && pathCode == 0)
            z.Weg = 2;
    } else {
        z.Weg = static_cast<std::uint32_t>(pathBit);
    }
    const std::uint32_t nibble = rec.U8At(29) & 0x0F;
    const std::uint32_t ipMode = (rec.U8At(28) >> 1) & 7;
    const std::uint32_t keyKind = rec.U8At(28) >> 4;
    // Provisional: nibble 4 may turn into protocol 0 further down, once path and key kind have
    // been looked at.
    z.Typ = nibble;
    z.IpModus = ipMode;
    z.KeyArt = keyKind;
    z.SvcDontWaitFF = (rec.U8At(126) >> 2) & 1;
    z.BlockSts = (rec.U8At(126) >> 3) & 1;
    z.EvNb = (rec.U8At(126) >> 4) & 3;
    z.PortInv = (rec.U8At(126) >> 6) & 1;
    z.WayChange = (rec.U8At(126) >> 7) & 1;
    z.IpFernzugang = rec.U8At(126) & 1;
    z.EinzelMelderTyp = rec.U8At(127) & 3;
    z.PollChk = (rec.U8At(127) >> 2) & 1;
    z.PollReq = (rec.U8At(127) >> 3) & 1;
    z.CheckModem = rec.U8At(127) >> 4;
    fields::ReadImageBlock(kArea, block::PollRequest, rec, z);
    z.WegArt = rec.U8At(32);

    if (!FetchZielText(rec.U16At(0), z.Name, sizeof z.Name)) return false;

    // Reads the text ID and refuses one that would leave no room for the terminating zero.
    auto kennung = [&]() {
        const std::size_t len = rec.LengthAt(112, kKennungSize);
        if (len >= sizeof z.ID[0]) return false;
        rec.CopyAt(112, z.ID[0], len);
        z.ID[0][len] = 0;
        return true;
    };
    const bool ipPath = IsIpPath(typ, pathBit);
    // The IP mode is the IP-active (KOZD) flag: a destination in mode 1 or 2 has it on any path
    // (X.31 of device type 0, the substitute of variant 3). Mode 0 clears it only where the
    // writer took the mode from the flag: the IP path, a record with an IP mode. A TELIM or SIA
    // record and a dial path carry no flag; there the word keeps the reader's default, which
    // the KOZD fault calls find their destinations by.
    if (ipMode == 1 || ipMode == 2)
        z.Kozd = 1;
    else if (ipPath && nibble != 1 && nibble != 5)
        z.Kozd = 0;
    if (nibble == 5) {
        if (!kennung()) return false;
    } else if (nibble == 1) {
        z.ShowWayTrbl = rec.U8At(114) & 1;
        z.ShowVoltTrbl = (rec.U8At(114) >> 1) & 1;
        z.Telim16 = (rec.U8At(114) >> 2) & 1;
        // An ID stored as 0 is skipped and keeps the digits already in the configuration.
        for (int k = 0; k < 4; ++k)
            if (const std::uint32_t bcd = rec.U32At(116 + 4 * k); bcd != 0)
                Global_Fkt::BcdToDigits(bcd, z.ID[k]);
    } else {
        if (!kennung()) return false;
        fields::ReadImageBlock(kArea, block::Protocol, rec, z);
        if (InSet(typ, {2, 3, 5, 7, 8, 9, 11, 12}) && ipPath && nibble == 4 && keyKind == 0) z.Typ = 0;
    }

    if (ipPath)
        for (int k = 0; k < 4; ++k) {
            const std::uint16_t linkOfs = rec.U16At(48 + 2 * k);
            // No link means that this address has no trust centre; its row stays as it is.
            if (linkOfs == 0) continue;
            const bytes::TByteCursor link = DynRecord(linkOfs, kLinkSize);
            // The link holds a table number, not an offset, so the common area must be present to
            // find the record.
            if (!link || !ReadCommon) return false;
            // A trust-centre number names one of the 16 entries of the table.
            const std::uint8_t n = link.U8At(12);
            if (n >= kTrustCenterMax) return false;
            const bytes::TByteCursor tc =
                DynRecord(ReadCommon.U16At(kTrustCenterTable + 2 * n), kTrustCenterSize);
            if (!tc) return false;
            TCfgZielNslAutoS& row = z.AutoS[k];
            if (!FetchZielText(tc.U16At(2), row.RufNr, sizeof row.RufNr)) return false;
            fields::ReadImageBlock(kArea, block::TrustCentre, tc, z, k);
            if (typ == 11 || typ == 12) row.Weg = tc.U8At(4) & 1;
        }

    for (int k = 0; k < 4; ++k) {
        const std::uint16_t keyOfs = rec.U16At(64 + 2 * k);
        // The key kind decides here, not the path. With another kind the form of the record is not
        // known, and the offset is ignored.
        if (keyOfs == 0 || (keyKind != 1 && keyKind != 2)) continue;
        const bytes::TByteCursor key = DynRecord(keyOfs, keyKind == 1 ? kKey40Size : kKey32Size);
        if (!key) return false;
        std::string text =
            keyKind == 1 ? Global_Fkt::KeyRecordToText40(key) : Global_Fkt::KeyRecordToText(key);
        // The key number lies at 2 in the 24-byte form and at 0 in the 18-byte form.
        z.SchluesselNr[k] = keyKind == 1 ? key.U16At(2) : key.U16At(0);
        // A longer text is cut so that the terminating zero still fits into the field.
        const std::size_t len =
            text.size() < sizeof z.Schluessel[k] ? text.size() : sizeof z.Schluessel[k] - 1;
        std::memcpy(z.Schluessel[k], text.data(), len);
        z.Schluessel[k][len] = 0;
        crypto::SecureWipe(text);
    }

    if (const std::uint16_t valueOfs = rec.U16At(46); valueOfs != 0) {
        const bytes::TByteCursor value = DynRecord(valueOfs, kValueSize);
        if (!value) return false;
        fields::ReadImageBlock(kArea, block::Values, value, z);
    }
    if (ipMode == 1) {
        fields::ReadImageBlock(kArea, block::IpMode1, rec, z);
        fields::ReadImageBlock(kArea, block::IpTime, rec, z);
    } else if (ipMode == 2) {
        // Undoes the subtraction in the builder: a stored 0 is Ersatz 1.
        z.Ersatz = rec.U8At(80) + 1u;
        fields::ReadImageBlock(kArea, block::IpMode2, rec, z);
        fields::ReadImageBlock(kArea, block::IpTime, rec, z);
    }
    if (const std::uint16_t timeOfs = rec.U16At(2); timeOfs != 0) {
        const bytes::TByteCursor time = DynRecord(timeOfs, kTimeSize);
        if (!time) return false;
        z.TestInt = time.U16At(0) / 60u;
        fields::ReadImageBlock(kArea, block::Times, time, z);
    }

    for (int k = 0; k < 4; ++k) {
        if (!FetchZielText(rec.U16At(4 + 2 * k), z.RufNr[k], sizeof z.RufNr[k])) return false;
        // An IP-path address that is not a numeric address must be a name, so the customer's DNS
        // option is switched on. It is not switched off here, as another destination may need it.
        if (ipPath && z.RufNr[k][0] != 0 && !Global_Fkt::IsNumericIpPortText(z.RufNr[k]))
            Doc.CfgKunde.OptFlags |= kCfgOptDNSName;
    }
    return true;
}

/*
 * Moves values between the document's record and the plain structures and byte arrays an engine
 * host works with. Two functions only read the document; the third writes a report into it,
 * cutting each text to its field so that the record's strings stay zero-terminated. No state is
 * kept between calls.
 */
#include "ui/transfer/EngineDocument.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "link/AcceptanceCheck.h"
#include "rtl/ByteCursor.h"

#include <algorithm>
#include <cstring>

namespace transfer {

namespace {

/// The device's text cut to the field and zero-terminated.
template <std::size_t N> void PutDeviceText(char (&field)[N], const std::string& text) {
    // At most N - 1 bytes go over the zeroed field, so its last byte stays zero. The cut counts
    // bytes, not characters.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

void FillAcceptanceFromDocument(const TCfgDocument& doc, const Global_Fkt* gf, devlink::AcceptanceInput& in) {
    const TCfgData& d = doc.CfgData;
    // What the image writer found while it built the image this connection sends.
    in.usesVoiceOverGsm = doc.BoardCheckFlag != 0;
    in.usesLan1 = doc.IpWanAktiv != 0;
    in.usesLan2 = doc.LanAktiv != 0;
    in.cfgDevType = static_cast<int>(d.Geraet.DevTyp);
    in.cfgIpType = static_cast<int>(d.Geraet.DevSubTyp);
    in.devKind = static_cast<int>(doc.CfgKunde.DevKind);
    in.hasAbiPort = gf != nullptr && gf->HasSchnittstFunction(8);
    in.gsmPathInUse = d.WegGSM.Aktiv != 0;
    // Any protocol other than 0 counts as an active ISDN path; the other paths have a flag of
    // their own.
    in.isdnOrX31PathActive = d.WegISDN.Protokoll != 0 || d.WegX31.Aktiv != 0;
    in.pstnPathActive = d.WegPSTN.Aktiv != 0;
    in.port4Present = d.SchnittstPort[4].Aktiv != 0;
    in.port5Present = d.SchnittstPort[5].Aktiv != 0;
    in.ipFirstInterfaceUsed = d.WegIP.WanAktiv != 0 || d.WegIP.TcpFct != 0;
    in.ipSecondInterfaceUsed = d.WegIP.LanFunction != 0;
}

void DocumentKeyRecords(const TCfgDocument& doc, std::array<std::uint8_t, 24>& key40,
                        std::array<std::uint8_t, 18>& key32) {
    const TKeyRecord& k = doc.KeyRecord;
    bytes::TByteWriter put{std::span<std::uint8_t>(key40)};
    // Word stands at offset 0, KeyNo at 2, and the five key words at 4, 8, 12, 16 and 20, which
    // fills the 24 bytes exactly.
    put.Put16At(0, k.Word);
    put.Put16At(2, k.KeyNo);
    for (std::size_t w = 0; w < 5; ++w)
        put.Put32At(4 + 4 * w, k.Key[w]);
    // The copy below takes its length from the target, so the source must have the same 18 bytes.
    static_assert(sizeof doc.KeyRecord32 == 18);
    std::memcpy(key32.data(), doc.KeyRecord32, key32.size());
}

void StoreProviderReport(TCfgDocument& doc, bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                         std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                         const std::string& imsi) {
    TCfgWegGSM& path = gsmPath ? doc.CfgData.WegGSM : doc.CfgData.WegUMTS;
    path.SignalPercent = signal;
    path.SignalLevel = level;
    path.SignalTech = mode;
    // An empty text leaves the value the device reported before.
    if (!simNo.empty()) PutDeviceText(path.SimNr, simNo);
    if (!imsi.empty()) PutDeviceText(path.Imsi, imsi);
    // The table as a whole: an entry the report leaves out is no longer listed.
    static_assert(sizeof path.FixProvider == 8 * 22);
    // The length is fixed at 8 * 22 = 176 bytes and the pointer carries none, so the caller must
    // supply that many.
    std::memcpy(path.FixProvider, providers, sizeof path.FixProvider);
    // The copied names may fill their field without a zero; the last byte is given up so that
    // reading a name ends inside it.
    for (TCfgGsmProvider& p : path.FixProvider)
        p.Name[sizeof p.Name - 1] = 0;
}

} // namespace transfer

/*
 * Decides whether an identified device may take part in the requested connection and returns the
 * decision as an ordered list of steps. CheckIdentity and CheckIdentityJqw each build a local
 * Check that collects the steps and holds at most one note. A hard refusal returns at once, while
 * a note lets later rules run until Finish turns it into the verdict. Rules guarded by Noted()
 * keep an earlier reason in place, so their order decides which text the user sees. A FirmwareFile
 * step marks where the file is judged: ReadFirmwareHeader supplies the bytes, and
 * DecideFirmwareFile or DecideJqwFirmwareFile returns what to do with them.
 */
#include "link/AcceptanceCheck.h"

#include "link/CommandCatalogue.h"
#include "link/LinkHost.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace devlink {

namespace {

namespace m = accept_mode;

// Sending needs this version, and both the threshold and the number in the messages come from
// here. InRange700To710 spells out its own limits and does not follow when this value changes.
constexpr std::uint32_t kCurrentFw = 711;
constexpr std::uint32_t kReceiveMinFw = 120;
constexpr std::uint32_t kAllFunctionsFw = 553;
constexpr std::uint32_t kCfgDataTimerFw = 160;
constexpr std::uint32_t kSpecialFw = 678;
constexpr int kAbortReasonFirmwareNo = 94;

// The position in this table is the device type number, so type 6 gives JQTYP_PSTN and type 9
// JQTYP_IP. The number lists in IpTypeRules and CheckIdentity rely on the same order.
constexpr std::string_view kDevTypeKeys[] = {
    "JQTYP_ISDN",   "JQTYP_ISDNGSM", "JQTYP_ISDNTCP", "JQTYP_IPGSM",    "JQTYP_PSTNGSM",
    "JQTYP_PSTNIP", "JQTYP_PSTN",    "JQTYP_IPGPRS",  "JQTYP_ISDNGPRS", "JQTYP_IP",
    "JQTYP_GSM",    "JQTYP_UMTSGSM", "JQTYP_UMTSGPRS"};
constexpr std::string_view kIpTypeKeys[] = {"IPTYP_NO",  "IPTYP_INTRANET", "IPTYP_SECURE",
                                            "IPTYP_QIJ", "IPTYP_VID",      "IPTYP_DIP"};

bool IsSending(int mode) {
    return mode == m::CfgSenden || mode == m::VoiceSenden;
}
bool IsReceiving(int mode) {
    return mode == m::CfgEmpf || mode == m::VoiceEmpf;
}
bool IsFirmware(int mode) {
    return mode == m::PrgUpload || mode == m::PrgUploadRemote;
}
// Both ends belong to the range: 700 and 710 are in, 711 is out. It is tested apart from
// `outdated` because service centre mode switches `outdated` off, and these versions must still
// not pass quietly.
bool InRange700To710(std::uint32_t fw) {
    return fw >= 700 && fw <= 710;
}

// A text without the placeholder comes back unchanged, so a missing language entry loses the value
// but does no harm. A second occurrence stays as it is.
std::string ReplaceFirst(std::string text, std::string_view placeholder, const std::string& value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

/// Builds the step list and the verdict; a note is a refusal kept for the end.
class Check {
public:
    // Only references are kept, so the identity, the input and the lookup must outlive the Check.
    // Both users create it as a local variable inside the call that received them.
    Check(const DeviceIdentity& id, const AcceptanceInput& in, const TextLookup& text)
        : id_(id), in_(in), text_(text) {}

    std::string Msg(std::string_view key) const { return text_(kTextSection, key); }
    std::string BoardName(std::uint8_t code) const {
        return text_("Baugruppe", kBoardTextKeys[BoardTextIndex(code)]);
    }
    std::string DevTypeName(int type) const {
        // The table has 13 entries, 0 to 12. The type comes from the device or the configuration,
        // so it is tested before it is used as an index.
        if (type < 0 || type > 12) return text_("Baugruppe", kBoardTextKeys[0]);
        return text_("TypText", kDevTypeKeys[type]);
    }
    /// An IP type without a name shows its number.
    std::string IpTypeName(int type) const {
        if (type < 0 || type > 5) return std::to_string(type);
        return text_("MainForm", kIpTypeKeys[type]);
    }
    // Uses the same pairs as BoardMismatch, read the other way round. A board added there needs a
    // case here as well, or the refusal names the board text for code 0.
    std::string DevKindBoardName() const {
        switch (in_.devKind) {
        case 2:
            return BoardName(0xB0);
        case 3:
            return BoardName(0xB3);
        case 4:
            return BoardName(0xB6);
        case 5:
            return BoardName(0xBA);
        case 7:
            return BoardName(0xBB);
        default:
            return BoardName(0);
        }
    }
    /// MsgKndTypError with the configuration's type, followed by the device's.
    std::string TypeMismatchText() const {
        return ReplaceFirst(Msg("MsgKndTypError"), "%1", "(" + DevTypeName(in_.cfgDevType) + ")") + " (" +
               DevTypeName(id_.DevType) + ").";
    }
    /// The refusal of a configuration made for another main board, with both boards named.
    std::string BoardMismatchText() const {
        std::string what = text_("Allg", "MsgBgNotAllowWhat");
        what = ReplaceFirst(ReplaceFirst(what, "%1", BoardName(id_.BoardType)), "%2", DevKindBoardName());
        return text_("Allg", "MsgBgNotAllow") + " " + DevKindBoardName() + what;
    }
    std::string OutdatedText() const {
        return Msg("MsgLWMinVers") + VersionText(kCurrentFw) + "  -->  " + Msg("MsgLwCfgError");
    }
    std::string IpTypeText() const {
        // With cfgIpType 2 and SlotTypes[0] 1, the text begins with the name for IPTYP_SECURE and
        // ends with the one for IPTYP_INTRANET.
        return IpTypeName(in_.cfgIpType) + Msg("MsgBSI_Yuq_Error") + ": " + IpTypeName(id_.SlotTypes[0]) + ".";
    }

    void Add(AcceptStep::Kind kind, std::string text = {}, int value = 0) {
        r_.steps.push_back({kind, std::move(text), value});
    }
    // The result is moved out, which leaves this Check spent. The callers therefore return
    // straight after Accept, Refuse, Finish or Offer.
    AcceptanceResult Accept() {
        r_.verdict = AcceptVerdict::Accept;
        return std::move(r_);
    }
    // Steps collected so far stay in front of the refusal, and a note made earlier is dropped in
    // favour of `text`.
    AcceptanceResult Refuse(const std::string& text) {
        Add(AcceptStep::LinkError);
        Add(AcceptStep::Show, text);
        Add(AcceptStep::Box, text);
        Add(AcceptStep::LinkAbort);
        r_.verdict = AcceptVerdict::Refuse;
        r_.text = text;
        return std::move(r_);
    }
    // A second note replaces the first. Callers that want to keep the earlier reason test Noted()
    // beforehand; those that do not test it override on purpose of their rule.
    void Note(std::string text) { note_ = std::move(text); }
    bool Noted() const { return note_.has_value(); }
    /// A note refuses; otherwise the device is accepted.
    AcceptanceResult Finish() {
        if (!Noted()) return Accept();
        Add(AcceptStep::LinkError);
        Add(AcceptStep::Box, *note_);
        Add(AcceptStep::LinkAbort);
        r_.verdict = AcceptVerdict::RefuseNoted;
        r_.text = *note_;
        return std::move(r_);
    }
    // The verdict is UpdateOffer whatever the user answers, so this connection does not go on to
    // the login. A device with NoCfg set gets the question without step 1, which leaves steps 3
    // and 2 in that order.
    AcceptanceResult Offer() {
        Add(AcceptStep::StoreAutoUpdate);
        std::string q = Msg("MsgUpdateStarten") + "\n";
        if (id_.NoCfg != 0)
            q += Msg("MsgUpdateStep3") + "\n" + Msg("MsgUpdateStep2");
        else
            q += Msg("MsgUpdateStep1") + "\n" + Msg("MsgUpdateStep3") + "\n" + Msg("MsgUpdateStep2");
        Add(AcceptStep::AskAutoUpdate, q);
        r_.verdict = AcceptVerdict::UpdateOffer;
        return std::move(r_);
    }
    bool OfferLink() const {
        return in_.linkType == kLinkTypeUsb || (in_.linkType == kLinkTypeCentralServer && in_.soAktiv);
    }
    // Version 705 or 711 qualifies, and so does 678 as the one exception below 700; 690 does not.
    bool OfferVersion() const { return id_.FwVersion >= 700 || id_.FwVersion == kSpecialFw; }

    /// The board the configuration was made for must be the device's main board.
    bool BoardMismatch() const {
        // Each listed board accepts exactly one devKind, for example 0xB0 only devKind 2. A board
        // that is not listed counts as matching, so its configurations are not refused here.
        switch (id_.BoardType) {
        case 0xB6:
            return in_.devKind != 4;
        case 0xB0:
            return in_.devKind != 2;
        case 0xBB:
            return in_.devKind != 7;
        case 0xB3:
            return in_.devKind != 3;
        case 0xBA:
            return in_.devKind != 5;
        default:
            return false;
        }
    }
    void IpTypeRules() {
        const int cfgIp = in_.cfgIpType;
        const int devIp = id_.SlotTypes[0];
        const int t = in_.cfgDevType;
        // These are the device types whose keys name IP or TCP. The rule needs a type on both
        // sides: cfgIpType 2 against slot type 1 is noted, while slot type 0 or cfgIpType 0 is let
        // through.
        if (!Noted() && (t == 2 || t == 3 || t == 5 || t == 7 || t == 9) && devIp != 0 && cfgIp >= 1 &&
            cfgIp <= 5 && cfgIp != devIp)
            Note(IpTypeText());
        // Has no Noted() guard and no limit on the device type, so it also replaces an earlier
        // note. With cfgIpType 3 and slot type 0 the rule above stays silent and this one refuses.
        if (cfgIp == 3 && devIp != 3) Note(IpTypeText());
    }
    // The flags are written in decimal: 0x0201 appears as 513.
    void LogVariant() { Add(AcceptStep::Log, "BgVariante:" + std::to_string(id_.FeatureFlags)); }

    const DeviceIdentity& id_;
    const AcceptanceInput& in_;
    const TextLookup& text_;
    AcceptanceResult r_;
    std::optional<std::string> note_;
};

} // namespace

// Runs from the coarse tests to the fine ones: boot kernel state, board family, firmware version,
// then the rules of the single modes. Anything that returns early skips all later rules, so a new
// rule has to stand in front of the returns it must not miss.
AcceptanceResult CheckIdentity(const DeviceIdentity& id, const AcceptanceInput& in, const TextLookup& text) {
    Check c(id, in, text);
    // Returns before a single step is added, so the minimum version is not set either.
    if (in.noCheck) return c.Accept();

    switch (id.InBootKernel) {
    case 0x13:
        return c.Refuse(c.Msg("MsgNoAZN"));
    case 0x10:
        return c.Refuse(c.Msg("MsgNoTandrix"));
    case 0x30:
        if (in.mode != m::Terminal) return c.Refuse(c.Msg("MsgApplError"));
        break;
    default:
        break;
    }

    // This device family has its own rules. Transfers, history and helpdesk are refused, and
    // terminal and key modes are accepted at once with the password step. The firmware modes fall
    // through to the common rules below.
    const bool naqRaq = (id.InBootKernel == 0x11 || id.InBootKernel == 0x12) &&
                        (id.BoardType == 0xCF || id.BoardType == 0xCC);
    if (naqRaq) {
        if (IsSending(in.mode))
            return c.Refuse(
                ReplaceFirst(c.Msg("MsgKndTypError"), "%1", "(" + c.DevTypeName(in.cfgDevType) + ")") +
                " (KIJ/NUQ).");
        if (IsReceiving(in.mode)) return c.Refuse(c.Msg("MsgKonfError") + " KIJ/NUQ");
        if (in.mode == m::History || in.mode == m::Helpdesk || in.mode == m::HistoryAusgabe)
            return c.Refuse(text("Allg", "MsgBgNotAllowS1") + " KIJ/NUQ");
        if (in.mode == m::Terminal || in.mode == m::KeyCheck || in.mode == m::KeyProvider) {
            c.Add(AcceptStep::ScramblePassword);
            return c.Accept();
        }
    } else {
        // Either a different identity layout or a version below 711 is enough. Service centre mode
        // turns both tests off here, but the effective version is tested again further down.
        const bool outdated =
            !in.serviceCenterMode && (id.IdentVariant != kCurrentIdentVariant || id.FwVersion < kCurrentFw);
        c.Add(AcceptStep::SetMinFwVersion, {}, static_cast<int>(kCurrentFw));
        if (IsSending(in.mode)) {
            // Only a device of the same type, outside 700 to 710 and not outdated passes without a
            // note. Version 705 of the right type is stopped even in service centre mode.
            const bool quiet = id.DevType == in.cfgDevType && !InRange700To710(id.FwVersion) && !outdated;
            if (!quiet) {
                if (c.OfferLink() && c.OfferVersion()) {
                    c.Add(AcceptStep::LinkError);
                    const std::string mismatch = c.TypeMismatchText();
                    c.Note(mismatch);
                    c.Add(AcceptStep::Show, mismatch + "\n" + c.Msg("MsgUpdateNotwendig"));
                    // With an automatic update already running, the question is not asked again.
                    // The note stays set, so the check still ends in a refusal.
                    if (!in.autoUpdateActive) return c.Offer();
                } else {
                    c.Note(outdated ? c.OutdatedText() : c.TypeMismatchText());
                }
            }
            // Comes after the version rules, so an update is offered first where one is possible.
            // Otherwise the board refusal takes the place of the note.
            if (c.BoardMismatch())
                return c.Refuse(c.BoardMismatchText());
        }
    }

    const std::uint32_t effective = EffectiveFwVersion(id);
    // Version 0 passes only in PrgUpload, so that firmware can still be loaded into such a device;
    // PrgUploadRemote is refused as well.
    if (effective == 0 && in.mode != m::PrgUpload)
        return c.Refuse(c.Msg("MsgNoLoginTestFw"));

    // With a known board the decision is final here. Board type 0 goes on to the remaining rules
    // instead.
    if ((in.mode == m::Helpdesk || in.mode == m::HistoryAusgabe) && id.BoardType != 0) {
        const std::uint8_t b = id.BoardType;
        if (b == 0xA7 || b == 0xAC || b == 0xB0 || b == 0xB3) return c.Accept();
        return c.Refuse(c.Msg("MsgHelpDskError"));
    }

    // Added before the callback rule, so a wrong callback serial is reported only after the file
    // check has passed.
    if (IsFirmware(in.mode) && !c.Noted()) c.Add(AcceptStep::FirmwareFile);

    // The device that calls back must be the one from the first call. Without a guard, this reason
    // replaces a version or type note made above.
    if (!in.serviceCenterMode && in.callbackPending && in.callbackSerial != id.DevSerial)
        c.Note(c.Msg("MsgCallBackIdentError"));

    const int devIp = id.SlotTypes[0];
    if (!c.Noted() && id.DevType != 8 &&
        ((in.mode == m::KeyCheck && devIp < 2) || (in.mode == m::KeyProvider && devIp < 1)) &&
        id.InBootKernel == 4 && devIp != 0)
        c.Note(c.Msg("MsgKey_Yuq_Error") + ":" + c.IpTypeName(devIp) + ".");

    const std::uint32_t ff = id.FeatureFlags;
    const int kind = in.devKind;
    if (IsSending(in.mode) && !c.Noted() && in.hasAbiPort && kind != 3) {
        // Devices for devKind 2 and 7 report the port in different flag bits. devKind 3 is left
        // out of the rule, and any other kind with such a port is refused.
        const bool ok = (kind == 2 && (ff & 0x0001) != 0) || (kind == 7 && (ff & 0x0200) != 0);
        if (!ok) {
            c.LogVariant();
            c.Note(c.Msg("MsgJQLNoABI"));
        }
    }

    if (IsReceiving(in.mode) && !c.Noted()) {
        // Replaces the 711 set earlier in the step list, since the steps run in order and reading
        // a configuration needs only version 120.
        c.Add(AcceptStep::SetMinFwVersion, {}, static_cast<int>(kReceiveMinFw));
        if (effective < kReceiveMinFw) c.Note(c.Msg("MsgLWMinVers") + VersionText(kReceiveMinFw));
    }

    if (IsSending(in.mode)) {
        if (!c.Noted()) {
            if (in.cfgDevType != id.DevType) c.Note(c.TypeMismatchText());
            // Without an earlier note this can only be true in service centre mode; elsewhere a
            // different layout has already counted as outdated.
            if (id.IdentVariant != kCurrentIdentVariant) {
                const std::string structure = c.Msg("MsgStructError") + VersionText(kCurrentFw);
                c.Note(structure);
                c.Add(AcceptStep::Show, structure);
            }
            c.Add(AcceptStep::SetMinFwVersion, {}, static_cast<int>(kCurrentFw));
            if (!c.Noted() && effective < kCurrentFw) c.Note(c.OutdatedText());
        }
        c.IpTypeRules();

        const int t = in.cfgDevType;
        // Types 0, 2, 5 and 6 skip this block, that is the ISDN, ISDNTCP, PSTNIP and PSTN entries
        // of kDevTypeKeys.
        if (t == 1 || t == 3 || t == 4 || (t >= 7 && t <= 12)) {
            if (!c.Noted() && in.usesVoiceOverGsm && id.SlotTypes[1] != 3)
                c.Note(c.Msg(kind == 3 ? "MsgHAQVoOverGSMError" : "MsgJQLVoOverGSMError"));
            // devKind 5 passes without a flag, while the other kinds each have their own bit.
            // devKind 3 has a bit for the first LAN only, so a configuration that uses the second
            // one is refused for it.
            if (!c.Noted() && in.usesLan1 &&
                !((kind == 2 && (ff & 0x0100) != 0) || (kind == 7 && (ff & 0x0010) != 0) ||
                  (kind == 3 && (ff & 0x0004) != 0) || kind == 5))
                c.Note(c.Msg("MsgJQL_Lan1_Error"));
            if (!c.Noted() && in.usesLan2 &&
                !((kind == 2 && (ff & 0x0200) != 0) || (kind == 7 && (ff & 0x0020) != 0) || kind == 5))
                c.Note(c.Msg("MsgJQL_Lan2_Error"));
            // Slot type 2 or 3 is enough for the plain GSM path, but voice over GSM above needs 3.
            // Slot type 2 therefore passes here and fails there.
            if (!c.Noted() && kind != 5 && in.gsmPathInUse && id.SlotTypes[1] != 2 && id.SlotTypes[1] != 3)
                c.Note((kind == 3 || kind == 7) ? c.Msg("MsgGSMModulError")
                                                : c.Msg("MsgErwBgError") + ": YUV.");
        }

        if (!c.Noted() && effective < kAllFunctionsFw)
            c.Add(AcceptStep::Warning,
                  ReplaceFirst(c.Msg("MsgNotAllFunction") + " 5.53", "%1", VersionText(effective)));
    }
    return c.Finish();
}

// Only sending is examined in detail. The other modes are accepted, the firmware modes with a file
// step, and the board is compared before any version rule.
AcceptanceResult CheckIdentityJqw(const DeviceIdentity& id, const AcceptanceInput& in,
                                  const TextLookup& text) {
    Check c(id, in, text);
    if (in.noCheck) return c.Accept();
    if (!IsSending(in.mode)) {
        if (IsFirmware(in.mode)) c.Add(AcceptStep::FirmwareFile);
        return c.Accept();
    }

    if (c.BoardMismatch()) return c.Refuse(c.BoardMismatchText());

    const std::uint32_t fw = id.FwVersion;
    // Version 678 is below 711 yet counts as current as long as soAktiv is off. With soAktiv on it
    // is outdated, and OfferLink then also allows the offer over the central server.
    const bool outdated =
        !in.serviceCenterMode &&
        (((id.IdentVariant != kCurrentIdentVariant || fw < kCurrentFw) && fw != kSpecialFw) ||
         (in.soAktiv && fw == kSpecialFw));
    c.Add(AcceptStep::SetMinFwVersion, {}, static_cast<int>(kCurrentFw));

    const bool sameType = id.DevType == in.cfgDevType;
    if (!(sameType && !InRange700To710(fw) && !outdated)) {
        if (c.OfferLink() && c.OfferVersion()) {
            const std::string mismatch = c.TypeMismatchText();
            c.Note(mismatch);
            if (!in.autoUpdateActive) {
                c.Add(AcceptStep::LinkError);
                const std::string needed = c.Msg("MsgUpdateNotwendig");
                // The type text is shown only when the types really differ; with equal types the
                // version alone led here.
                c.Add(AcceptStep::Show, sameType ? needed : mismatch + "\n" + needed);
                return c.Offer();
            }
        } else {
            c.Note(outdated ? c.OutdatedText() : c.TypeMismatchText());
        }
    }

    const int s1 = id.SlotTypes[1];
    const int s2 = id.SlotTypes[2];
    // The modules may sit in either slot, so slot 1 with 4 and slot 2 with 2 satisfies both the
    // GSM and the ISDN rule.
    const auto slot = [&](int code) { return s1 == code || s2 == code; };
    if (!c.Noted() && in.isdnOrX31PathActive && !slot(2)) c.Note(c.Msg("MsgJQW_IDSN_Error"));
    if (!c.Noted() && in.pstnPathActive && !slot(3)) c.Note(c.Msg("MsgJQW_PSTN_Error"));
    if (!c.Noted() && in.gsmPathInUse && !slot(4)) c.Note(c.Msg("MsgJQW_GSM_Error"));

    const std::uint32_t ff = id.FeatureFlags;
    // devKind 4 and 7 report the port in different bits, as in CheckIdentity, but devKind 2 and 3
    // have no exception here.
    if (!c.Noted() && in.hasAbiPort &&
        !((in.devKind == 4 && (ff & 0x0001) != 0) || (in.devKind == 7 && (ff & 0x0200) != 0))) {
        c.LogVariant();
        c.Note(c.Msg("MsgJQLNoABI"));
    }
    if (!c.Noted() && in.port4Present && (ff & 0x0008) == 0) {
        c.LogVariant();
        c.Note(c.Msg("MsgJQWNoX2"));
    }
    if (!c.Noted() && in.port5Present && (ff & 0x0080) == 0) {
        c.LogVariant();
        c.Note(c.Msg("MsgJQWNoX1"));
    }
    c.IpTypeRules();
    // Both conditions must hold: the IP path uses the interface and the built image uses the LAN.
    // An entry that is set but not used does not refuse the device.
    if (!c.Noted() && in.ipFirstInterfaceUsed && in.usesLan1 && (ff & 0x0010) == 0)
        c.Note(c.Msg("MsgJQL_Lan1_Error"));
    if (!c.Noted() && in.ipSecondInterfaceUsed && in.usesLan2 && (ff & 0x0400) == 0)
        c.Note(c.Msg("MsgJQL_Lan2_Error"));
    return c.Finish();
}

std::optional<FirmwareHeader> ReadFirmwareHeader(const std::string& fileName, int* error) {
    // A folder opens as a stream on some systems and reads as nothing: only a file is one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        // An error from the query itself comes first. Otherwise a path that exists but is no
        // regular file gives EISDIR, and a missing one ENOENT.
        if (error) *error = ec ? ec.value() : std::filesystem::exists(fileName, ec) ? EISDIR : ENOENT;
        return std::nullopt;
    }
    // Cleared so that an old value is not taken for the reason the open failed. If the library
    // leaves it at 0, EIO is reported instead.
    errno = 0;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        if (error) *error = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    // Filled with zeros first, so a short file leaves its missing bytes at 0. A 40-byte file gives
    // 40 real bytes and 60 zeros, and the read result is not tested.
    FirmwareHeader header{};
    file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    return header;
}

namespace {

std::string FirmwareText(const FirmwareHeader& header) {
    std::string out;
    // The text starts at byte 16 and ends at the first zero byte, or at the end of the header when
    // there is none.
    for (std::size_t i = 16; i < header.size() && header[i] != 0; ++i)
        out.push_back(static_cast<char>(header[i]));
    return out;
}

// Bit 0x01 covers every board, bit 0x04 only board 0xB0. Flags 0x04 are therefore enough for 0xB0
// but not for 0xB3.
bool FirmwareSupportsFram(const FirmwareHeader& header, std::uint8_t board) {
    const std::uint8_t flags = header[36];
    return (flags & 0x01) != 0 || ((flags & 0x04) != 0 && board == 0xB0);
}

std::string FirmwareQuestion(const DeviceIdentity& id, const FirmwareHeader& header, const TextLookup& text,
                             const DevTextFormatter& format) {
    // The formatter may be empty, in which case the texts are used unchanged; calling an empty
    // std::function would throw.
    const auto fmt = [&](const std::string& s) { return format ? format(s) : s; };
    return fmt(id.DevTypeText) + " " + text(kTextSection, "MsgVersion") + " " + fmt(FirmwareText(header)) +
           "  -->  " + "  " + text(kTextSection, "MsgLwCfgError");
}

} // namespace

FirmwareFileDecision DecideFirmwareFile(const DeviceIdentity& id, const FirmwareHeader& header,
                                        const AcceptanceInput& in, const TextLookup& text,
                                        const DevTextFormatter& format) {
    FirmwareFileDecision d;
    d.fileBoard = header[34];
    d.boardCheck = true;
    d.framError = (id.FeatureFlags2 & 0x01) != 0 && !FirmwareSupportsFram(header, id.BoardType);
    d.stopCfgDataTimer = EffectiveFwVersion(id) < kCfgDataTimerFw;
    // A device that is going to call back is not asked about now. On the callback connection
    // callbackPending is set, and the question comes then.
    const bool callbackToCome = id.IsCallback != 0 && !in.callbackPending;
    // Does not depend on framError, so the caller has to look at that flag as well before it asks.
    d.ask = !in.autoUpdateActive && in.boardIndex == 0 && !callbackToCome;
    if (d.ask) d.question = FirmwareQuestion(id, header, text, format);
    d.scramblePassword = (id.InBootKernel == 0x11 || id.InBootKernel == 0x12) &&
                         (id.BoardType == 0xCF || id.BoardType == 0xCC);
    return d;
}

FirmwareFileDecision DecideJqwFirmwareFile(const DeviceIdentity& id, const FirmwareHeader& header,
                                           const AcceptanceInput& in, const TextLookup& text,
                                           const DevTextFormatter& format) {
    FirmwareFileDecision d;
    d.fileBoard = header[34];
    d.stopCfgDataTimer = true;
    d.abortReasonOnNo = kAbortReasonFirmwareNo;
    const auto name = [&](std::uint8_t code) {
        return text("Baugruppe", kBoardTextKeys[BoardTextIndex(code)]);
    };
    // Stays empty for a boardIndex other than 0 or 1, and then the board in the file is not
    // compared at all.
    std::optional<std::uint8_t> target;
    if (in.boardIndex == 0) target = id.BoardType;
    if (in.boardIndex == 1) target = kBoardZoq;
    if (target && d.fileBoard != *target)
        d.problem = ReplaceFirst(text(kTextSection, "MsgBgTypError"), "%1", "(" + name(d.fileBoard) + ")") +
                    " (" + name(*target) + ").";
    // Tested against the device's own board even when the external unit is the target. Its text
    // replaces a board mismatch found above.
    if ((id.FeatureFlags2 & 0x01) != 0 && !FirmwareSupportsFram(header, id.BoardType)) {
        d.framError = true;
        d.problem = text(kTextSection, "MsgBgFRAMError");
    }
    const bool callbackToCome = id.IsCallback != 0 && !in.callbackPending;
    // Any problem suppresses the question, so the user is not asked about a file that is refused
    // anyway.
    d.ask = d.problem.empty() && !in.autoUpdateActive && in.boardIndex == 0 && !callbackToCome;
    if (d.ask) d.question = FirmwareQuestion(id, header, text, format);
    return d;
}

} // namespace devlink

/*
 * Checks the decisions taken about a connected device before a transfer goes on. Raw identity
 * bytes become a DeviceIdentity; CheckIdentity, or CheckIdentityJqw for JQW boards, weighs it
 * against an AcceptanceInput and returns a verdict, a text and an ordered list of steps. For
 * firmware uploads a second decision compares the device with the header of the firmware file.
 * Most tests start from a matching device and input and then alter a few fields, so a refusal can
 * be traced to the altered field. No device or link is needed; the decisions work on plain values.
 */
#include "link/AcceptanceCheck.h"
#include "link/CommandCatalogue.h"
#include "rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace devlink;
namespace m = devlink::accept_mode;

namespace {

/// Every text reads as its key; the type-mismatch texts carry their placeholder.
std::string Lookup(std::string_view section, std::string_view key) {
    if (key == "MsgKndTypError") return "Typ%1";
    if (key == "MsgNotAllFunction") return "Alt %1";
    if (key == "MsgBgTypError") return "Bg%1";
    if (key == "MsgBgNotAllowWhat") return ": device %1, made for %2";
    // Names from these three sections come back bare because they are set into other messages,
    // while a message itself stands in angle brackets. In "<MsgKonfError> KIJ/NUQ" it is therefore
    // plain which part is the message and which the inserted name.
    if (section == "TypText" || section == "Baugruppe" || section == "MainForm") return std::string(key);
    return "<" + std::string(key) + ">";
}
const TextLookup kText = Lookup;

/// A current JQL device whose configuration matches it.
DeviceIdentity Jql() {
    DeviceIdentity id;
    id.DevSerial = "12345678";
    id.FwMajor = 7;
    id.FwMinor = 11;
    id.FwVersion = 711;
    id.BoardType = 0xB0;
    id.DevType = 2;
    id.IdentVariant = 7;
    // The text starts with a control byte before the name. The hex escape ends at the I, which is
    // no hex digit; a name starting with A to F would be swallowed into the escape.
    id.DevTypeText = "\x01ISDN V7.11";
    return id;
}
AcceptanceInput Sending(int devKind = 2) {
    AcceptanceInput in;
    in.mode = m::CfgSenden;
    // Type 2 equals the DevType of Jql(), and the default kind 2 goes with its board 0xB0, so the
    // pair passes until a test changes something. Another board needs its own kind passed in, or
    // the board rule answers first.
    in.cfgDevType = 2;
    in.devKind = devKind;
    return in;
}
void SetFw(DeviceIdentity& id, std::uint32_t fw) {
    // Keeps the three version fields in step: 705 gives major 7 and minor 5. DevTypeText is left
    // alone, so a test that needs the version in the text to differ sets that itself.
    id.FwVersion = fw;
    id.FwMajor = fw / 100;
    id.FwMinor = fw % 100;
}
bool Has(const AcceptanceResult& r, AcceptStep::Kind kind) {
    // Looks for the kind alone, not for text or position; tests that care about order compare the
    // steps themselves.
    for (const AcceptStep& s : r.steps)
        if (s.kind == kind) return true;
    return false;
}

} // namespace

TEST(DeviceIdentityTest, ParsesTheRecordAtItsPlacesAndOnlyAsFarAsReceived) {
    // Starts from zeros, so a byte not set below reads 0. The text copied to byte 43 is 20
    // characters long, so the record has to hold at least 63 bytes.
    std::vector<std::uint8_t> rec(kIdentityRecordSize, 0);
    rec[0] = 'a';
    const char serial[] = "SN12345678XYZ";
    std::copy(serial, serial + 13, rec.begin() + 1);
    // Has to follow the serial copy, which filled bytes 1 to 13: these writes replace its bytes 9
    // to 13 and leave the 8 characters that count.
    rec[9] = 0x12, rec[10] = 0x34, rec[11] = 0xFF, rec[12] = 3, rec[13] = 2, rec[14] = 0x80;
    rec[15] = 7, rec[16] = 5, rec[18] = 9, rec[19] = 0x57, rec[20] = 0x07, rec[21] = 0x01, rec[22] = 0x02;
    rec[23] = 1, rec[33] = 0x33, rec[34] = 0x11, rec[35] = 0xCF, rec[36] = 0xFE, rec[37] = 7, rec[40] = 1;
    const std::string text = "\x02PSTN V7.05 and more"; // 20 characters: one past the field
    std::copy(text.begin(), text.end(), rec.begin() + 43);
    // The serial text runs on into the later fields; only its first 8 characters count.
    const DeviceIdentity id = ParseDeviceIdentity(rec);
    EXPECT_EQ(id.DevSerial, "SN123456");
    // The byte order differs between words: this one is stored high byte first (0x12, 0x34), while
    // the format version at bytes 19 and 20 is stored low byte first (0x57, 0x07 gives 0x0757).
    EXPECT_EQ(id.IdentWord, 0x1234u);
    // 0xFF reads as -1, but 0x80 in the last slot stays 128, so slot bytes are not simply taken as
    // signed. The device type is: its 0xFE reads as -2.
    EXPECT_EQ(id.SlotTypes[0], -1);
    EXPECT_EQ(id.SlotTypes[1], 3);
    EXPECT_EQ(id.SlotTypes[3], 0x80);
    EXPECT_EQ(id.FwVersion, 705u);
    EXPECT_EQ(id.NoCfg, 1u);
    EXPECT_EQ(id.CfgFormatVersion, 0x0757u);
    EXPECT_EQ(id.FeatureFlags, 0x0201u);
    EXPECT_EQ(id.FeatureFlags2, 1u);
    EXPECT_EQ(id.IdentByte33, 0x33);
    EXPECT_EQ(id.InBootKernel, 0x11);
    EXPECT_EQ(id.BoardType, 0xCF);
    EXPECT_EQ(id.DevType, -2);
    EXPECT_EQ(id.IdentVariant, 7);
    EXPECT_EQ(id.IsCallback, 1);
    EXPECT_EQ(id.DevTypeText, text.substr(0, 19));

    rec[17] = 5; // replaces byte 37
    // Byte 17 was 0 until now, and the variant came from byte 37 as 7. A nonzero byte 17 takes
    // precedence.
    EXPECT_EQ(ParseDeviceIdentity(rec).IdentVariant, 5);

    // A record cut after byte 20: the format is there, everything later reads 0.
    const DeviceIdentity shortId = ParseDeviceIdentity(std::span(rec).first(21));
    EXPECT_EQ(shortId.CfgFormatVersion, 0x0757u);
    EXPECT_EQ(shortId.FeatureFlags, 0u);
    EXPECT_EQ(shortId.BoardType, 0);
    EXPECT_EQ(shortId.DevTypeText, "");
    EXPECT_EQ(ParseDeviceIdentity(std::span(rec).first(1)).DevSerial, "");
    // A cut inside a word keeps the byte that came: the word's high byte reads 0.
    EXPECT_EQ(ParseDeviceIdentity(std::span(rec).first(22)).FeatureFlags, 0x0001u);
    // Here the cut falls after byte 9, the high byte of this word, so it is the low byte that
    // reads 0.
    EXPECT_EQ(ParseDeviceIdentity(std::span(rec).first(10)).IdentWord, 0x1200u);
}

// A nonzero reported number is used as it is; at 0 the version is read from the digits after the
// V, as major times 100 plus minor. "V10.05" gives 1005, so the major part may have two digits,
// and a text without a readable version gives 0.
TEST(DeviceIdentityTest, EffectiveVersionFallsBackToTheTypeText) {
    struct Case {
        std::uint32_t fw;
        const char* text;
        std::uint32_t expected;
    } cases[] = {
        {711, "", 711},
        {0, "\x01ISDN V7.11", 711},
        {0, "\x01IP V1.20", 120},
        {0, "\x01ISDN", 0},
        {0, "\x01ISDN Vx.yz", 0},
        {0, "", 0},
        {0, "\x01GSM V10.05", 1005},
    };
    for (const Case& c : cases) {
        DeviceIdentity id;
        id.FwVersion = c.fw;
        id.DevTypeText = c.text;
        EXPECT_EQ(EffectiveFwVersion(id), c.expected) << c.text;
    }
    EXPECT_EQ(VersionText(711), "7.11");
    EXPECT_EQ(VersionText(120), "1.20");
}

// The flag bits that put type 3 into slot 1 depend on the board: 0x08 on HAQ (0xB3), 0x01 or 0x02
// on JQL4 (0xBB). The crossed rows keep the two sets apart, and 0xB0 with all eight low bits set
// shows that other boards are left alone.
TEST(DeviceIdentityTest, GsmSlotRuleForHaqAndJql4) {
    struct Case {
        std::uint8_t board;
        std::uint32_t flags;
        int slot1;
    } cases[] = {{0xB3, 0x08, 3}, {0xB3, 0x01, 0}, {0xBB, 0x01, 3},
                 {0xBB, 0x02, 3}, {0xBB, 0x08, 0}, {0xB0, 0xFF, 0}};
    for (const Case& c : cases) {
        DeviceIdentity id;
        id.BoardType = c.board;
        id.FeatureFlags = c.flags;
        ApplyGsmSlotRule(id);
        // The cast prints the board as a number; a std::uint8_t would be streamed as a character.
        EXPECT_EQ(id.SlotTypes[1], c.slot1) << int(c.board) << " " << c.flags;
    }
}

// Kinds 2, 3, 5 and 7 each pass with one board and fail with another. boardName is the board the
// configuration was made for, not the device's; for kind 9 a refusal names it "NoBg".
TEST(AcceptanceCheckTest, BoardAgainstTheKindTheConfigurationWasMadeFor) {
    struct Case {
        std::uint8_t board;
        int devKind;
        bool accepted;
        const char* boardName;
    } cases[] = {
        {0xB0, 2, true, ""}, {0xB0, 3, false, "HAQ"},  {0xB3, 3, true, ""}, {0xB3, 2, false, "JQL"},
        {0xBB, 7, true, ""}, {0xBB, 2, false, "JQL"},  {0xBA, 5, true, ""}, {0xBA, 7, false, "JQL4"},
        {0xAC, 9, true, ""}, {0xB0, 9, false, "NoBg"},
    };
    for (const Case& c : cases) {
        DeviceIdentity id = Jql();
        id.BoardType = c.board;
        const AcceptanceResult r = CheckIdentity(id, Sending(c.devKind), kText);
        EXPECT_EQ(r.Accepted(), c.accepted) << int(c.board) << "/" << c.devKind << ": " << r.text;
        if (!c.accepted) {
            EXPECT_EQ(r.verdict, AcceptVerdict::Refuse);
            // Both boards are named: the device's and the one the configuration was made for.
            EXPECT_EQ(r.text, "<MsgBgNotAllow> " + std::string(c.boardName) + ": device " +
                                  Lookup("Baugruppe", kBoardTextKeys[BoardTextIndex(c.board)]) + ", made for " +
                                  c.boardName);
        }
    }
    // Receiving does not look at the board.
    AcceptanceInput in = Sending(3);
    in.mode = m::CfgEmpf;
    EXPECT_TRUE(CheckIdentity(Jql(), in, kText).Accepted());
}

TEST(AcceptanceCheckTest, ARefusalReportsInOrderAndANoteOnlyInTheBox) {
    DeviceIdentity id = Jql();
    id.InBootKernel = 0x13;
    const AcceptanceResult refused = CheckIdentity(id, Sending(), kText);
    const std::vector<AcceptStep> expected = {{AcceptStep::LinkError, "", 0},
                                              {AcceptStep::Show, "<MsgNoAZN>", 0},
                                              {AcceptStep::Box, "<MsgNoAZN>", 0},
                                              {AcceptStep::LinkAbort, "", 0}};
    // Compares the whole list, so an added step fails here as much as a changed order: the link
    // error comes before the texts and the abort after the box.
    EXPECT_EQ(refused.steps, expected);

    id = Jql();
    id.DevType = 3;
    const AcceptanceResult noted = CheckIdentity(id, Sending(), kText);
    EXPECT_EQ(noted.verdict, AcceptVerdict::RefuseNoted);
    // The configuration's type (2) is named first and the device's (3) second. Nothing is put up
    // with Show for such a note, but the link is still aborted last.
    EXPECT_EQ(noted.text, "Typ(JQTYP_ISDNTCP) (JQTYP_IPGSM).");
    EXPECT_FALSE(Has(noted, AcceptStep::Show));
    EXPECT_EQ(noted.steps.back().kind, AcceptStep::LinkAbort);
}

// The device breaks two rules at once, the firmware kind 0x13 and a board foreign to kind 3. With
// noCheck neither leaves a verdict or even a step behind.
TEST(AcceptanceCheckTest, NoCheckAcceptsEveryDevice) {
    DeviceIdentity id = Jql();
    id.InBootKernel = 0x13;
    id.BoardType = 0xB6;
    AcceptanceInput in = Sending(3);
    in.noCheck = true;
    EXPECT_TRUE(CheckIdentity(id, in, kText).Accepted());
    EXPECT_TRUE(CheckIdentity(id, in, kText).steps.empty());
    EXPECT_TRUE(CheckIdentityJqw(id, in, kText).Accepted());
}

// Kinds 0x13 and 0x10 are refused even in Terminal mode, whereas 0x30 is refused for receiving a
// configuration and passes in Terminal. Kinds 0x11 and 0x12 together with board 0xCF or 0xCC
// follow rules of their own, in which the mode picks the message: the same pair is a type mismatch
// when sending and a board refusal at the helpdesk.
TEST(AcceptanceCheckTest, FirmwareKindAndNaqRaqModes) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t board;
        int mode;
        AcceptVerdict verdict;
        std::string text;
    } cases[] = {
        {0x13, 0xB0, m::Terminal, AcceptVerdict::Refuse, "<MsgNoAZN>"},
        {0x10, 0xB0, m::Terminal, AcceptVerdict::Refuse, "<MsgNoTandrix>"},
        {0x30, 0xB0, m::CfgEmpf, AcceptVerdict::Refuse, "<MsgApplError>"},
        {0x30, 0xB0, m::Terminal, AcceptVerdict::Accept, ""},
        {0x11, 0xCF, m::CfgSenden, AcceptVerdict::Refuse, "Typ(JQTYP_ISDNTCP) (KIJ/NUQ)."},
        {0x12, 0xCC, m::VoiceEmpf, AcceptVerdict::Refuse, "<MsgKonfError> KIJ/NUQ"},
        {0x11, 0xCC, m::Helpdesk, AcceptVerdict::Refuse, "<MsgBgNotAllowS1> KIJ/NUQ"},
        {0x12, 0xCF, m::KeyProvider, AcceptVerdict::Accept, ""},
        // Not a NAQ/RAQ pair: the ordinary rules apply.
        {0x11, 0xB0, m::Helpdesk, AcceptVerdict::Accept, ""},
    };
    for (const Case& c : cases) {
        DeviceIdentity id = Jql();
        id.InBootKernel = c.kind;
        id.BoardType = c.board;
        AcceptanceInput in = Sending();
        in.mode = c.mode;
        const AcceptanceResult r = CheckIdentity(id, in, kText);
        EXPECT_EQ(r.verdict, c.verdict) << int(c.kind) << "/" << c.mode << ": " << r.text;
        EXPECT_EQ(r.text, c.text);
    }
    DeviceIdentity naq = Jql();
    naq.InBootKernel = 0x11;
    naq.BoardType = 0xCF;
    AcceptanceInput in = Sending();
    in.mode = m::Terminal;
    // The extra step is looked for in the list because a verdict or text would not reveal it.
    EXPECT_TRUE(Has(CheckIdentity(naq, in, kText), AcceptStep::ScramblePassword));
}

// Version 7.05 lies below the required 7.11. What follows from that depends on the link, on
// soAktiv, on a running update and on service-centre mode, so the same device goes through all of
// them here.
TEST(AcceptanceCheckTest, OutdatedDeviceOffersTheUpdateOnUsbOnly) {
    DeviceIdentity id = Jql();
    SetFw(id, 705);
    AcceptanceInput in = Sending();

    in.linkType = kLinkTypeUsb;
    AcceptanceResult r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.verdict, AcceptVerdict::UpdateOffer);
    ASSERT_FALSE(r.steps.empty());
    EXPECT_EQ(r.steps.back().kind, AcceptStep::AskAutoUpdate);
    // The step texts are joined in the order 1, 3, 2, and the question is the last step, after
    // anything that has to be stored or shown.
    EXPECT_EQ(r.steps.back().text,
              "<MsgUpdateStarten>\n<MsgUpdateStep1>\n<MsgUpdateStep3>\n<MsgUpdateStep2>");
    EXPECT_TRUE(Has(r, AcceptStep::StoreAutoUpdate));

    // While an update runs the note stands and the check goes on to its end.
    in.autoUpdateActive = true;
    r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.verdict, AcceptVerdict::RefuseNoted);
    // Both names are equal because the types do match; the type text is also used when the version
    // is what stops the transfer.
    EXPECT_EQ(r.text, "Typ(JQTYP_ISDNTCP) (JQTYP_ISDNTCP).");

    in = Sending();
    in.linkType = kLinkTypeCentralServer;
    // Over the central server an outdated device is only noted; the offer there needs soAktiv as
    // well, which the next check sets.
    EXPECT_EQ(CheckIdentity(id, in, kText).verdict, AcceptVerdict::RefuseNoted);
    in.soAktiv = true;
    EXPECT_EQ(CheckIdentity(id, in, kText).verdict, AcceptVerdict::UpdateOffer);

    in = Sending();
    r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.text, "<MsgLWMinVers>7.11  -->  <MsgLwCfgError>");
    // No device counts as outdated in service-centre mode, but 7.00-7.10 never pass quietly.
    in.serviceCenterMode = true;
    EXPECT_EQ(CheckIdentity(id, in, kText).text, "Typ(JQTYP_ISDNTCP) (JQTYP_ISDNTCP).");
    // 7.12 lies just above the range 7.00 to 7.10 that service-centre mode holds back, so it
    // passes.
    SetFw(id, 712);
    EXPECT_TRUE(CheckIdentity(id, in, kText).Accepted());
}

TEST(AcceptanceCheckTest, VersionKnownHelpdeskAndReceiving) {
    struct Case {
        std::uint32_t fw;
        const char* text;
        std::uint8_t board;
        int mode;
        AcceptVerdict verdict;
        std::string refusal;
    } cases[] = {
        {0, "\x01ISDN V7.11", 0xB0, m::Terminal, AcceptVerdict::Accept, ""},
        // Sending judges the reported number: 0 is outdated.
        {0, "\x01ISDN V7.11", 0xB0, m::CfgSenden, AcceptVerdict::RefuseNoted,
         "<MsgLWMinVers>7.11  -->  <MsgLwCfgError>"},
        {0, "\x01ISDN", 0xB0, m::CfgEmpf, AcceptVerdict::Refuse,
         "<MsgNoLoginTestFw>"},
        {0, "\x01ISDN", 0xB0, m::PrgUpload, AcceptVerdict::Accept, ""},
        {711, "", 0xBA, m::Helpdesk, AcceptVerdict::Refuse, "<MsgHelpDskError>"},
        {711, "", 0xAC, m::HistoryAusgabe, AcceptVerdict::Accept, ""},
        {119, "", 0xB0, m::CfgEmpf, AcceptVerdict::RefuseNoted, "<MsgLWMinVers>1.20"},
        {120, "", 0xB0, m::VoiceEmpf, AcceptVerdict::Accept, ""},
    };
    for (const Case& c : cases) {
        DeviceIdentity id = Jql();
        SetFw(id, c.fw);
        id.DevTypeText = c.text;
        id.BoardType = c.board;
        // Board 0xBA gets its own kind 5, so its helpdesk refusal cannot come from a board
        // mismatch.
        AcceptanceInput in = Sending(c.board == 0xBA ? 5 : 2);
        in.mode = c.mode;
        const AcceptanceResult r = CheckIdentity(id, in, kText);
        EXPECT_EQ(r.verdict, c.verdict) << c.fw << "/" << c.mode << ": " << r.text;
        EXPECT_EQ(r.text, c.refusal);
    }
    // Helpdesk with an accepted board skips the call-back identity rule too.
    DeviceIdentity id = Jql();
    AcceptanceInput in = Sending();
    in.mode = m::Helpdesk;
    in.callbackPending = true;
    in.callbackSerial = "OTHER";
    EXPECT_TRUE(CheckIdentity(id, in, kText).Accepted());
    in.mode = m::Terminal;
    // The same pending call-back now counts: the device reports serial 12345678, not "OTHER".
    EXPECT_EQ(CheckIdentity(id, in, kText).text, "<MsgCallBackIdentError>");
}

// Several rules may note a problem in one run, and the text that remains is that of the last rule
// allowed to overwrite. The type mismatch is kept in place throughout, so each later text proves a
// replacement and not merely a first note.
TEST(AcceptanceCheckTest, LaterNotesReplaceEarlierOnesWhereTheyShould) {
    DeviceIdentity id = Jql();
    id.DevType = 3;
    AcceptanceInput in = Sending();
    in.serviceCenterMode = true;
    SetFw(id, 712);
    EXPECT_EQ(CheckIdentity(id, in, kText).text, "Typ(JQTYP_ISDNTCP) (JQTYP_IPGSM).");

    // IP type QIJ in the configuration replaces any earlier note.
    in.cfgIpType = 3;
    // Slot 0 holds the device's IP type. The text names the configured type (3, IPTYP_QIJ) first
    // and the device's (1, IPTYP_INTRANET) last.
    id.SlotTypes[0] = 1;
    AcceptanceResult r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.text, "IPTYP_QIJ<MsgBSI_Yuq_Error>: IPTYP_INTRANET.");

    // Call-back identity replaces an earlier note.
    in = Sending();
    in.callbackPending = true;
    in.callbackSerial = "87654321";
    id = Jql();
    id.DevType = 3;
    r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.text, "<MsgCallBackIdentError>");
}

TEST(AcceptanceCheckTest, StructureRuleReplacesTheDeviceTypeNote) {
    // A foreign structure code with a current version is noted late, and shown.
    DeviceIdentity id = Jql();
    id.DevType = 3;
    // Jql() reports 7 here; 6 makes the structure foreign while the version 7.20 set below is
    // recent enough to raise no note of its own.
    id.IdentVariant = 6;
    AcceptanceInput in = Sending();
    in.mode = m::VoiceSenden;
    in.serviceCenterMode = true;
    SetFw(id, 720);
    AcceptanceResult r = CheckIdentity(id, in, kText);
    // With another type the early type note stands.
    EXPECT_EQ(r.text, "Typ(JQTYP_ISDNTCP) (JQTYP_IPGSM).");
    // With equal types the early note is gone and the structure rule speaks. Unlike the type note
    // it also has a Show step.
    id.DevType = 2;
    r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.text, "<MsgStructError>7.11");
    EXPECT_TRUE(Has(r, AcceptStep::Show));
}

// Each row sets up one requirement and the hardware meant to meet or miss it. "gsm JQL" and "gsm
// type 2 skipped" use the same hardware and differ in the type alone: type 4 is refused, type 2 is
// not asked for a GSM module. The set functions capture nothing, which lets them convert to plain
// function pointers.
TEST(AcceptanceCheckTest, InterfacesAbiAndKeyModes) {
    struct Case {
        const char* name;
        int cfgDevType;
        int devKind;
        std::uint8_t board;
        std::uint32_t flags;
        int slot1;
        void (*set)(AcceptanceInput&);
        std::string refusal;
    } cases[] = {
        {"abi refused", 2, 2, 0xB0, 0, 0, [](AcceptanceInput& i) { i.hasAbiPort = true; }, "<MsgJQLNoABI>"},
        {"abi ok JQL", 2, 2, 0xB0, 0x0001, 0, [](AcceptanceInput& i) { i.hasAbiPort = true; }, ""},
        {"abi ok HAQ", 2, 3, 0xB3, 0, 0, [](AcceptanceInput& i) { i.hasAbiPort = true; }, ""},
        {"voice gsm HAQ", 3, 3, 0xB3, 0, 0, [](AcceptanceInput& i) { i.usesVoiceOverGsm = true; },
         "<MsgHAQVoOverGSMError>"},
        {"voice gsm slot 3", 3, 2, 0xB0, 0, 3, [](AcceptanceInput& i) { i.usesVoiceOverGsm = true; }, ""},
        {"lan1 JQL4", 1, 7, 0xBB, 0x0100, 0, [](AcceptanceInput& i) { i.usesLan1 = true; },
         "<MsgJQL_Lan1_Error>"},
        {"lan1 JQL4 ok", 1, 7, 0xBB, 0x0010, 0, [](AcceptanceInput& i) { i.usesLan1 = true; }, ""},
        {"lan1 KAQ", 1, 5, 0xBA, 0, 0, [](AcceptanceInput& i) { i.usesLan1 = true; }, ""},
        {"lan2 JQL", 1, 2, 0xB0, 0x0100, 0, [](AcceptanceInput& i) { i.usesLan2 = true; },
         "<MsgJQL_Lan2_Error>"},
        {"gsm JQL", 4, 2, 0xB0, 0, 0, [](AcceptanceInput& i) { i.gsmPathInUse = true; },
         "<MsgErwBgError>: YUV."},
        {"gsm JQL4", 4, 7, 0xBB, 0, 0, [](AcceptanceInput& i) { i.gsmPathInUse = true; },
         "<MsgGSMModulError>"},
        {"gsm type 2 skipped", 2, 2, 0xB0, 0, 0, [](AcceptanceInput& i) { i.gsmPathInUse = true; }, ""},
    };
    for (const Case& c : cases) {
        DeviceIdentity id = Jql();
        // Device and configuration get the same type, so no type note can hide the result of the
        // interface rules.
        id.DevType = c.cfgDevType;
        id.BoardType = c.board;
        id.FeatureFlags = c.flags;
        id.SlotTypes[1] = c.slot1;
        AcceptanceInput in = Sending(c.devKind);
        in.cfgDevType = c.cfgDevType;
        c.set(in);
        const AcceptanceResult r = CheckIdentity(id, in, kText);
        EXPECT_EQ(r.text, c.refusal) << c.name;
        EXPECT_EQ(r.Accepted(), c.refusal.empty()) << c.name;
    }
    DeviceIdentity id = Jql();
    id.InBootKernel = 4;
    id.SlotTypes[0] = 1;
    AcceptanceInput in = Sending();
    in.mode = m::KeyCheck;
    // Checking a key is refused for this IP type in slot 0, while providing one to the same device
    // is accepted.
    EXPECT_EQ(CheckIdentity(id, in, kText).text, "<MsgKey_Yuq_Error>:IPTYP_INTRANET.");
    in.mode = m::KeyProvider;
    EXPECT_TRUE(CheckIdentity(id, in, kText).Accepted());
}

// The reported number is 0 and the text says 5.52. Service-centre mode does not help such a
// device: it gets the minimum-version note, where 7.05 in that mode got the type text.
TEST(AcceptanceCheckTest, OldFirmwareInASendingModeIsNotedBeforeAnyWarning) {
    DeviceIdentity id = Jql();
    SetFw(id, 0);
    id.DevTypeText = "\x01ISDN V5.52";
    AcceptanceInput in = Sending();
    in.serviceCenterMode = true;
    const AcceptanceResult r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.text, "<MsgLWMinVers>7.11  -->  <MsgLwCfgError>");
    EXPECT_FALSE(Has(r, AcceptStep::Warning));
}

// An accepted upload is not finished with the identity: the FirmwareFile step marks the point in
// the list at which the file has to be checked.
TEST(AcceptanceCheckTest, FirmwareModesRunTheFileCheckAtItsPlace) {
    DeviceIdentity id = Jql();
    AcceptanceInput in;
    in.mode = m::PrgUpload;
    AcceptanceResult r = CheckIdentity(id, in, kText);
    EXPECT_TRUE(r.Accepted());
    EXPECT_TRUE(Has(r, AcceptStep::FirmwareFile));

    // The call-back identity note comes after the file check.
    in.callbackPending = true;
    in.callbackSerial = "X";
    r = CheckIdentity(id, in, kText);
    EXPECT_EQ(r.verdict, AcceptVerdict::RefuseNoted);
    ASSERT_TRUE(Has(r, AcceptStep::FirmwareFile));
    // The file check must be one of the first two steps. Reading steps[1] stays in range because
    // the assertion above found the step: if the list held a single entry, it would be the front
    // one and the second half would not be evaluated.
    EXPECT_EQ(r.steps.front().kind == AcceptStep::FirmwareFile || r.steps[1].kind == AcceptStep::FirmwareFile,
              true);
}

// The header carries its type text from byte 16, the board at byte 34 and the F-RAM bits at byte
// 36; the rest stays 0. The device and input are altered step by step, so later checks depend on
// the values set before them.
TEST(AcceptanceCheckTest, FirmwareFileDecision) {
    FirmwareHeader h{};
    const std::string text = "\x01ISDN V7.20";
    std::copy(text.begin(), text.end(), h.begin() + 16);
    h[34] = 0xB0;
    DeviceIdentity id = Jql();
    AcceptanceInput in;
    in.mode = m::PrgUpload;
    // Swaps the leading control byte for an F, so the question shows that both texts went through
    // the formatter. It needs a non-empty text, since substr(1) throws on an empty one.
    const DevTextFormatter fmt = [](const std::string& s) { return "F" + s.substr(1); };

    FirmwareFileDecision d = DecideFirmwareFile(id, h, in, kText, fmt);
    EXPECT_TRUE(d.boardCheck);
    EXPECT_EQ(d.fileBoard, 0xB0);
    EXPECT_FALSE(d.framError);
    EXPECT_FALSE(d.stopCfgDataTimer);
    ASSERT_TRUE(d.ask);
    EXPECT_EQ(d.question, "FISDN V7.11 <MsgVersion> FISDN V7.20  -->    <MsgLwCfgError>");

    // F-RAM: the device has it; the firmware supports it by bit 0x01, or 0x04 on JQL only.
    id.FeatureFlags2 = 1;
    EXPECT_TRUE(DecideFirmwareFile(id, h, in, kText, fmt).framError);
    h[36] = 0x04;
    EXPECT_FALSE(DecideFirmwareFile(id, h, in, kText, fmt).framError);
    id.BoardType = 0xB3;
    EXPECT_TRUE(DecideFirmwareFile(id, h, in, kText, fmt).framError);
    h[36] = 0x01;
    EXPECT_FALSE(DecideFirmwareFile(id, h, in, kText, fmt).framError);

    // No question during an update, for the external unit, or before an announced call-back.
    in.autoUpdateActive = true;
    EXPECT_FALSE(DecideFirmwareFile(id, h, in, kText, fmt).ask);
    in.autoUpdateActive = false;
    in.boardIndex = 1;
    EXPECT_FALSE(DecideFirmwareFile(id, h, in, kText, fmt).ask);
    in.boardIndex = 0;
    id.IsCallback = 1;
    EXPECT_FALSE(DecideFirmwareFile(id, h, in, kText, fmt).ask);
    in.callbackPending = true;
    // The announced call-back brings the question back. It is asked even though the device is now
    // 0xB3 and the file still names 0xB0: in this decision a different board does not suppress it.
    EXPECT_TRUE(DecideFirmwareFile(id, h, in, kText, fmt).ask);

    SetFw(id, 150);
    // Firmware 1.50 has the timer stopped, where 7.11 at the start of the test did not.
    EXPECT_TRUE(DecideFirmwareFile(id, h, in, kText, fmt).stopCfgDataTimer);
}

TEST(AcceptanceCheckTest, ReadsTheFirmwareHeaderPaddedWithZeros) {
    const rtltest::TempFolder folder; // not shared with a run of the suite beside this one
    const auto path = std::filesystem::path(folder / "fw.bin");
    {
        // The inner block closes the stream, so the ten bytes are in the file before it is read.
        std::ofstream f(path, std::ios::binary);
        f << "0123456789";
    }
    const auto header = ReadFirmwareHeader(path.string());
    // Has to be an assertion: the lines below dereference the optional.
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ((*header)[9], '9');
    EXPECT_EQ((*header)[10], 0);
    std::filesystem::remove(path);
    EXPECT_FALSE(ReadFirmwareHeader(path.string()).has_value());
    // A folder of that name is no firmware file either, though it opens as a stream.
    std::filesystem::create_directory(path);
    EXPECT_FALSE(ReadFirmwareHeader(path.string()).has_value());
    std::filesystem::remove(path);
}

// ---- JQW boards ------------------------------------------------------------------------

namespace {

DeviceIdentity Jqw() {
    // Differs from Jql() in the board alone, so version, type and variant still match. The
    // configuration kind that goes with it is 4.
    DeviceIdentity id = Jql();
    id.BoardType = 0xB6;
    return id;
}

} // namespace

// A path is satisfied by the right module in slot 1 or slot 2: 3 for PSTN, 2 for ISDN or X.31, 4
// for GSM. These numbers do not carry over from the JQL boards, where 3 in slot 1 serves GSM. LAN
// use by itself passes and is refused once the matching IP interface is in use too.
TEST(AcceptanceCheckJqwTest, SlotsAgainstTheActivePaths) {
    struct Case {
        int slot1, slot2;
        void (*set)(AcceptanceInput&);
        std::string refusal;
    } cases[] = {
        {2, 4, [](AcceptanceInput& i) { i.pstnPathActive = true; }, "<MsgJQW_PSTN_Error>"},
        {3, 0, [](AcceptanceInput& i) { i.pstnPathActive = true; }, ""},
        {0, 3, [](AcceptanceInput& i) { i.pstnPathActive = true; }, ""},
        {3, 4, [](AcceptanceInput& i) { i.isdnOrX31PathActive = true; }, "<MsgJQW_IDSN_Error>"},
        {0, 2, [](AcceptanceInput& i) { i.isdnOrX31PathActive = true; }, ""},
        {2, 3, [](AcceptanceInput& i) { i.gsmPathInUse = true; }, "<MsgJQW_GSM_Error>"},
        {4, 3, [](AcceptanceInput& i) { i.gsmPathInUse = true; }, ""},
        {0, 0, [](AcceptanceInput& i) { i.port4Present = true; }, "<MsgJQWNoX2>"},
        {0, 0, [](AcceptanceInput& i) { i.port5Present = true; }, "<MsgJQWNoX1>"},
        {0, 0, [](AcceptanceInput& i) { i.hasAbiPort = true; }, "<MsgJQLNoABI>"},
        {0, 0, [](AcceptanceInput& i) { i.usesLan1 = true; }, ""},
        {0, 0,
         [](AcceptanceInput& i) {
             i.usesLan1 = true;
             i.ipFirstInterfaceUsed = true;
         },
         "<MsgJQL_Lan1_Error>"},
        {0, 0,
         [](AcceptanceInput& i) {
             i.usesLan2 = true;
             i.ipSecondInterfaceUsed = true;
         },
         "<MsgJQL_Lan2_Error>"},
    };
    for (const Case& c : cases) {
        DeviceIdentity id = Jqw();
        id.SlotTypes[1] = c.slot1;
        id.SlotTypes[2] = c.slot2;
        AcceptanceInput in = Sending(4);
        c.set(in);
        const AcceptanceResult r = CheckIdentityJqw(id, in, kText);
        EXPECT_EQ(r.text, c.refusal) << c.slot1 << "," << c.slot2;
        EXPECT_EQ(r.Accepted(), c.refusal.empty());
    }
    // The variant bits accept X2, X1 and ABI.
    DeviceIdentity id = Jqw();
    id.FeatureFlags = 0x0008 | 0x0080 | 0x0001;
    AcceptanceInput in = Sending(4);
    // Port 4 belongs to the X2 message and port 5 to X1, the reverse of what the numbering
    // suggests.
    in.port4Present = in.port5Present = in.hasAbiPort = true;
    EXPECT_TRUE(CheckIdentityJqw(id, in, kText).Accepted());
    // The board rule first.
    EXPECT_EQ(CheckIdentityJqw(Jqw(), Sending(2), kText).text, "<MsgBgNotAllow> JQL: device JQW, made for JQL");
}

// 6.78 is below 7.11 and still passes on a JQW. soAktiv lifts that exception, after which the link
// type decides as usual between a note and an update offer.
TEST(AcceptanceCheckJqwTest, Firmware678CountsAsCurrentUnlessSoAktiv) {
    DeviceIdentity id = Jqw();
    SetFw(id, 678);
    AcceptanceInput in = Sending(4);
    EXPECT_TRUE(CheckIdentityJqw(id, in, kText).Accepted());
    in.soAktiv = true;
    EXPECT_EQ(CheckIdentityJqw(id, in, kText).text, "<MsgLWMinVers>7.11  -->  <MsgLwCfgError>");
    in.linkType = kLinkTypeUsb;
    const AcceptanceResult offer = CheckIdentityJqw(id, in, kText);
    EXPECT_EQ(offer.verdict, AcceptVerdict::UpdateOffer);
    // Equal device types: the offer shows only the update text.
    bool shown = false;
    // Each Show step overwrites the flag, so the last one has to carry the update text; without
    // any Show step it stays false.
    for (const AcceptStep& s : offer.steps)
        if (s.kind == AcceptStep::Show) shown = s.text == "<MsgUpdateNotwendig>";
    EXPECT_TRUE(shown);
    // While an update runs it only notes.
    in.autoUpdateActive = true;
    const AcceptanceResult noted = CheckIdentityJqw(id, in, kText);
    EXPECT_EQ(noted.verdict, AcceptVerdict::RefuseNoted);
    EXPECT_FALSE(Has(noted, AcceptStep::Show));

    // Outside the sending modes only the firmware check runs.
    in = Sending(2);
    // Kind 2 does not fit a JQW and would be refused in a sending mode, so acceptance here also
    // proves that the board rule is left out.
    in.mode = m::PrgUploadRemote;
    const AcceptanceResult fw = CheckIdentityJqw(id, in, kText);
    EXPECT_TRUE(fw.Accepted());
    EXPECT_TRUE(Has(fw, AcceptStep::FirmwareFile));
    in.mode = m::CfgEmpf;
    EXPECT_TRUE(CheckIdentityJqw(id, in, kText).steps.empty());
}

// boardIndex picks the unit to be updated and with it the board the file must name: 0xB6 for index
// 0, 0xB9 for index 1, while index 2 takes 0x12 without complaint. The question is asked for index
// 0 alone, and not when there is a problem.
TEST(AcceptanceCheckJqwTest, FirmwareFileByUpdateTarget) {
    struct Case {
        int boardIndex;
        std::uint8_t fileBoard;
        bool fram;
        std::string problem;
        bool ask;
    } cases[] = {
        {0, 0xB6, false, "", true},
        {0, 0xB0, false, "Bg(JQL) (JQW).", false},
        {1, 0xB9, false, "", false},
        {1, 0xB6, false, "Bg(JQW) (ZOQ).", false},
        {2, 0x12, false, "", false},
        // Board and F-RAM problems together show F-RAM only.
        {0, 0xB0, true, "<MsgBgFRAMError>", false},
    };
    for (const Case& c : cases) {
        FirmwareHeader h{};
        h[34] = c.fileBoard;
        DeviceIdentity id = Jqw();
        // Flag 1 tells that the device has F-RAM, and byte 36 of the header stays 0, so the
        // firmware does not support it.
        id.FeatureFlags2 = c.fram ? 1 : 0;
        AcceptanceInput in;
        in.mode = m::PrgUpload;
        in.boardIndex = c.boardIndex;
        // No formatter is passed, and the first row still gets its question. The problem text
        // names the file's board first and the expected one second.
        const FirmwareFileDecision d = DecideJqwFirmwareFile(id, h, in, kText, nullptr);
        EXPECT_EQ(d.problem, c.problem) << c.boardIndex << "/" << int(c.fileBoard);
        EXPECT_EQ(d.ask, c.ask) << c.boardIndex << "/" << int(c.fileBoard);
        // The abort reason is filled in for all targets, also where nothing is asked. The timer
        // stops here at 7.11, unlike in DecideFirmwareFile.
        EXPECT_EQ(d.abortReasonOnNo, 94);
        EXPECT_TRUE(d.stopCfgDataTimer);
    }
}

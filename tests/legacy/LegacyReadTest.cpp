// The read procedure of both generations: what refuses a file, with which message, and that a
// refused file leaves the open configuration byte for byte as it was.
#include "legacy/LegacyFixture.h"

#include "cfgimage/ImageResult.h"
#include "legacy/DynaSpFktV680.h"
#include "legacy/DynaSpFktV700.h"
#include "legacy/LegacyRouting.h"
#include "rtl/IniFile.h"

#include <functional>
#include <ios>
#include <string>
#include <vector>

namespace legacytest {
namespace {

// A customer text: the given option words at their places in the text's order (the numbers
// first, 23 of them), then the customer's texts.
std::string CustomerText(std::vector<std::pair<int, std::string>> numbers,
                         const std::string& name = "Kunde") {
    // Places count from 0 to 22, and an index outside that range would write past the array.
    std::string fields[23];
    for (auto& [at, v] : numbers)
        fields[at] = v;
    std::string text;
    // A place that was not given is written as "0", so the texts behind always start at the 24th
    // field. With {{13, "4"}} the text begins with thirteen "0;", then "4;", then nine more "0;".
    for (const std::string& f : fields)
        text += (f.empty() ? "0" : f) + ";";
    text += name + ";Firma;Strasse;12345;Ort;0301;0302;0303;0304;a@b.de;Memo;4711;0305;SN123456789;";
    return text;
}

// Places of the customer text's numbers.
constexpr int kSoFunktion = 13;
// Counted from 0 like the place above, so this is the nineteenth number of the text.
constexpr int kDevKind = 18;

// The smallest image that the readers open: a device type, the generation's own version and a
// customer text whose numbers are all 0. Most cases start from it and spoil one thing, so a
// refusal can be put down to that one change.
HandImage Minimal(TGeneration gen, int devTyp = 9) {
    HandImage h(devTyp, VersionOf(gen));
    h.C16(4, h.Text(1, CustomerText({})));
    return h;
}

// One spoiled file and the result it must give. The file is built by a function because the same
// case runs for each generation and takes its version from there. For the two configuration-type
// cases `args` holds the number of a kind name instead of the text itself; the test looks the name
// up in the language file.
struct Refusal {
    const char* what;
    std::function<Bytes(TGeneration)> file;
    TImageCode code;
    const char* key;
    std::vector<std::string> args;
    int invalidSlots = 0;
};

// Other tests take entries from this list by position (6, 7, 11, 12 and 14, counted from 0), so a
// new case belongs at the end; one put in between would silently hand those tests another file.
const std::vector<Refusal>& Refusals() {
    static const std::vector<Refusal> cases = {
        {"checksum",
         [](TGeneration g) {
             Bytes b = Minimal(g).Build();
             // The image is not sealed again, so its stored checksum stays that of the unchanged
             // bytes. Flipping the lowest bit moves a byte sum by one, which the checksum cannot
             // miss.
             b[100] ^= 1;
             return b;
         },
         TImageCode::Damaged,
         "MsgCsCfgError",
         {}},
        {"file shorter than its length",
         [](TGeneration g) {
             Bytes b = Minimal(g).Build();
             // The length word still names the full size, so the file now holds fewer bytes than
             // it claims.
             b.resize(b.size() - 10);
             return b;
         },
         TImageCode::Damaged,
         "MsgCsCfgError",
         {}},
        {"length short of the path blocks",
         [](TGeneration g) {
             Bytes b = Minimal(g).Build();
             Put16(b, 2, 1700);
             // Sealed again so that the checksum fits the changed bytes. A wrong checksum is
             // refused with the same code and message, so without this the case would pass without
             // ever reaching the length check.
             HandImage::Seal(b);
             return b;
         },
         TImageCode::Damaged,
         "MsgCsCfgError",
         {}},
        // Nothing is covered by the checksum, so the version counts as 0: below the gate.
        {"empty file", [](TGeneration) { return Bytes(); }, TImageCode::Unusable, "MsgCfgError", {}},
        {"version below the gate",
         [](TGeneration g) {
             HandImage h = Minimal(g);
             // One below 0x318, the lowest version that the gate admits.
             h.C16(10, 0x317);
             return h.Build();
         },
         TImageCode::Unusable,
         "MsgCfgError",
         {}},
        {"type 2 without sub-type",
         [](TGeneration g) {
             HandImage h = Minimal(g, 2);
             // The same image with this byte left alone opens, as TypeTwoWithASubTypeIsRead shows.
             h.common[16] = 0;
             return h.Build();
         },
         TImageCode::Unusable,
         "MsgCfgError",
         {}},
        {"version above the gate",
         [](TGeneration g) {
             HandImage h = Minimal(g);
             // One above 0x757, the highest version admitted. The message argument gives it with a
             // point behind the first hex digit, "7.58".
             h.C16(10, 0x758);
             return h.Build();
         },
         TImageCode::TooNew,
         "MsgOrvlError",
         {"7.58"}},
        {"unknown device type",
         [](TGeneration g) { return Minimal(g, 18).Build(); },
         TImageCode::UnknownType,
         "MsgUnKnownTypError",
         {}},
        {"record outside the image",
         [](TGeneration g) {
             HandImage h = Minimal(g);
             h.C16(124, 0xFFF0); // the system-settings record
             return h.Build();
         },
         TImageCode::Damaged,
         "MsgCsCfgError",
         {}},
        {"text without its end",
         [](TGeneration g) {
             HandImage h = Minimal(g);
             Bytes b = h.Build();
             // The last text of the image loses its terminator.
             const std::size_t length = b[2] | (b[3] << 8);
             b[length - 1] = 'x';
             HandImage::Seal(b);
             return b;
         },
         TImageCode::Damaged,
         "MsgCsCfgError",
         {}},
        {"row name past its table",
         [](TGeneration g) {
             HandImage h = Minimal(g); // device type 9: the IP block comes first
             h.first[80 + 6] = 16;
             return h.Build();
         },
         TImageCode::Damaged,
         "MsgCsCfgError",
         {}},
        {"unsupported module",
         [](TGeneration g) {
             HandImage h = Minimal(g);
             // The module type sits above the two lowest bits of its byte, so type 3 is stored as
             // 12.
             h.common[296 + 1] = 3 << 2; // slot 0: type 3
             h.C16(296 + 2, h.Record(Bytes(10, 0)));
             return h.Build();
         },
         TImageCode::Hardware,
         "MsgCfgBgJQWError",
         {"JUV"}},
        {"two modules of an unknown type",
         [](TGeneration g) {
             HandImage h = Minimal(g);
             for (int s : {2, 5}) {
                 // Slot entries are 20 bytes apart from 296 on, so slots 2 and 5 have their type
                 // bytes at 337 and 397. Both must be counted, hence the 2 in `invalidSlots`; the
                 // result has no message key of its own.
                 h.common[296 + 20 * s + 1] = 17 << 2;
                 h.C16(296 + 20 * s + 2, h.Record(Bytes(4, 0)));
             }
             return h.Build();
         },
         TImageCode::InvalidExtType,
         "",
         {},
         2},
        {"customer name with a folder",
         [](TGeneration g) {
             HandImage h(9, VersionOf(g));
             h.C16(4, h.Text(1, CustomerText({}, "../weg")));
             return h.Build();
         },
         TImageCode::BadName,
         "MsgCfgBadName",
         {}},
        {"configuration type 4 of a newer version",
         [](TGeneration g) {
             HandImage h(9, VersionOf(g));
             // Type 4 is reported by kind name 3, so the argument is not the number in the file.
             h.C16(4, h.Text(1, CustomerText({{kSoFunktion, "4"}})));
             return h.Build();
         },
         TImageCode::Kind,
         "MsgCfgError",
         {"3"}},
        {"alarm-box configuration outside that mode",
         [](TGeneration g) {
             HandImage h(9, VersionOf(g));
             h.C16(4, h.Text(1, CustomerText({{kSoFunktion, "8"}})));
             return h.Build();
         },
         TImageCode::AlarmBoxKind,
         "MsgCfgSoFktError",
         {"4"}},
    };
    return cases;
}

class Refused : public EachGeneration {};

TEST_P(Refused, EveryRefusalTellsWhyAndLeavesTheOpenConfiguration) {
    // The kind names as the language file gives them.
    std::string kindName[5];
    // The expected names are read from the same language file as the program's, so rewording them
    // there does not break the test.
    for (int i = 0; i < 5; ++i)
        kindName[i] =
            rtl::TIniFile(ctx.LanguageFileName()).ReadString("CFGTyp", "CFGTyp" + std::to_string(i), "**");
    for (const Refusal& c : Refusals()) {
        // Opened anew for each case, so that a file which did change the configuration fails under
        // its own label and not under the later ones too.
        OpenSomething();
        const TImageResult r = Read(gen(), c.file(gen()));
        EXPECT_EQ(r.Code, c.code) << c.what;
        EXPECT_EQ(r.MsgKey, c.key) << c.what;
        std::vector<std::string> args = c.args;
        if (c.code == TImageCode::Kind || c.code == TImageCode::AlarmBoxKind)
            args = {kindName[std::stoi(c.args[0])]};
        EXPECT_EQ(r.Args, args) << c.what;
        EXPECT_EQ(r.InvalidSlots, c.invalidSlots) << c.what;
        EXPECT_EQ(r.Value, 0) << c.what;
        EXPECT_TRUE(Untouched()) << c.what;
    }
}

TEST_P(Refused, AFailureAfterTheResetClearsTheReceivedFlagAndAsksForTheTreeWhereTheKindWasRefused) {
    OpenSomething();
    // Set by hand so that the clearing below can be seen.
    doc.CfgFromDevice = 1;
    EXPECT_FALSE(Read(gen(), Refusals()[7].file(gen())).RebuildTree); // unknown device type
    EXPECT_EQ(+doc.CfgFromDevice, 0u);
    EXPECT_TRUE(Read(gen(), Refusals()[12].file(gen())).RebuildTree);  // unknown module type
    EXPECT_TRUE(Read(gen(), Refusals()[14].file(gen())).RebuildTree);  // configuration type
    EXPECT_FALSE(Read(gen(), Refusals()[11].file(gen())).RebuildTree); // module check
    // Checked once after four refusals in a row: none of them may leave a trace for the next.
    EXPECT_TRUE(Untouched());
}

TEST_P(Refused, ADamagedFileIsRefusedAlsoWhenOnlyTheVersionIsAsked) {
    OpenSomething();
    Bytes b = Minimal(gen()).Build();
    // The sound image answers first, which ties the refusal below to the one flipped bit.
    EXPECT_EQ(Read(gen(), b, 1).Value, version());
    b[200] ^= 0x10;
    const TImageResult r = Read(gen(), b, 1);
    EXPECT_EQ(r.Value, 0);
    EXPECT_EQ(r.MsgKey, "MsgCsCfgError");
    EXPECT_TRUE(Untouched());
}

TEST_P(Refused, TheSpecialFunctionSwitchesDecideWhichConfigurationTypesOpen) {
    // Of these rows just two open: type 1 with `so` set and type 8 with `alarmBox` set. Type 0 is
    // refused under either switch, but with a different code. The table must not become static,
    // since the key of its first row depends on the generation being run.
    const struct {
        int so, alarmBox;
        const char* typ;
        TImageCode code;
        const char* key;
    } cases[] = {
        {0, 0, "1", TImageCode::Kind, gen() == TGeneration::V680 ? "MsgCfgSoFktError" : "MsgCfgError"},
        {1, 0, "0", TImageCode::Kind, "MsgCfgError"},
        {1, 0, "1", TImageCode::Ok, ""},
        {0, 1, "0", TImageCode::AlarmBoxKind, "MsgCfgSoFktError1"},
        {0, 1, "8", TImageCode::Ok, ""},
        {0, 0, "8", TImageCode::AlarmBoxKind, "MsgCfgSoFktError"},
    };
    for (const auto& c : cases) {
        // Both switches are set in every round, because the context keeps the values of the row
        // before.
        ctx.SoAktiv = static_cast<std::uint8_t>(c.so);
        ctx.AlarmBox = static_cast<std::uint8_t>(c.alarmBox);
        HandImage h(9, version());
        h.C16(4, h.Text(1, CustomerText({{kSoFunktion, c.typ}})));
        const TImageResult r = Read(gen(), h.Build());
        EXPECT_EQ(r.Code, c.code) << c.so << c.alarmBox << c.typ;
        EXPECT_EQ(r.MsgKey, c.key) << c.so << c.alarmBox << c.typ;
    }
}

TEST_P(Refused, MessagesReadAsTheUserSeesThem) {
    // A result can be turned into text or shown long after the read; this one is used again at the
    // end of the test.
    const TImageResult newer = Read(gen(), Refusals()[6].file(gen()));
    EXPECT_EQ(ImageMessageText(ctx, newer),
              rtl::TIniFile(ctx.LanguageFileName()).ReadString("Allg", "MsgOrvlError", "") + "7.58");
    const TImageResult juv = Read(gen(), Refusals()[11].file(gen()));
    EXPECT_NE(ImageMessageText(ctx, juv).find(": JUV"), std::string::npos);
    // Each slot of an unknown module type is told.
    dialogs.ExpectBox("an extension module of a type this program does not know")
        .ExpectBox("an extension module of a type this program does not know");
    EXPECT_EQ(Shown(Read(gen(), Refusals()[12].file(gen()))), 0);
    // In the conversion center's read mode a newer file is only logged.
    ctx.ReadModus = 1;
    // No box is announced for this call, unlike the one before.
    EXPECT_EQ(Shown(newer), 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, Refused, ::testing::Values(TGeneration::V680, TGeneration::V700),
                         GenerationName);

class Opens : public EachGeneration {};

TEST_P(Opens, TheGateAdmitsItsWholeRangeAndTheVersionReadTouchesNothing) {
    // Both readers must take the whole range, even versions that the routing sends elsewhere, such
    // as 0x757. The casts give all list elements one type, without which the loop's list would not
    // compile.
    for (const std::uint16_t v : {std::uint16_t{0x318}, std::uint16_t{0x757}, version()}) {
        HandImage h = Minimal(gen());
        h.C16(10, v);
        EXPECT_TRUE(Read(gen(), h.Build()).Ok()) << std::hex << v;
        EXPECT_EQ(+doc.CfgData.Kopf.Version, v);
    }
    // The loop has replaced the open configuration, so a known one is opened before checking that
    // it stays.
    OpenSomething();
    EXPECT_EQ(Read(gen(), Minimal(gen()).Build(), 1).Value, version());
    EXPECT_TRUE(Untouched());
}

TEST_P(Opens, AFileEndingBehindItsChecksummedPartHasNoAnnouncementNames) {
    // The names behind the checksummed part are optional: a file may end right after it.
    HandImage h = Minimal(gen());
    const Bytes withNames = h.Build({"", "Ansage1", "Ansage2"});
    Load(gen(), withNames);
    EXPECT_STREQ(doc.LegacyAnsageNames.Entry[2], "Ansage1");
    // Read over the record that still holds the names, which shows that they are cleared and not
    // merely left unfilled.
    Load(gen(), h.Build());
    EXPECT_STREQ(doc.LegacyAnsageNames.Entry[2], "");
}

TEST_P(Opens, DeviceTypes13To17KeepTheDefaultsOfTheFreshRecord) {
    Load(gen(), Minimal(gen(), 13).Build());
    // The file says 13, yet the field stays 0. The values below are not zero, so they also tell a
    // record with defaults from one that was only wiped.
    EXPECT_EQ(+doc.CfgData.Geraet.DevTyp, 0u) << "no block is read";
    EXPECT_EQ(+doc.CfgData.PppZiel[3].IdelTime, 30u);
    EXPECT_EQ(+doc.CfgData.StaticRoute.Route[2].NetMask[1], 0xFF);
    EXPECT_EQ(+doc.CfgData.WegIP.LanPppZiel, 255u);
}

TEST_P(Opens, TypeTwoWithASubTypeIsRead) {
    Load(gen(), Minimal(gen(), 2).Build());
    EXPECT_EQ(+doc.CfgData.Geraet.DevTyp, 2u);
}

TEST_P(Opens, NoCheckOrDeviceKind4AcceptModulesTheProgramDoesNotSupport) {
    auto withModule = [&](const char* devKind) {
        HandImage h(9, version());
        h.C16(4, h.Text(1, CustomerText({{kDevKind, devKind}})));
        // Type 11 is stored as 44, shifted past the two lowest bits.
        h.common[296 + 1] = 11 << 2; // slot 0: JOQ
        h.C16(296 + 2, h.Record(Bytes(44, 0)));
        return h.Build();
    };
    // Device kind 0 with the check on is the refused case; the two loads after it each lift one of
    // these conditions.
    EXPECT_EQ(Read(gen(), withModule("0")).Args, std::vector<std::string>{"JOQ"});
    Load(gen(), withModule("4"));
    ctx.NoCheck = 1;
    Load(gen(), withModule("0"));
    // 6.80 makes a device kind that passed the check kind 4; 7.00 keeps it.
    EXPECT_EQ(+doc.CfgKunde.DevKind, gen() == TGeneration::V680 ? 4u : 0u);
    // Without such a module the options of the extended configuration are set.
    ctx.NoCheck = 0;
    // The check is on again here, and the image passes because it has no module.
    Load(gen(), Minimal(gen()).Build());
    EXPECT_EQ(doc.CfgKunde.OptFlags & kCfgOptOptions, kCfgOptOptions);
    EXPECT_EQ(+doc.CfgKunde.OptWartHlpdsk, 1u);
}

INSTANTIATE_TEST_SUITE_P(Generations, Opens, ::testing::Values(TGeneration::V680, TGeneration::V700),
                         GenerationName);

TEST(LegacyRouting, EachVersionGoesToTheReaderOfItsGeneration) {
    // The versions stand in pairs on both sides of a border, such as 0x69A and 0x699 or 0x431 and
    // 0x430, so a border moved by one fails.
    const struct {
        int v;
        const char* reader;
    } cases[] = {{0x69A, "Dyna_Speicher_Fkt"}, {0x699, "DynaSpFktV700"}, {0x67A, "DynaSpFktV700"},
                 {0x679, "DynaSpFktV680"},     {0x431, "DynaSpFktV680"}, {0x430, "DynaSpFktV430"},
                 {0x425, "DynaSpFktV425"},     {0x32A, "DynaSpFktV330"}, {0x292, "DynaSpFktV328"},
                 {0x291, "DynaSpFktV291"}};
    for (const auto& c : cases)
        EXPECT_STREQ(legacy::ReaderFor(c.v), c.reader) << std::hex << c.v;
}

TEST(LegacyChecksum, SumsUnsignedBytesIntoAWrappingWord) {
    const std::uint8_t bytes[] = {0xFF, 0xFF, 0x02};
    // 255 + 255 + 2 is 512. Read as signed bytes the same three would give -1 - 1 + 2 = 0.
    EXPECT_EQ(legacy::CalcChecksum(bytes, 3), 0x200);
    std::vector<std::uint8_t> many(300, 0xFF);
    // 300 * 255 is 76500, which wraps at 65536 to 10964.
    EXPECT_EQ(legacy::CalcChecksum(many.data(), 300), static_cast<std::uint16_t>(300 * 0xFF));
}

// Each format version goes to the reader of its generation; 4.25 files have a reader of their
// own among the 4.x versions around them.
TEST(LegacyRouting, EachFormatVersionIsReadByItsGenerationsReader) {
    const struct {
        int v;
        const char* reader;
    } cases[] = {{0x757, "Dyna_Speicher_Fkt"}, {0x69A, "Dyna_Speicher_Fkt"}, {0x699, "DynaSpFktV700"},
                 {0x67A, "DynaSpFktV700"},     {0x679, "DynaSpFktV680"},     {0x431, "DynaSpFktV680"},
                 {0x430, "DynaSpFktV430"},     {0x426, "DynaSpFktV430"},     {0x425, "DynaSpFktV425"},
                 {0x424, "DynaSpFktV430"},     {0x331, "DynaSpFktV430"},     {0x330, "DynaSpFktV330"},
                 {0x32A, "DynaSpFktV330"},     {0x329, "DynaSpFktV328"},     {0x292, "DynaSpFktV328"},
                 {0x291, "DynaSpFktV291"}};
    // Goes through the generation and its name in two steps, where the test above asks for the
    // reader directly. 0x425 is checked with both neighbours, 0x424 and 0x426, which share another
    // reader.
    for (const auto& c : cases)
        EXPECT_STREQ(legacy::ReaderName(legacy::GenerationOf(c.v)), c.reader) << std::hex << c.v;
}

} // namespace
} // namespace legacytest

// The configuration report of a file of each older generation, opened through its reader, against
// the report of the same configuration saved as a current image and opened again: what the user
// reads of an older file is what the device will get.
#include "legacy/LegacyFixture.h"

#include "OldCases.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/TextService.h"
#include "legacy/FixtureCorrections.h"
#include "legacy/fixtures/LegacyFixtures.h"
#include "report/Report.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace legacytest {
namespace {

/// A file of a generation and the program state it is read with.
struct TOldFile {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
    bool SoAktiv = false, AlarmBox = false, IsEspa = false, NoCheck = false;
};

/// The golden files of a generation that read as described.
std::vector<TOldFile> FilesOf(TGeneration gen) {
    std::vector<TOldFile> files;
    if (!legacy::IsOld(gen)) {
        const auto fx = gen == TGeneration::V680 ? legacyfx::TGen::V680 : legacyfx::TGen::V700;
        for (const legacyfx::TLegacyCase& c : legacyfx::GoldenCases(fx))
            if (Corrected(c).Skip == nullptr)
                files.push_back(
                    {c.Name, c.Image, c.Env.SoAktiv, c.Env.AlarmBox, c.Env.IsEspa, c.Env.NoCheck});
        return files;
    }
    using legacy_fixtures::OldGen;
    const OldGen old = gen == TGeneration::V430   ? OldGen::G430
                       : gen == TGeneration::V425 ? OldGen::G425
                       : gen == TGeneration::V330 ? OldGen::G330
                       : gen == TGeneration::V328 ? OldGen::G328
                                                  : OldGen::G291;
    for (const legacy_fixtures::GoldenCase& c : legacy_fixtures::GoldenCases(old))
        files.push_back({c.name, c.file, c.env.soAktiv});
    return files;
}

const char* NameOf(TGeneration g) {
    switch (g) {
    case TGeneration::V680:
        return "V680";
    case TGeneration::V700:
        return "V700";
    case TGeneration::V430:
        return "V430";
    case TGeneration::V425:
        return "V425";
    case TGeneration::V330:
        return "V330";
    case TGeneration::V328:
        return "V328";
    case TGeneration::V291:
        return "V291";
    }
    return "";
}

/// The record areas each block of the report reads, by its heading in the shipped texts; a block
/// may read otherwise after a save only when one of them changed. Most blocks also follow the
/// interfaces' functions, the modules' line and port numbering and the device's options.
const std::map<std::string, std::vector<std::string>>& BlockAreas() {
    static const std::vector<std::string> kCommon{"SchnittstPort", "SchnittstAllg", "Modul", "Geraet",
                                                  "Kunde"};
    static const std::map<std::string, std::vector<std::string>> kAreas = [] {
        std::map<std::string, std::vector<std::string>> m{
            {"(head)", {"Kopf", "AnsageName", "SysMeldVoice", "RoutineVoice", "LinieVoice", "ZielVoice"}},
            {"Announcements", {"AnsageName", "SysMeldVoice", "RoutineVoice", "LinieVoice", "ZielVoice"}},
            {"Single detectors", {"EinzelMelder"}},
            {"Interfaces", {"GmaStatus", "IpReceiver", "SysErw", "BitMuster"}},
            {"Extended configuration", {}},
            {"PPP destinations", {"PppZiel"}},
            {"Internal IP network", {"WegIP", "Vpn", "StaticRoute", "PppZiel"}},
            {"Port forwarding", {"PortForward", "WegIP"}},
            {"DHCP server", {"DhcpServer", "WegIP"}},
            {"IP receiver", {"IpReceiver"}},
            {"Panel IP destinations", {"GmaIpZiel", "GmaStatus"}},
            {"Panel-transparent destinations", {"TranspZiele"}},
            {"Destinations receiving centres", {"ZielNsl", "Linie", "LinieNsl"}},
            {"Destinations SMS", {"ZielSms", "SysAllg"}},
            {"Destinations voice", {"ZielVoice"}},
            {"Destinations e-mail", {"ZielEMail"}},
            {"E-mail server accounts", {"EMailKonto"}},
            {"System messages receiving centres", {"SysMeldNsl"}},
            {"System messages SMS", {"SysMeldSms"}},
            {"System messages voice", {"SysMeldVoice"}},
            {"System messages e-mail", {"SysMeldEMail"}},
            {"Routine calls receiving centres", {"RoutineNsl"}},
            {"Routine calls SMS", {"RoutineSms"}},
            {"Routine calls voice", {"RoutineVoice"}},
            {"Routine calls e-mail", {"RoutineEMail"}},
            {"Fault calls", {"Stoerruf"}},
            {"Passwords", {"Passwort", "Wartung"}},
            {"Remote access",
             {"WegISDN", "WegPSTN", "WegGSM", "WegUMTS", "WegIP", "Linie", "PppZiel", "SysAllg"}},
            {"IP receiver event groups", {"IpReceiverEvt"}},
            {"Central server", {"CentralServerZiel"}},
            {"Summary fault port/Acknowledge port", {"SumStoerPort", "PortAllg", "ZielNsl"}},
            {"Port triggers", {"Port", "GmaIpZiel"}},
            {"Output ports", {"Port"}},
        };
        for (const char* lines : {"Lines General", "Lines receiving centres", "Lines functions", "Lines SMS",
                                  "Lines voice", "Lines e-mail"})
            m[lines] = {"Linie",      "LinieNsl",  "LinieSms", "LinieVoice",
                        "LinieEMail", "VirtLinie", "Port",     "BitMuster"};
        for (auto& [title, areas] : m)
            areas.insert(areas.end(), kCommon.begin(), kCommon.end());
        return m;
    }();
    return kAreas;
}

/// The paths' blocks and the fault routine's are named after the device's paths.
std::vector<std::string> AreasOf(const std::string& title) {
    const auto& m = BlockAreas();
    if (const auto it = m.find(title); it != m.end()) return it->second;
    if (title.rfind("Path ", 0) == 0 || title == "DSL modem" || title == "Alarm box")
        return {"WegISDN", "WegX31",        "WegPSTN",       "WegGSM", "WegUMTS", "WegIP", "DslModem",
                "ExtUnit", "SchnittstPort", "SchnittstAllg", "Modul",  "Geraet",  "Kunde", "SysAllg"};
    if (title.rfind("Fault routine", 0) == 0) return {"Stoerruf2Weg", "Geraet", "Kunde"};
    return {};
}

/// The first line where two reports differ, both ways; empty for equal reports.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    if (at == a.size() && at == b.size()) return "";
    return "line " + std::to_string(at + 1) + ":\n  " + (at < a.size() ? a[at] : "(none)") + "\n  " +
           (at < b.size() ? b[at] : "(none)");
}

/// Whether a changed field group ("Linie[].Txt") lies in an area or field the block reads
/// ("Linie", "SchnittstPort[].Funktion").
bool Explained(const std::string& title, const std::set<std::string>& changed) {
    for (const std::string& read : AreasOf(title))
        for (const std::string& g : changed)
            if (g.rfind(read, 0) == 0 &&
                (g.size() == read.size() || g[read.size()] == '.' || g[read.size()] == '['))
                return true;
    return false;
}

/// The report's blocks by their headings; the lines before the first heading are "(head)".
std::map<std::string, std::vector<std::string>> Blocks(const std::vector<std::string>& lines) {
    std::map<std::string, std::vector<std::string>> blocks;
    std::string title = "(head)";
    for (const std::string& l : lines) {
        if (l.rfind(std::string(30, '-'), 0) == 0) {
            std::string t = l;
            t.erase(0, t.find_first_not_of('-'));
            t.erase(t.find_last_not_of('-') + 1);
            if (t != "End") title = t;
        }
        blocks[title].push_back(l);
    }
    return blocks;
}

class OldFileReport : public LegacyTest, public ::testing::WithParamInterface<TGeneration> {
protected:
    OldFileReport() { texts.Load(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.txt"); }

    std::vector<std::string> Report(const TOldFile& f) const {
        const report::TReportSource source{doc,   texts, gf,       "01.02.2024 / 10:20:30", f.AlarmBox, true,
                                           false, "",    f.SoAktiv};
        return report::BuildReport(source);
    }

    void ExpectBlocksExplained(const std::vector<std::string>& before, const std::vector<std::string>& after,
                               const TCfgCopy& was) const {
        std::set<std::string> areas = ChangedGroups(was);
        // Bookkeeping a save rewrites and no block prints.
        for (const char* kept : {"Kunde.Length", "Kopf.Version", "Kopf.LegacyText"})
            areas.erase(kept);
        const auto a = Blocks(before), b = Blocks(after);
        for (const auto& [title, lines] : a) {
            const auto other = b.find(title);
            if (other != b.end() && other->second == lines) continue;
            EXPECT_TRUE(Explained(title, areas))
                << "the block \"" << title << "\" reads otherwise though nothing it reports changed: "
                << FirstDifference(lines, other != b.end() ? other->second : std::vector<std::string>());
        }
        for (const auto& [title, lines] : b)
            if (a.find(title) == a.end()) {
                EXPECT_TRUE(Explained(title, areas)) << "the block \"" << title << "\" only after the save";
            }
    }

    TTextService texts;
};

TEST_P(OldFileReport, ReadsAsTheSameConfigurationSavedAndReopened) {
    int compared = 0;
    for (const TOldFile& f : FilesOf(GetParam())) {
        SCOPED_TRACE(f.Name);
        ctx.SoAktiv = f.SoAktiv ? 1 : 0;
        ctx.AlarmBox = f.AlarmBox ? 1 : 0;
        ctx.IsEspa = f.IsEspa ? 1 : 0;
        ctx.NoCheck = f.NoCheck ? 1 : 0;
        OpenSomething();
        if (!Read(GetParam(), f.Bytes).Ok()) continue;
        const std::vector<std::string> opened = Report(f);
        auto read = std::make_unique<TCfgCopy>();
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *read);
        const TImageResult saved = SaveAndReopen();
        // A configuration the current image cannot hold is refused before anything is written.
        if (saved.Code == TImageCode::NotSavable) continue;
        ASSERT_TRUE(saved.Ok()) << saved.MsgKey << " " << static_cast<int>(saved.Code);
        const std::vector<std::string> reopened = Report(f);
        // A block may read otherwise only where the save changed a record area it reports, by
        // the current image's own rules (the round-trip test names them); so the second save.
        ExpectBlocksExplained(opened, reopened, *read);
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *read);
        ASSERT_TRUE(SaveAndReopen().Ok());
        ExpectBlocksExplained(reopened, Report(f), *read);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, OldFileReport,
                         ::testing::Values(TGeneration::V680, TGeneration::V700, TGeneration::V430,
                                           TGeneration::V425, TGeneration::V330, TGeneration::V328,
                                           TGeneration::V291),
                         [](const ::testing::TestParamInfo<TGeneration>& p) { return NameOf(p.param); });

} // namespace
} // namespace legacytest

// The head of the report: the title line, the general block and the announcement list.
#include "core/Globalfkt.h"
#include "core/MainTextKeys.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportLines.h"
#include "rtl/Cp1252.h"

namespace report {

namespace {

/// The directory's entries the list reads at most.
constexpr std::size_t kAnsageEntries = 1024;

} // namespace

// The general block is written for every configuration and closed before the voice test, so
// leaving early there still ends it properly.
void WriteHeader(TReport& r) {
    const TCfgData& d = r.Data;
    r.Out.AddDirect(r.Text("Report", "CfgAnsicht") + " : " + rtl::Utf8ToCp1252(r.Source.DateTime));

    r.Out.AddLine(r.Text("Report", "Allgemeines"), "", 0);
    r.Out.AddLine(r.Text("Report", "KndName"), RecordChars(d.Kopf.CfgName), 1);
    r.Out.AddLine(r.Text("Report", "UserName"), RecordChars(d.Kopf.UserName), 1);
    const std::uint32_t dev = d.Geraet.DevTyp, ip = d.Geraet.DevSubTyp;
    // Both numbers come straight from the record, so each is checked before it indexes its key
    // table: type 13 or subtype 6 gives an empty text instead of a read past the end.
    const std::string devText = dev < 13 ? r.Text("TypText", mainform_keys::kDevTyp[dev]) : std::string();
    const std::string ipText = ip < 6 ? r.Text("MainForm", mainform_keys::kIpTyp[ip], "") : std::string();
    r.Out.AddLine(r.Text("Report", "JqTyp"), devText + "  " + ipText, 1);
    r.BlockEnd();

    if (r.Kunde.UseVoice != 1) return;
    r.Out.AddLine(r.Text("Report", "CfgAnsagen"), "", 0);
    const std::vector<std::string> names = r.Source.Gf.AnsageNamesInUse();
    // The list is numbered from 1 and stops at the entry limit, however many names there are.
    for (std::size_t i = 0; i < names.size() && i < kAnsageEntries; ++i)
        r.Out.AddLine(std::to_string(i + 1), names[i], 1);
    r.BlockEnd();
}

} // namespace report

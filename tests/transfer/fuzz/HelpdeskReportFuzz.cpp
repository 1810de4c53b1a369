// Feeds the helpdesk report readers with what a device might send: the first byte chooses the
// firmware version and the blocked-line form, the rest is the report (its code first). Every
// reader must stay within the bytes it got. With ORVELL_FUZZ_WRITE_SEEDS=<folder> the target
// writes the simulated device's reports of two firmware generations there and ends.
#include "HelpdeskReports.h"
#include "HelpdeskState.h"
#include "core/HelpdeskChecks.h"
#include "core/HelpdeskReports.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kVersions[] = {151, 152, 399, 400, 430, 431, 450, 514, 535, 552, 600, 711, 760, 1000};

void WriteSeeds(const std::string& folder) {
    sim::HelpdeskState h = sim::HelpdeskState::Typical();
    h.lines[3].blocked = true;
    h.virtualLines[0] = {true, false, 1};
    h.gsm = {20, 1, "Netz", true};
    int n = 0;
    for (std::uint8_t choice : {std::uint8_t{7}, std::uint8_t{12}}) {
        const int version = kVersions[choice % std::size(kVersions)];
        for (const auto& report :
             {sim::StatusSystemReport(h, version), sim::StatusGerReport(h, version),
              sim::KonfigIoReport(h, version), sim::KonfigIoBerReport(h, version), sim::StatusIpDevReport(h),
              sim::KonfigZieleReport(h, 0), sim::SysChkRespReport(26, 4, -1), sim::InbChkRespReport(17, 3)}) {
            std::ofstream out(folder + "/seed" + std::to_string(n++), std::ios::binary);
            out.put(static_cast<char>(choice));
            out.write(reinterpret_cast<const char*>(report.data()),
                      static_cast<std::streamsize>(report.size()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("ORVELL_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    // Copied, so that a read past the report's end is one past this buffer.
    const std::vector<std::uint8_t> report(data + 1, data + size);
    (void)hdreport::DecodeStatusSystem(report.data(), report.size());
    (void)hdreport::DecodeStatusIpDev(report.data(), report.size());
    (void)hdcheck::DecodeSysChkResp(report.data(), report.size());
    (void)hdcheck::DecodeInbChkResp(report.data(), report.size());
    if (const auto z = hdcheck::DecodeKonfigZiele(report.data(), report.size())) {
        // A series fed with it never overflows its table.
        hdcheck::ZielSeries series;
        series.Begin();
        for (int i = 0; i < 12; ++i)
            (void)series.Take(*z, (choice & 1) != 0);
    }
    hdreport::IoTables t;
    hdreport::IoOptions o;
    o.version = kVersions[choice % std::size(kVersions)];
    o.blockMapVersion = (choice & 0x40) != 0 ? o.version + 1 : 431;
    o.areaFromLines = (choice & 0x80) != 0;
    o.blockAllLines = (choice & 0x20) != 0;
    for (int pass = 0; pass < 2; ++pass)
        if (hdreport::ApplyIoReport(t, report.data(), report.size(), o) == hdreport::Applied::Ok)
            for (std::size_t i = 0; i < 256; ++i)
                (void)hdreport::LineLed(t, i, o.version);
    return 0;
}

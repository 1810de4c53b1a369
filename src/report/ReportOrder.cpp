// The order of the report's blocks.
#include "report/Report.h"
#include "report/ReportBlocks.h"

#include "record/CfgKunde.h"

namespace report {

namespace {

void WriteEMailKontenOfChannel(TReport& r) {
    // They close the e-mail destinations block, under its condition.
    if (r.Kunde.UseEMail != 0) WriteEMailKonten(r);
}

using TBlock = void (*)(TReport&);

constexpr TBlock kOrder[] = {
    WriteHeader,
    WriteKunde,
    WriteEinzelMelder,
    WriteSystem,
    WriteSchnittst,
    WriteErweiterungen,
    WritePpp,
    WriteWeg,
    WriteIp2Ext,
    WriteIpInt,
    // The destinations: receiving centres, SMS, voice and e-mail.
    WriteZieleNsl,
    WriteZieleSms,
    WriteZieleVoice,
    WriteZieleEMail,
    WriteEMailKontenOfChannel,
    // The system messages and routine calls of the four channels, the fault calls after the
    // receiving centres' routine calls.
    WriteSysMeldNsl,
    WriteSysMeldSms,
    WriteSysMeldVoice,
    WriteSysMeldEMail,
    WriteRoutineNsl,
    WriteStoerrufe,
    WriteRoutineSms,
    WriteRoutineVoice,
    WriteRoutineEMail,
    // The passwords, the remote access and the IP receiver's event groups.
    WritePasswort,
    WriteFernzugang,
    WriteJulK5Evt,
    // The lines of the four channels, their functions, and the ports.
    WriteLinieNsl,
    WriteLinieFkt,
    WriteLinieSms,
    WriteLinieVoice,
    WriteLinieEMail,
    WritePorts,
};

} // namespace

std::vector<std::string> BuildReport(const TReportSource& source) {
    TReport report(source);
    for (TBlock write : kOrder)
        write(report);
    return report.Out.TakeLines();
}

} // namespace report

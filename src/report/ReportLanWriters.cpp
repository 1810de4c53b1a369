// The block writers of the LAN: the port-forwarding rules in use and the DHCP server with its
// reservations, as tables of fixed-width cells.
#include "core/FieldCatalogue.h"
#include "core/fields/DhcpServer.h"
#include "core/fields/PortForward.h"
#include "core/fields/WegIP.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

void WritePortForwarding(TReport& r) {
    using namespace fields::PortForward;
    const int records = fields::Area(fields::TAreaId::PortForward).Count;
    bool headed = false;
    for (int n = 0; n < records; ++n) {
        const std::string address = Dotted(r, IpAdr, n);
        const std::string port1 = ULongToStr(Word(r, ExtPort, n)), port2 = ULongToStr(Word(r, IntPort, n));
        // A rule is in use with an address and both ports, whatever its active mark says.
        if (address == "0.0.0.0" || port1 == "0" || port2 == "0") continue;
        if (!headed) {
            r.Out.AddLine(r.Text("PortForWarding", "LabelAllg"), "", 0);
            r.Out.AddDirect(Cell(Label(r, Protocol), 10) + Cell(Label(r, ExtPort), 10) +
                            Cell(Label(r, IpAdr) + "   " + r.Text("PortForWarding", "LabelTxt1"), 17) +
                            Cell(Label(r, IntPort), 10));
            headed = true;
        }
        r.Out.AddDirect(Cell(ChoiceText(r, Protocol, n), 10) + Cell(port1, 10) + Cell(address, 17) +
                        Cell(port2, 10));
    }
    if (headed) r.BlockEnd();
}

void WriteDhcpServer(TReport& r) {
    using namespace fields::DhcpServer;
    if (Word(r, fields::WegIP::LanDhcp) == 0) return;
    r.Out.AddLine(r.Text("DHCPServer", "LabelAllg"), "", 0);
    for (const fields::TFieldId id : {OwnIp, Mask, RangeFrom, RangeTo})
        ValueLine(r, id, Dotted(r, id));
    r.Out.AddEmptyLines(1);
    r.Out.AddDirect(Cell(Label(r, ResIpAdr), 22) + Cell(Label(r, ResMacAdr), 20) +
                    Cell(Label(r, ResName), 22) + Cell(r.Text("DHCPServer", "LabelAdrFix"), 5));
    // Every reservation keeps its row, filled or not. The block has no closing line.
    for (int i = 0; i < fields::Field(ResIpAdr).Count; ++i)
        r.Out.AddDirect(Cell(Dotted(r, ResIpAdr, 0, i), 22) + Cell(Chars(r, ResMacAdr, 0, i), 20) +
                        Cell(Chars(r, ResName, 0, i), 22));
}

} // namespace report

// The PPP destinations: a table row per destination with its flags and addresses beneath.
#include "core/FieldCatalogue.h"
#include "core/fields/PppZiel.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

constexpr const char* kPppSection = "PPP";

bool IsZero(const std::array<std::uint8_t, 4>& octets) {
    return octets == std::array<std::uint8_t, 4>{};
}

/// A value line of an address, left out for 0.0.0.0.
void PppAddressLine(TReport& r, fields::TFieldId id, int record) {
    if (!IsZero(Octets(r, id, record))) ValueLine(r, id, Dotted(r, id, record), record);
}

// Prints one record as a table row and the lines beneath it. The widths 21, 10, 16 and 20 repeat
// those of the title line in WritePpp(), so both have to change together. The number is the
// record's own: with records 0 and 2 named, the rows start with "1:" and "3:".
void Destination(TReport& r, int i) {
    using namespace fields::PppZiel;
    const std::uint32_t protocol = Word(r, Protokoll, i);
    std::string row = Cell(std::to_string(i + 1) + ":" + Chars(r, Name, i), 21) +
                      Cell(ChoiceText(r, VbDir, i), 10) + Cell(ChoiceText(r, Protokoll, i), 16) +
                      // The password is never shown, only that the destination logs in.
                      Cell(protocol != 0 ? Chars(r, User, i) + " / *****" : std::string(), 20);
    // A permanent connection shows just its label in place of the two times. Otherwise 9, the
    // slash and 10 make 20 characters, within the 22 of the title.
    if (Word(r, Perma, i) != 0)
        row += Label(r, Perma);
    else
        row += Cell(Label(r, VBTime) + ":" + ULongToStr(Word(r, VBTime, i)), 9) + "/" +
               Cell(Label(r, IdelTime) + ":" + ULongToStr(Word(r, IdelTime, i)), 10);
    r.Out.AddDirect(row);
    r.Out.AddDirect(Label(r, Firewall) + ": " + YesNo(r, Firewall, i) + "    " + Label(r, Ping) + ": " +
                    YesNo(r, Ping, i));
    ValueLine(r, EinwKnoten, Chars(r, EinwKnoten, i), i);
    ValueLine(r, DNSTyp, ChoiceText(r, DNSTyp, i), i);
    for (const fields::TFieldId id : {Dns1Adr, Dns2Adr, Ip1Adr, Ip2Adr})
        PppAddressLine(r, id, i);
}

} // namespace

void WritePpp(TReport& r) {
    using namespace fields::PppZiel;
    const int records = fields::Area(fields::TAreaId::PppZiel).Count;
    bool any = false;
    for (int i = 0; i < records; ++i) {
        // Stores the name of each record in the report, empty ones too, before it is known whether
        // a block follows, so the names are set even when nothing is printed.
        r.PppZielName[i] = Chars(r, Name, i);
        any = any || !r.PppZielName[i].empty();
    }
    r.Out.LabelWidthAdd = -5;
    if (any) {
        r.Out.AddLine(r.Text(kPppSection, "LabelPPP"), "", 0);
        r.Out.AddDirect(Cell(Label(r, Name), 21) + Cell(Label(r, VbDir), 10) + Cell(Label(r, Protokoll), 16) +
                        Cell(Label(r, User), 20) +
                        Cell(r.Text(kPppSection, "LabelVbTimeReport") + "(Min/Sek)", 22));
        for (int i = 0; i < records; ++i)
            if (!r.PppZielName[i].empty()) Destination(r, i);
        r.BlockEnd();
    }
    // Stands outside the if, so the width is back at 0 even when there was no destination to
    // print.
    r.Out.LabelWidthAdd = 0;
}

} // namespace report

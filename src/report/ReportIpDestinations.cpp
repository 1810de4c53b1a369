// The block writers of the IP destinations: the central server's, the IP receiver, the panel IP
// destinations with their status reports, and the receiving centres of the panel-transparent
// messages.
#include "core/FieldCatalogue.h"
#include "core/fields/CentralServerZiel.h"
#include "core/fields/GmaIpZiel.h"
#include "core/fields/GmaStatus.h"
#include "core/fields/IpReceiver.h"
#include "core/fields/Kunde.h"
#include "core/fields/TranspZiele.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

/// The value that stands for a stored password.
constexpr const char* kPasswordMask = "****";

} // namespace

// Each destination is one record of the area, and its name decides whether it is listed. The wider
// label column is set before the first line and taken back at the end, since r.Out is shared with
// the blocks that follow.
void WriteKzvZiele(TReport& r) {
    using namespace fields::CentralServerZiel;
    r.Out.LabelWidthAdd = 20;
    r.Out.AddLine(r.Text("KZV", "LabelKZV"), "", 0);
    // The page edits the primary destination and three alternatives.
    for (int n = 0; n < 4; ++n) {
        const std::string name = Chars(r, Name, n);
        // A gap does not renumber the rest: with names in records 0 and 2 the lines start with "1:
        // " and "3: ".
        if (name.empty()) continue;
        r.Out.AddLine(std::to_string(n + 1) + ": " + Label(r, Name), name, 1);
        const std::uint32_t way = Word(r, WayIdx, n, 0);
        // Ways 0 and 1 have a name in WegTypName; a larger number prints an empty value rather
        // than reading beyond them.
        ValueLine(r, WayIdx, way < 2 ? r.Out.WegTypName[way] : std::string(), n);
        ValueLine(r, AdrPort, Chars(r, AdrPort, n), n);
        // These rows are printed for the primary destination alone, so the calls leave the record
        // at its default of 0.
        if (n == 0) {
            ValueLine(r, DevId, Chars(r, DevId));
            ValueLine(r, Fernz, YesNo(r, Fernz));
            ValueLine(r, ReRouteTime, IntToStr(Word(r, ReRouteTime)));
            ValueLine(r, ValidTime, IntToStr(Word(r, ValidTime)));
        }
        r.Out.AddEmptyLines(1);
    }
    r.Out.LabelWidthAdd = 0;
    r.BlockEnd();
}

// The heading and the block end are written even without a receiver name; the name decides about
// the lines between them.
void WriteJulK5Ziel(TReport& r) {
    using namespace fields::IpReceiver;
    r.Out.AddLine(r.Text("JulK5", "LabelAllg"), "", 0);
    if (const std::string name = Chars(r, Name); !name.empty()) {
        ValueLine(r, Name, name);
        ValueLine(r, Adr, Chars(r, Adr));
        ValueLine(r, User, Chars(r, User));
        // The stored password is read just to see whether there is one. Without one the line is
        // left out, so the mask always means that something is stored.
        if (!Chars(r, Pwd).empty()) ValueLine(r, Pwd, kPasswordMask);
    }
    r.BlockEnd();
}

void WriteGmaIpZiele(TReport& r) {
    using namespace fields::GmaIpZiel;
    // The rows are printed in this order for each destination. Since n also picks the GmaStatus
    // record, that area must have at least as many records as GmaIpZiel.
    static constexpr fields::TFieldId kStatus[] = {fields::GmaStatus::Sum,      fields::GmaStatus::Nak,
                                                   fields::GmaStatus::MeldBuff, fields::GmaStatus::WegUnKrit,
                                                   fields::GmaStatus::WegKrit,  fields::GmaStatus::Netz,
                                                   fields::GmaStatus::Akku};
    r.Out.AddLine(r.Text("GMA2465Ziel", "LabelAllg"), "", 0);
    for (int n = 0; n < fields::Area(fields::TAreaId::GmaIpZiel).Count; ++n) {
        const std::string name = Chars(r, Name, n);
        if (name.empty()) continue;
        ValueLine(r, Name, name, n);
        ValueLine(r, Adr, Chars(r, Adr, n), n);
        ValueLine(r, Poll, IntToStr(Word(r, Poll, n)), n);
        ValueLine(r, Krypt, YesNo(r, Krypt, n), n);
        ValueLine(r, FastReq, YesNo(r, FastReq, n), n);
        // Destination n has the status record of its own number.
        for (const fields::TFieldId id : kStatus)
            ValueLine(r, id, YesNo(r, id, n), n);
    }
    r.BlockEnd();
}

void WriteTranspZiele(TReport& r) {
    using namespace fields::TranspZiele;
    const int slots = fields::Field(Ziel).Count;
    bool any = false;
    // All slots are looked at before anything is written, so that an empty list leaves no heading
    // behind.
    for (int s = 0; s < slots; ++s)
        any = any || Word(r, Ziel, 0, s) != 0;
    if (r.Kunde.UseNsl == 0 || !any) return;
    // Primary and alternate destinations stand in pairs in the first six slots.
    const bool pairs = On(r, fields::Kunde::OptPrimAlter);
    std::string targets;
    // Slots 3, 0, 5, 0, 0, 7 give "3/-/5/-/-/7/" as pairs and "3/5/7/" otherwise. The dash keeps
    // each number in its place, without which a primary could not be told from an alternate. The
    // paired form reads six elements, so the row must have that many.
    for (int s = 0; s < (pairs ? 6 : slots); ++s) {
        const std::uint32_t nr = Word(r, Ziel, 0, s);
        if (nr != 0)
            targets += IntToStr(nr) + "/";
        else if (pairs)
            targets += "-/";
    }
    // This heading is put together by hand and added directly, with the label in a cell of 40
    // ahead of the dashes.
    r.Out.AddDirect(
        Cell(Cell(r.Text("TranspZiele", "LabelTranspZiele"), 40) + r.Out.DashFill + r.Out.DashFillLong,
             kHeadingWidth));
    r.Out.AddDirect(Cell(Label(r, Ziel), 16));
    r.Out.AddDirect(targets);
    r.BlockEnd();
}

} // namespace report

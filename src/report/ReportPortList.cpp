// The ports block's last groups: what triggers each output port of a panel-destination device,
// then every output port in use as a table row, grouped by function, with the columns of its
// function.
#include "core/FieldCatalogue.h"
#include "core/fields/Geraet.h"
#include "core/fields/GmaIpZiel.h"
#include "core/fields/Kunde.h"
#include "core/fields/Port.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

#include <vector>

namespace report {

namespace {

constexpr const char* kPortSection = "Ports";

/// A port whose name, function or a channel flag is set.
bool PortInUse(const TReport& r, int p) {
    // A name alone is enough, and so is one flag or a function other than 0. Function 0 is itself
    // a form with rows, so an unnamed port with function 0 counts as in use only through one of
    // its four channel flags.
    if (!Chars(r, fields::Port::Bez, p).empty()) return true;
    for (const fields::TFieldId id :
         {fields::Port::Nsl, fields::Port::Dtmf, fields::Port::Sms, fields::Port::HlpDsk, fields::Port::Fkt})
        if (Word(r, id, p) != 0) return true;
    return false;
}

std::string PortNumberColumn(const TReport& r, int p) {
    return Cell(r.LineNumberText(p, 1) + ":", 7);
}

/// The forms of the rows, by port function.
enum class TPortForm { None, Simple, Areas, Default, Summary, Acknowledge, Power, Siren };

// Picks the row form that Header() and Rows() both switch on, so titles and values stay in step.
// Function 9 and each value above 14 give None, for which Write() prints no row.
TPortForm PortFormOf(std::uint32_t function) {
    switch (function) {
    case 0:
        return TPortForm::Default;
    case 1:
    case 2:
    case 5:
    case 12:
    case 13:
    case 14:
        return TPortForm::Simple;
    case 3:
    case 4:
        return TPortForm::Areas;
    case 6:
        return TPortForm::Summary;
    case 7:
        return TPortForm::Acknowledge;
    case 8:
    case 10:
        return TPortForm::Power;
    case 11:
        return TPortForm::Siren;
    default:
        return TPortForm::None;
    }
}

/// A source of a port's own summary fault set: its flag, its delay (invalid for none) and label.
struct TPortSource {
    fields::TFieldId Flag, Delay;
    std::string Label;
    /// The line is this wide.
    int Width = 105;
};

class TPortList {
public:
    explicit TPortList(TReport& r)
        : r_(r), fault_(T("DefautTxtStörung")), acknowledge_(T("DefautTxtQuittung")),
          remote_(T("DefautTxtFernschalten")) {}

    // Walks the ports in record order without sorting them, so a group is a run of neighbouring
    // ports in use with the same function: functions 1, 1, 6, 1 give three groups, and function 1
    // gets its column titles twice. headerShown tells whether the titles above still fit the next
    // row.
    void Write() {
        bool headerShown = false;
        std::uint32_t lastFunction = 0;
        for (int p = 0; p < RecordCount(fields::Port::Fkt); ++p) {
            if (!PortInUse(r_, p)) continue;
            if (!headerShown) r_.Out.AddLine(r_.Text(kPortSection, "LabelPorts"), "", 0);
            const std::uint32_t function = Word(r_, fields::Port::Fkt, p);
            // Compares functions, not forms, so functions 1 and 2 are separate groups although
            // both are Simple. Because this stands after the block title test, going from one
            // printed group to the next brings an empty line and new column titles but not the
            // block title again.
            if (function != lastFunction) {
                headerShown = false;
                r_.Out.AddEmptyLines(1);
            }
            lastFunction = function;
            const TPortForm form = PortFormOf(function);
            if (form == TPortForm::None) continue;
            if (!headerShown) r_.Out.AddDirect(Header(form));
            headerShown = true;
            Rows(form, p);
        }
        if (headerShown) r_.BlockEnd();
    }

private:
    std::string T(const char* key) const { return r_.Text(kPortSection, key); }

    // Titles of the columns that Start() fills, and of the same four in the acknowledge row: 7
    // blanks over the port number, then 24, the name width and 13. The last title is passed in
    // because the acknowledge form shows its mode there instead of the inverted flag.
    std::string Common(int nameWidth, const std::string& inverted) const {
        return StringOfChar(' ', 7) + Cell(T("LabelFkt"), 24) + Cell(T("LabelBez"), nameWidth) +
               Cell(inverted, 13);
    }

    std::string Header(TPortForm form) const {
        switch (form) {
        case TPortForm::Areas:
            return Common(21, T("LabelInvers")) + Cell(T("LabelBereich"), 10);
        case TPortForm::Default:
            // The titles stand over their columns: DTMF before SMS, as the rows hold them.
            return Common(21, T("LabelInvers")) + Cell(T("LabelNsl"), 5) + Cell(T("LabelDtmf"), 6) +
                   Cell(T("LabelSms"), 6) + Cell(T("LabelHlpdsk"), 9) + Cell(T("LabelTime"), 18);
        case TPortForm::Summary:
            return Common(21, T("LabelInvers")) + Cell(T("GroupBoxPSumm"), 34) +
                   Cell(r_.Text("FrameSystem", "LabelPSumDelay"), 5);
        case TPortForm::Acknowledge:
            return Common(21, T("RButtonNeg")) + Cell(T("JOQTxtNegQuitt"), 15) + Cell(T("LabelTime"), 12);
        case TPortForm::Power:
            return Common(21, T("LabelInvers")) + Cell(T("LabelHlpdsk"), 9) + Cell(T("LabelTime"), 18);
        case TPortForm::Siren:
            return Common(20, T("LabelInvers")) + Cell(T("LabelHlpdsk"), 9) + Cell(T("LabelTime"), 18);
        default:
            return Common(21, T("LabelInvers"));
        }
    }

    std::string YesNo(fields::TFieldId id, int p, int width) const {
        return Cell(r_.Out.JaNeinText(Word(r_, id, p)), width);
    }
    std::string Dec(fields::TFieldId id, int p, int width) const {
        return Cell(IntToStr(Word(r_, id, p)), width);
    }

    /// The number, function, name and inverted columns.
    std::string Start(int p, int nameWidth) const {
        return PortNumberColumn(r_, p) + Cell(ChoiceText(r_, fields::Port::Fkt, p), 24) +
               Cell(Chars(r_, fields::Port::Bez, p), nameWidth) + YesNo(fields::Port::Invers, p, 13);
    }

    // Lists the areas set to 1 by their zero-based number, each followed by a slash: areas 0 and 2
    // give "0/2/". With none set the text is empty.
    std::string AreasText(int p) const {
        std::string text;
        for (int k = 0; k < fields::Field(fields::Port::Bereiche).Count; ++k)
            if (Word(r_, fields::Port::Bereiche, p, k) == 1) text += std::to_string(k) + "/";
        return text;
    }

    /// The helpdesk and switching-time columns of the power and siren rows; the default row's
    /// last two.
    std::string HelpdeskAndTime(int p, bool ruleB, bool special) const {
        return (ruleB ? Cell("--", 9) : YesNo(fields::Port::HlpDsk, p, 9)) +
               (special ? Cell("--", 8) : Dec(fields::Port::Zeit1, p, 15));
    }

    void Rows(TPortForm form, int p) {
        const std::string name = Chars(r_, fields::Port::Bez, p);
        const std::uint32_t kind = Word(r_, fields::Port::ModulTyp, p);
        const bool juv = Word(r_, fields::Kunde::OptJUVRel) != 0;
        // Compares the whole stored name with the report's own two texts, so changing one
        // character of the name or of the text makes the port an ordinary one for the two rules
        // below.
        const bool fixedName = name == fault_ || name == acknowledge_;
        const bool ruleA = fixedName && kind == 3 && !juv;
        // ruleA hides the NSL flag, ruleB the helpdesk flag. They differ for kinds 11 and 12,
        // where ruleB holds whatever OptJUVRel is and ruleA does not. A port of kind 11 named like
        // fault_ shows its NSL flag but "--" for the helpdesk; one of kind 3 shows both flags as
        // soon as OptJUVRel is set.
        const bool ruleB = fixedName && ((kind == 3 && !juv) || kind == 11 || kind == 12);
        // Depends on the kind alone, so DTMF, SMS and the time stay "--" for these kinds even when
        // the name is a free one or OptJUVRel is set.
        const bool special = kind == 3 || kind == 11 || kind == 12;
        switch (form) {
        case TPortForm::Simple:
            r_.Out.AddDirect(Start(p, 21));
            break;
        case TPortForm::Areas:
            r_.Out.AddDirect(Start(p, 21) + Cell(AreasText(p), 40));
            break;
        case TPortForm::Default: {
            // A port of the device's own kinds has no DTMF and SMS report: both columns say so.
            const std::string channels =
                special ? Cell("--", 6) + Cell("--", 6)
                        : YesNo(fields::Port::Dtmf, p, 6) + YesNo(fields::Port::Sms, p, 6);
            r_.Out.AddDirect(Start(p, 21) + (ruleA ? Cell("--", 5) : YesNo(fields::Port::Nsl, p, 5)) +
                             channels + HelpdeskAndTime(p, ruleB, special));
            // An extra line below the row, which needs all three: kind 3, the kCfgOptAlSim bit and
            // a name equal to remote_. That name is not among those ruleA and ruleB test.
            if (kind == 3 && (r_.Kunde.OptFlags & kCfgOptAlSim) != 0 && name == remote_)
                r_.Out.AddDirect(StringOfChar(' ', 7) + Label(r_, fields::Port::AlSim) + ": " +
                                 YesNo(fields::Port::AlSim, p, 10));
            break;
        }
        case TPortForm::Summary:
            Sources(p);
            break;
        case TPortForm::Acknowledge: {
            const bool negative = Word(r_, fields::Port::Modus, p) == 1;
            r_.Out.AddDirect(PortNumberColumn(r_, p) + Cell(ChoiceText(r_, fields::Port::Fkt, p), 24) +
                             Cell(name, 21) + YesNo(fields::Port::Modus, p, 13) +
                             (negative ? Dec(fields::Port::Zeit2, p, 15) + Dec(fields::Port::Zeit1, p, 12)
                                       : Cell("--", 8) + Cell("--", 8)));
            break;
        }
        case TPortForm::Power:
            r_.Out.AddDirect(Start(p, 21) + HelpdeskAndTime(p, ruleB, special));
            if (Word(r_, fields::Port::Fkt, p) == 8)
                r_.Out.AddDirect(StringOfChar(' ', 7) + T("StrVerzoegerung") + ": " +
                                 Dec(fields::Port::Verzoegerung, p, 15));
            break;
        case TPortForm::Siren:
            r_.Out.AddDirect(Start(p, 20) + HelpdeskAndTime(p, ruleB, special));
            // The 51 blanks are 7 + 24 + 20, the number, function and name columns, so the area
            // title begins under the inverted column. The line is written even when AreasText() is
            // empty.
            if (Word(r_, fields::Kunde::OptBereich) != 0)
                r_.Out.AddDirect(StringOfChar(' ', 51) + Cell(T("LabelBereich"), 10) + AreasText(p));
            break;
        case TPortForm::None:
            break;
        }
    }

    /// A summary fault port: one line for each source that is on, the first after the port's own
    /// columns.
    void Sources(int p) {
        auto label = [&](const char* key) { return r_.InsertWegTypNames(r_.Text("FrameSystem", key)); };
        const bool two = r_.Data.Geraet.DevSubTyp == 5;
        const std::string weg1 = label("ChBoxWeg1");
        auto plain = [&](const char* key) { return r_.Text("FrameSystem", key); };
        const TPortSource sources[] = {
            {fields::Port::Weg1, fields::Port::DelayWay1, two ? r_.NumberIpWegName(weg1, 1) : weg1},
            {fields::Port::Weg2, fields::Port::DelayWay2, label("ChBoxWeg2")},
            {fields::Port::Weg1u2, fields::Port::DelayWay1u2, label("ChBoxWeg1u2")},
            {fields::Port::Netz, fields::Port::DelayNetz, plain("ChBoxNetz")},
            {fields::Port::Batt, fields::Port::DelayBatt, plain("ChBoxBatt")},
            {fields::Port::S1, fields::Port::DelayS1, plain("ChBoxS1")},
            {fields::Port::ZielRNrTest, fields::Port::DelayZielRNrTest, plain("CBoxZielRNrTest")},
            {fields::Port::Lan2, fields::Port::DelayLan2,
             two ? r_.NumberIpWegName(weg1, 2) : plain("ChBoxLan2")},
            {fields::Port::Key, fields::Port::DelayKey, plain("ChBoxKey")},
            {fields::Port::KozDAll, fields::Port::DelayKozDAll, plain("ChBoxKozDAll")},
            {fields::Port::S1Dev, fields::Port::DelayS1Dev, plain("ChBoxS1Dev"), 150},
            {fields::Port::Tfr, {}, plain("ChBoxTfr")},
            {fields::Port::Sabo, {}, plain("ChBoxSumLiStör")},
        };
        bool first = true;
        for (const TPortSource& s : sources) {
            if (Word(r_, s.Flag, p) == 0) continue;
            // The 65 blanks are 7 + 24 + 21 + 13, the columns Start() fills. With Netz and Batt
            // on, the Netz label follows the port's columns and the Batt label stands below it.
            // When no source is on, nothing is printed for the port, not even its name.
            std::string line = first ? Start(p, 21) : StringOfChar(' ', 65);
            line += Cell(s.Label, 34);
            if (s.Delay.Valid()) line += " " + IntToStr(Word(r_, s.Delay, p));
            r_.Out.AddDirect(Cell(line, s.Width));
            first = false;
        }
    }

    // Has to stay ahead of the names below: their initialisers call T(), which reads through this
    // reference, and members are initialised in the order of declaration.
    TReport& r_;
    /// The port names the device's own ports carry.
    const std::string fault_, acknowledge_, remote_;
};

} // namespace

// Applies to GrpTyp 2 only. Unlike the port list it writes its title and column line before
// looking at the ports, so they appear even when none is in use.
void WritePortTriggers(TReport& r) {
    if (Word(r, fields::Geraet::GrpTyp) != 2) return;
    r.Out.AddLine(r.Text(kPortSection, "LabelPortAll"), "", 0);
    r.Out.AddDirect(StringOfChar(' ', 7) + r.Text(kPortSection, "LabelPoAusl"));
    for (int p = 0; p < RecordCount(fields::Port::Fkt); ++p) {
        if (!PortInUse(r, p)) continue;
        // Below 20 a port of the board; from 20 the panel IP destination of that number, past the
        // last one none.
        const std::uint32_t source = Word(r, fields::Port::Ausl, p);
        // Unsigned, so a source below 20 wraps to a huge number, which goes unused because source
        // < 20 is tested first. Source 23 gives panel 3, the destination record with index 3; an
        // index past the last record leaves the column blank, but the row is still written.
        const std::uint32_t panel = source - 20;
        const std::string by = source < 20 ? r.Text(kPortSection, "LabelBgPort")
                               : panel < static_cast<std::uint32_t>(RecordCount(fields::GmaIpZiel::Name))
                                   ? Chars(r, fields::GmaIpZiel::Name, static_cast<int>(panel))
                                   : std::string();
        r.Out.AddDirect(Cell(
            PortNumberColumn(r, p) + Cell(by, 20) + " P:" + IntToStr(Word(r, fields::Port::GmaLiNr, p)), 40));
    }
}

void WritePortList(TReport& r) {
    TPortList(r).Write();
}

} // namespace report

// The system block: the message channels and their disconnection rules, the voice channel's
// counters and delays, the transfer mode, the tamper message type and the system switches.
#include "core/Globalfkt.h"
#include "core/fields/Geraet.h"
#include "core/fields/Kunde.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SysAllg.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

/// A line of the first part: a label column of 45 characters whatever the label width.
void WideLine(TReport& r, const std::string& label, const std::string& value) {
    r.Out.AddDirect(Cell(label, 45) + " : " + value);
}

/// The yes/no text of a channel, with its dial count when one is set.
std::string WithCount(TReport& r, fields::TFieldId channel, fields::TFieldId count) {
    std::string value = YesNo(r, channel);
    if (const std::uint32_t n = Word(r, count); n != 0)
        value += "  " + Label(r, count) + "  " + ULongToStr(n);
    return value;
}

/// Tenths of a second with at least three digits and the decimal comma: 5 "00,5", 123 "12,3".
std::string Tenths(std::uint32_t v) {
    std::string digits = ULongToStr(v);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits.insert(digits.size() - 1, ",");
}

/// The name of the VdS message type of a code: the last entry of the type table whose code it
/// is, else the table's entry 99 as it stands.
std::string VdsTypName(const TReport& r, std::uint32_t code) {
    const std::string hex = Global_Fkt::IntToHex2(static_cast<int>(code));
    std::string name;
    bool found = false;
    for (int i = 0; i < 100; ++i) {
        const std::string entry = r.Text("VDS_TYP", "VDSTyp" + std::to_string(i));
        if (entry == "**" || entry.compare(0, 2, hex) != 0) continue;
        name = entry.size() > 3 ? entry.substr(3) : std::string();
        found = true;
    }
    return found ? name : r.Text("VDS_TYP", "VDSTyp99");
}

void WriteChannels(TReport& r) {
    using namespace fields::SysAllg;
    const std::uint32_t dev = r.Data.Geraet.DevTyp, kind = r.Kunde.DevKind;
    r.Out.AddLine(r.Text("FrameSystem", "LabelSystem"), "", 0);
    r.Out.AddDirect(r.Text("FrameSystem", "LabelMeldung"));
    WideLine(r, Label(r, fields::Kunde::UseNsl),
             WithCount(r, fields::Kunde::UseNsl, fields::Geraet::AnwahlNsl));
    const bool oneChannel = kind == 2 || kind == 3 || kind == 7;
    if (!oneChannel) {
        WideLine(r, Label(r, fields::Kunde::UseSms), YesNo(r, fields::Kunde::UseSms));
        WideLine(r, Label(r, fields::Kunde::UseVoice), YesNo(r, fields::Kunde::UseVoice));
        if (dev != 3 && dev != 9 && dev != 12) {
            r.Out.AddEmptyLines(1);
            r.Out.AddDirect(r.Text("FrameSystem", "LabelTrennen"));
            for (const fields::TFieldId id :
                 {TrennenL_NSL, TrennenL_SMS, TrennenL_Voice, TrennenS_NSL, TrennenS_SMS, TrennenS_Voice,
                  TrennenR_NSL, TrennenR_SMS, TrennenR_Voice})
                WideLine(r, Label(r, id), YesNo(r, id));
        }
    }
    if (dev == 2 || dev == 3 || dev == 5 || dev == 7 || dev == 8 || dev == 9 || dev == 12)
        WideLine(r, Label(r, fields::Kunde::UseEMail),
                 WithCount(r, fields::Kunde::UseEMail, fields::Geraet::AnwahlEMail));
    if (dev != 2 || r.HasIpWeg()) WideLine(r, Label(r, TrennenPPP), YesNo(r, TrennenPPP));
    r.Out.LabelWidthAdd = 20;
    r.Out.AddEmptyLines(1);
}

} // namespace

void WriteSystem(TReport& r) {
    using namespace fields::SysAllg;
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    if (!r.Source.AlarmBox) WriteChannels(r);
    if (r.Kunde.UseVoice != 0) {
        // The two counts are stored one less than they are shown.
        ValueLine(r, ZielWWCnt, ULongToStr(Word(r, ZielWWCnt) + 1));
        ValueLine(r, RetryCnt, ULongToStr(Word(r, RetryCnt) + 1));
        for (const fields::TFieldId id : {DelayStart, DelayRetry, DelayEinzel})
            ValueLine(r, id, Tenths(Word(r, id)));
        for (const fields::TFieldId id : {DtmfEingabePause, DtmfWaitOut, DtmfWaitIn})
            ValueLine(r, id, ULongToStr(Word(r, id)));
    }
    // Type 4 uses the GSM path beside the analogue one, type 1 beside ISDN.
    if (dev == 4) r.Out.AddLine(r.Text("FrameSystem", "ChBoxUsePSTNGsm"), YesNo(r, UseGsm), 1);
    if (dev == 1) ValueLine(r, UseGsm, YesNo(r, UseGsm));
    using namespace fields::SchnittstAllg;
    if (!r.Source.AlarmBox) ValueLine(r, Uebertragung, ChoiceText(r, Uebertragung));
    // The report names the tamper message type by its own label.
    r.Out.AddLine(r.Text("FrameSystem", "LabelMeldgSabo", " "), VdsTypName(r, Word(r, VdsCode)), 1);
    ValueLine(r, fields::Geraet::EvtZielPrioOff, YesNo(r, fields::Geraet::EvtZielPrioOff));
    ValueLine(r, fields::Geraet::FctNslEvtAnwahlen, ULongToStr(Word(r, fields::Geraet::FctNslEvtAnwahlen)));
    r.Out.AddEmptyLines(1);
    r.Out.AddLine(r.Text("FrameSystem", "GroupBoxAutoFkt"), "", 1);
    ValueLine(r, WLokal, YesNo(r, WLokal));
    ValueLine(r, WRemote, YesNo(r, WRemote));
    r.BlockEnd();
    r.Out.LabelWidthAdd = 0;
}

} // namespace report

// The transmission-path block: a group per path of the device type (ISDN, X.31, the analogue
// path with its line parameters, GSM, UMTS, GPRS and the IP path's first WAN), then the alarm box
// and the DSL modem. It has no heading of its own; each group has its heading and its end.
#include "core/fields/Kunde.h"
#include "core/fields/WegGSM.h"
#include "core/fields/WegISDN.h"
#include "core/fields/WegPSTN.h"
#include "core/fields/WegUMTS.h"
#include "core/fields/WegX31.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

#include <initializer_list>

namespace report {

namespace {

constexpr const char* kWegSection = "FrameWeg";

bool OneOf(std::uint32_t value, std::initializer_list<std::uint32_t> set) {
    for (const std::uint32_t v : set)
        if (v == value) return true;
    return false;
}

void WriteIsdn(TReport& r) {
    using namespace fields::WegISDN;
    r.Out.LabelWidthAdd = 15;
    // A protocol stored as a negative number switches the path off like 0.
    if (OneOf(r.Data.Geraet.DevTyp, {0, 1, 2, 8}) && static_cast<std::int32_t>(Word(r, Protokoll)) > 0) {
        r.Out.AddLine(r.Text(kWegSection, "WegCfg"), r.Text("MainForm", "JQTYP_ISDN"), 0);
        ValueLine(r, Protokoll, ChoiceText(r, Protokoll));
        ValueLine(r, WegNr, Chars(r, WegNr));
        for (int n = 0; n < 3; ++n)
            ValueLine(r, Freischalt, Chars(r, Freischalt, 0, n), 0, n);
        ValueLine(r, SMSServAbs, Chars(r, SMSServAbs));
        r.BlockEnd();
    }
    r.Out.LabelWidthAdd = 0;
}

void WriteX31(TReport& r) {
    using namespace fields::WegX31;
    if (r.Data.Geraet.DevTyp != 0 || Word(r, Aktiv) == 0) return;
    r.Out.AddLine(r.Text(kWegSection, "WegCfg"), r.Text("MainForm", "JQTYP_X31"), 0);
    ValueLine(r, Aktiv, ChoiceText(r, Aktiv));
    // TEI settings 0 to 62 are TEI 1 to 63; 63 is automatic.
    const std::uint32_t tei = Word(r, Tei);
    ValueLine(r, Tei, tei == 63 ? r.Text(kWegSection, "Auto") : ULongToStr(tei + 1));
    r.Out.AddEmptyLines(1);
    if (r.Kunde.OptX31Op != 0) {
        ValueLine(r, ChanExt, ULongToStr(Word(r, ChanExt)));
        ValueLine(r, TeiInt, ULongToStr(Word(r, TeiInt) + 1));
        ValueLine(r, PrtkInt, ChoiceText(r, PrtkInt));
        ValueLine(r, ChanInt, ULongToStr(Word(r, ChanInt)));
    }
    r.BlockEnd();
}

void WritePstn(TReport& r) {
    using namespace fields::WegPSTN;
    if (!OneOf(r.Data.Geraet.DevTyp, {4, 5, 6})) return;
    const std::string name = r.Text("MainForm", "JQTYP_PSTN");
    r.Out.LabelWidthAdd = 45;
    if (Word(r, Aktiv) != 0) {
        r.Out.AddLine(r.Text(kWegSection, "WegCfg"), name, 0);
        ValueLine(r, Aktiv, ChoiceText(r, Aktiv));
        ValueLine(r, Amtshol, Chars(r, Amtshol));
        ValueLine(r, RingCnt, ULongToStr(Word(r, RingCnt)));
        ValueLine(r, HTon, YesNo(r, HTon));
    }
    r.Out.AddEmptyLines(1);
    ValueLine(r, SMSServAbs, Chars(r, SMSServAbs));
    r.BlockEnd();
    r.Out.LabelWidthAdd = 0;

    // The line parameters under the sub-headings of the line-parameter dialog; a sub-heading is
    // a label with an empty value, an entry without key an empty line.
    struct TEntry {
        const char* SubHeading;
        fields::TFieldId Id;
    };
    static constexpr TEntry kEntries[] = {
        {nullptr, {}},
        {"LabelSpgMessung", {}},
        {nullptr, RuheLow},
        {nullptr, PegelOffen},
        {nullptr, RuheHigh},
        {nullptr, {}},
        {"LabelAllg", {}},
        {nullptr, RingPulseCnt},
        {nullptr, RingPulsePause},
        {nullptr, {}},
        {"LabelDelay", {}},
        {nullptr, TimeLtgBel},
        {nullptr, TimeLtgBelHTon},
        {nullptr, TimeDialedHTon},
        {nullptr, AmtHPause},
        {nullptr, {}},
        {"LabelBesetzt", {}},
        {nullptr, HTonBusyTime},
        {nullptr, HTonBusyToleranz},
        {nullptr, HTonBusyCnt},
        {nullptr, {}},
        {"LabelRufzeichen", {}},
        {nullptr, HTonFreeTime},
        {nullptr, HTonFreeToleranz},
        {nullptr, HTonFreeBelCnt},
    };
    r.Out.LabelWidthAdd = 45;
    r.Out.AddLine(r.Text("FormLtgPara", "LtgParaName"), " " + name, 0);
    for (const TEntry& e : kEntries) {
        if (e.SubHeading != nullptr)
            r.Out.AddLine(r.Text("FormLtgPara", e.SubHeading), "", 1);
        else if (e.Id.Valid())
            ValueLine(r, e.Id, ULongToStr(Word(r, e.Id)));
        else
            r.Out.AddEmptyLines(1);
    }
    r.Out.LabelWidthAdd = 0;
    r.BlockEnd();
}

/// The rows of one mobile path's area.
struct TMobile {
    fields::TFieldId Pin, ModemTyp, Apn, OpMode, OpCode;
};
constexpr TMobile kGsm{fields::WegGSM::Pin, fields::WegGSM::ModemTyp, fields::WegGSM::Apn,
                       fields::WegGSM::OpMode, fields::WegGSM::OpCode};
constexpr TMobile kUmts{fields::WegUMTS::Pin, fields::WegUMTS::ModemTyp, fields::WegUMTS::Apn,
                        fields::WegUMTS::OpMode, fields::WegUMTS::OpCode};

void WriteMobile(TReport& r, const TMobile& m, const char* nameKey, bool apn, bool codeAlways) {
    r.Out.AddLine(r.Text(kWegSection, "WegCfg"), r.Text("MainForm", nameKey), 0);
    // The PIN is never shown, only whether one is stored.
    ValueLine(r, m.Pin, Chars(r, m.Pin).empty() ? std::string() : std::string("*****"));
    ValueLine(r, m.ModemTyp, ChoiceText(r, m.ModemTyp));
    r.Out.AddLine(r.Text(kWegSection, "LabelModemPort"), r.Text("FrameSystem", "LabelErw2"), 1);
    if (apn) ValueLine(r, m.Apn, Chars(r, m.Apn));
    ValueLine(r, m.OpMode, ChoiceText(r, m.OpMode));
    if (const std::uint32_t code = Word(r, m.OpCode); codeAlways || code != 0)
        ValueLine(r, m.OpCode, ULongToStr(code));
    r.BlockEnd();
}

} // namespace

void WriteWeg(TReport& r) {
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    WriteIsdn(r);
    WriteX31(r);
    WritePstn(r);
    if (!r.Source.AlarmBox && OneOf(dev, {1, 3, 4, 10, 11})) WriteMobile(r, kGsm, "JQTYP_GSM", false, false);
    if (!r.Source.AlarmBox && OneOf(dev, {11, 12})) WriteMobile(r, kUmts, "JQTYP_UMTS", true, false);
    // The GPRS path lies in the GSM area.
    if (OneOf(dev, {7, 8, 12})) WriteMobile(r, kGsm, "JQTYP_GPRS", true, true);
    WriteIpWan1(r);
    if (r.Source.AlarmBox) WriteAlarmBox(r);
    WriteDslModem(r);
}

} // namespace report

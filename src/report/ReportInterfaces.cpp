// The system interface block (mains supply, IP group, the serial slots, the modules and the panel
// status messages) and the extensions block of the extended options, which follows on it.
#include "core/FieldCatalogue.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/fields/Geraet.h"
#include "core/fields/GmaStatus.h"
#include "core/fields/IpReceiver.h"
#include "core/fields/Kunde.h"
#include "core/fields/Modul.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SchnittstPort.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

constexpr const char* kIfaceSection = "FrameSystemSchnittSt";

/// The slot records of X3-X5, X1 and X2, with their labels.
enum TSlot { kX3X5 = 3, kX2 = 4, kX1 = 5 };

/// The panel type a slot function names; empty for the functions that name none.
std::string PanelTypText(const TReport& r, std::uint32_t function) {
    switch (function) {
    case 3:
        return r.Text("DaitemErweiterung", "Daitem1");
    case 4:
        return r.Text("HagerErweiterung", "Hager1");
    case 5:
        return r.Text(kIfaceSection, "GMASecuriton1");
    case 6:
        return r.Text(kIfaceSection, "GMACM2031");
    case 13:
        return r.Text(kIfaceSection, "GMASintony");
    default:
        return {};
    }
}

/// The protocol of an ABI panel by the first module variant; empty for another variant.
std::string AbiProtocolText(const TReport& r, int variant) {
    static constexpr const char* kKeys[] = {"ABI_NONE", "GMAABI_Prot0", "GMAABI_Prot1", "GMAABI_Prot2"};
    return variant >= 10 && variant <= 13 ? r.Text(kIfaceSection, kKeys[variant - 10]) : std::string();
}

void SlotLines(TReport& r, int record, const char* labelKey, bool baudWithFunction1, bool panelType) {
    using namespace fields::SchnittstPort;
    const std::uint32_t function = Word(r, Funktion, record);
    r.Out.AddLine(r.Text(kIfaceSection, labelKey), ChoiceText(r, Funktion, record), 1);
    if (Word(r, Aktiv, record) != 0 && (baudWithFunction1 || function != 1))
        ValueLine(r, Baudrate, ULongToStr(Word(r, Baudrate, record)), record);
    if (const std::string panel = PanelTypText(r, function); panelType && !panel.empty())
        r.Out.AddLine(r.Text(kIfaceSection, "LabelGmaTyp"), panel, 1);
    r.Out.AddEmptyLines(1);
}

/// Module types the report lists; the others (and slot 0) get no line.
bool ListedModulTyp(std::uint32_t typ) {
    switch (typ) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        return true;
    default:
        return false;
    }
}

void ModulLines(TReport& r) {
    using namespace fields::Modul;
    const bool extensionBus = r.Source.Gf.HasSchnittstFunction(1);
    const int slots = fields::Area(fields::TAreaId::Modul).Count;
    for (int s = 1; s < slots; ++s) {
        const std::uint32_t typ = Word(r, Typ, s);
        if (!extensionBus || !ListedModulTyp(typ)) continue;
        // The record keeps "switched off"; the line says whether the module is active, so it
        // shows the opposite, or a switched-off module would read as active.
        const bool active = Word(r, Abgeschaltet, s) == 0;
        std::string value =
            Cell(ChoiceText(r, Typ, s), 9) + Label(r, Abgeschaltet) + ":" + r.Out.JaNeinText(active ? 1 : 0);
        if (r.Kunde.OptLiFkt != 0 && typ == 2) value += "      " + Label(r, SuML) + ":" + YesNo(r, SuML, s);
        const std::uint32_t bus = Word(r, SchnittstNr, s);
        if (bus == 3) value += "  (X3-X5)";
        if (bus == 5) value += "  (X1)";
        r.Out.AddLine(Label(r, Typ) + std::to_string(s), value, 1);
    }
    r.Out.AddEmptyLines(1);
}

void PanelStatusLines(TReport& r) {
    using namespace fields::GmaStatus;
    static constexpr fields::TFieldId kSwitches[] = {Sum, Nak, MeldBuff, WegUnKrit, WegKrit, Netz, Akku};
    const std::string group = r.Text("FrameGMASts", "GroupBoxGMASts");
    int number = 240;
    for (const fields::TFieldId id : kSwitches) {
        if (Word(r, id) != 0) ValueLine(r, id, group + ": " + std::to_string(number));
        ++number;
    }
}

} // namespace

void WriteSchnittst(TReport& r) {
    using namespace fields::SchnittstAllg;
    if (r.Source.AlarmBox) return;
    const Global_Fkt& gf = r.Source.Gf;
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    r.Out.LabelWidthAdd = 20;
    r.Out.AddLine(r.Text(kIfaceSection, "LabelSystem"), "", 0);
    ValueLine(r, NetzTyp, ChoiceText(r, NetzTyp));
    ValueLine(r, NetzAnschluss, ItemText(r, NetzAnschluss, Word(r, NetzAnschluss) != 0 ? 1 : 0));
    if (dev == 3 || dev == 7) {
        r.Out.AddEmptyLines(1);
        r.Out.AddLine(r.Text(kIfaceSection, "GroupBoxWeg"), ChoiceText(r, fields::IpReceiver::Opt1), 1);
        ValueLine(r, fields::Geraet::GrpTyp, ChoiceText(r, fields::Geraet::GrpTyp));
        r.Out.AddEmptyLines(1);
    }
    r.Out.AddEmptyLines(1);
    SlotLines(r, kX3X5, "LabelX3X5", false, true);
    SlotLines(r, kX1, "LabelX1", false, false);
    SlotLines(r, kX2, "LabelX2", true, true);

    const bool abi = gf.HasSchnittstFunction(8);
    r.Out.AddLine(r.Text(kIfaceSection, "LabelX6"), ItemText(r, fields::SchnittstPort::Funktion, abi ? 8 : 0),
                  1);
    if (abi) {
        r.Out.AddLine(r.Text(kIfaceSection, "LabelGmaTyp"), AbiProtocolText(r, gf.GetFirstModulVariant()), 1);
        // The word switches the reports off; the line says whether they are on.
        r.Out.AddLine(r.Text("FrameSystem", "ChBoxAbiStoe"),
                      r.Out.JaNeinText(Word(r, AbiStoeAus) == 0 ? 1 : 0), 1);
    }
    r.Out.AddEmptyLines(1);
    ValueLine(r, X7Funktion, ChoiceText(r, X7Funktion));
    r.Out.AddLine(Label(r, X7SigDelay, " "), ULongToStr(Word(r, X7SigDelay)), 1);
    r.Out.AddEmptyLines(1);
    if (r.Data.Geraet.GrpTyp != 2) ModulLines(r);
    if (gf.HasSchnittstFunction(6) || gf.HasSchnittstFunction(5) || gf.HasSchnittstFunction(13))
        PanelStatusLines(r);
    r.Out.AddEmptyLines(1);
}

void WriteErweiterungen(TReport& r) {
    using namespace fields::Kunde;
    struct TRow {
        fields::TFieldId Id;
        /// The key of the words that tell two options of one caption apart.
        const char* Suffix;
    };
    static constexpr TRow kRows[] = {
        {OptPrimAlter, ""},
        {OptPrimFirst, ""},
        {fields::SchnittstAllg::S1GerSeparat, ""},
        {OptSia, ""},
        {OptOptions, ""},
        {OptStoerR, ""},
        {OptLiNr, "TxtLiNrRoutine"},
        {OptRoVorl, ""},
        {OptWartHlpdsk, ""},
        {OptRRuf, ""},
        {OptLiNr1, "TxtLiNrLine"},
        {OptLiVerz, ""},
        {OptNakPort, ""},
        {OptBereich, ""},
        {OptLiFkt, ""},
        {OptLiBlockenLines, ""},
        {OptLiBlockenAll, ""},
        {OptJAV, ""},
        {OptX31Op, ""},
        {OptPollBeiIpVerb, ""},
        {OptStoerRKOZD, ""},
        {OptBlockSts, ""},
        {OptDNSName, ""},
    };
    r.Out.LabelWidthAdd = 20;
    if (!r.Source.AlarmBox) {
        r.Out.AddLine(r.Text("FormErwCfg", "FormName"), "", 0);
        for (const TRow& row : kRows)
            if (Applies(r, row.Id))
                r.Out.AddLine(Label(r, row.Id, " ") +
                                  (*row.Suffix != '\0' ? " (" + r.Text("Report", row.Suffix) + ")" : std::string()),
                              YesNo(r, row.Id), 1);
        r.BlockEnd();
    }
    r.Out.LabelWidthAdd = 0;
}

} // namespace report

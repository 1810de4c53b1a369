/*
 * Supplies the table from which the mobile path page builds its controls, one table for all three
 * uses. FieldsOf first picks the record fields of the use, then MobileLayout sets them into rows
 * that are otherwise shared, varying only control names, panel width and the entry of the access
 * point name. The table describes the starting state; the page itself later shows, hides, resizes
 * and enables controls by device type.
 */
#include "ui/paths/FrameWegMobileLayout.h"

#include "core/fields/ExtUnit.h"
#include "core/fields/WegGSM.h"
#include "core/fields/WegUMTS.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/StyledControls.h"

namespace {

using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDisabled;
using kit::kDropDownList;
using kit::kHidden;
using kit::kTitle;
using kit::kWrapCentred;
using kit::TEntry;
using P = TFrameWegMobile;

/// The rows of the area the page edits.
struct TFields {
    // The order is binding: FieldsOf fills this struct by position, so a field added or moved here
    // has to be moved in all three of its lists.
    fields::TFieldId Aktiv, WayAct, Pin, OpMode, ProvIni, OpCode, ModemTyp, Apn;
};

// The external unit is handled after the switch, so the function returns a value on every way
// through it.
TFields FieldsOf(TMobileUse use) {
    switch (use) {
    case TMobileUse::Gsm: {
        namespace F = fields::WegGSM;
        return {F::Aktiv, F::WayAct, F::Pin, F::OpMode, F::ProvIni, F::OpCode, F::ModemTyp, F::Apn};
    }
    case TMobileUse::Umts: {
        namespace F = fields::WegUMTS;
        return {F::Aktiv, F::WayAct, F::Pin, F::OpMode, F::ProvIni, F::OpCode, F::ModemTyp, F::Apn};
    }
    case TMobileUse::ExtUnit:
        break;
    }
    namespace F = fields::ExtUnit;
    // The unit is always on: its switch is shown by no control.
    return {{}, F::WayAct, F::Pin, F::OpMode, F::ProvIni, F::OpCode, F::ModemTyp, F::Apn};
}

// Turns an invalid id into the plain entry 0, which the rows without a record field use too. This
// is how the external unit's switch and its label stay in the table unbound.
TEntry Field(fields::TFieldId id) {
    return id.Valid() ? TEntry(id) : TEntry(0);
}

} // namespace

// Each row names its member, control name, bounds, entry, an index (-1 on labels and panels),
// flags and parent panel. Parents are found by name and stand before their children here; keep
// that order when adding rows. With apn false the access point edit still exists, so the page can
// read it without a null test, but it has no record field and its panel stays hidden.
std::vector<kit::TCtl<P>> MobileLayout(TMobileUse use, bool apn) {
    const TFields f = FieldsOf(use);
    const bool gsm = use == TMobileUse::Gsm;
    // These two names serve both as the panel's own name and as the parent in its children's rows,
    // so both places have to use the same variable.
    const char* main = gsm ? "PanelGSM" : "PanelUmts";
    const char* apnPanel = gsm ? "PanelGprs" : "PanelAPN";
    // Inner widths derive from this. For GSM the access point panel is 773 - 16 = 757 wide and
    // LabelCheck 773 - 450 = 323; starting at 424 the label ends at 747, just inside the panel.
    const int width = gsm ? 773 : 833;
    const TEntry apnEntry = apn ? Field(f.Apn) : TEntry(40);
    // clang-format off
    return {
        {Into<&P::LabelWeg>, "LabelWeg", {12, 8, 500, 24}, 0, -1, kCaption | kTitle},
        {Into<&P::PanelMain>, main, {8, 44, width, 220}},
        {Into<&P::LabelActiv>, gsm ? "LabelGSMActiv" : "LabelUmtsActiv", {12, 24, 150, 13}, Field(f.Aktiv), -1, kCaption, main},
        {Into<&P::CBoxActiv>, gsm ? "CBoxGSMActiv" : "CBoxUmtsActiv", {170, 20, 180, 21}, Field(f.Aktiv), 0, kDropDownList, main},
        {Into<&P::LabelWayAct>, "LabelWayAct", {12, 52, 150, 13}, f.WayAct, -1, kCaption, main},
        {Into<&P::CBoxWayAct>, "CBoxWayAct", {170, 48, 180, 21}, f.WayAct, 1, kDropDownList, main},
        {Into<&P::LabelPin>, gsm ? "LabelGSMPin" : "LabelUmtsPin", {12, 80, 150, 13}, f.Pin, -1, kCaption, main},
        {Into<&P::EditPin>, gsm ? "EditGSMPin" : "EditUmtsPin", {170, 76, 100, 21}, f.Pin, 2, 0, main},
        {Into<&P::LabelOpMode>, "LabelOpMode", {12, 108, 150, 13}, f.OpMode, -1, kCaption, main},
        {Into<&P::CBoxOpMode>, "CBoxOpMode", {170, 104, 180, 21}, f.OpMode, 3, kDropDownList, main},
        {Into<&P::LabelProvIni>, "LabelProvIni", {12, 136, 150, 13}, f.ProvIni, -1, kCaption, main},
        {Into<&P::CBoxPovIni>, "CBoxPovIni", {170, 132, 180, 21}, f.ProvIni, 4, kDropDownList, main},
        {Into<&P::LabelOpCode>, "LabelOpCode", {12, 164, 150, 13}, f.OpCode, -1, kCaption, main},
        {Into<&P::EditOpCode>, "EditOpCode", {170, 160, 100, 21}, Entry(f.OpCode).Limited(9).BlankZero(), 5, 0, main},
        {Into<&P::LabelModemTyp>, "LabelModemTyp", {12, 192, 150, 13}, f.ModemTyp, -1, kCaption, main},
        {Into<&P::CBoxModemTyp>, "CBoxModemTyp", {170, 188, 180, 21}, f.ModemTyp, 6, kDropDownList | kDisabled, main},
        {Into<&P::PanelFixProv>, "PanelFixProv", {380, 12, 380, 200}, 0, -1, 0, main},
        {Into<&P::ButtonFixProv>, "ButtonFixProv", {10, 14, 200, 25}, 0, 7, kCaption, "PanelFixProv"},
        {Into<&P::LabelAktuellProv>, "LabelAktuellProv", {10, 48, 170, 13}, 0, -1, kCaption, "PanelFixProv"},
        {Into<&P::LabelWeitereProv>, "LabelWeitereProv", {190, 48, 180, 13}, 0, -1, kCaption, "PanelFixProv"},
        {Into<&P::ListBoxProv>, "ListBoxProv", {10, 64, 170, 18}, 0, 8, 0, "PanelFixProv"},
        {Into<&P::ListBoxProv1>, "ListBoxProv1", {190, 64, 170, 16}, 0, 9, kDisabled, "PanelFixProv"},
        {Into<&P::ButtonUeberneh>, "ButtonUeberneh", {10, 92, 120, 25}, 0, 10, kCaption | kDisabled, "PanelFixProv"},
        {Into<&P::PanelApn>, apnPanel, {8, 214, width - 16, 50}, 0, -1, kHidden, main},
        {Into<&P::LabelTxtApn>, "LabelTxtApn", {4, 20, 150, 13}, 0, -1, kCaption, apnPanel},
        {Into<&P::EditTxtApn>, "EditTxtApn", {162, 16, 250, 21}, apnEntry, 11, 0, apnPanel},
        {Into<&P::LabelCheck>, "LabelCheck", {424, 8, width - 450, 34}, 0, -1, kCaption | kWrapCentred, apnPanel},
        {Into<&P::PanelPPP>, "PanelPPP", {8, 274, width, 150}, 0, -1, kHidden},
    };
    // clang-format on
}

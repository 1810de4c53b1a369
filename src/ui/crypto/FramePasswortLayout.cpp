/*
 * Describes the password page's controls as constant tables and hands them out as spans; no
 * control is created here. An entry ties a page member to a name, bounds and, where given, a
 * record field and flags. The row table describes a single password row at the top of the first
 * one, and the heading tables keep a left of 0, so where further rows and the headings go is not
 * stated here.
 */
#include "ui/crypto/FramePasswortLayout.h"

#include "core/fields/Geraet.h"
#include "core/fields/Passwort.h"
#include "ui/crypto/FramePasswort.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

namespace passwort_layout {

namespace {

namespace F = fields::Passwort;
namespace G = fields::Geraet;
using kit::Entry;
using kit::Into;
using kit::IntoColumn;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using P = TFrame_Passwort;

// Reaches past the last column: its box starts at 165 + 54 * 13 = 867 and ends at 884, and the
// width of 897 leaves 13 pixels. A new column must raise the factor 13.
constexpr int kRowWidth = kBoxesLeft + kColumnStep * 13 + 30;

// clang-format off
constexpr kit::TCtl<P> kFixed[] = {
    {Into<&P::LabelPasswort>, "LabelPasswort", {16, 12, 200, 13}, 0, -1, kCaption},
    {Into<&P::LabelCnt>, "LabelCnt", {230, 12, 60, 13}},
    {Into<&P::LabelPwd>, "LabelPwd", {kRowLeft + kFieldLeft, kRowsTop - 16, 130, 13}, 0, -1, kCaption},
};

constexpr kit::TCtl<P> kRightLabel[] = {
    {Into<&P::LSp>, "LSp%", {0, kRowsTop - 32, kLabelWidth, 28}, Entry(F::Sp).OverElements(), -1,
     kCaption | kit::kWrapCentred},
};

// A group heading spans two columns less a gap of 4, which is 104 pixels.
constexpr kit::TCtl<P> kGroupLabel[] = {
    {Into<&P::LSpX>, "LSpX$", {0, kRowsTop - 60, kColumnStep * 2 - 4, 13}, 0, -1, kCaption},
};

/// The box of right `k` + 1 in its column.
constexpr kit::TBounds Box(int k) {
    // Only the screen place goes through kColumnPos; the record element stays k. Right 14 (k = 13)
    // has position 4 and so stands at 165 + 54 * 4 = 381, between rights 4 and 5, yet is still
    // element 13. Columns can thus be reordered without changing what is stored.
    return {kBoxesLeft + kColumnStep * kColumnPos[k], 4, 17, 17};
}

/// The box of right `k` + 1: its column's place and its element of the record's rights.
#define ORVELL_RIGHT(k, name, flags)                                                                          \
    {IntoColumn<&P::Sp, k>, name, Box(k), Entry(F::Sp).Elem(k), -1, flags, "PanelPwd%"}

// The field and the boxes name the panel as parent, so their bounds count from its corner, and
// hiding the panel hides the whole row.
constexpr kit::TCtl<P> kRow[] = {
    {Into<&P::PanelPwd>, "PanelPwd%", {kRowLeft, kRowsTop, kRowWidth, kRowHeight}, 0, -1, kit::kPlain | kHidden},
    {Into<&P::EditPassw>, "EditPassw%", {kFieldLeft, kFieldTop, 150, 21}, F::Pwd, -1, 0, "PanelPwd%"},
    ORVELL_RIGHT(0, "Sp1Pwd%", kit::kDisabled),
    ORVELL_RIGHT(1, "Sp2Pwd%", 0),
    ORVELL_RIGHT(2, "Sp3Pwd%", 0),
    ORVELL_RIGHT(3, "Sp4Pwd%", 0),
    ORVELL_RIGHT(4, "Sp5Pwd%", 0),
    ORVELL_RIGHT(5, "Sp6Pwd%", 0),
    ORVELL_RIGHT(6, "Sp7Pwd%", 0),
    ORVELL_RIGHT(7, "Sp8Pwd%", 0),
    ORVELL_RIGHT(8, "Sp9Pwd%", 0),
    ORVELL_RIGHT(9, "Sp10Pwd%", 0),
    ORVELL_RIGHT(10, "Sp11Pwd%", kHidden),
    ORVELL_RIGHT(11, "Sp12Pwd%", 0),
    ORVELL_RIGHT(12, "Sp13Pwd%", 0),
    ORVELL_RIGHT(13, "Sp14Pwd%", 0),
};

#undef ORVELL_RIGHT

// The captions start at 14 and are 148 wide, ending at 162, one pixel before the combos at 163.
constexpr kit::TCtl<P> kBelowRows[] = {
    {Into<&P::ButtonPwd>, "ButtonPwd", {kRowLeft + kFieldLeft, kRowsTop, 150, 23}, 0, -1, kCaption | kHidden},
    {Into<&P::LabelRetrys>, "LabelRetrys", {kRowLeft + kFieldLeft, kComboTop + 4, kBoxesLeft - 17, 13}, G::PwdRetries, -1, kCaption},
    {Into<&P::CoBoxRetrys>, "CoBoxRetrys", {kRowLeft + kBoxesLeft - 10, kComboTop, 60, 21}, G::PwdRetries, -1, kDropDownList},
    {Into<&P::LabelLockTime>, "LabelLockTime", {kRowLeft + kFieldLeft, kComboTop + 32, kBoxesLeft - 17, 13}, G::PwdLockTime, -1, kCaption},
    {Into<&P::CoBoxLocktime>, "CoBoxLocktime", {kRowLeft + kBoxesLeft - 10, kComboTop + 28, 60, 21}, 0, -1,
     kDropDownList},
};
// clang-format on

} // namespace

std::span<const kit::TCtl<P>> BelowRows() {
    return kBelowRows;
}
std::span<const kit::TCtl<P>> Fixed() {
    return kFixed;
}
std::span<const kit::TCtl<P>> RightLabel() {
    return kRightLabel;
}
std::span<const kit::TCtl<P>> GroupLabel() {
    return kGroupLabel;
}
std::span<const kit::TCtl<P>> Row() {
    return kRow;
}

} // namespace passwort_layout

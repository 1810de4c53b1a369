#include "ui/crypto/FramePasswortLayout.h"

#include "ui/crypto/FramePasswort.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

namespace passwort_layout {

namespace {

using kit::Into;
using kit::IntoColumn;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using P = TFrame_Passwort;

constexpr int kComboTop = kRowsTop + TFrame_Passwort::kRows * kRowHeight + 36;
constexpr int kRowWidth = kBoxesLeft + kColumnStep * 13 + 30;

// clang-format off
constexpr kit::TCtl<P> kFixed[] = {
    {Into<&P::LabelPasswort>, "LabelPasswort", {16, 12, 200, 13}, 0, -1, kCaption},
    {Into<&P::LabelCnt>, "LabelCnt", {230, 12, 60, 13}},
    {Into<&P::LabelPwd>, "LabelPwd", {kRowLeft + kFieldLeft, kRowsTop - 16, 150, 13}, 0, -1, kCaption},
};

constexpr kit::TCtl<P> kRightLabel[] = {
    {Into<&P::LSp>, "LSp%", {0, kRowsTop - 32, kLabelWidth, 28}, 0, -1, kCaption | kit::kWrapCentred},
};

constexpr kit::TCtl<P> kGroupLabel[] = {
    {Into<&P::LSpX>, "LSpX$", {0, kRowsTop - 60, kColumnStep * 2 - 4, 13}, 0, -1, kCaption},
};

/// The box of right `k` + 1 in its column.
constexpr kit::TBounds Box(int k) {
    return {kBoxesLeft + kColumnStep * kColumnPos[k], 4, 17, 17};
}

constexpr kit::TCtl<P> kRow[] = {
    {Into<&P::PanelPwd>, "PanelPwd%", {kRowLeft, kRowsTop, kRowWidth, kRowHeight}, 0, -1, kit::kPlain | kHidden},
    {Into<&P::EditPassw>, "EditPassw%", {kFieldLeft, kFieldTop, 150, 21}, 19, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 0>, "Sp1Pwd%", Box(0), 0, -1, kit::kDisabled, "PanelPwd%"},
    {IntoColumn<&P::Sp, 1>, "Sp2Pwd%", Box(1), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 2>, "Sp3Pwd%", Box(2), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 3>, "Sp4Pwd%", Box(3), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 4>, "Sp5Pwd%", Box(4), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 5>, "Sp6Pwd%", Box(5), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 6>, "Sp7Pwd%", Box(6), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 7>, "Sp8Pwd%", Box(7), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 8>, "Sp9Pwd%", Box(8), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 9>, "Sp10Pwd%", Box(9), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 10>, "Sp11Pwd%", Box(10), 0, -1, kHidden, "PanelPwd%"},
    {IntoColumn<&P::Sp, 11>, "Sp12Pwd%", Box(11), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 12>, "Sp13Pwd%", Box(12), 0, -1, 0, "PanelPwd%"},
    {IntoColumn<&P::Sp, 13>, "Sp14Pwd%", Box(13), 0, -1, 0, "PanelPwd%"},
};

constexpr kit::TCtl<P> kBelowRows[] = {
    {Into<&P::ButtonPwd>, "ButtonPwd", {kRowLeft + kFieldLeft, kRowsTop, 150, 23}, 0, -1, kCaption | kHidden},
    {Into<&P::LabelRetrys>, "LabelRetrys", {kRowLeft + kFieldLeft, kComboTop + 4, 170, 13}, 0, -1, kCaption},
    {Into<&P::CoBoxRetrys>, "CoBoxRetrys", {kRowLeft + kBoxesLeft - 10, kComboTop, 60, 21}, 0, -1, kDropDownList},
    {Into<&P::LabelLockTime>, "LabelLockTime", {kRowLeft + kFieldLeft, kComboTop + 32, 170, 13}, 0, -1, kCaption},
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

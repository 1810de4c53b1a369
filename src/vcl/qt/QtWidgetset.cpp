#include "vcl/qt/QtWidgetset.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPlatform.h"
#include "vcl/qt/print/PrintModule.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Form.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QComboBox>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <map>
#include <utility>

#include <algorithm>
#include <cmath>

namespace vclqt {

namespace {
// Most derived kinds first; the plain container takes every other window control.
const PeerMaker kMakers[] = {
    MakeFormPeer,           MakeLabelPeer,       MakeBitBtnPeer,      MakeButtonPeer,      MakeRichEditPeer,
    MakeMemoPeer,           MakeMaskEditPeer,    MakeSpinEditPeer,    MakeEditPeer,        MakeUpDownPeer,
    MakeDateTimePickerPeer, MakeProgressBarPeer, MakeCheckBoxPeer,    MakeRadioButtonPeer, MakePanelPeer,
    MakeGroupBoxPeer,       MakeTabSheetPeer,    MakePageControlPeer, MakeScrollBoxPeer,   MakeStatusBarPeer,
    MakeImagePeer,          MakeSpeedButtonPeer, MakeComboBoxPeer,    MakeListBoxPeer,     MakeTreeViewPeer,
    MakeStringGridPeer,     MakeDBGridPeer,      MakeContainerPeer,
};
} // namespace

std::unique_ptr<TControlPeer> QtWidgetset::CreatePeer(TControl& control) {
    // A control whose parent has no widget yet gets none either; it comes with the parent's.
    if (control.Parent()) {
        const QtPeer* parent = QtPeer::Of(*control.Parent());
        if (!parent) return nullptr;
        // Its parent makes it when it first shows.
        if (parent->DefersChildren()) return nullptr;
        // A hidden control (a panel a button opens, a lamp of another device type) is made as
        // it first shows, with what was set on it meanwhile: most are never shown.
        if (!control.Visible() && parent->HiddenChildrenWait()) return nullptr;
    }
    for (PeerMaker make : kMakers)
        if (auto peer = make(control)) return peer;
    return nullptr;
}

int TitleBarWidth(const std::string& title) {
    // Title bars draw the caption in a bold face between the window's icon and its three
    // buttons, centred on the window: the buttons' side, the wider, counts twice, and with the
    // margins that takes about 104 px. The window manager lays its text out wider than the
    // program's bold face measures, by up to a tenth on a long title.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const qreal text = QFontMetricsF(bold).horizontalAdvance(QString::fromStdString(title));
    return static_cast<int>(std::ceil(text * 1.1)) + 104;
}

namespace {
/// The style index of the control's form; a control not on a form yet is shown in the
/// program's look, the main window's.
int LookOf(const TControl& control) {
    const TCustomForm* form = control.ParentForm();
    if (form == nullptr) form = Application != nullptr ? Application->MainForm : nullptr;
    return form != nullptr ? form->StyleIndex() : 0;
}

/// What a push button's style puts around its caption (frame, margins) in the look of the
/// button's form: the button's own widget may not be made yet, nor have its form's style sheet,
/// when a layout asks. A probe button of that look measures it. The style gives a short caption
/// a least width of its own, which is no need of the caption: the share around is taken from
/// the style's size for contents wider than any such width.
int AroundCaption(const TControl& control) {
    // Made once a look: a probe polished under a style sheet costs a page's layout dearly.
    static std::map<int, int> around;
    const int look = LookOf(control);
    if (const auto known = around.find(look); known != around.end()) return known->second;
    QPushButton probe;
    probe.setStyleSheet(StyleSheetFor(look));
    probe.setText(QStringLiteral("x"));
    probe.ensurePolished();
    QStyleOptionButton option;
    option.initFrom(&probe);
    option.text = probe.text();
    constexpr int kWide = 1000;
    const QSize contents(kWide, probe.fontMetrics().height());
    option.rect.setSize(contents);
    const int width = probe.style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, &probe).width() - kWide;
    around.emplace(look, width);
    return width;
}

/// What a list's style puts beside its entry (the style sheet's padding, the frame, the arrow
/// button), measured as the list's own size hint measures its widest entry, on a probe list in
/// the look of the list's form for the same reason as the push button's.
int AroundEntry(const TControl& control) {
    static std::map<std::pair<int, bool>, int> around;
    const auto* combo = dynamic_cast<const TComboBox*>(&control);
    const bool editable = combo != nullptr && combo->Style() != TComboBoxStyle::csDropDownList;
    const std::pair<int, bool> key(LookOf(control), editable);
    if (const auto known = around.find(key); known != around.end()) return known->second;
    QComboBox probe;
    probe.setStyleSheet(StyleSheetFor(key.first));
    probe.setEditable(editable);
    probe.ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(&probe);
    option.editable = probe.isEditable();
    option.frame = probe.hasFrame();
    constexpr int kWide = 1000;
    const QSize contents(kWide, probe.fontMetrics().height());
    option.rect.setSize(QSize(kWide, probe.height()));
    const int width = probe.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &probe).width() - kWide;
    around.emplace(key, width);
    return width;
}

} // namespace

void QtWidgetset::HoldPlacement() {
    QtPeer::HoldPlacement();
}

void QtWidgetset::ReleasePlacement() {
    QtPeer::ReleasePlacement();
}

void QtWidgetset::ScrollToOrigin(TCustomForm& form) {
    FormScrollToOrigin(form);
}

int QtWidgetset::TitleBarWidth(const std::string& caption) const {
    return vclqt::TitleBarWidth(caption);
}

int QtWidgetset::ShownTextWidth(const TControl& control, const std::string& text) const {
    QWidget* w = WidgetOf(control);
    // The widgets lay out their text with the whole-pixel metrics.
    const QFontMetrics fm(w != nullptr ? w->font() : QApplication::font());
    const QString shown = QString::fromStdString(text).remove('&');
    if (shown.trimmed().isEmpty()) return 0;
    const int need = fm.horizontalAdvance(shown);
    // A list's style puts its padding, frame and arrow button beside the entry; a check box's or
    // radio button's box takes 13 px and the gap after it 4.
    if (dynamic_cast<const TComboBox*>(&control) != nullptr) return need + AroundEntry(control);
    if (dynamic_cast<const TCheckBox*>(&control) != nullptr || dynamic_cast<const TRadioButton*>(&control) != nullptr)
        return need + 17;
    // A push button lays out its caption as a line with its accelerator's mark, as its own
    // size hint does.
    if (dynamic_cast<const TButton*>(&control) != nullptr)
        return fm.size(Qt::TextShowMnemonic, QString::fromStdString(text)).width() + AroundCaption(control);
    return need;
}

bool QtWidgetset::Print(const PrintJob& job) {
    const print::Module& module = print::LoadModule();
    return module.print != nullptr && module.print(job);
}

} // namespace vclqt

#include "vcl/qt/QtPeer.h"

#include "rtl/Cp1252.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/ScrollBox.h"

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vclqt {

namespace {
class EventFilter : public QObject {
public:
    explicit EventFilter(QtPeer& peer) : peer_(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return peer_.Filter(watched, event); }

private:
    QtPeer& peer_;
};

/// Gives `roles` the colour in the active and inactive colour groups, and leaves the palette
/// alone (inherited from the parent) where it has that colour already. The disabled group
/// keeps the platform's greyed look, as a disabled control shows whatever its colours.
/// Whether it changed anything.
bool SetColors(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& color) {
    static constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive};
    QPalette pal = widget.palette();
    bool changed = false;
    for (QPalette::ColorRole role : roles)
        for (QPalette::ColorGroup group : kGroups)
            if (pal.color(group, role) != color) {
                for (QPalette::ColorGroup g : kGroups)
                    pal.setColor(g, role, color);
                changed = true;
                break;
            }
    if (changed) widget.setPalette(pal);
    return changed;
}

/// Widgets whose colour is the field the user types or picks in (Qt's Base role), not the
/// surface around it: edits, combo boxes, spin and date fields, lists, grids and memos.
/// The nesting of placement holds, and the peers whose bounds or visibility wait for the last
/// release, in the order they first changed (a peer that goes meanwhile leaves a null).
int placementHolds = 0;
std::vector<QtPeer*>& HeldPeers() {
    static std::vector<QtPeer*> peers;
    return peers;
}

bool IsField(const QWidget& widget) {
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
        qobject_cast<const QAbstractSpinBox*>(&widget))
        return true;
    return qobject_cast<const QAbstractScrollArea*>(&widget) && !qobject_cast<const QScrollArea*>(&widget);
}
} // namespace

QColor ToQColor(TColor color) {
    const std::uint32_t rgb = ColorToRGB(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont ToQFont(const TFont& f) {
    QFont font(QString::fromStdString(f.Name));
    font.setPointSize(f.Size > 0 ? f.Size : 8);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    return font;
}

WORD VirtualKeyFromQt(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Period:
        return VK_OEM_PERIOD;
    default:
        return 0;
    }
}

QtPeer::QtPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
    if (const TWinControl* parent = control_.Parent())
        if (const QtPeer* p = Of(*parent)) late_ = p->childrenMade_ && !p->makingChildren_;
    filter_ = std::make_unique<EventFilter>(*this);
    widget_->installEventFilter(filter_.get());
    QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
    if (!control_.IsWinControl()) StackUnderWindowedSiblings();
    // The wheel never moves the focus, as on the platform: a list under a passing pointer would
    // take the keys, and with them the turn meant for the box around it.
    if (widget_->focusPolicy() == Qt::WheelFocus) widget_->setFocusPolicy(Qt::StrongFocus);
}

void QtPeer::StackUnderWindowedSiblings() {
    // A control without a window of its own (a label, a picture) is drawn on its parent's
    // surface, under every windowed sibling: it never covers one nor takes its clicks. Among
    // themselves such controls keep the order they were made in.
    const TWinControl* parent = control_.Parent();
    QWidget* container = widget_->parentWidget();
    if (!parent || !container) return;
    std::vector<const QWidget*> windowed;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* sibling = parent->Controls(i);
        if (sibling == &control_ || !sibling->IsWinControl()) continue;
        if (const QtPeer* peer = Of(*sibling);
            peer && peer->widget_ && peer->widget_->parentWidget() == container)
            windowed.push_back(peer->widget_);
    }
    if (windowed.empty()) return;
    // The lowest windowed sibling in the stacking order (children() runs bottom to top).
    for (QObject* child : container->children())
        if (std::find(windowed.begin(), windowed.end(), child) != windowed.end()) {
            widget_->stackUnder(static_cast<QWidget*>(child));
            return;
        }
}

QtPeer::~QtPeer() {
    // Held or being released: the list holds no pointer to a peer gone.
    if (auto& held = HeldPeers(); !held.empty()) {
        std::replace(held.begin(), held.end(), this, static_cast<QtPeer*>(nullptr));
    }
    if (!widget_) return;
    QWidget* w = widget_;
    widget_ = nullptr;
    w->removeEventFilter(filter_.get());
    ++updating_; // nothing the widget emits while it goes reaches the control
    delete w;
}

QPoint QtPeer::ClientPoint(QObject* watched, QPoint at) const {
    auto* inner = qobject_cast<QWidget*>(watched);
    return inner != nullptr && inner != widget_ && widget_->isAncestorOf(inner) ? inner->mapTo(widget_, at)
                                                                                : at;
}

void QtPeer::WatchAlso(QObject* object) {
    object->installEventFilter(filter_.get());
}

bool StayOnTopFormShown(const TCustomForm* self) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const TCustomForm* form = Screen->Forms(i);
        if (form != self && form->FormStyle == TFormStyle::fsStayOnTop && form->Visible()) return true;
    }
    return false;
}

QtPeer* QtPeer::Of(const TControl& control) {
    return dynamic_cast<QtPeer*>(control.Peer());
}

QWidget* QtPeer::ParentWidget(const TControl& control) {
    if (!control.Parent()) return nullptr;
    QtPeer* parent = Of(*control.Parent());
    return parent ? parent->ChildContainer() : nullptr;
}

void QtPeer::PushAll() {
    pushingAll_ = true;
    // Font before text and items: a font arriving after a combo box's items makes Qt measure
    // every item again, and an auto-sized caption would be measured twice.
    for (Prop p : {Prop::Bounds, Prop::Enabled, Prop::Color, Prop::Font, Prop::Text, Prop::Hint,
                   Prop::ReadOnly, Prop::State, Prop::Items, Prop::ItemIndex, Prop::Selection, Prop::Style,
                   Prop::Image, Prop::Layout, Prop::Visible}) {
        creating_ = p == Prop::Visible;
        Changed(p);
    }
    creating_ = false;
    pushingAll_ = false;
    // A window control takes its place once its children are in it (ChildrenCreated); any
    // other control now.
    if (late_ && !control_.IsWinControl()) {
        late_ = false;
        TakePlaceAmongSiblings();
    }
}

void QtPeer::ChildrenCreated() {
    if (!DefersChildren()) childrenMade_ = true;
    if (late_) {
        late_ = false;
        TakePlaceAmongSiblings();
    }
    if (!showLater_ || !widget_) return;
    showLater_ = false;
    // Now, held or not: the repaint is left to the container only once it shows.
    {
        UpdateGuard guard(*this);
        Push(Prop::Visible);
    }
    if (!widget_ || !widget_->isVisible()) return;
    // Each widget just shown has asked to be repainted on its own, and the container has
    // asked for all of itself; Qt would gather hundreds of small regions. The container's
    // repaint draws the children inside it that are not opaque, so their own requests go.
    SkipShowRepaint(control_);
}

void QtPeer::MakeDeferredChildren() {
    if (childrenMade_ || !widget_ || control_.Peer() != this || !control_.IsWinControl()) return;
    childrenMade_ = true;
    makingChildren_ = true;
    const auto& parent = static_cast<const TWinControl&>(control_);
    for (int i = 0; i < parent.ControlCount(); ++i)
        parent.Controls(i)->CreatePeers();
    makingChildren_ = false;
    PlaceChildrenInFocusChain();
}

namespace {
void CollectFocusable(const TControl& control, std::vector<QWidget*>& out) {
    if (!control.IsWinControl()) return;
    const auto& parent = static_cast<const TWinControl&>(control);
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& child = *parent.Controls(i);
        QtPeer* peer = QtPeer::Of(child);
        if (!peer || !peer->Widget()) continue;
        if (peer->Widget()->focusPolicy() & Qt::TabFocus) out.push_back(peer->Widget());
        CollectFocusable(child, out);
    }
}
} // namespace

void QtPeer::PlaceChildrenInFocusChain() {
    // Widgets made late join the end of the window's focus chain; Tab would leave the sheet
    // for the window's first control instead of the one after the page control.
    std::vector<QWidget*> widgets;
    CollectFocusable(control_, widgets);
    if (widgets.empty()) return;
    // Qt orders only widgets that take focus: this one does for the moment.
    const Qt::FocusPolicy policy = widget_->focusPolicy();
    widget_->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = widget_;
    for (QWidget* w : widgets) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    widget_->setFocusPolicy(policy);
}

void QtPeer::TakePlaceAmongSiblings() {
    const TWinControl* parent = control_.Parent();
    QWidget* container = widget_ ? widget_->parentWidget() : nullptr;
    // A tab page's place is its page control's.
    if (!parent || !container || ManagedPosition()) return;
    int index = 0;
    while (index < parent->ControlCount() && parent->Controls(index) != &control_)
        ++index;
    // Under the first later sibling of its kind: controls without a window of their own stay
    // under the windowed ones, as the constructor put them.
    for (int i = index + 1; i < parent->ControlCount(); ++i) {
        const TControl* sibling = parent->Controls(i);
        if (sibling->IsWinControl() != control_.IsWinControl()) continue;
        if (const QtPeer* peer = Of(*sibling);
            peer && peer->widget_ && peer->widget_->parentWidget() == container) {
            widget_->stackUnder(peer->widget_);
            break;
        }
    }
    // Tab reaches its widgets after the focusable ones before it, or after its parent's.
    std::vector<QWidget*> widgets;
    if (widget_->focusPolicy() & Qt::TabFocus) widgets.push_back(widget_);
    CollectFocusable(control_, widgets);
    if (widgets.empty()) return;
    QWidget* previous = nullptr;
    for (int i = index - 1; i >= 0 && previous == nullptr; --i) {
        const TControl& sibling = *parent->Controls(i);
        std::vector<QWidget*> before;
        if (const QtPeer* peer = Of(sibling);
            peer && peer->widget_ && (peer->widget_->focusPolicy() & Qt::TabFocus))
            before.push_back(peer->widget_);
        CollectFocusable(sibling, before);
        if (!before.empty()) previous = before.back();
    }
    QtPeer* parentPeer = Of(*parent);
    QWidget* anchor = previous != nullptr ? previous : parentPeer != nullptr ? parentPeer->widget_ : nullptr;
    if (anchor == nullptr) return;
    // Qt orders only widgets that take focus: the parent does for the moment.
    const Qt::FocusPolicy policy = anchor->focusPolicy();
    if (previous == nullptr) anchor->setFocusPolicy(Qt::TabFocus);
    for (QWidget* w : widgets) {
        QWidget::setTabOrder(anchor, w);
        anchor = w;
    }
    if (previous == nullptr) parentPeer->widget_->setFocusPolicy(policy);
}

void QtPeer::SkipShowRepaint(const TControl& container) {
    if (!container.IsWinControl()) return;
    const auto& parent = static_cast<const TWinControl&>(container);
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& child = *parent.Controls(i);
        QtPeer* peer = Of(child);
        if (!peer || !peer->widget_ || !peer->widget_->isVisible()) continue;
        // Qt leaves opaque children out when it repaints their parent: those keep their own.
        const QWidget& w = *peer->widget_;
        peer->skipShowRepaint_ = !w.autoFillBackground() && !w.testAttribute(Qt::WA_OpaquePaintEvent) &&
                                 !w.testAttribute(Qt::WA_PaintOnScreen) &&
                                 !w.testAttribute(Qt::WA_NativeWindow);
        SkipShowRepaint(child);
    }
}

void QtPeer::Changed(Prop what) {
    if (!widget_ || HeldBack(what)) return;
    UpdateGuard guard(*this);
    Push(what);
}

void QtPeer::Push(Prop what) {
    PushBase(what);
    ChangedOwn(what);
}

bool QtPeer::HeldBack(Prop what) {
    // A new widget takes its place at once, and a window is placed as its form says.
    if (placementHolds == 0 || pushingAll_ || widget_->parentWidget() == nullptr) return false;
    bool* held = what == Prop::Bounds ? &heldBounds_ : what == Prop::Visible ? &heldVisible_ : nullptr;
    if (held == nullptr) return false;
    if (!listed_) HeldPeers().push_back(this);
    listed_ = true;
    *held = true;
    return true;
}

void QtPeer::HoldPlacement() {
    ++placementHolds;
    // A hold never outlasts what the user sees: before the loop waits for the user (a message
    // box or modal dialog run by the code that holds), the widgets take their controls' state.
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr && watched != dispatcher) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { PushHeld(); });
        watched = dispatcher;
    }
}

void QtPeer::ReleasePlacement() {
    if (placementHolds == 0 || --placementHolds > 0) return;
    PushHeld();
}

void QtPeer::PushHeld() {
    if (HeldPeers().empty()) return;
    // Nothing is held while the states are pushed; the holds stay open.
    const int holds = placementHolds;
    placementHolds = 0;
    // What a pushed state sets off (the focus leaving a widget that hides) may delete peers:
    // each nulls its entry, and none is added while nothing holds.
    auto& held = HeldPeers();
    for (std::size_t i = 0; i < held.size(); ++i) {
        QtPeer* peer = held[i];
        if (peer == nullptr) continue;
        const bool bounds = peer->heldBounds_, visible = peer->heldVisible_;
        peer->heldBounds_ = peer->heldVisible_ = peer->listed_ = false;
        // In place before it shows.
        if (bounds) peer->Changed(Prop::Bounds);
        // (A release nested in what the push set off may have emptied the list.)
        if (visible && i < held.size() && held[i] == peer) peer->Changed(Prop::Visible);
    }
    held.clear();
    placementHolds = holds;
}

void QtPeer::PushToChildren(Prop what) {
    // Qt hands the change on to the children that inherit it; a child whose control has
    // another font or colour takes its own back.
    if (!control_.IsWinControl()) return;
    const auto& parent = static_cast<const TWinControl&>(control_);
    for (int i = 0; i < parent.ControlCount(); ++i)
        parent.Controls(i)->Changed(what);
}

void QtPeer::PushBase(Prop what) {
    switch (what) {
    case Prop::Bounds:
        if (!ManagedPosition() && widget_->parentWidget())
            widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
        else if (!widget_->parentWidget())
            widget_->resize(control_.Width(), control_.Height());
        FormExtentChanged(control_);
        break;
    case Prop::Visible:
        // A container with children stays hidden until their widgets are in it: shown at
        // once, each new child would be polished, laid out and marked for repainting on its own.
        // (A window shows as its form says, children or not.)
        if (creating_ && control_.Visible() && control_.IsWinControl() && widget_->parentWidget() &&
            static_cast<const TWinControl&>(control_).ControlCount() > 0) {
            showLater_ = true;
            break;
        }
        showLater_ = false;
        if (widget_->parentWidget() && !ManagedPosition()) widget_->setVisible(control_.Visible());
        FormExtentChanged(control_);
        break;
    case Prop::Enabled: {
        bool enabled = control_.Enabled();
        if (auto* form = dynamic_cast<TCustomForm*>(&control_)) enabled = enabled && !form->BlockedByModal();
        widget_->setEnabled(enabled);
        break;
    }
    case Prop::Font: {
        const TFont& f = control_.Font();
        const QFont font = ToQFont(f);
        // Most controls have their parent's font: the widget inherits it then. Setting it on
        // every widget makes Qt resolve it again and tell the widget, and a combo box then
        // builds the list it would only need when opened.
        bool changed = false;
        if (widget_->font() != font) {
            widget_->setFont(font);
            changed = true;
        }
        const QColor text = ToQColor(f.Color);
        changed = SetColors(*widget_, {QPalette::WindowText, QPalette::Text}, text) || changed;
        if (changed) PushToChildren(Prop::Font);
        break;
    }
    case Prop::Color: {
        const QColor color = ToQColor(control_.Color());
        // A field keeps the surface colour it inherits: a palette of its own per widget would
        // also keep the style from sharing what it drew once (a combo box's frame) among them.
        bool changed = false;
        if (IsField(*widget_)) {
            changed = SetColors(*widget_, {QPalette::Base}, color);
        } else {
            changed = SetColors(*widget_, {QPalette::Window}, color);
            if (control_.Color() != clBtnFace)
                changed = SetColors(*widget_, {QPalette::Base}, color) || changed;
        }
        if (changed) PushToChildren(Prop::Color);
        break;
    }
    case Prop::Hint: {
        // Most controls have none: telling Qt again costs an event per widget.
        const QString tip = control_.ShowHint ? QString::fromStdString(control_.Hint()) : QString();
        if (widget_->toolTip() != tip) widget_->setToolTip(tip);
        break;
    }
    case Prop::Order:
        // Children added after the container's widgets were made take their places after it.
        if (childrenMade_) PlaceChildrenInFocusChain();
        break;
    default:
        break;
    }
}

TShiftState ShiftStateOf(int qtModifiers) {
    const Qt::KeyboardModifiers mods = Qt::KeyboardModifiers::fromInt(qtModifiers);
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

TShiftState MouseShiftOf(const QMouseEvent& mouse) {
    TShiftState s = ShiftStateOf(mouse.modifiers().toInt());
    const Qt::MouseButtons held = mouse.buttons() | mouse.button();
    if (held & Qt::LeftButton) s |= ssLeft;
    if (held & Qt::RightButton) s |= ssRight;
    if (held & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

bool MouseButtonOf(int qtButton, TMouseButton& button) {
    switch (qtButton) {
    case Qt::LeftButton:
        button = TMouseButton::mbLeft;
        return true;
    case Qt::RightButton:
        button = TMouseButton::mbRight;
        return true;
    case Qt::MiddleButton:
        button = TMouseButton::mbMiddle;
        return true;
    default:
        return false;
    }
}

bool FirstDeliveryOfPress(const QMouseEvent& mouse) {
    // Qt hands a press a widget left unaccepted to its parent; the time, place and button
    // tell it is the same press.
    static quint64 time = 0;
    static QPointF at;
    static Qt::MouseButton button = Qt::NoButton;
    const bool same = mouse.timestamp() == time && mouse.globalPosition() == at && mouse.button() == button;
    time = mouse.timestamp();
    at = mouse.globalPosition();
    button = mouse.button();
    return !same;
}

bool QtPeer::RoutesKey(int qtKey, bool hasText) const {
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) return false;
    if (qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta)
        return false;
    return hasText || VirtualKeyFromQt(qtKey) != 0;
}

bool QtPeer::Filter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateLater && watched == widget_ && skipShowRepaint_) {
        skipShowRepaint_ = false;
        return true;
    }
    if (InUpdate()) return false;
    auto* win = control_.IsWinControl() ? static_cast<TWinControl*>(&control_) : nullptr;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (win) win->UserFocus();
        return false;
    case QEvent::Enter:
        // Moves without a button reach the widget only while it tracks the mouse.
        if (control_.OnMouseMove && !widget_->hasMouseTracking()) widget_->setMouseTracking(true);
        control_.UserMouseEnter();
        return false;
    case QEvent::Leave:
        control_.UserMouseLeave();
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        clickPressed_ = TakesClicks() && mouse->button() == Qt::LeftButton;
        // The control under the pointer has the press, whether it handles it or not; a parent
        // Qt hands it on to has not.
        if (!FirstDeliveryOfPress(*mouse)) return false;
        TMouseButton button{};
        if (control_.OnMouseDown && MouseButtonOf(mouse->button(), button)) {
            const QPoint at = ClientPoint(watched, mouse->position().toPoint());
            control_.UserMouseDown(button, MouseShiftOf(*mouse), at.x(), at.y());
            if (widget_ == nullptr) return true; // the handler deleted the control
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!control_.OnMouseMove) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = ClientPoint(watched, mouse->position().toPoint());
        control_.UserMouseMove(MouseShiftOf(*mouse), at.x(), at.y());
        return widget_ == nullptr;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click = clickPressed_ && mouse->button() == Qt::LeftButton &&
                           widget_->rect().contains(mouse->position().toPoint());
        clickPressed_ = false;
        if (!click) return false;
        control_.UserClick();
        return widget_ == nullptr; // the click's handler may have deleted the control
    }
    case QEvent::Wheel:
        return RouteWheel(*static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonDblClick:
        if (!TakesClicks() || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        control_.UserDblClick();
        return widget_ == nullptr;
    case QEvent::KeyPress: {
        if (!win) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1) {
            if (TCustomForm* form = control_.ParentForm()) form->UserHelp();
            return true;
        }
        if (key->matches(QKeySequence::Paste) && Paste()) return true;
        const QString text = key->text();
        const bool printable = !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QChar('\b'));
        if (!RoutesKey(key->key(), printable)) return false;
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_V) return false; // a paste the peer left to Qt
            if ((key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_A) &&
                !TakesCtrlKey(key->key()))
                return false;
        }
        // The control may be deleted by its own handlers; keep only what we need.
        WORD vk = VirtualKeyFromQt(key->key());
        // The keypad's period is a key of its own, as the platform tells them apart.
        if (vk == VK_OEM_PERIOD && (key->modifiers() & Qt::KeypadModifier)) vk = VK_DECIMAL;
        if (vk != 0) win->UserKeyDown(vk, ShiftStateOf(key->modifiers().toInt()));
        if (!widget_) return true;
        if (key->key() == Qt::Key_Backspace) {
            win->UserKeyPress('\b');
        } else if (printable) {
            // A character the configuration cannot keep is refused, and the user told so.
            if (!Application->KeepsText(text.toStdString())) return true;
            const std::string cp = rtl::Utf8ToCp1252(text.toStdString());
            for (char c : cp)
                win->UserKeyPress(c);
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            win->UserKeyPress('\r');
        } else if (key->key() == Qt::Key_Escape) {
            win->UserKeyPress('\x1b');
        }
        return true;
    }
    default:
        return false;
    }
}

bool QtPeer::RouteWheel(const QWheelEvent& wheel) {
    const WheelUse use = Wheel();
    if (use == WheelUse::Own) return false;
    const auto* win = control_.IsWinControl() ? static_cast<const TWinControl*>(&control_) : nullptr;
    if (use == WheelUse::WhenFocused && win != nullptr && win->Focused()) return false;
    const QPoint angle = wheel.angleDelta();
    const bool horizontal = (angle.x() != 0 && angle.y() == 0) || (wheel.modifiers() & Qt::ShiftModifier);
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    for (TControl* c = &control_; c != nullptr; c = c->Parent()) {
        auto* box = dynamic_cast<TScrollBox*>(c);
        if (box == nullptr || !box->ScrollsByWheel(horizontal)) continue;
        box->UserMouseWheel(delta, horizontal);
        return true;
    }
    return use == WheelUse::WhenFocused;
}

} // namespace vclqt

// Forms as top-level windows: caption, close box, style, focus, the menu bar, placement and
// the owner a dialog stays above.
//
// A form's Width and Height are the window's outer size, as the layouts were drawn; the form
// says how large its client area is. The window keeps that size (as far as the screen allows)
// until the code gives another or the user resizes it; the client area scrolls when the
// screen is smaller than the form or when the form's controls reach past it.
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/StatusBar.h"
#include "vcl/qt/QtKeyRelay.h"
#include "vcl/qt/QtPeer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vclqt {

namespace {
class FormPeer;

bool FixedSize(const TCustomForm& form) {
    return form.BorderStyle != TFormBorderStyle::bsSizeable;
}

class FormWindow : public QWidget {
public:
    explicit FormWindow(FormPeer& peer) : peer_(peer) {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FormPeer& peer_;
};

class FormPeer : public QtPeer {
public:
    explicit FormPeer(TCustomForm& form) : QtPeer(form, new FormWindow(*this)), form_(form) {
        auto* layout = new QVBoxLayout(Widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        scroll_ = new QScrollArea(Widget());
        scroll_->setFrameShape(QFrame::NoFrame);
        // The keys belong to the form's controls, never to the scrolling frame around them.
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setWidgetResizable(false);
        client_ = new QWidget;
        client_->setAutoFillBackground(true);
        scroll_->setWidget(client_);
        scroll_->viewport()->installEventFilter(&viewportWatch_);
        layout->addWidget(scroll_, 1);
        Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
        PushAll();
    }
    QWidget* ChildContainer() const override { return client_; }
    TCustomForm& Form() const { return form_; }
    void ScrollToOrigin() {
        scroll_->horizontalScrollBar()->setValue(0);
        scroll_->verticalScrollBar()->setValue(0);
    }

    /// The client area grows to take in a control that reaches past it. A panel laid under
    /// the whole client area counts with what it holds, so that it alone brings no scroll
    /// bars.
    void UpdateExtent() {
        if (!client_) return;
        // The client fills the visible area at least, and reaches as far as its controls.
        QSize reach;
        std::vector<std::pair<const TControl*, int>> bars;
        for (int i = 0; i < form_.ControlCount(); ++i) {
            const TControl* c = form_.Controls(i);
            if (!c->Visible()) continue;
            if (IsStatusBar(*c)) {
                bars.emplace_back(c, 0);
                reach = reach.expandedTo(QSize(c->Left(), c->Top() + c->Height()));
                continue;
            }
            QSize own(c->Left() + c->Width(), c->Top() + c->Height());
            if (CoversClient(*c))
                own = (QSize(c->Left(), c->Top()) + ContentReach(static_cast<const TWinControl&>(*c), c->Left(), bars))
                          .boundedTo(own);
            reach = reach.expandedTo(own);
        }
        const QSize floor = Widget()->isVisible() ? scroll_->viewport()->size() : ClientArea();
        const QSize size = reach.expandedTo(floor);
        if (client_->size() != size) client_->resize(size);
        // A status bar stands across what the window shows, or as far as the rest reaches: the
        // width the form gave it would make a window with little in it scroll sideways. It keeps
        // its margin to the form's right edge.
        for (const auto& [bar, offset] : bars) {
            QWidget* w = Of(*bar) != nullptr ? Of(*bar)->Widget() : nullptr;
            if (w == nullptr) continue;
            const int margin = std::max(0, form_.ClientWidth() - (offset + bar->Left() + bar->Width()));
            const int width = std::max(0, size.width() - offset - bar->Left() - margin);
            if (w->width() != width) w->resize(width, w->height());
        }
    }
    /// A status bar the layout placed itself; an aligned one follows the form's width already.
    static bool IsStatusBar(const TControl& c) {
        return dynamic_cast<const TStatusBar*>(&c) != nullptr && c.Align() == TAlign::alNone;
    }
    /// A panel laid under the whole client area (the layouts let it reach past the edges).
    bool CoversClient(const TControl& c) const {
        return c.IsWinControl() && c.Left() <= 0 && c.Top() <= 0 &&
               c.Left() + c.Width() >= form_.ClientWidth() && c.Top() + c.Height() >= form_.ClientHeight();
    }

protected:
    void ChangedOwn(Prop what) override {
        QWidget* w = Widget();
        switch (what) {
        case Prop::Text:
            w->setWindowTitle(QString::fromStdString(form_.Caption()));
            break;
        case Prop::Bounds:
            ApplySize();
            break;
        case Prop::Color: {
            // Only a colour of its own: a palette set here would end the sharing of the
            // application's palette by every widget inside.
            const QColor color = w->palette().color(QPalette::Window);
            if (client_->palette().color(QPalette::Window) == color) break;
            QPalette pal = client_->palette();
            pal.setColor(QPalette::Window, color);
            client_->setPalette(pal);
            scroll_->viewport()->setPalette(pal);
            break;
        }
        case Prop::Visible:
            if (form_.Visible()) {
                ApplyWindowFlags();
                ApplySize();
                SetOwnerWindow();
                // Qt blocks no window for a modal form: it would drop the keys the user types
                // into the owner while the form opens. The control layer blocks the other
                // forms (their windows take no input), a click on one hands the keys back to
                // the modal form, and the keys typed meanwhile are held for it.
                w->setWindowModality(Qt::NonModal);
                Place();
                w->show();
                w->raise();
                // Without a window manager nobody else gives a new window the keys.
                w->activateWindow();
            } else {
                // Shown again, the window comes back where it was (the user may have moved it).
                if (w->isVisible()) {
                    hiddenAt_ = w->frameGeometry().topLeft();
                    hiddenPlace_ = QPoint(form_.Left(), form_.Top());
                }
                w->hide();
            }
            break;
        case Prop::Items:
            RebuildMenu();
            break;
        case Prop::Layout:
            // A new window's bar was built with its Items just before.
            if (!PushingAll()) RebuildMenu();
            break;
        case Prop::State:
            // Items enabled or checked: the bar keeps its actions and their places.
            if (menuBar_) SyncMenuBarMarks(menuBar_);
            break;
        case Prop::Style:
            ApplyWindowFlags();
            w->setStyleSheet(StyleSheetFor(form_.StyleIndex()));
            break;
        case Prop::Focus:
            PushFocus();
            break;
        default:
            break;
        }
    }

private:
    /// How far the panel's shown controls reach; its status bars (at `offset` in the client) only
    /// downwards, noted to be stretched.
    static QSize ContentReach(const TWinControl& parent, int offset, std::vector<std::pair<const TControl*, int>>& bars) {
        QSize reach;
        for (int i = 0; i < parent.ControlCount(); ++i) {
            const TControl* c = parent.Controls(i);
            if (!c->Visible()) continue;
            if (IsStatusBar(*c)) {
                bars.emplace_back(c, offset);
                reach = reach.expandedTo(QSize(c->Left(), c->Top() + c->Height()));
                continue;
            }
            reach = reach.expandedTo(QSize(c->Left() + c->Width(), c->Top() + c->Height()));
        }
        return reach;
    }
    int MenuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }
    /// The window's size inside the window manager's frame: the form's client area and the
    /// menu bar as Qt draws it.
    QSize WindowArea() const { return {form_.ClientWidth(), form_.ClientHeight() + MenuHeight()}; }
    QSize ClientArea() const { return {form_.ClientWidth(), form_.ClientHeight()}; }
    QRect ScreenArea() const {
        QScreen* screen = Widget()->screen() ? Widget()->screen() : QApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    }
    /// The window takes the size the form is given, as far as the screen allows, and keeps it:
    /// a page wider than the window scrolls, a rebuilt menu leaves the size alone, and so does
    /// everything else but a new size from the code. What the user made of it stays.
    void ApplySize() {
        QWidget* w = Widget();
        QSize size = WindowArea();
        // A screen smaller than the form: the window fits it and its client area scrolls.
        // The frame's own size is not known before the window is shown; leave room for one.
        const QRect screen = ScreenArea();
        const QSize room(screen.width() - 8, screen.height() - 32);
        // The scroll bar the cut side will need comes on top of the other side, as far as the
        // screen has room: else it would cover the client's last lines and scroll that way too.
        const int bar = scroll_ != nullptr ? scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        if (size.width() > room.width()) size.setHeight(size.height() + bar);
        if (size.height() > room.height()) size.setWidth(size.width() + bar);
        size = size.boundedTo(room);
        if (w->isVisible() && size == applied_) {
            UpdateExtent();
            return;
        }
        applied_ = size;
        if (FixedSize(form_)) {
            w->setFixedSize(size);
        } else {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            w->resize(size);
        }
        UpdateExtent();
    }
    void PushFocus() {
        QWidget* w = Widget();
        if (form_.Visible() && !form_.BlockedByModal() && Screen->ActiveForm() == &form_ &&
            !w->isActiveWindow())
            w->activateWindow();
        if (TWinControl* active = form_.ActiveControl())
            if (QtPeer* p = Of(*active); p && p->Widget()) p->Widget()->setFocus(Qt::OtherFocusReason);
    }
    void RebuildMenu() {
        if (menuBar_) {
            // The change may come from one of the bar's own actions: Qt finishes with it first.
            menuBar_->hide();
            menuBar_->setParent(nullptr);
            menuBar_->deleteLater();
            menuBar_ = nullptr;
        }
        menuBar_ = MakeMenuBar(form_, Widget());
        if (menuBar_) static_cast<QVBoxLayout*>(Widget()->layout())->insertWidget(0, menuBar_);
        ApplySize(); // the bar's own height comes on top of the client area
    }
    void ApplyWindowFlags() {
        QWidget* w = Widget();
        const bool visible = w->isVisible();
        Qt::WindowFlags flags = Qt::Window;
        switch (form_.BorderStyle) {
        case TFormBorderStyle::bsDialog:
            // A dialog has a close box and nothing to minimise or maximise.
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint;
            break;
        case TFormBorderStyle::bsToolWindow:
            flags = Qt::Tool;
            break;
        case TFormBorderStyle::bsNone:
            flags |= Qt::FramelessWindowHint;
            break;
        default:
            if (form_.BorderIcons != TBorderIcons{}) {
                // Only the buttons asked for: the window manager leaves the others out.
                const TBorderIcons& icons = form_.BorderIcons;
                flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
                if (icons.SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
                if (icons.Minimize) flags |= Qt::WindowMinimizeButtonHint;
                if (icons.Maximize) flags |= Qt::WindowMaximizeButtonHint;
            }
            break;
        }
        if (form_.FormStyle == TFormStyle::fsStayOnTop || (form_.Modal() && StayOnTopFormShown(&form_)))
            flags |= Qt::WindowStaysOnTopHint;
        // Compared with the flags last given, not with the widget's: Qt adds the hints a plain
        // window implies, and every new setting reparents the window and restyles its widgets.
        if (flags != appliedFlags_ || w->windowFlags() != shownFlags_) {
            w->setWindowFlags(flags);
            appliedFlags_ = flags;
            shownFlags_ = w->windowFlags();
            if (visible) w->show();
        }
    }
    /// The form a window stays above: a modal form above the form that opened it, any other
    /// form above the main form.
    const TCustomForm* OwnerForm() const {
        if (Application->MainForm == &form_) return nullptr;
        if (form_.Modal())
            if (const TCustomForm* active = Screen->ActiveForm();
                active && active != &form_ && active->Visible())
                return active;
        const TCustomForm* main = Application->MainForm;
        return main && main->Visible() ? main : nullptr;
    }
    void SetOwnerWindow() {
        const TCustomForm* owner = OwnerForm();
        QtPeer* ownerPeer = owner ? Of(*owner) : nullptr;
        QWidget* ownerWidget = ownerPeer ? ownerPeer->Widget() : nullptr;
        QWidget* w = Widget();
        w->winId(); // the native window, so that it can name its owner
        if (QWindow* handle = w->windowHandle())
            handle->setTransientParent(ownerWidget ? ownerWidget->windowHandle() : nullptr);
    }
    void Place() {
        QWidget* w = Widget();
        // Unless the code placed the form anew meanwhile.
        const bool keep = hiddenAt_ && hiddenPlace_ == QPoint(form_.Left(), form_.Top());
        const std::optional<QPoint> was = hiddenAt_;
        hiddenAt_.reset();
        if (keep) {
            w->move(*was);
            return;
        }
        const QRect screen = ScreenArea();
        QPoint at(form_.Left(), form_.Top());
        const QSize size = w->size();
        const TCustomForm* over = nullptr;
        switch (form_.Position) {
        case TPosition::poDesigned:
            break;
        case TPosition::poScreenCenter:
            at = screen.center() - QPoint(size.width() / 2, size.height() / 2);
            break;
        case TPosition::poOwnerFormCenter:
            over = dynamic_cast<const TCustomForm*>(form_.Owner());
            [[fallthrough]];
        case TPosition::poMainFormCenter: {
            if (!over || !over->Visible()) over = Application->MainForm;
            QtPeer* overPeer = over && over != &form_ && over->Visible() ? Of(*over) : nullptr;
            const QRect around =
                overPeer && overPeer->Widget() ? overPeer->Widget()->frameGeometry() : screen;
            at = around.center() - QPoint(size.width() / 2, size.height() / 2);
            break;
        }
        }
        // Never with the caption off the screen.
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - size.height())));
        w->move(at);
    }
    /// Tells the peer when the visible area changed size (the user resized the window).
    class ViewportWatch : public QObject {
    public:
        explicit ViewportWatch(FormPeer& peer) : peer_(peer) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize) peer_.UpdateExtent();
            return false;
        }

    private:
        FormPeer& peer_;
    };
    TCustomForm& form_;
    ViewportWatch viewportWatch_{*this};
    QScrollArea* scroll_ = nullptr;
    QWidget* client_ = nullptr;
    QWidget* menuBar_ = nullptr;
    QSize applied_; // the window size last taken from the form
    std::optional<Qt::WindowFlags> appliedFlags_; // the flags last given to the window
    Qt::WindowFlags shownFlags_;                  // what the window made of them
    std::optional<QPoint> hiddenAt_; // where the window's frame stood when it was hidden
    QPoint hiddenPlace_;             // the form's own place then
};

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides, and hides the window itself when it closes; a window that Qt hid
    // here would be gone while its form still runs (a refusing OnClose, a modal run).
    event->ignore();
    if (!peer_.InUpdate()) peer_.Form().UserClose();
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized() && !peer_.Form().BorderIcons.Maximize) {
        // A window manager that offers maximizing all the same (from its title bar or menu)
        // finds the window back at its size.
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); }, Qt::QueuedConnection);
        return;
    }
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || peer_.InUpdate()) return;
    if (peer_.Form().BlockedByModal()) {
        // A click on a form that waits for a modal one: the keys belong to the modal form
        // (without a window manager nobody else would hand them back).
        if (TCustomForm* modal = Screen->ModalForm())
            if (QtPeer* p = QtPeer::Of(*modal); p && p->Widget()) {
                QWidget* target = p->Widget();
                QMetaObject::invokeMethod(
                    target, [target] { target->activateWindow(); }, Qt::QueuedConnection);
            }
        return;
    }
    TCustomForm& form = peer_.Form();
    form.UserActivate();
    // Keys typed while this modal form opened were held for it; they come after what its
    // activation put into its fields.
    if (Screen->ModalForm() == &form) ReleaseHeldKeys();
}
} // namespace

std::unique_ptr<TControlPeer> MakeFormPeer(TControl& control) {
    auto* form = dynamic_cast<TCustomForm*>(&control);
    if (!form) return nullptr;
    return std::make_unique<FormPeer>(*form);
}

void FormExtentChanged(const TControl& child) {
    // A control on the form, or on a panel that covers the form.
    for (const TWinControl* parent = child.Parent(); parent; parent = parent->Parent()) {
        if (auto* peer = dynamic_cast<FormPeer*>(parent->Peer())) {
            peer->UpdateExtent();
            return;
        }
        if (parent->Parent() && dynamic_cast<const TCustomForm*>(parent->Parent()) == nullptr) return;
    }
}

void FormScrollToOrigin(TCustomForm& form) {
    if (auto* peer = dynamic_cast<FormPeer*>(form.Peer())) peer->ScrollToOrigin();
}

} // namespace vclqt

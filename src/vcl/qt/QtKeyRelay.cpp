#include "vcl/qt/QtKeyRelay.h"

#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/qt/QtPeer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <deque>

namespace vclqt {

namespace {

/// A key as Qt reported it, kept to be sent again.
struct HeldKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    quint32 virtualKey;
    quint32 nativeModifiers;
    QString text;
    bool autoRepeat;
    quint16 count;
};

HeldKey Hold(const QKeyEvent& e) {
    return {e.key(),
            e.modifiers(),
            e.nativeScanCode(),
            e.nativeVirtualKey(),
            e.nativeModifiers(),
            e.text(),
            e.isAutoRepeat(),
            static_cast<quint16>(e.count())};
}

/// The dialog of Qt's that runs or is about to (while a KeysHeldFor lives).
QPointer<QWidget> dialogTarget;

/// The top-level widget of the dialog or form that runs modally, or nullptr.
QWidget* ModalWindow() {
    // Held for even before it shows: the keys typed while it was being made are taken just
    // before it runs.
    if (dialogTarget) return dialogTarget->window();
    TCustomForm* modal = Screen ? Screen->ModalForm() : nullptr;
    QtPeer* peer = modal ? QtPeer::Of(*modal) : nullptr;
    return peer && peer->Widget() && peer->Widget()->isVisible() ? peer->Widget()->window() : nullptr;
}

/// The top-level widget that an event for `object` goes to.
QWidget* TopOf(QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget->window();
    if (auto* window = qobject_cast<QWindow*>(object))
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window) return top;
    return nullptr;
}

class KeyRelay : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A dialog of Qt's has no form to tell when it is active.
        if (event->type() == QEvent::WindowActivate && dialogTarget && watched == dialogTarget.data()) {
            Release();
            return false;
        }
        // Only the user's keys; those sent again here are not spontaneous.
        if (event->type() != QEvent::KeyPress || !event->spontaneous()) return false;
        QWidget* modal = ModalWindow();
        if (!modal) {
            held_.clear(); // the form went before it took its keys
            return false;
        }
        QWidget* top = TopOf(watched);
        if (top == modal) {
            // A key typed after the held ones waits for them.
            if (held_.empty()) return false;
        } else if (!top || top->isEnabled()) {
            return false; // a window the modal form does not block
        }
        held_.push_back(Hold(*static_cast<QKeyEvent*>(event)));
        if (modal->isActiveWindow()) Release();
        return true;
    }

    void Drop() { held_.clear(); }

    void Release() {
        if (held_.empty() || posted_) return;
        posted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Deliver(); }, Qt::QueuedConnection);
    }

private:
    void Deliver() {
        posted_ = false;
        while (!held_.empty()) {
            QWidget* modal = ModalWindow();
            if (!modal) {
                held_.clear();
                return;
            }
            if (!modal->isActiveWindow()) return; // again when it is
            QWidget* target = QApplication::focusWidget();
            if (!target || target->window() != modal) target = modal;
            const HeldKey k = held_.front();
            held_.pop_front();
            // A key's handler may open the next modal form, whose loop runs inside this send;
            // the keys still held then go to that form.
            QPointer<QWidget> alive(target);
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers,
                            k.text, k.autoRepeat, k.count);
            QCoreApplication::sendEvent(target, &press);
            if (alive) {
                QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.scanCode, k.virtualKey,
                                  k.nativeModifiers, k.text, k.autoRepeat, k.count);
                QCoreApplication::sendEvent(alive, &release);
            }
        }
    }

    std::deque<HeldKey> held_;
    bool posted_ = false;
};

KeyRelay* relay = nullptr;

} // namespace

void InstallKeyRelay() {
    if (relay) return;
    relay = new KeyRelay;
    // Gone with the application, which owns it.
    relay->setParent(QCoreApplication::instance());
    QObject::connect(relay, &QObject::destroyed, [] { relay = nullptr; });
    QCoreApplication::instance()->installEventFilter(relay);
}

void ReleaseHeldKeys() {
    if (relay) relay->Release();
}

KeysHeldFor::KeysHeldFor(QWidget& dialog) : previous_(dialogTarget.data()) {
    dialogTarget = &dialog;
}

KeysHeldFor::~KeysHeldFor() {
    // Keys still held were for the dialog, which went before it took them.
    if (relay) relay->Drop();
    dialogTarget = previous_;
}

} // namespace vclqt

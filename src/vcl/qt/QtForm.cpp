// Forms as top-level windows: caption, close box, style, focus and the menu bar.
#include "vcl/Form.h"
#include "vcl/qt/QtPeer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace vclqt {

namespace {
class FormPeer;

class FormWindow : public QWidget {
public:
    explicit FormWindow(FormPeer& peer) : peer_(peer) {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
        client_ = new QWidget(Widget());
        client_->setAutoFillBackground(true);
        layout->addWidget(client_, 1);
        Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
        PushAll();
    }
    QWidget* ChildContainer() const override { return client_; }
    TCustomForm& Form() const { return form_; }
    int MenuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

protected:
    void ChangedOwn(Prop what) override {
        QWidget* w = Widget();
        switch (what) {
        case Prop::Text:
            w->setWindowTitle(QString::fromStdString(form_.Caption()));
            break;
        case Prop::Bounds:
            client_->setFixedSize(form_.Width(), form_.Height());
            w->resize(form_.Width(), form_.Height() + MenuHeight());
            break;
        case Prop::Color: {
            QPalette pal = client_->palette();
            pal.setColor(QPalette::Window, w->palette().color(QPalette::Window));
            client_->setPalette(pal);
            break;
        }
        case Prop::Visible:
            if (form_.Visible()) {
                ApplyWindowFlags();
                Place();
                w->show();
                w->raise();
            } else {
                w->hide();
            }
            break;
        case Prop::Items:
            RebuildMenu();
            break;
        case Prop::Style:
            ApplyWindowFlags();
            w->setStyleSheet(StyleSheetFor(form_.StyleIndex()));
            break;
        case Prop::Focus:
            if (TWinControl* active = form_.ActiveControl())
                if (QtPeer* p = Of(*active); p && p->Widget()) p->Widget()->setFocus(Qt::OtherFocusReason);
            break;
        case Prop::Layout:
            RebuildMenu();
            break;
        default:
            break;
        }
    }

private:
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
        Widget()->resize(form_.Width(), form_.Height() + MenuHeight());
    }
    void ApplyWindowFlags() {
        QWidget* w = Widget();
        const bool visible = w->isVisible();
        Qt::WindowFlags flags = Qt::Window;
        if (form_.BorderStyle == TFormBorderStyle::bsDialog) flags |= Qt::Dialog;
        if (form_.BorderStyle == TFormBorderStyle::bsToolWindow) flags |= Qt::Tool;
        if (form_.BorderStyle == TFormBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
        if (form_.FormStyle == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
        if (w->windowFlags() != flags) {
            w->setWindowFlags(flags);
            if (visible) w->show();
        }
    }
    void Place() {
        QWidget* w = Widget();
        if (form_.Position == TPosition::poDesigned) {
            w->move(form_.Left(), form_.Top());
            return;
        }
        if (QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            w->move(area.center() - QPoint(form_.Width() / 2, form_.Height() / 2));
        }
    }
    TCustomForm& form_;
    QWidget* client_ = nullptr;
    QWidget* menuBar_ = nullptr;
};

void FormWindow::closeEvent(QCloseEvent* event) {
    if (peer_.InUpdate()) return event->accept();
    const bool closed = peer_.Form().UserClose();
    if (closed)
        event->accept();
    else
        event->ignore();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !peer_.InUpdate())
        peer_.Form().UserActivate();
}
} // namespace

std::unique_ptr<TControlPeer> MakeFormPeer(TControl& control) {
    auto* form = dynamic_cast<TCustomForm*>(&control);
    if (!form) return nullptr;
    return std::make_unique<FormPeer>(*form);
}

} // namespace vclqt

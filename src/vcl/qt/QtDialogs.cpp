// Real message boxes and common dialogs.
#include "vcl/qt/QtDialogs.h"

#include "rtl/Files.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/qt/QtFileTypes.h"
#include "vcl/qt/QtKeyRelay.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPlatform.h"
#include "vcl/qt/print/PrintModule.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLayout>
#include <QMargins>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace vclqt {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> "Text (*.txt);;All (*.*)" with the patterns kept.
QStringList QtFilters(const std::string& filter) {
    QStringList parts = Q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString label = parts[i];
        if (!label.contains('('))
            label += " (" + patterns + ")";
        else
            label = label.left(label.indexOf('(')).trimmed() + " (" + patterns + ")";
        out << label;
    }
    return out;
}
/// The form a box belongs to: it opens centred over it and stays above it.
TCustomForm* OwnerForm() {
    for (TCustomForm* form : {Screen->ModalForm(), Screen->ActiveForm(), Application->MainForm}) {
        if (!form || !form->Visible() || form->BlockedByModal()) continue;
        if (QtPeer* peer = QtPeer::Of(*form); peer && peer->Widget()) return form;
    }
    return nullptr;
}

QWidget* WindowOf(TCustomForm* form) {
    QtPeer* peer = form ? QtPeer::Of(*form) : nullptr;
    return peer ? peer->Widget() : nullptr;
}

/// Runs a dialog of Qt's own as the forms' modal runs go: it takes the keys when it shows
/// (without a window manager nobody else gives them), and afterwards the form it belongs to
/// has them again, on the control that had the focus.
int RunDialog(QDialog& dialog, TCustomForm* owner) {
    if (StayOnTopFormShown(nullptr)) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    int result = 0;
    {
        // The forms wait for the box as for a modal form, and look it.
        TModalBlock block;
        dialog.setEnabled(true); // a window of its own: its blocked owner does not disable it
        // Keys the user typed while the dialog was being made still wait for the window that
        // had the keys, which the running dialog would block: Qt drops what reaches a blocked
        // window. Taken now, they are held for the dialog and reach it once it is active.
        KeysHeldFor held(dialog);
        QCoreApplication::processEvents();
        QMetaObject::invokeMethod(
            &dialog, [&dialog] { dialog.activateWindow(); }, Qt::QueuedConnection);
        result = dialog.exec();
    }
    if (owner && Screen->HasForm(owner) && owner->Visible()) owner->Activate();
    return result;
}

/// A message box at least as wide as its title bar needs: a window manager cuts a title that
/// does not fit, and Qt sizes its box by its layout alone, anew on every change of layout or
/// style (the owner's style sheet reaching the box makes it a layout of its own). The button
/// row, which spans the layout, holds the width: it is the one part every layout keeps.
class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        auto* buttons = findChild<QDialogButtonBox*>();
        if (buttons != nullptr && layout() != nullptr) {
            int need = TitleBarWidth(windowTitle().toStdString());
            if (const QScreen* s = screen()) need = std::min(need, s->availableGeometry().width());
            const QMargins margins = layout()->contentsMargins();
            buttons->setMinimumWidth(std::max(0, need - margins.left() - margins.right()));
        }
        QMessageBox::showEvent(event);
    }
};

QString TitleOr(const std::string& caption) {
    return Q(caption.empty() ? Application->Title : caption);
}
} // namespace

int QtDialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    TCustomForm* owner = OwnerForm();
    TitledMessageBox box(WindowOf(owner));
    box.setWindowTitle(TitleOr(caption));
    box.setText(Q(text));
    switch (flags & 0xF0) {
    case rtl::MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case rtl::MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case rtl::MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case rtl::MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (flags & rtl::MB_BUTTONS_MASK) {
    case rtl::MB_OKCANCEL:
        choices = {{QMessageBox::Ok, rtl::IDOK}, {QMessageBox::Cancel, rtl::IDCANCEL}};
        break;
    case rtl::MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, rtl::IDABORT},
                   {QMessageBox::Retry, rtl::IDRETRY},
                   {QMessageBox::Ignore, rtl::IDIGNORE}};
        break;
    case rtl::MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, rtl::IDYES},
                   {QMessageBox::No, rtl::IDNO},
                   {QMessageBox::Cancel, rtl::IDCANCEL}};
        break;
    case rtl::MB_YESNO:
        choices = {{QMessageBox::Yes, rtl::IDYES}, {QMessageBox::No, rtl::IDNO}};
        break;
    case rtl::MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, rtl::IDRETRY}, {QMessageBox::Cancel, rtl::IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, rtl::IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const auto& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const std::size_t def = (flags & rtl::MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[def].button);
    if (flags & rtl::MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int result = RunDialog(box, owner);
    for (const auto& c : choices)
        if (result == c.button) return c.answer;
    return rtl::IDCANCEL; // the box was closed
}

bool QtDialogs::FileDialog(rtl::FileDialogRequest& request, std::vector<std::string>& files) {
    TCustomForm* owner = OwnerForm();
    // The program builds its paths with '\\'; the file system and the dialog want '/'.
    QFileDialog dialog(WindowOf(owner), Q(request.title), Q(rtl::ToFsPath(request.initialDir)));
    // Qt's own dialog takes its texts from the program's language; a desktop's dialog would
    // speak the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    GiveFileTypes(dialog);
    const QStringList filters = QtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
    if (!request.fileName.empty()) dialog.selectFile(Q(rtl::ToFsPath(request.fileName)));
    if (request.kind == rtl::FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (RunDialog(dialog, owner) != QDialog::Accepted) return false;
    files.clear();
    for (const QString& f : dialog.selectedFiles())
        files.push_back(f.toStdString());
    if (files.empty()) return false;
    request.fileName = files.front();
    request.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool QtDialogs::SelectFolder(const std::string& title, std::string& folder) {
    TCustomForm* owner = OwnerForm();
    QFileDialog dialog(WindowOf(owner), Q(title), Q(rtl::ToFsPath(folder)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    GiveFileTypes(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (RunDialog(dialog, owner) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().front();
    if (chosen.isEmpty()) return false;
    folder = chosen.toStdString();
    return true;
}

bool QtDialogs::PrintDialog(rtl::PrintRequest& request) {
    const print::Module& module = print::LoadModule();
    if (module.printDialog == nullptr) return false;
    TCustomForm* owner = OwnerForm();
    return module.printDialog(request, WindowOf(owner), [owner](QDialog& dialog) { return RunDialog(dialog, owner); });
}

} // namespace vclqt

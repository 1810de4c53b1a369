#include "vcl/qt/QtFileTypes.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QObject>

namespace vclqt {

namespace {

// Qt's own texts for these, which the toolkit's translator answers from the language file.
QString FolderText() {
    return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
}
QString DriveText() {
    return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
}
QString FileText() {
    return QCoreApplication::translate("QAbstractFileIconProvider", "File");
}
QString FileOfText() {
    return QCoreApplication::translate("QAbstractFileIconProvider", "%1 File");
}

/// Qt's icons, the program's type texts. The model may ask from its gatherer thread: the texts
/// are read once, on the UI thread, when the dialog gets its provider.
class FileTypes final : public QFileIconProvider {
public:
    FileTypes() : folder_(FolderText()), drive_(DriveText()), file_(FileText()), fileOf_(FileOfText()) {}
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return drive_;
        if (info.isDir()) return folder_;
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? file_ : fileOf_.arg(suffix);
    }

private:
    const QString folder_, drive_, file_, fileOf_;
};

/// Holds the dialog's provider as long as the dialog's model lives: a child made after the
/// model goes after it.
class FileTypesHolder final : public QObject {
public:
    using QObject::QObject;
    FileTypes types;
};

} // namespace

void GiveFileTypes(QFileDialog& dialog) {
    if (dynamic_cast<const FileTypes*>(dialog.iconProvider()) != nullptr) return;
    auto* holder = new FileTypesHolder(&dialog);
    dialog.setIconProvider(&holder->types);
}

std::vector<std::string> UsualFileTypes() {
    return {FolderText().toStdString(), FileOfText().arg(QStringLiteral("UMTSGPRS")).toStdString()};
}

} // namespace vclqt

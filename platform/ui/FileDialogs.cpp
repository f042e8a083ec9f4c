#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// The column of QFileSystemModel that holds the date a file was last changed.
constexpr int kModifiedColumn = 3;

// The file dialog's rows with their dates in the program's locale.
class ProgramLocaleDates final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kModifiedColumn) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)),
                                          QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

void applyMode(QFileDialog& dialog, FileDialogMode mode) {
    switch (mode) {
        case FileDialogMode::Open:
            dialog.setFileMode(QFileDialog::ExistingFile);
            return;
        case FileDialogMode::OpenSeveral:
            dialog.setFileMode(QFileDialog::ExistingFiles);
            return;
        case FileDialogMode::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            return;
        case FileDialogMode::SaveNoReplaceQuestion:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            return;
    }
}

}  // namespace

QStringList runFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                          const QString& filter, FileDialogMode mode) {
    QFileDialog dialog(parent, title, fileName, filter);
    applyMode(dialog, mode);
    dialog.setProxyModel(new ProgramLocaleDates(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The columns of QFileSystemModel that hold a file's size, its type and the date it was
// last changed.
constexpr int kSizeColumn = 1;
constexpr int kModifiedColumn = 3;
// Room for a list with its sizes, types and dates in full, on a 1366×768 screen.
constexpr QSize kDialogSize{860, 520};

// The file dialog's rows with their sizes and dates in the program's locale.
class ProgramLocaleColumns final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == kModifiedColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        if (index.column() == kSizeColumn && !files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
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

// The detailed list's size, type and date columns follow what they show, so that
// no type or date is cut (the list is made with the dialog's first folder).
void fitColumnsToTheirTexts(QFileDialog& dialog) {
    const auto* files = dialog.findChild<QFileSystemModel*>();
    if (files == nullptr)
        return;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] {
        if (auto* list = dialog.findChild<QTreeView*>()) {
            for (int column = kSizeColumn; column <= kModifiedColumn; ++column)
                list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    });
}

}  // namespace

QStringList runFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                          const QString& filter, FileDialogMode mode) {
    QFileDialog dialog(parent, title, fileName, filter);
    applyMode(dialog, mode);
    dialog.setProxyModel(new ProgramLocaleColumns(&dialog));
    dialog.resize(kDialogSize);
    fitColumnsToTheirTexts(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

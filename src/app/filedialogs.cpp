/*
 * Routes every file and folder question through askForFile. If an answerer is installed it
 * answers; otherwise the matching Qt dialog opens. The answerer lives in a function-local static
 * set by setFileDialogAnswerer.
 */
#include "filedialogs.h"

// Qt
#include <QDir>
#include <QFileDialog>

namespace {
FileDialogAnswerer &answerer()
{
    // A function-local static is built on first use, so it exists before any caller reaches it.
    static FileDialogAnswerer fn;
    return fn;
}
} // namespace

QString askForFile(QWidget *parent, const FileDialogRequest &request)
{
    // An empty std::function tests false, so clearing the answerer brings back the real dialogs.
    if (answerer())
        return answerer()(request);
    if (request.kind == FileDialogRequest::Folder)
        return QFileDialog::getExistingDirectory(parent, request.title, request.folder);
    if (!request.defaultSuffix.isEmpty()) {
        // Only a dialog object adds the suffix before it asks about overwriting.
        const bool save = request.kind == FileDialogRequest::Save;
        QFileDialog dialog(parent, request.title, request.folder, request.filter);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // The default name is preselected only when saving.
        if (save && !request.defaultName.isEmpty())
            dialog.selectFile(request.defaultName);
        // Cancelling gives an empty string, as the static dialog calls below also do.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    if (request.kind == FileDialogRequest::Save) {
        // QFileDialog asks before an existing file is overwritten.
        return QFileDialog::getSaveFileName(parent, request.title,
                                            QDir(request.folder).filePath(request.defaultName), request.filter);
    }
    return QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter);
}

void setFileDialogAnswerer(FileDialogAnswerer fn)
{
    answerer() = std::move(fn);
}

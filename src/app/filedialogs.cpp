#include "filedialogs.h"

// Qt
#include <QDir>
#include <QFileDialog>

namespace {
FileDialogAnswerer &answerer()
{
    static FileDialogAnswerer fn;
    return fn;
}
} // namespace

QString askForFile(QWidget *parent, const FileDialogRequest &request)
{
    if (answerer())
        return answerer()(request);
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

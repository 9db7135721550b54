#pragma once

// Qt
#include <QString>
// std
#include <functional>

class QWidget;

// The program's open and save dialogs, behind one seam so tests can answer them.
struct FileDialogRequest
{
    enum Kind { Open, Save, Folder } kind = Open; // Folder: an existing folder
    QString title;
    QString folder;
    QString filter;      // Qt form: "Opis (*.ext)"
    QString defaultName; // save only
    QString defaultSuffix; // added to a name typed without one, e.g. "kmx"
};

// Returns the chosen path, or an empty text when the user cancelled.
QString askForFile(QWidget *parent, const FileDialogRequest &request);

// Replaces the dialogs by an answerer; an empty function restores them.
using FileDialogAnswerer = std::function<QString(const FileDialogRequest &)>;
void setFileDialogAnswerer(FileDialogAnswerer answerer);

#pragma once

// Qt
#include <QString>
// std
#include <functional>

// Every modal message of the program goes through showMessage, so a test can
// watch them without anybody clicking.
enum class MessageIcon { None, Information, Warning, Error };

struct ShownMessage
{
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    QString details; // behind the box's "Show details...": what the program saw
};

// Shows a modal message box (the application title when no title is given) and
// returns when the user closes it. Events keep flowing meanwhile.
void showMessage(const QString &text, MessageIcon icon = MessageIcon::None, const QString &title = QString(),
                 const QString &details = QString());

// Replaces the modal box by an observer; an empty function restores the box.
using MessageObserver = std::function<void(const ShownMessage &)>;
void setMessageObserver(MessageObserver observer);

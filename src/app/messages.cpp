/*
 * Sends every program message through one function that logs it. The message is then handed to an
 * installed observer or, if there is none, shown in a modal box parented to the active window.
 */
#include "messages.h"

#include "programinfo.h"

// Qt
#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcMessages, "kalmo.messages")

namespace {
MessageObserver &observer()
{
    // There is one observer for the whole program, and it stays empty until setMessageObserver
    // supplies a function.
    static MessageObserver fn;
    return fn;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    // None, and any value not listed, give a box without an icon.
    return QMessageBox::NoIcon;
}
} // namespace

void showMessage(const QString &text, MessageIcon icon, const QString &title, const QString &details)
{
    const ShownMessage message{text, title.isEmpty() ? ProgramInfo::ApplicationTitle : title, icon, details};
    qCInfo(lcMessages).noquote() << message.title << ":" << message.text << message.details;
    // With an observer set, no box appears and the call returns as soon as the observer does.
    if (observer()) {
        observer()(message);
        return;
    }
    QMessageBox box(boxIcon(icon), message.title, message.text, QMessageBox::Ok, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    if (!message.details.isEmpty())
        box.setDetailedText(message.details);
    box.exec();
}

void setMessageObserver(MessageObserver fn)
{
    observer() = std::move(fn);
}

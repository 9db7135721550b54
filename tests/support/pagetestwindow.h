#pragma once

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"

#include "capturinglink.h"
#include "sentrequest.h"

// Qt
#include <QTest>
// std
#include <memory>

// The real program's windows with a capturing link in place of the serial port,
// for tests of the pages: what the pages send, and what they say.
class PageTestWindow
{
protected:
    void openWindow()
    {
        m_messages.clear();
        setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
        m_windows = std::make_unique<ProgramWindows>();
        m_link = CapturingLink();
        m_windows->context().writer().setSerialLink(&m_link);
        m_windows->form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    }

    void closeWindow()
    {
        if (m_windows)
            m_windows->context().writer().setSerialLink(nullptr);
        m_windows.reset();
        setMessageObserver({});
        setFileDialogAnswerer({});
    }

    QList<SentRequest> sent() const { return SentRequest::allFromRtu(m_link.frames); }

    std::unique_ptr<ProgramWindows> m_windows;
    CapturingLink m_link;
    QList<ShownMessage> m_messages;
};

#pragma once

#include "diagnostics/smtpmail.h"
#include "diagnostics/supportreport.h"

// Qt
#include <QObject>
// std
#include <atomic>

class QThread;

// Sends one support e-mail on a thread of its own, so the window stays alive
// while the computer's facts are gathered (a host name may take a while to
// resolve) and the server is talked to. finished() comes back on the thread
// that started the job.
class SupportMailJob : public QObject
{
    Q_OBJECT
public:
    explicit SupportMailJob(QObject *parent = nullptr);
    ~SupportMailJob() override; // a send still running is cut short

    void setLimits(const SmtpLimits &limits) { m_limits = limits; }
    bool isRunning() const { return m_thread != nullptr; }

    // The report without its computer facts and time, which the job adds; the
    // attachments are sent in this order. False when a send is already running.
    bool start(const SmtpSettings &settings, const SupportReport &report, const QStringList &attachments);

Q_SIGNALS:
    void finished(bool ok, const QString &error);

private:
    QThread *m_thread = nullptr;
    std::atomic_bool m_abort{false};
    SmtpLimits m_limits;
    SmtpResult m_result;
};

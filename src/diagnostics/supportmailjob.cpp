/*
 * Runs one send on a new QThread: the lambda adds the computer facts and the time, builds the
 * message and stores the outcome in m_result. The thread's finished signal, delivered on this
 * object's thread, frees the thread and emits finished with that outcome. A non-null m_thread
 * marks a send in progress.
 */
#include "supportmailjob.h"

#include "base/clock.h"

// Qt
#include <QThread>

SupportMailJob::SupportMailJob(QObject *parent)
    : QObject(parent)
{
}

SupportMailJob::~SupportMailJob()
{
    if (!m_thread)
        return;
    m_abort = true;
    // Disconnected first, so the finished handler does not run on this object while it is being
    // destroyed.
    m_thread->disconnect(this);
    m_thread->wait();
    delete m_thread;
}

bool SupportMailJob::start(const SmtpSettings &settings, const SupportReport &report, const QStringList &attachments)
{
    if (m_thread)
        return false;
    SmtpMail::initialise();
    m_abort = false;
    // Copied, so a later setLimits does not reach a send that is already running.
    const SmtpLimits limits = m_limits;
    m_thread = QThread::create([this, settings, report, attachments, limits] {
        SupportReport full = report;
        full.computer = ComputerInfo::gather();
        full.generated = Clock::now();
        MailMessage message;
        message.from = settings.user;
        message.to = settings.recipient;
        message.subject = full.subject();
        message.body = full.body();
        message.attachments = attachments;
        message.date = full.generated;
        m_result = SmtpMail::send(settings, message, limits, &m_abort);
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        Q_EMIT finished(m_result.ok, m_result.error);
    });
    m_thread->start();
    return true;
}

#include "moc_supportmailjob.cpp"

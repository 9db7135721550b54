/*
 * Builds the diagnostics page: a fixed-width packet log view, TX and RX lamps, and a list of
 * recent failures. Lines from the packet log are queued and put into the view in batches by a 40
 * ms single-shot timer. The log's cleared signal empties both the queue and the view. A double
 * click on the view clears the log itself, and that clear comes back here through the same signal.
 * The failure list and the lamps follow the write service's signals.
 */
#include "diagnosticspage.h"

#include "app/appcontext.h"
#include "app/lamp.h"

// Qt
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

DiagnosticsPage::DiagnosticsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("PacketLog"));
    m_view->setAccessibleName(tr("Logi komunikacji"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The filter goes on the viewport rather than the edit, because a scroll area's mouse events
    // arrive at its viewport.
    m_view->viewport()->installEventFilter(this);
    m_view->setToolTip(tr("Dwukrotne kliknięcie czyści logi."));

    m_txLamp = new Lamp(tr("Lampka TX"), QColor(255, 255, 0), this);
    m_txLamp->setObjectName(QStringLiteral("TxLamp"));
    m_rxLamp = new Lamp(tr("Lampka RX"), QColor(0, 255, 0), this);
    m_rxLamp->setObjectName(QStringLiteral("RxLamp"));

    auto *lamps = new QVBoxLayout;
    // Each caption takes its lamp as buddy, so the caption labels the lamp for screen readers.
    for (auto [lamp, caption] : {std::pair{m_txLamp, QStringLiteral("TX")}, std::pair{m_rxLamp, QStringLiteral("RX")}}) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(caption, this);
        label->setBuddy(lamp);
        row->addWidget(lamp);
        row->addWidget(label);
        row->addStretch();
        lamps->addLayout(row);
    }
    lamps->addStretch();

    // Why the last writes and reads failed, newest first, in the installer's words.
    auto *failuresCaption = new QLabel(tr("Ostatnie nieudane zapisy i odczyty:"), this);
    m_failures = new QListWidget(this);
    m_failures->setObjectName(QStringLiteral("ListaBledow"));
    m_failures->setWordWrap(true);
    m_failures->setMaximumHeight(110);
    failuresCaption->setBuddy(m_failures);

    auto *top = new QHBoxLayout;
    top->addWidget(m_view, 1);
    top->addLayout(lamps);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(failuresCaption);
    layout->addWidget(m_failures);

    m_batchTimer.setSingleShot(true);
    m_batchTimer.setInterval(40);
    connect(&m_batchTimer, &QTimer::timeout, this, &DiagnosticsPage::flushPending);

    PacketLog &log = m_context.packetLog();
    connect(&log, &PacketLog::lineAppended, this, &DiagnosticsPage::queueLine);
    connect(&log, &PacketLog::cleared, this, &DiagnosticsPage::resetView);
    // Lines logged before this page existed are shown at once; later lines come through queueLine.
    m_view->setPlainText(log.lines().join(u'\n'));

    RegisterWriteService &writer = m_context.writer();
    connect(&writer, &RegisterWriteService::failureRecorded, this, [this](const RegisterWriteService::Failure &failure) {
        // Newest failures go on top. Entries beyond FailureHistory are removed from the bottom,
        // and takeItem hands over the item, so it is deleted here.
        m_failures->insertItem(0, failure.time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + failure.request
                                      + QStringLiteral(": ") + failure.diagnosis);
        while (m_failures->count() > RegisterWriteService::FailureHistory)
            delete m_failures->takeItem(m_failures->count() - 1);
    });
    // The lamp states are read from the writer on each change, since the signal carries none.
    connect(&writer, &RegisterWriteService::lampsChanged, this, [this, &writer] {
        m_txLamp->setLit(writer.txLampLit());
        m_rxLamp->setLit(writer.rxLampLit());
    });
}

void DiagnosticsPage::queueLine(const QString &line)
{
    m_pending.append(line);
    // Only the first queued line starts the timer. A steady stream is therefore flushed about
    // every 40 ms, rather than each line pushing the flush further away.
    if (!m_batchTimer.isActive())
        m_batchTimer.start();
}

void DiagnosticsPage::flushPending()
{
    // The timer is stopped here as well because flushPending can be called directly while a batch
    // is still waiting.
    m_batchTimer.stop();
    if (m_pending.isEmpty())
        return;
    // appendPlainText starts a new paragraph; on an emptied log the first line
    // must not leave a blank one above it.
    if (m_view->document()->isEmpty())
        m_view->setPlainText(m_pending.join(u'\n'));
    else
        m_view->appendPlainText(m_pending.join(u'\n'));
    m_pending.clear();
}

void DiagnosticsPage::resetView()
{
    // Queued lines are dropped too, so nothing from before the clear reappears later.
    m_pending.clear();
    m_batchTimer.stop();
    m_view->clear();
}

bool DiagnosticsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        m_context.packetLog().clear();
        // Returning true consumes the double click, so the edit does not also select a word.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_diagnosticspage.cpp"

/*
 * A tool dialog in which the user adds a name, a site and a problem description and sends the
 * recorder's data by mail. The send button writes the recorded lines and the module list as files
 * in the current folder, gathers the form texts and the picked module's details into a
 * SupportReport, and hands both to a SupportMailJob running on its own thread. While the job runs
 * the button is disabled and a busy bar shows; the job's finished signal restores them and shows
 * the outcome. The mailbox named in the notices and the checkbox is read from the current
 * settings.
 */
#include "supportmailwindow.h"

#include "app/appcontext.h"
#include "app/messages.h"
#include "diagnostics/cp1250text.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/smtpsettings.h"
#include "diagnostics/supportmailjob.h"

// Qt
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString SentText = QStringLiteral("Wiadomość została wysłana");
const QString FailedText =
    QStringLiteral("Wystąpił problem z wysyłaniem wiadomości\r\n          Sprawdź połączenie z internetem");

QLabel *notice(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

SupportMailWindow::SupportMailWindow(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_context(context)
    , m_job(new SupportMailJob(this))
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Wysyłka wiadomości z zarejestrowanymi plikami danych ..."));
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    // Built before the connects below, which use the checkboxes and edits these calls create.
    layout->addLayout(buildNotices());
    layout->addLayout(buildFields());

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("SendProgress"));
    m_progress->setRange(0, 0); // busy: the server gives no measure of how far it got
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Wysyłanie wiadomości"));
    m_progress->hide();

    m_send = new QPushButton(QStringLiteral("   Wyślij wiadomość"), this);
    m_send->setObjectName(QStringLiteral("SendButton"));
    m_send->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // Not auto-default, so pressing Enter in a line edit presses neither button.
    m_send->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addStretch();
    buttons->addWidget(m_send);
    buttons->addWidget(m_cancel);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_send, &QPushButton::clicked, this, &SupportMailWindow::SendSupportReport);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpdesk, &QCheckBox::toggled, this, &SupportMailWindow::updateVisibility);
    connect(m_ownAddressBox, &QCheckBox::toggled, this, &SupportMailWindow::updateVisibility);
    connect(m_job, &SupportMailJob::finished, this, &SupportMailWindow::sendFinished);
    // Called once so the initial check states set visibility before the window first shows.
    updateVisibility();

    setTabOrder(m_name, m_object);
    setTabOrder(m_object, m_problem);
    setTabOrder(m_problem, m_helpdesk);
    setTabOrder(m_helpdesk, m_ownAddressBox);
    setTabOrder(m_ownAddressBox, m_ownAddress);
    setTabOrder(m_ownAddress, m_send);
    setTabOrder(m_send, m_cancel);

    resize(597, 396);
    // Centred on the primary screen's free area; with no screen the position is left as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

SupportMailWindow::~SupportMailWindow() = default;

QLayout *SupportMailWindow::buildNotices()
{
    const QString mailbox = SmtpSettings::current().user;
    auto *notices = new QVBoxLayout;
    for (const QString &text : {QStringLiteral("Zostanie wysłany anonimowy email na adres ") + mailbox,
                                QStringLiteral("Wiadmość zostanie wysłana bez udziału Twojego programu pocztowego."),
                                QStringLiteral("Wymagane jest jedynie połączenie z internetem."),
                                QStringLiteral("Wiadomość będzie zawierała tylko wygenerowane pliki które znajdują się "
                                               "w katalogu programu:"),
                                QStringLiteral("\"rejestracje.txt\" oraz \"lista.html\""),
                                QStringLiteral("Możesz dołączyć dodatkowe informacje identyfikujące wiadomość:")})
        notices->addWidget(notice(text, this));
    return notices;
}

QLayout *SupportMailWindow::buildFields()
{
    const QString mailbox = SmtpSettings::current().user;
    auto *form = new QFormLayout;
    // Each row pairs a caption, an object name and the member that receives the new edit, so one
    // loop creates all three edits.
    const std::tuple<const char *, const char *, QLineEdit **> fields[] = {
        {"Imię/Nazwisko/Firma", "NameEdit", &m_name},
        {"Opis obiektu:", "ObjectEdit", &m_object},
        {"Opis problemu:", "ProblemEdit", &m_problem},
    };
    for (const auto &[caption, name, edit] : fields) {
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(QLatin1String(name));
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(*edit);
        form->addRow(label, *edit);
    }
    m_helpdesk = new QCheckBox(QStringLiteral("wyślij e-mail na infolinie ") + mailbox, this);
    m_helpdesk->setObjectName(QStringLiteral("HelpdeskCheckBox"));
    m_helpdesk->setChecked(true);
    form->addRow(m_helpdesk);

    m_ownAddressBox = new QCheckBox(QStringLiteral("wyślij e-mail na własny adres:"), this);
    m_ownAddressBox->setObjectName(QStringLiteral("OwnAddressCheckBox"));
    m_ownAddress = new QLineEdit(this);
    m_ownAddress->setObjectName(QStringLiteral("OwnAddressEdit"));
    m_ownAddress->setAccessibleName(QStringLiteral("Własny adres e-mail"));
    auto *own = new QHBoxLayout;
    own->addWidget(m_ownAddressBox);
    own->addWidget(m_ownAddress, 1);
    form->addRow(own);
    return form;
}

void SupportMailWindow::updateVisibility()
{
    m_ownAddress->setVisible(m_ownAddressBox->isChecked());
    // With neither box checked the send button is hidden.
    m_send->setVisible(m_helpdesk->isChecked() || m_ownAddressBox->isChecked());
}

bool SupportMailWindow::isSending() const
{
    return m_job->isRunning();
}

void SupportMailWindow::setLimits(const SmtpLimits &limits)
{
    m_job->setLimits(limits);
}

void SupportMailWindow::SendSupportReport()
{
    // Ignores a second press while a send is running; the button is disabled then as well.
    if (m_job->isRunning())
        return;
    const QDir folder = QDir::current();
    const QString recording = folder.filePath(RecordingFile);
    const QString moduleList = folder.filePath(ModuleListFile);
    QString error;
    // A failed write stops here with a message naming the file, before any mail is started.
    if (!Cp1250Text::writeLines(recording, m_context.recorderLog().lines(), &error)) {
        showMessage(recording + QStringLiteral(":\n") + error, MessageIcon::Error);
        return;
    }
    if (!PacketRecorderWindow::exportModuleList(m_context, m_columns, moduleList, &error)) {
        showMessage(moduleList + QStringLiteral(":\n") + error, MessageIcon::Error);
        return;
    }

    // The recorder window shows the picked module's texts; the report takes the same.
    const ModuleSelection &module = m_context.lan().selection();
    SupportReport report;
    report.name = m_name->text();
    report.object = m_object->text();
    report.problem = m_problem->text();
    report.moduleIp = module.ip();
    report.moduleMac = module.mac();
    report.moduleDescription = module.description();
    report.moduleVersion = module.version();
    QStringList attachments;
    // Only files that exist are attached, the recording first and then the module list.
    for (const QString &path : {recording, moduleList}) {
        if (QFileInfo::exists(path))
            attachments.append(path);
    }
    // start refuses while a send is running, and the window then stays as it is.
    if (!m_job->start(SmtpSettings::current(), report, attachments))
        return;
    m_send->setEnabled(false);
    m_progress->show();
}

void SupportMailWindow::sendFinished(bool ok, const QString &error)
{
    m_progress->hide();
    m_send->setEnabled(true);
    // The box keeps its text; what went wrong is behind "Show details...".
    showMessage(ok ? SentText : FailedText, MessageIcon::None, QString(), ok ? QString() : error);
}

#include "moc_supportmailwindow.cpp"

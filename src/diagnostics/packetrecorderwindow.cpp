/*
 * Shows the packet recorder dialog: the selected module's details, a grid of command and file
 * buttons, a pause box and the log view. The buttons are made from the Buttons table and found
 * again by object name for connecting, tab order and the Ctrl+J reveal, so that table's order and
 * names tie these steps together. Start sends an enable command carrying the shown MAC, while Stop
 * and ALL ON send the all-modules commands through the LAN endpoints. Save asks first for a
 * recording file and then for a module list file, which exportModuleList writes as HTML in the
 * desktop's colours.
 */
#include "packetrecorderwindow.h"

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/messages.h"
#include "app/uicolours.h"
#include "diagnostics/cp1250text.h"
#include "diagnostics/moduletablehtml.h"
#include "diagnostics/recorderlogview.h"

// Qt
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Start appends the MAC shown in the module group, as Latin-1, to this prefix.
const QByteArray EnablePrefix = QByteArrayLiteral("QUORB_REMOTE_ENABLE_");
const QByteArray EnableAll = QByteArrayLiteral("QUORB_REMOTE_ENABLE_ALL_MODULES");
const QByteArray DisableAll = QByteArrayLiteral("QUORB_REMOTE_DISABLE_ALL_MODULES");

// The window's buttons in the order they stand and take the focus.
struct ButtonEntry
{
    const char *caption;
    const char *objectName;
    const char *accessibleName; // for a caption that says little
    bool revealed;              // hidden until Ctrl+J
};
// Order matters: buildButtons lays the buttons out four to a row in this order, and the
// constructor chains the tab order the same way; button() finds each one by objectName, so a
// renamed entry must match every lookup below.
const ButtonEntry Buttons[] = {
    {"Uruchom", "StartButton", nullptr, false},
    {"Zatrzymaj", "StopButton", nullptr, false},
    {"ALL ON", "AllOnButton", "Włącz rejestrację we wszystkich modułach", true},
    {"Wyczyść", "ClearButton", nullptr, false},
    {"Zapis rejestracji do pliku ...", "SaveButton", nullptr, false},
    {"  Wyślij wiadomość", "SendMailButton", nullptr, false},
    {"c", "CopyButton", "Kopiuj rejestrację do schowka", true},
    {"Zakończ", "CloseButton", nullptr, false},
};
} // namespace

PacketRecorderWindow::PacketRecorderWindow(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Rejestrowanie pakietów modbusTCP przetwarzanych przez moduł Quorb Vexa"));
    resize(1190, 655);

    m_logView = new RecorderLogView(m_context.recorderLog(), this);
    m_logView->setObjectName(QStringLiteral("RecorderLog"));
    m_logView->setAccessibleName(QStringLiteral("Zarejestrowane pakiety"));
    m_pause = new QCheckBox(QStringLiteral("Zatrzymaj wyświetlanie rejestracji"), this);
    m_pause->setObjectName(QStringLiteral("PauseCheckBox"));
    // The box drives the shared log rather than the view, so while it is checked incoming frames
    // are not stored at all, not merely hidden.
    connect(m_pause, &QCheckBox::toggled, &m_context.recorderLog(), &RecorderLog::setPaused);

    auto *top = new QHBoxLayout;
    top->addWidget(buildModuleGroup(), 1);
    auto *side = new QVBoxLayout;
    side->addLayout(buildButtons());
    side->addWidget(m_pause);
    top->addLayout(side, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_logView, 1);

    // Each handler is also run once right away, to fill the labels and set the hidden buttons
    // before the first change arrives.
    connect(&m_context.lan().selection(), &ModuleSelection::changed, this, &PacketRecorderWindow::showModule);
    connect(&m_context.state(), &ProgramState::panelsRevealedChanged, this, &PacketRecorderWindow::applyReveal);
    showModule();
    applyReveal();

    // Depends on buildButtons having run already, since button() looks the buttons up among this
    // dialog's children.
    QWidget *previous = nullptr;
    for (const ButtonEntry &entry : Buttons) {
        QPushButton *next = button(QLatin1String(entry.objectName));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    // After the last button the focus moves to the pause box, then to the log.
    setTabOrder(previous, m_pause);
    setTabOrder(m_pause, m_logView);

    // Centres the window on the primary screen's free area; with no screen it stays where Qt
    // placed it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *PacketRecorderWindow::buildModuleGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Parametry rejestrowanego modułu: "), this);
    group->setObjectName(QStringLiteral("GroupBoxRejestrowanyModul"));
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    // Each caption is paired with the member its value label is stored into, and names gives the
    // object names by the same index, so the two arrays must stay in step.
    const std::pair<const char *, QLabel **> fields[] = {
        {"Opis:", &m_description}, {"IP:", &m_ip}, {"MAC:", &m_mac}, {"Wersja:", &m_version}};
    const char *const names[] = {"LabelOpis", "LabelIP", "LabelMAC", "LabelWersja"};
    int row = 0;
    for (const auto &[caption, value] : fields) {
        auto *captionLabel = new QLabel(QString::fromUtf8(caption), group);
        *value = new QLabel(group);
        (*value)->setObjectName(QLatin1String(names[row]));
        (*value)->setAccessibleDescription(captionLabel->text());
        (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // The value label's accessible description repeats the caption, so a screen reader says
        // what the value is.
        captionLabel->setBuddy(*value);
        grid->addWidget(captionLabel, row, 0);
        grid->addWidget(*value, row, 1);
        ++row;
    }
    return group;
}

QLayout *PacketRecorderWindow::buildButtons()
{
    auto *grid = new QGridLayout;
    int index = 0;
    for (const ButtonEntry &entry : Buttons) {
        auto *button = new QPushButton(QString::fromUtf8(entry.caption), this);
        button->setObjectName(QLatin1String(entry.objectName));
        // With autoDefault off, a focused button does not become the dialog's default, so Enter
        // does not press it.
        button->setAutoDefault(false);
        if (entry.accessibleName)
            button->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        // Four buttons per row: entry 5, for instance, goes to row 1, column 1.
        grid->addWidget(button, index / 4, index % 4);
        ++index;
    }
    connect(button(QStringLiteral("StartButton")), &QPushButton::clicked, this, [this] {
        // The MAC is read from the label at click time, so it follows whatever module is shown
        // then; an empty label sends the bare prefix.
        sendCommand(EnablePrefix + m_mac->text().toLatin1());
    });
    connect(button(QStringLiteral("StopButton")), &QPushButton::clicked, this, [this] { sendCommand(DisableAll); });
    connect(button(QStringLiteral("AllOnButton")), &QPushButton::clicked, this, [this] { sendCommand(EnableAll); });
    connect(button(QStringLiteral("ClearButton")), &QPushButton::clicked, &m_context.recorderLog(), &RecorderLog::clear);
    connect(button(QStringLiteral("SaveButton")), &QPushButton::clicked, this, &PacketRecorderWindow::saveFiles);
    connect(button(QStringLiteral("SendMailButton")), &QPushButton::clicked, this,
            &PacketRecorderWindow::supportMailRequested);
    connect(button(QStringLiteral("CopyButton")), &QPushButton::clicked, this, &PacketRecorderWindow::copyLog);
    // Closing rejects the dialog rather than accepting it.
    connect(button(QStringLiteral("CloseButton")), &QPushButton::clicked, this, &QDialog::reject);
    return grid;
}

QPushButton *PacketRecorderWindow::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void PacketRecorderWindow::showModule()
{
    const ModuleSelection &selection = m_context.lan().selection();
    m_description->setText(selection.description());
    m_ip->setText(selection.ip());
    m_mac->setText(selection.mac());
    m_version->setText(selection.version());
}

void PacketRecorderWindow::applyReveal()
{
    const bool revealed = m_context.state().panelsRevealed();
    // Only entries flagged revealed are shown or hidden; every other button keeps its visibility.
    for (const ButtonEntry &entry : Buttons) {
        if (entry.revealed)
            button(QLatin1String(entry.objectName))->setVisible(revealed);
    }
}

void PacketRecorderWindow::sendCommand(const QByteArray &command)
{
    m_context.lan().endpoints().CommandBurst(command, true);
}

void PacketRecorderWindow::copyLog()
{
    QClipboard *clipboard = QApplication::clipboard();
    // Every line of the log is built at this point, joined by CR LF, so a long log makes this the
    // costly step.
    clipboard->clear();
    clipboard->setText(m_context.recorderLog().text());
}

bool PacketRecorderWindow::exportModuleList(AppContext &context, const ModuleTableHtml::ColumnSource &columns,
                                            const QString &fileName, QString *error)
{
    // Without a column source the starting widths are used; the colour lambda masks the desktop
    // colour to 0xRRGGBB.
    return ExportTableHtml(fileName, context.lan().table(), columns ? columns() : ModuleTableHtml::defaultColumns(),
                           [](StatusColour colour) { return quint32(uiColour(colour).rgb() & 0xFFFFFF); }, error);
}

void PacketRecorderWindow::saveFiles()
{
    FileDialogRequest recording;
    recording.kind = FileDialogRequest::Save;
    recording.title = QStringLiteral("Zapis zarejetrowanych pakietów do pliku ...");
    recording.folder = QDir::currentPath();
    recording.filter = QStringLiteral("Pliki tekstowe (*.txt)");
    recording.defaultName = QStringLiteral("rejestracje.txt");
    recording.defaultSuffix = QStringLiteral("txt");
    const QString recordingPath = askForFile(this, recording);
    QString error;
    // A cancelled recording save only reports and moves on to the list, while a failed write
    // reports and returns before the list is asked for.
    if (recordingPath.isEmpty()) {
        showMessage(QStringLiteral("Anulowano zapis zarejestrowanych pakietów"));
    } else if (!Cp1250Text::writeLines(recordingPath, m_context.recorderLog().lines(), &error)) {
        showMessage(recordingPath + QStringLiteral(":\n") + error, MessageIcon::Error);
        return;
    }

    // The list request starts as a copy of the recording one, so it is a save dialog opening in
    // the same folder, with its own title, filter and names.
    FileDialogRequest list = recording;
    list.title = QStringLiteral("Zapis listy modułów do pliku ...");
    list.filter = QStringLiteral("Pliki html (*.html)");
    list.defaultName = QStringLiteral("lista.html");
    list.defaultSuffix = QStringLiteral("html");
    const QString listPath = askForFile(this, list);
    // error is shared with the recording step, but it is only shown after a write here has failed.
    if (listPath.isEmpty())
        showMessage(QStringLiteral("Anulowano zapis listy modułów"));
    else if (!exportModuleList(m_context, m_columns, listPath, &error))
        showMessage(listPath + QStringLiteral(":\n") + error, MessageIcon::Error);
}

#include "moc_packetrecorderwindow.cpp"

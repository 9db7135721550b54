/*
 * Shows a site manifest's modules in a table, runs SiteJob plans and applies over them, and opens
 * a differences window for a chosen module. The constructor fills the table from the manifest and
 * the summary from the last run report, without starting a job. refresh reloads the folder and
 * plans, apply runs over the whole site, and sending from the differences window applies one
 * module only. Every job goes through run, which refuses while a job runs, points the table model
 * at the new job before starting it, and wires the job's phase, progress and end to the bar, phase
 * label and summary.
 */
#include "sitewindow.h"

#include "app/differenceswindow.h"
#include "app/messages.h"
#include "site/sitereport.h"
#include "siteui/sitetablemodel.h"

// Qt
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The step column: the step's text over a bar of its progress.
class StepDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The model gives a per cent only for a step with a known total, so every other cell keeps the
    // ordinary text painting.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int percent = index.data(SiteTableModel::ProgressRole).toInt();
        if (percent < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionProgressBar bar;
        // The bar is inset by 2 px inside the cell, and the step text, such as "Zapis 3/8", is
        // drawn inside the bar.
        bar.rect = option.rect.adjusted(2, 2, -2, -2);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = percent;
        bar.text = index.data(Qt::DisplayRole).toString();
        bar.textVisible = true;
        bar.state = option.state | QStyle::State_Horizontal;
        const QWidget *widget = option.widget;
        // Without a widget to take the style from, the application's style draws the bar.
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
    }
};

QPushButton *button(QDialogButtonBox *box, const QString &text, const char *objectName, QDialogButtonBox::ButtonRole role)
{
    QPushButton *button = box->addButton(text, role);
    button->setObjectName(QLatin1String(objectName));
    // Enter in the table opens a module's differences; it must never press a button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SiteWindow::SiteWindow(const SiteManifest &manifest, QWidget *parent)
    : QDialog(parent)
    , m_manifest(manifest)
{
    setObjectName(QStringLiteral("SiteWindow"));
    setWindowTitle(QStringLiteral("Obiekt"));
    resize(1040, 480);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("LabelObiekt"));
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_model = new SiteTableModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("TabelaObiektu"));
    m_table->setModel(m_model);
    m_table->setItemDelegateForColumn(SiteTableModel::ColumnStep, new StepDelegate(m_table));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(SiteTableModel::ColumnDiagnosis, QHeaderView::Stretch);
    // Seven widths for the columns before ColumnDiagnosis; that last column stretches over the
    // rest, so it needs none.
    const int widths[] = {130, 95, 105, 170, 100, 95, 140};
    for (int column = 0; column < SiteTableModel::ColumnDiagnosis; ++column)
        m_table->setColumnWidth(column, widths[column]);
    auto *tableCaption = new QLabel(QStringLiteral("&Moduły obiektu:"), this);
    tableCaption->setBuddy(m_table);

    m_overall = new QProgressBar(this);
    m_overall->setObjectName(QStringLiteral("PostepObiektu"));
    m_overall->setAccessibleName(QStringLiteral("Postęp całości"));
    m_overall->setFormat(QStringLiteral("%v z %m"));
    // A range of 0..1 at 0 reads "0 z 1" instead of the busy indicator that a 0..0 range would
    // show.
    m_overall->setRange(0, 1);
    m_overall->setValue(0);
    auto *overallCaption = new QLabel(QStringLiteral("Postęp całości:"), this);
    overallCaption->setBuddy(m_overall);
    m_phase = new QLabel(this);
    m_phase->setObjectName(QStringLiteral("LabelEtap"));
    m_phase->setMinimumWidth(200);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LabelPodsumowanie"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(this);
    m_differencesButton = button(buttons, QStringLiteral("&Różnice…"), "ButtonRoznice", QDialogButtonBox::ActionRole);
    m_refresh = button(buttons, QStringLiteral("&Odśwież"), "ButtonOdswiez", QDialogButtonBox::ActionRole);
    m_apply = button(buttons, QStringLiteral("&Zastosuj"), "ButtonZastosuj", QDialogButtonBox::ActionRole);
    QPushButton *close = button(buttons, QStringLiteral("Zam&knij"), "ButtonZamknij", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_refresh, &QPushButton::clicked, this, &SiteWindow::refresh);
    connect(m_apply, &QPushButton::clicked, this, &SiteWindow::apply);
    // With no current row, currentIndex().row() is -1, which showDifferences ignores.
    connect(m_differencesButton, &QPushButton::clicked, this, [this] { showDifferences(m_table->currentIndex().row()); });
    // A click and an activation of a cell both open the differences of its row.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) { showDifferences(index.row()); });
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex &index) { showDifferences(index.row()); });

    m_differences = new DifferencesWindow(this);
    connect(m_differences, &DifferencesWindow::sendDifferencesRequested, this, &SiteWindow::sendShownDifferences);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(overallCaption);
    progressRow->addWidget(m_overall, 1);
    progressRow->addWidget(m_phase);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(tableCaption);
    layout->addWidget(m_table, 1);
    layout->addLayout(progressRow);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);
    QWidget::setTabOrder(m_table, m_differencesButton);
    QWidget::setTabOrder(m_differencesButton, m_refresh);
    QWidget::setTabOrder(m_refresh, m_apply);
    QWidget::setTabOrder(m_apply, close);

    // The rows start unplanned; showLastRun then puts the latest report of the folder in the
    // summary.
    m_model->showManifest(m_manifest);
    m_title->setText(QStringLiteral("Obiekt: %1 (%2)").arg(m_manifest.name.isEmpty() ? QStringLiteral("bez nazwy") : m_manifest.name,
                                                           QDir::toNativeSeparators(m_manifest.folder)));
    setWindowTitle(QStringLiteral("Obiekt - %1").arg(m_manifest.name.isEmpty() ? QFileInfo(m_manifest.folder).fileName()
                                                                                 : m_manifest.name));
    showLastRun();
    updateButtons();
}

SiteWindow::~SiteWindow() = default;

// The folder is read again before planning. On errors each one is listed in the message and the
// old manifest and rows stay as they were.
void SiteWindow::refresh()
{
    if (isRunning())
        return;
    QList<SiteManifestError> errors;
    SiteManifest manifest = SiteManifest::load(m_manifest.folder, errors);
    if (!errors.isEmpty()) {
        QStringList lines;
        for (const SiteManifestError &error : errors)
            lines << error.toText();
        showMessage(QStringLiteral("Błędy w folderze obiektu %1: nic nie wysłano.").arg(QDir::toNativeSeparators(m_manifest.folder)),
                    MessageIcon::Error, QString(), lines.join(u'\n'));
        return;
    }
    m_manifest = std::move(manifest);
    // Rows read afresh start unplanned, and plan() runs over the whole site, which replaces them
    // once its plan matches the folder.
    m_model->showManifest(m_manifest);
    plan();
}

void SiteWindow::run(SiteJob::Mode mode, const std::optional<QSet<QString>> &only)
{
    if (isRunning())
        return;
    // deleteLater leaves destroying the previous job to the event loop instead of doing it inside
    // this call.
    if (m_job)
        m_job->deleteLater();
    // Every job takes the window's options, and only narrows it to the listed identities; no set
    // means the whole site.
    SiteJob::Options options = m_options;
    options.only = only;
    m_job = new SiteJob(m_manifest, this);
    m_job->setOptions(options);
    // The model follows the job before start, so no row update is missed. A job with no set
    // replaces the rows, and one with a set updates only its modules.
    m_model->follow(m_job, !only.has_value());
    connect(m_job, &SiteJob::phaseChanged, this, &SiteWindow::phaseChanged);
    connect(m_job, &SiteJob::progress, this, [this](int done, int total) {
        // A total of 0 still gives a range of 0..1, so the bar never turns into the busy indicator
        // here.
        m_overall->setRange(0, std::max(total, 1));
        m_overall->setValue(done);
    });
    connect(m_job, &SiteJob::finished, this, &SiteWindow::jobEnded);
    m_summary->setText(mode == SiteJob::Mode::Apply ? QStringLiteral("Zastosowanie w toku.") : QStringLiteral("Plan w toku."));
    m_job->start(mode);
    updateButtons();
}

void SiteWindow::phaseChanged(SiteJob::Phase phase)
{
    // Only the Registers label depends on the mode: writing registers in an apply, reading modules
    // in a plan.
    const bool apply = m_job && m_job->mode() == SiteJob::Mode::Apply;
    switch (phase) {
    case SiteJob::Phase::Search:
        m_phase->setText(QStringLiteral("Wyszukiwanie modułów…"));
        m_overall->setRange(0, 0); // how long a search takes is not known
        break;
    case SiteJob::Phase::Addresses:
        m_phase->setText(QStringLiteral("Zmiany adresów…"));
        break;
    case SiteJob::Phase::Registers:
        m_phase->setText(apply ? QStringLiteral("Zapis rejestrów…") : QStringLiteral("Odczyt modułów…"));
        break;
    case SiteJob::Phase::Done:
        m_phase->setText(QStringLiteral("Gotowe"));
        // The range is kept, or lifted to 0..1 when the search left it at 0..0, and the bar is
        // filled; after a search with no progress it reads "1 z 1".
        m_overall->setRange(0, std::max(1, m_overall->maximum()));
        m_overall->setValue(m_overall->maximum());
        break;
    case SiteJob::Phase::Idle: break;
    }
}

void SiteWindow::jobEnded()
{
    // Buttons are updated first, so refresh and apply are usable again even after a failure.
    updateButtons();
    // A failure is shown in the phase label, the summary and a message, and jobFinished is still
    // emitted, as it is on the other path.
    if (!m_job->failure().isEmpty()) {
        m_phase->setText(QStringLiteral("Nie wyszukano modułów"));
        m_summary->setText(m_job->failure());
        showMessage(m_job->failure(), MessageIcon::Error);
        Q_EMIT jobFinished();
        return;
    }
    QString text = m_model->summary();
    if (m_job->mode() == SiteJob::Mode::Apply) {
        // An empty report path means the report was not saved: its error is shown and the summary
        // keeps the counts without a report name.
        if (m_job->reportPath().isEmpty()) {
            showMessage(QStringLiteral("Nie można zapisać raportu przebiegu:\n") + m_job->reportError(), MessageIcon::Error);
            text = QStringLiteral("Zastosowano. ") + text;
        } else {
            text = QStringLiteral("Zastosowano. %1 Raport przebiegu: %2").arg(text, QDir::toNativeSeparators(m_job->reportPath()));
        }
    } else {
        text = QStringLiteral("Plan. ") + text;
    }
    m_summary->setText(text);
    Q_EMIT jobFinished();
}

void SiteWindow::updateButtons()
{
    // Refresh and apply follow isRunning. The send button is only ever disabled here; nothing here
    // enables it again.
    const bool running = isRunning();
    m_refresh->setEnabled(!running);
    m_apply->setEnabled(!running);
    if (running)
        m_differences->sendButton()->setEnabled(false);
}

void SiteWindow::showLastRun()
{
    QString path;
    // latest gives no value when the folder holds no report; otherwise path receives the report's
    // file, of which only the name is shown, with the count that notOk lists.
    const std::optional<QJsonObject> last = SiteRunReport::latest(m_manifest.folder, &path);
    if (!last) {
        m_summary->setText(QStringLiteral("Ten obiekt nie był jeszcze zastosowany z tego folderu."));
        return;
    }
    const qsizetype failed = SiteRunReport::notOk(*last).size();
    m_summary->setText(QStringLiteral("Ostatni przebieg: %1; modułów nie ok: %2.")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()))
                           .arg(failed));
}

void SiteWindow::showDifferences(int row)
{
    // Guards the -1 from the button when there is no current row, and rows past the end.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const SiteModulePlan &module = m_model->module(row);
    QList<RegisterDifference> differences;
    for (const SiteDifference &difference : module.differences)
        differences.append({difference.reg, difference.file, difference.device});
    // The count of compared registers comes from the manifest entry's checked registers; a row
    // with no manifest entry or no register list reports 0.
    int compared = 0;
    if (module.manifestIndex >= 0 && module.manifestIndex < m_manifest.modules.size()
        && m_manifest.modules[module.manifestIndex].registers)
        compared = int(SiteManifest::checkedRegisters(*m_manifest.modules[module.manifestIndex].registers).size());
    // Kept by identity for sendShownDifferences, which applies to this module even if rows are
    // replaced meanwhile.
    m_shownIdentity = module.identity;
    m_differences->setWindowTitle(QStringLiteral("Porównanie z urządzeniem - %1").arg(module.identity));
    m_differences->showDifferences(differences, compared);
    // Only a module that was read has something to compare.
    const SiteState state = m_model->shownState(row);
    // The first check that holds sets the summary, in this order: unread rows, modules without a
    // file, states in which the module was not read, then an applied module that already matches
    // its file, whose send button is disabled as nothing is left to write.
    if (!m_model->isPlanned(row))
        m_differences->summary()->setText(QStringLiteral("Moduł %1 nie był jeszcze odczytany.").arg(module.identity));
    else if (module.file.isEmpty())
        m_differences->summary()->setText(QStringLiteral("Moduł %1 nie ma pliku konfiguracji: obiekt ustala tylko jego adres.")
                                              .arg(module.identity));
    else if (state == SiteState::Missing || state == SiteState::Unreachable || state == SiteState::Conflict
             || state == SiteState::Unknown)
        m_differences->summary()->setText(QStringLiteral("Modułu %1 nie odczytano (%2). %3")
                                              .arg(module.identity, siteStateName(state), module.diagnosis)
                                              .trimmed());
    else if (module.applied && state == SiteState::Ok) {
        m_differences->summary()->setText(QStringLiteral("Moduł %1 ma już to, co jego plik. Przed zapisem różnych rejestrów było: %2.")
                                              .arg(module.identity)
                                              .arg(differences.size()));
        m_differences->sendButton()->setEnabled(false);
    }
    // A running job rules out sending, whatever the row.
    if (isRunning())
        m_differences->sendButton()->setEnabled(false);
    m_differences->show();
    m_differences->raise();
}

void SiteWindow::sendShownDifferences()
{
    // An empty identity means no module's differences were shown yet.
    if (m_shownIdentity.isEmpty() || isRunning())
        return;
    m_differences->sendButton()->setEnabled(false);
    // A set of one identity makes a job over that module only, so follow leaves the other rows and
    // updates just this one.
    run(SiteJob::Mode::Apply, QSet<QString>{m_shownIdentity});
}

#include "moc_sitewindow.cpp"

/*
 * Keeps one row per site module for the site window's table and fills it from the manifest, from a
 * finished plan, or from a running SiteJob whose signals update rows by module identity. follow
 * drops the links to the previous job, so only the latest job changes rows. A job over the whole
 * site replaces every row once its plan matches the folder, while a job over some modules updates
 * only their rows and appends any identity not yet listed. data turns each row into texts, state
 * colours and a per cent that the step column draws as a bar.
 */
#include "sitetablemodel.h"

#include "app/uicolours.h"

// Qt
#include <QBrush>
#include <QMap>

namespace {

// Ok is lime, Address and Differs yellow, and Missing, Conflict and Unreachable red; Unknown and
// any value the switch does not name keep the plain window colour.
StatusColour stateColour(SiteState state)
{
    switch (state) {
    case SiteState::Ok: return StatusColour::Lime;
    case SiteState::Address:
    case SiteState::Differs: return StatusColour::Yellow;
    case SiteState::Missing:
    case SiteState::Conflict:
    case SiteState::Unreachable: return StatusColour::Red;
    case SiteState::Unknown: break;
    }
    return StatusColour::Window;
}

} // namespace

SiteTableModel::SiteTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Rows made here are unplanned, so the state column shows "?" and summary does not count them; a
// missing IP or description becomes an empty value.
void SiteTableModel::showManifest(const SiteManifest &manifest)
{
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < manifest.modules.size(); ++i) {
        const SiteModule &entry = manifest.modules[i];
        Row row;
        row.module.manifestIndex = i;
        row.module.identity = entry.identity();
        row.module.serial = entry.isSerial();
        row.module.file = entry.file;
        row.module.ip = entry.ip.value_or(IPv4Bytes{});
        row.module.description = entry.description.value_or(QString());
        m_rows.append(row);
    }
    endResetModel();
}

void SiteTableModel::showPlan(const SitePlan &plan)
{
    beginResetModel();
    m_rows.clear();
    for (const SiteModulePlan &module : plan.modules)
        m_rows.append(Row{module, true, QString(), 0, 0});
    endResetModel();
}

// Disconnecting the previous job keeps it from writing into the rows of a later run. Steps are
// cleared on every row, and only the step column is reported as changed.
void SiteTableModel::follow(SiteJob *job, bool wholeSite)
{
    if (m_job)
        disconnect(m_job, nullptr, this, nullptr);
    m_job = job;
    for (int row = 0; row < m_rows.size(); ++row) {
        m_rows[row].step.clear();
        m_rows[row].done = m_rows[row].total = 0;
    }
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, ColumnStep), index(int(m_rows.size()) - 1, ColumnStep));
    // The rows become exactly the job's plan, read back through m_job when planMatched fires.
    if (wholeSite)
        connect(job, &SiteJob::planMatched, this, [this] { showPlan(m_job->plan()); });
    connect(job, &SiteJob::moduleChanged, this, &SiteTableModel::jobRowChanged);
    connect(job, &SiteJob::moduleStep, this, &SiteTableModel::jobStep);
}

// jobRow indexes the job's plan, not the table, so the row is found by identity. A module the
// table lacks is appended as a planned row; a known one is replaced and marked planned.
void SiteTableModel::jobRowChanged(int jobRow)
{
    const SiteModulePlan &module = m_job->plan().modules[jobRow];
    const int row = rowOf(module.identity);
    if (row < 0) {
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
        m_rows.append(Row{module, true, QString(), 0, 0});
        endInsertRows();
        return;
    }
    m_rows[row].module = module;
    m_rows[row].planned = true;
    changed(row);
}

void SiteTableModel::jobStep(int jobRow, const QString &what, int done, int total)
{
    showStep(m_job->plan().modules[jobRow].identity, what, done, total);
}

// A step for an identity that is not in the table is dropped.
void SiteTableModel::showStep(const QString &identity, const QString &what, int done, int total)
{
    const int row = rowOf(identity);
    if (row < 0)
        return;
    m_rows[row].step = what;
    m_rows[row].done = done;
    m_rows[row].total = total;
    Q_EMIT dataChanged(index(row, ColumnStep), index(row, ColumnStep));
}

void SiteTableModel::changed(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int SiteTableModel::rowOf(const QString &identity) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].module.identity == identity)
            return row;
    }
    return -1;
}

SiteState SiteTableModel::shownState(int row) const
{
    const SiteModulePlan &module = m_rows[row].module;
    return module.applied ? module.result : module.state;
}

// Only planned rows are counted per state, yet the total counts every row, and QMap orders the
// parts by state name. Four rows with three planned and one unplanned give a total of 4 with
// counts adding up to 3.
QString SiteTableModel::summary() const
{
    QMap<QString, int> counts;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].planned)
            counts[siteStateName(shownState(row))] += 1;
    }
    QStringList parts;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        parts << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return QStringLiteral("Moduły: %1 (%2).").arg(m_rows.size()).arg(parts.join(QStringLiteral(", ")));
}

int SiteTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SiteTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SiteTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    const SiteModulePlan &module = row.module;
    const bool stateColumn = index.column() == ColumnState && row.planned;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case ColumnModule: return module.identity;
        case ColumnIpNow: return module.serial ? QStringLiteral("-") : module.currentIp();
        // A serial module, or a row with no manifest entry (manifestIndex below zero), has no
        // target address and shows "-".
        case ColumnIpWanted: return module.serial || module.manifestIndex < 0 ? QStringLiteral("-") : IPv4Text(module.ip);
        case ColumnDescription: return module.description;
        case ColumnFile: return module.file;
        case ColumnState:
            return row.planned ? SiteModulePlan::stateText(shownState(index.row()), int(module.differences.size()))
                               : QStringLiteral("?");
        case ColumnStep:
            if (row.step.isEmpty())
                return QString();
            // With done 3 of total 8 the cell reads "Zapis 3/8"; a step with total 1 shows just
            // "Zapis".
            return row.total > 1 ? QStringLiteral("%1 %2/%3").arg(row.step).arg(row.done).arg(row.total) : row.step;
        case ColumnDiagnosis: return module.diagnosis;
        }
        return {};
    case Qt::BackgroundRole:
        if (stateColumn)
            return QBrush(uiColour(stateColour(shownState(index.row()))));
        return {};
    case Qt::ForegroundRole:
        // Black on the signal colours whatever the desktop theme says.
        if (stateColumn && stateColour(shownState(index.row())) != StatusColour::Window)
            return QBrush(Qt::black);
        return {};
    case Qt::ToolTipRole:
        return module.diagnosis.isEmpty() ? QVariant() : QVariant(module.diagnosis);
    case ProgressRole:
        // -1 tells the delegate to paint plain text; otherwise the result is the integer per cent,
        // so 3 of 8 gives 300 / 8 = 37.
        if (index.column() != ColumnStep || row.step.isEmpty() || row.total <= 0)
            return -1;
        return row.done * 100 / row.total;
    }
    return {};
}

QVariant SiteTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList captions{QStringLiteral("Moduł"), QStringLiteral("Adres teraz"), QStringLiteral("Adres docelowy"),
                                      QStringLiteral("Opis"),  QStringLiteral("Plik"),        QStringLiteral("Stan"),
                                      QStringLiteral("Postęp"), QStringLiteral("Uwagi")};
    // A section beyond the eight captions gets an empty string.
    return captions.value(section);
}

#include "moc_sitetablemodel.cpp"

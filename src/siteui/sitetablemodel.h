#pragma once

#include "site/sitejob.h"

// Qt
#include <QAbstractTableModel>
#include <QPointer>

// The modules of a site as the site window lists them: what each is, where it
// answers and must answer, its state, and what the job does with it now. The
// rows outlive a job: a run for one module updates its row and leaves the rest.
class SiteTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColumnModule, ColumnIpNow, ColumnIpWanted, ColumnDescription, ColumnFile, ColumnState,
                  ColumnStep, ColumnDiagnosis, ColumnCount };
    // The step's progress in per cent (-1: none), for the bar in the step column.
    static constexpr int ProgressRole = Qt::UserRole + 1;

    explicit SiteTableModel(QObject *parent = nullptr);

    // The folder's modules before anything was asked of them.
    void showManifest(const SiteManifest &manifest);
    // A plan made elsewhere (a sample, a report), shown as a finished plan is.
    void showPlan(const SitePlan &plan);
    // What a module is doing now: "Zapis" and the like, done of total.
    void showStep(const QString &identity, const QString &what, int done, int total);
    // Follows a job about to start; a job over the whole site replaces the rows
    // once its search matched the folder.
    void follow(SiteJob *job, bool wholeSite);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const SiteModulePlan &module(int row) const { return m_rows[row].module; }
    bool isPlanned(int row) const { return m_rows[row].planned; }
    // The state a row shows: an apply's result once the module was done, the plan's otherwise.
    SiteState shownState(int row) const;
    int rowOf(const QString &identity) const;
    // "Moduły: 4 (ok: 3, missing: 1)."
    QString summary() const;

private:
    struct Row
    {
        SiteModulePlan module;
        bool planned = false;
        QString step;
        int done = 0, total = 0;
    };

    void jobRowChanged(int jobRow);
    void jobStep(int jobRow, const QString &what, int done, int total);
    void changed(int row);

    QList<Row> m_rows;
    QPointer<SiteJob> m_job;
};

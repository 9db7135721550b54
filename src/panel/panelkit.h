#pragma once

// Qt
#include <QHash>
#include <QList>
#include <QObject>
// std
#include <functional>
#include <optional>

#include "panelcommand.h"

class AppContext;
class QAbstractButton;
class QGroupBox;
class QWidget;

// Builds panel pages from their tables: a group box per grid with its bold
// register label and its controls in rows, every control routed to the one
// write handler. Choice grids keep the value a page's "Zapisz" writes.
class PanelKit : public QObject
{
    Q_OBJECT
public:
    explicit PanelKit(AppContext &context, QObject *parent = nullptr);

    // The index of entries that leave it to the page (the selected button).
    void setIndexSource(std::function<int()> source) { m_indexSource = std::move(source); }
    // Where the Chosen entries of a field take their value; nothing means the
    // value was refused and nothing is written. Choice grids set their own.
    void setChoiceSource(PanelRegisterMap::Field field, std::function<std::optional<int>()> source);
    std::optional<int> chosen(PanelRegisterMap::Field field) const;

    QGroupBox *buildGrid(const PanelGrid &grid, QWidget *parent);
    // The outer group of a page table with everything in it.
    QGroupBox *buildPage(const PanelPageTable &table, QWidget *parent);

    // The one handler every control of every grid calls.
    void write(const PanelCommand &entry, int index);

    QAbstractButton *control(const QString &objectName) const;
    QList<QAbstractButton *> controls() const { return m_controls; }

Q_SIGNALS:
    // A choice was clicked (also when it was already the chosen one).
    void choiceMade(PanelRegisterMap::Field field, int value);
    // A check box of a Tick grid changed its state.
    void ticked(const PanelCommand &entry, bool on);

private:
    QAbstractButton *buildControl(const PanelGrid &grid, const PanelCommand &entry, QWidget *parent);
    void choose(PanelRegisterMap::Field field, int value);

    AppContext &m_context;
    std::function<int()> m_indexSource;
    QHash<PanelRegisterMap::Field, std::function<std::optional<int>()>> m_choiceSources;
    QHash<PanelRegisterMap::Field, int> m_choices;
    QList<QAbstractButton *> m_controls;
};

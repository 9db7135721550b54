#pragma once

// Qt
#include <QHash>
#include <QWidget>

#include "blindselection.h"

class AppContext;
class PanelKit;
class QAbstractButton;
class QPushButton;
struct PanelCommand;

// The page "Rolety": the outputs of each blind are ticked, and
// "Zapisz konfiguracji rolet do urządzenia" sends all ten outputs' blinds to
// the device and keeps them in the register image.
class BlindsPage : public QWidget
{
    Q_OBJECT
public:
    explicit BlindsPage(AppContext &context, QWidget *parent = nullptr);

    PanelKit &kit() const { return *m_kit; }
    const BlindSelection &selection() const { return m_selection; }
    QAbstractButton *checkBox(int blind, int output) const { return m_boxes.value(BlindTables::tagOf(blind, output)); }
    QPushButton *saveButton() const { return m_save; }

public: // operations of the page's controls
    void SaveBlindAssignment();

private:
    void tick(const PanelCommand &entry, bool on);

    AppContext &m_context;
    PanelKit *m_kit = nullptr;
    BlindSelection m_selection;
    QHash<int, QAbstractButton *> m_boxes; // by Tag
    QPushButton *m_save = nullptr;
};

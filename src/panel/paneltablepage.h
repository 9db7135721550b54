#pragma once

// Qt
#include <QWidget>

#include "panelcommand.h"

class AppContext;
class PanelKit;

// A panel page that is nothing but its table: the sensitivity, LED and sound
// pages.
class PanelTablePage : public QWidget
{
    Q_OBJECT
public:
    PanelTablePage(AppContext &context, const PanelPageTable &table, QWidget *parent = nullptr);

    PanelKit &kit() const { return *m_kit; }

private:
    PanelKit *m_kit = nullptr;
};

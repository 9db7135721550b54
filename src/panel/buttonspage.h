#pragma once

// Qt
#include <QList>
#include <QWidget>

#include "buttonspagetable.h"

class AppContext;
class IconGrid;
class PanelKit;
class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TextKeyFilter;

// The page "Konfiguracja przycisków": which panel button is configured, the
// state of its icon field, its press text, the description on its icon, the
// icon itself, and the panel-wide button count, numbering and backlight.
class ButtonsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonsPage(AppContext &context, QWidget *parent = nullptr);

    PanelKit &kit() const { return *m_kit; }
    IconGrid *iconGrid() const { return m_iconGrid; }
    QGroupBox *iconFieldGroup() const { return m_iconFieldGroup; }
    QToolButton *pageButton(int page) const { return m_pageButtons.at(page - 1); }

public: // operations of the page's controls
    void ShowIconPage(int page);
    void sendPressText();
    void sendIconDescription();

private:
    QGroupBox *buildButtonChoice();
    QGroupBox *buildPressText();
    QGroupBox *buildIconField();
    QGroupBox *buildIconDescription();
    QGroupBox *buildIcons();
    void writeIcon(int cell);
    void applyLinkMode();
    void setTabOrderOfPage();

    AppContext &m_context;
    TextKeyFilter *m_keyFilter = nullptr;
    PanelKit *m_kit = nullptr;
    QList<QRadioButton *> m_buttonRadios;
    QList<QAbstractButton *> m_stateButtons;
    QList<QAbstractButton *> m_commandButtons;
    QList<QToolButton *> m_pageButtons;
    QRadioButton *m_noBlink = nullptr;
    QRadioButton *m_blink = nullptr;
    QLineEdit *m_upperText = nullptr;
    QLineEdit *m_lowerText = nullptr;
    QLineEdit *m_description = nullptr;
    QPushButton *m_sendPressText = nullptr;
    QPushButton *m_sendDescription = nullptr;
    QGroupBox *m_iconFieldGroup = nullptr;
    IconGrid *m_iconGrid = nullptr;
};

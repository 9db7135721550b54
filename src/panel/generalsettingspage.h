/*
 * Declares the general-settings page, which builds its content in three columns and keeps the two
 * header groups, the colour and description-time group boxes and the screen-saver delay spin box,
 * handing them out through getters. Pointer members start as nullptr, so each getter returns null
 * until the page has set that member.
 */
#pragma once

// Qt
#include <QWidget>

class AppContext;
class ClampingSpinBox;
class HeaderGroup;
class PanelKit;
class QAbstractButton;
class QGroupBox;
class TextKeyFilter;

// The page "Ustawienia ogólne": restart, indication mode, colour scheme, screen
// saver, the two header bars, the description shown after a press, the
// screen-saver brightness and the temperature offset.
class GeneralSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralSettingsPage(AppContext &context, QWidget *parent = nullptr);

    // Dereferences m_kit with no check, so it is valid only once m_kit has been set.
    PanelKit &kit() const { return *m_kit; }
    HeaderGroup *topHeader() const { return m_topHeader; }
    HeaderGroup *bottomHeader() const { return m_bottomHeader; }
    QGroupBox *colourGroup() const { return m_colourGroup; }
    QGroupBox *descriptionTimeGroup() const { return m_descriptionTime; }
    ClampingSpinBox *screenSaverDelay() const { return m_saverDelay; }
    int DescriptionMode() const;

private:
    QWidget *buildFirstColumn();
    QWidget *buildSecondColumn();
    QWidget *buildThirdColumn();
    QGroupBox *buildScreenSaver(QWidget *parent);
    QGroupBox *buildDescription(QWidget *parent);
    void descriptionChosen(int mode);
    void applyLinkMode();
    void applyReveal();

    AppContext &m_context;
    PanelKit *m_kit = nullptr;
    TextKeyFilter *m_keyFilter = nullptr;
    HeaderGroup *m_topHeader = nullptr;
    HeaderGroup *m_bottomHeader = nullptr;
    QGroupBox *m_colourGroup = nullptr;
    QGroupBox *m_descriptionTime = nullptr;
    QAbstractButton *m_descriptionSave = nullptr;
    QAbstractButton *m_revealedContent = nullptr;
    ClampingSpinBox *m_saverDelay = nullptr;
};

#pragma once

// Qt
#include <QObject>

#include "base/statuscolour.h"

enum class LinkMode { Lan, Com };

// Program-wide state shared between pages, with its start values. Each field
// announces its changes; pages only listen and call the setters.
class ProgramState : public QObject
{
    Q_OBJECT
public:
    explicit ProgramState(QObject *parent = nullptr);

public: // status bar
    const StatusField &status() const { return m_status; }
    void setStatus(const StatusField &status);
    const StatusField &rxIndicator() const { return m_rxIndicator; }
    void setRxIndicator(const StatusField &field);

public: // progress gauge in the status bar, hidden at start
    bool gaugeVisible() const { return m_gaugeVisible; }
    int gaugeValue() const { return m_gaugeValue; }
    int gaugeMaximum() const { return m_gaugeMaximum; }
    void setGauge(bool visible, int value, int maximum);

public: // link mode: COM at start
    LinkMode linkMode() const { return m_linkMode; }
    void setLinkMode(LinkMode mode);

public: // check the DALI records in the device after each upload (on at start)
    bool verifyAfterUpload() const { return m_verifyAfterUpload; }
    void setVerifyAfterUpload(bool verify) { m_verifyAfterUpload = verify; }

public: // hidden panels shown by Ctrl+J, one way
    bool panelsRevealed() const { return m_revealed; }
    void revealPanels();

public: // the panel button being configured and the icon catalogue page
    int selectedButton() const { return m_selectedButton; }
    void setSelectedButton(int button);
    int blinkOffset() const { return m_blinkOffset; }
    void setBlinkOffset(int offset);
    int iconPage() const { return m_iconPage; }
    void setIconPage(int page);

Q_SIGNALS:
    void statusChanged(const StatusField &status);
    void rxIndicatorChanged(const StatusField &field);
    void gaugeChanged();
    void linkModeChanged(LinkMode mode);
    void panelsRevealedChanged();
    void selectedButtonChanged(int button);
    void blinkOffsetChanged(int offset);
    void iconPageChanged(int page);

private:
    StatusField m_status{QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false};
    StatusField m_rxIndicator{QString(), StatusColour::ButtonFace, false};
    bool m_gaugeVisible = false;
    int m_gaugeValue = 0;
    int m_gaugeMaximum = 100;
    LinkMode m_linkMode = LinkMode::Com;
    bool m_revealed = false;
    bool m_verifyAfterUpload = true;
    int m_selectedButton = 1;
    int m_blinkOffset = 0;
    int m_iconPage = 1;
};

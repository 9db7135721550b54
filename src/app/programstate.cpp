/*
 * Each setter stores the new value and announces it. setLinkMode and revealPanels stay silent when
 * nothing changes, while the other setters emit even for an equal value.
 */
#include "programstate.h"

ProgramState::ProgramState(QObject *parent)
    : QObject(parent)
{
}

void ProgramState::setStatus(const StatusField &status)
{
    m_status = status;
    Q_EMIT statusChanged(m_status);
}

void ProgramState::setRxIndicator(const StatusField &field)
{
    m_rxIndicator = field;
    Q_EMIT rxIndicatorChanged(m_rxIndicator);
}

void ProgramState::setGauge(bool visible, int value, int maximum)
{
    m_gaugeVisible = visible;
    m_gaugeValue = value;
    m_gaugeMaximum = maximum;
    // One signal covers all three values, so listeners read the gauge as a whole.
    Q_EMIT gaugeChanged();
}

void ProgramState::setLinkMode(LinkMode mode)
{
    if (mode == m_linkMode)
        return;
    m_linkMode = mode;
    Q_EMIT linkModeChanged(mode);
}

void ProgramState::revealPanels()
{
    // Once the panels are revealed, further calls do nothing, because no setter clears the flag.
    if (m_revealed)
        return;
    m_revealed = true;
    Q_EMIT panelsRevealedChanged();
}

void ProgramState::setSelectedButton(int button)
{
    m_selectedButton = button;
    Q_EMIT selectedButtonChanged(button);
}

void ProgramState::setBlinkOffset(int offset)
{
    m_blinkOffset = offset;
    Q_EMIT blinkOffsetChanged(offset);
}

void ProgramState::setIconPage(int page)
{
    m_iconPage = page;
    Q_EMIT iconPageChanged(page);
}

#include "moc_programstate.cpp"

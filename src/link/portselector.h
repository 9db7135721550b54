#pragma once

// Qt
#include <QComboBox>

// The drop-down list of serial ports ("PortSelector"). It lists the ports again
// each time it opens, so an adapter plugged in meanwhile shows up, and takes a
// typed path for a port no listing knows (a pseudo-terminal, /dev/serial/by-id).
class PortSelector : public QComboBox
{
    Q_OBJECT
public:
    explicit PortSelector(QWidget *parent = nullptr);

    void setEntries(const QStringList &entries);

    void showPopup() override;

Q_SIGNALS:
    void aboutToList();
};

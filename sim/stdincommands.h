#pragma once

// Qt
#include <QByteArray>
#include <QObject>
#include <QString>
// std
#include <optional>

class QSocketNotifier;

// The commands typed on the simulator's standard input, one a line, delivered by
// the event loop. At the end of the input the simulator keeps running.
class StdinCommands : public QObject
{
    Q_OBJECT
public:
    explicit StdinCommands(QObject *parent = nullptr);

Q_SIGNALS:
    // One line, trimmed; empty lines are not reported.
    void command(const QString &text);

private:
    void readInput();

    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_typed;
};

class RegisterMemory;

// "set <register> <value>": changes a register as the device itself might have;
// returns what to print, nothing when the command is not a set.
std::optional<QString> simSetCommand(RegisterMemory &memory, const QString &command);

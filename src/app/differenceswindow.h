#pragma once

#include "app/devicecomparison.h"

// Qt
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The registers whose values in the program and in the device differ: register,
// what it means, value in the program, value in the device. "Wyślij tylko
// różnice" asks for them to be written.
class DifferencesWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DifferencesWindow(QWidget *parent = nullptr);

    void showDifferences(const QList<RegisterDifference> &differences, int compared);
    QTableWidget *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }
    QPushButton *sendButton() const { return m_send; }

Q_SIGNALS:
    void sendDifferencesRequested();

private:
    QLabel *m_summary = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_send = nullptr;
};

/*
 * Shows the result of a comparison in a dialog: a summary line, a read-only four-column table of
 * the differing registers, and a button. The button only emits sendDifferencesRequested.
 * showDifferences refills the summary and the table from each list it is given, and decides
 * whether sending is offered.
 */
#include "differenceswindow.h"

#include "app/registermeaning.h"

// Qt
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

DifferencesWindow::DifferencesWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DifferencesWindow"));
    setWindowTitle(QStringLiteral("Porównanie z urządzeniem"));
    resize(760, 420);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LabelPorownanie"));
    m_summary->setWordWrap(true);

    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("TabelaRoznic"));
    m_table->setAccessibleName(QStringLiteral("Różnice między programem a urządzeniem"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Rejestr"), QStringLiteral("Znaczenie"),
                                        QStringLiteral("W programie"), QStringLiteral("W urządzeniu")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    // Only the meaning column stretches; the numeric columns keep fixed widths.
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setColumnWidth(0, 70);
    m_table->setColumnWidth(2, 100);
    m_table->setColumnWidth(3, 140);

    auto *buttons = new QDialogButtonBox(this);
    m_send = buttons->addButton(QStringLiteral("Wyślij tylko różnice"), QDialogButtonBox::ActionRole);
    m_send->setObjectName(QStringLiteral("ButtonWyslijRoznice"));
    QPushButton *close = buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ButtonZamknij"));
    // The dialog writes nothing itself; whoever listens to this signal does the sending.
    connect(m_send, &QPushButton::clicked, this, &DifferencesWindow::sendDifferencesRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
}

void DifferencesWindow::showDifferences(const QList<RegisterDifference> &differences, int compared)
{
    // compared is passed separately because the list holds only the registers that differ. For
    // example, 40 checked with 3 differing shows both counts, while an empty list gives the
    // message that the device matches.
    m_summary->setText(differences.isEmpty()
                           ? QStringLiteral("Porównano rejestrów: %1. Urządzenie ma to samo co program.").arg(compared)
                           : QStringLiteral("Porównano rejestrów: %1, różnych: %2.").arg(compared).arg(differences.size()));
    // Setting the row count to the list size drops rows left over from an earlier call, and every
    // remaining cell is replaced below.
    m_table->setRowCount(int(differences.size()));
    for (int row = 0; row < differences.size(); ++row) {
        const RegisterDifference &difference = differences[row];
        const QString meaning = RegisterMeaning(difference.reg);
        // A register without a known meaning shows a dash. A register the device lacks shows a
        // note instead of a device value.
        const QStringList cells{QString::number(difference.reg), meaning.isEmpty() ? QStringLiteral("-") : meaning,
                                QString::number(difference.image),
                                difference.device ? QString::number(*difference.device)
                                                  : QStringLiteral("brak w urządzeniu")};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Numbers are right aligned; only the meaning text keeps the default alignment.
            if (column != 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    // Sending is offered only when at least one difference has a device value, just as writeRuns
    // leaves out registers the device lacks. A list made only of missing registers disables the
    // button.
    m_send->setEnabled(std::any_of(differences.begin(), differences.end(),
                                   [](const RegisterDifference &difference) { return difference.device.has_value(); }));
}

#include "moc_differenceswindow.cpp"

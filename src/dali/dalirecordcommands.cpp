/*
 * Lays out the four record commands beside a large label showing the number of the record last
 * loaded into the editor, and runs them against the shared record table and editor. Delete and
 * lock act on the table's current record and show the no-record message when CurrentRecord is 0.
 * Change and add pass a record number to the editor's StoreEditor, which checks the editor state
 * before writing. The label follows the editor's recordLoaded signal.
 */
#include "dalirecordcommands.h"

#include "app/messages.h"
#include "dalieditorrules.h"
#include "dalirecordeditor.h"
#include "dalirecordtable.h"

// Qt
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

DaliRecordCommands::DaliRecordCommands(DaliRecordTable &records, DaliRecordEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_records(records)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("PanelPolecenRekordow"));

    m_loadedRecord = new QLabel(QStringLiteral("0"), this);
    m_loadedRecord->setObjectName(QStringLiteral("Label93"));
    QFont big = m_loadedRecord->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2.2);
    m_loadedRecord->setFont(big);
    m_loadedRecord->setAlignment(Qt::AlignCenter);
    // The minimum width fits three digits at the enlarged font plus a margin, so record numbers up
    // to three digits do not resize the panel.
    m_loadedRecord->setMinimumWidth(m_loadedRecord->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    m_loadedRecord->setAccessibleDescription(QStringLiteral("Numer rekordu wczytanego do edytora"));
    m_loadedRecord->setToolTip(m_loadedRecord->accessibleDescription());

    // In the order the installer reads them: add and change, then lock and delete.
    QPushButton *add = commandButton("BitBtn101", QStringLiteral("Dodaj nowy wpis"), &DaliRecordCommands::addNewRecord);
    add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    QPushButton *change =
        commandButton("Button111", QStringLiteral("Zmień aktualny wpis"), &DaliRecordCommands::changeCurrentRecord);
    QPushButton *lock =
        commandButton("Button113", QStringLiteral("Zablokuj / Odblokuj"), &DaliRecordCommands::toggleRecordLock);
    QPushButton *remove = commandButton("BitBtn102", QStringLiteral("Usuń wpis"), &DaliRecordCommands::deleteRecord);
    remove->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The number spans both button rows in column 0.
    layout->addWidget(m_loadedRecord, 0, 0, 2, 1);
    layout->addWidget(add, 0, 1);
    layout->addWidget(change, 0, 2);
    layout->addWidget(lock, 1, 1);
    layout->addWidget(remove, 1, 2);

    connect(&m_editor, &DaliRecordEditor::recordLoaded, this,
            [this](int n) { m_loadedRecord->setText(QString::number(n)); });
}

QPushButton *DaliRecordCommands::commandButton(const char *objectName, const QString &caption,
                                               void (DaliRecordCommands::*command)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(objectName));
    // Each button calls the member command passed in, on this object.
    connect(button, &QPushButton::clicked, this, command);
    return button;
}

void DaliRecordCommands::deleteRecord()
{
    const int n = m_records.CurrentRecord();
    if (n == 0) {
        showMessage(DaliEditorRules::NoRecord);
        return;
    }
    // The other words stay: the record can come back with "Zmień aktualny wpis".
    m_records.setStatus(n, DaliRecord::Empty);
}

void DaliRecordCommands::toggleRecordLock()
{
    const int n = m_records.CurrentRecord();
    if (n == 0) {
        showMessage(DaliEditorRules::NoRecord);
        return;
    }
    // The new status comes from toggledLock applied to the record's current status.
    m_records.setStatus(n, DaliEditorRules::toggledLock(m_records.record(n).status));
}

void DaliRecordCommands::changeCurrentRecord()
{
    // CurrentRecord's result goes straight to StoreEditor, 0 included; storeCheck receives it with
    // the editor state, and any failure message is shown there.
    m_editor.StoreEditor(m_records.CurrentRecord());
}

void DaliRecordCommands::addNewRecord()
{
    // The record number comes from FirstFreeRecord. StoreEditor's result is not used here, since a
    // failed check already showed its message.
    m_editor.StoreEditor(m_records.FirstFreeRecord());
}

#include "moc_dalirecordcommands.cpp"

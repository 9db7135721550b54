#pragma once

// Qt
#include <QWidget>

class DaliRecordEditor;
class DaliRecordTable;
class QLabel;
class QPushButton;

// The record commands under the record list, and the number of the record last
// loaded into the editor ("Label93").
class DaliRecordCommands : public QWidget
{
    Q_OBJECT
public:
    DaliRecordCommands(DaliRecordTable &records, DaliRecordEditor &editor, QWidget *parent = nullptr);

    QLabel *loadedRecordLabel() const { return m_loadedRecord; }

public: // the commands
    void deleteRecord();
    void toggleRecordLock();
    void changeCurrentRecord();
    void addNewRecord();

private:
    QPushButton *commandButton(const char *objectName, const QString &caption, void (DaliRecordCommands::*command)());

    DaliRecordTable &m_records;
    DaliRecordEditor &m_editor;
    QLabel *m_loadedRecord = nullptr;
};

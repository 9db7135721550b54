#pragma once

// Qt
#include <QWidget>

class AppContext;
class DaliRecordCommands;
class DaliRecordEditor;
class DaliRecordList;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// The page "DALI": record programming with its three editor steps, and the two
// hidden pages of direct control and device setup.
class DaliPage : public QWidget
{
    Q_OBJECT
public:
    enum SubPage { Records = 0, DirectControl = 1, DeviceSetup = 2 };

    explicit DaliPage(AppContext &context, QWidget *parent = nullptr);

    QTabWidget *subPages() const { return m_subPages; }
    QTabWidget *editorSteps() const { return m_editorSteps; }
    DaliRecordList *recordList() const { return m_recordList; }
    DaliRecordEditor *editor() const { return m_editor; }
    DaliRecordCommands *recordCommands() const { return m_recordCommands; }
    QPushButton *uploadButton() const { return m_uploadButton; }
    // The column under the record list, where the record commands belong
    // (insert them above the upload button).
    QVBoxLayout *recordColumn() const { return m_recordColumn; }

private:
    QWidget *buildRecordColumn();
    void connectEditor();
    void uploadRecords();

    AppContext &m_context;
    QTabWidget *m_subPages = nullptr;
    QTabWidget *m_editorSteps = nullptr;
    DaliRecordList *m_recordList = nullptr;
    DaliRecordEditor *m_editor = nullptr;
    DaliRecordCommands *m_recordCommands = nullptr;
    QPushButton *m_uploadButton = nullptr;
    QCheckBox *m_verifyAfterUpload = nullptr;
    QVBoxLayout *m_recordColumn = nullptr;
};

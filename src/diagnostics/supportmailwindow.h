#pragma once

#include "diagnostics/moduletablehtml.h"
#include "diagnostics/smtpmail.h"

// Qt
#include <QDialog>

class AppContext;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SupportMailJob;

// The support e-mail window: a few words from the user, then the recording, the
// module list and a report of the module and this computer go to the help desk.
class SupportMailWindow : public QDialog
{
    Q_OBJECT
public:
    static inline const QString RecordingFile = QStringLiteral("rejestracje.txt");
    static inline const QString ModuleListFile = QStringLiteral("lista.html");

    explicit SupportMailWindow(AppContext &context, QWidget *parent = nullptr);
    ~SupportMailWindow() override;

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *objectField() const { return m_object; }
    QLineEdit *problemField() const { return m_problem; }
    QLineEdit *ownAddressField() const { return m_ownAddress; }
    QCheckBox *helpdeskBox() const { return m_helpdesk; }
    QCheckBox *ownAddressBox() const { return m_ownAddressBox; }
    QPushButton *sendButton() const { return m_send; }
    QProgressBar *progress() const { return m_progress; }
    bool isSending() const;

    // The module list's columns as the grid shows them.
    void setColumnSource(ModuleTableHtml::ColumnSource source) { m_columns = std::move(source); }

    // How long the mail server may take; tests make it short.
    void setLimits(const SmtpLimits &limits);

    // Writes both files into the current folder and sends them with the report.
    void SendSupportReport();

private:
    QLayout *buildNotices();
    QLayout *buildFields();
    void updateVisibility();
    void sendFinished(bool ok, const QString &error);

    AppContext &m_context;
    SupportMailJob *m_job = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_object = nullptr;
    QLineEdit *m_problem = nullptr;
    QLineEdit *m_ownAddress = nullptr;
    QCheckBox *m_helpdesk = nullptr;
    QCheckBox *m_ownAddressBox = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_progress = nullptr;
    ModuleTableHtml::ColumnSource m_columns;
};

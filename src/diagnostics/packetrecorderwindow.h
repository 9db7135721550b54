#pragma once

#include "diagnostics/moduletablehtml.h"

// Qt
#include <QDialog>

class AppContext;
class QCheckBox;
class QLabel;
class QPushButton;
class RecorderLogView;

// The packet recorder window: the traffic a module forwards over UDP, the
// commands that start and stop the forwarding, and the files for the help desk.
class PacketRecorderWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PacketRecorderWindow(AppContext &context, QWidget *parent = nullptr);

    RecorderLogView *logView() const { return m_logView; }
    QCheckBox *pauseBox() const { return m_pause; }
    // By its object name: CloseButton, ClearButton, StartButton, StopButton,
    // SaveButton, SendMailButton, AllOnButton, CopyButton.
    QPushButton *button(const QString &objectName) const;

    // The module list as an HTML file, with the colours this desktop shows and
    // the columns as the grid shows them (their starting widths without a
    // source); false with the reason in error when it cannot be written.
    static bool exportModuleList(AppContext &context, const ModuleTableHtml::ColumnSource &columns,
                                 const QString &fileName, QString *error);
    void setColumnSource(ModuleTableHtml::ColumnSource source) { m_columns = std::move(source); }

Q_SIGNALS:
    // The support e-mail window is to be shown.
    void supportMailRequested();

private:
    QWidget *buildModuleGroup();
    QLayout *buildButtons();
    void showModule();
    void applyReveal();
    void saveFiles();
    void copyLog();
    void sendCommand(const QByteArray &command);

    AppContext &m_context;
    RecorderLogView *m_logView = nullptr;
    QCheckBox *m_pause = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_ip = nullptr;
    QLabel *m_mac = nullptr;
    QLabel *m_version = nullptr;
    ModuleTableHtml::ColumnSource m_columns;
};

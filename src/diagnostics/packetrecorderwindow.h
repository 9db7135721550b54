#pragma once

// Qt
#include <QDialog>

class AppContext;

// The packet recorder window: the traffic a module forwards over UDP.
class PacketRecorderWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PacketRecorderWindow(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

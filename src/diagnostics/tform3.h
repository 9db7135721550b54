#pragma once

// Qt
#include <QDialog>

class AppContext;

// The packet recorder window: the traffic a module forwards over UDP.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

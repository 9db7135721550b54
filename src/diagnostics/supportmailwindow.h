#pragma once

// Qt
#include <QDialog>

class AppContext;

// The support e-mail window: the recording and the module list to the help desk.
class SupportMailWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SupportMailWindow(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

#pragma once

// Qt
#include <QList>
#include <QWidget>

class DaliControlGroups;
class QCheckBox;
class QPushButton;

// "Bezpośrednie sterowanie urządzeniami DALI": the choices for one DALI function
// to be carried out at once. The program sends nothing from here: the button
// says so rather than doing nothing.
class DaliDirectControlPage : public QWidget
{
    Q_OBJECT
public:
    explicit DaliDirectControlPage(QWidget *parent = nullptr);

    DaliControlGroups *controls() const { return m_controls; }
    QPushButton *executeButton() const { return m_execute; }

private:
    QList<QCheckBox *> m_modules;
    DaliControlGroups *m_controls = nullptr;
    QPushButton *m_execute = nullptr;
};

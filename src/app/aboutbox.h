#pragma once

// Qt
#include <QDialog>

class QLabel;

// "O programie ...": program name, version, distribution and maker.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

    QLabel *productName() const { return m_productName; }
    QLabel *version() const { return m_version; }

private:
    QLabel *m_productName = nullptr;
    QLabel *m_version = nullptr;
};

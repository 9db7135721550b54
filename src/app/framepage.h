#pragma once

// Qt
#include <QWidget>

// An empty page frame for a tab whose content comes later.
class FramePage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

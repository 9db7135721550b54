#pragma once

// Qt
#include <QColor>
#include <QComboBox>

// A drop-down colour chooser: the named colours with a square of each, and
// "Inny kolor ..." for any other colour, which then stays in the list.
class RgbColourBox : public QComboBox
{
    Q_OBJECT
public:
    explicit RgbColourBox(QWidget *parent = nullptr);

    QColor colour() const;
    // Chooses colour, adding it to the list when it has no name there.
    void setColour(const QColor &colour);

Q_SIGNALS:
    void colourChanged(const QColor &colour);

private:
    void addColour(const QString &name, const QColor &colour, int at);
    void chosen(int index);

    int m_lastColourIndex = 0;
};

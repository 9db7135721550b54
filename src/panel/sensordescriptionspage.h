#pragma once

// Qt
#include <QList>
#include <QWidget>

class AppContext;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RgbColourBox;
class TextPaletteBox;

// The page "Opisy sensorów": per sensor the two-line text the panel shows after
// a press ("Napisy") and the colour of that text ("Kolory"), from the named
// palette or, with its last entry, the free RGB colour.
class SensorDescriptionsPage : public QWidget
{
    Q_OBJECT
public:
    explicit SensorDescriptionsPage(AppContext &context, QWidget *parent = nullptr);

    TextPaletteBox *textPalette() const { return m_palette; }
    RgbColourBox *rgbColour() const { return m_rgbColour; }
    QGroupBox *rgbGroup() const { return m_rgbGroup; }

public: // operations of the page's controls
    void WriteSensorText(int sensor);
    // The one operation of the six "Kolory" buttons.
    void writeTextColour(int sensor);

private:
    QGroupBox *buildSensors();
    QGroupBox *buildPalette();
    QGroupBox *buildRgb();
    void applyPaletteChoice();

    AppContext &m_context;
    QList<QLineEdit *> m_upper; // sensor 1 first
    QList<QLineEdit *> m_lower;
    QList<QPushButton *> m_buttons; // in the order of the page
    TextPaletteBox *m_palette = nullptr;
    RgbColourBox *m_rgbColour = nullptr;
    QGroupBox *m_rgbGroup = nullptr;
};

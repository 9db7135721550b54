/*
 * Builds the sensor descriptions page: six sensor groups, three per row, each with upper and lower
 * text fields and "Napisy"/"Kolory" buttons, beside a text palette box and an RGB colour box.
 * "Napisy" sends both lines of its sensor through PanelText. "Kolory" writes the palette value to
 * one register, or the RGB box's red, green and blue to consecutive registers when the free-colour
 * entry is chosen. The RGB group is visible only while that entry is selected. The constructor
 * builds the palette and RGB boxes before applyPaletteChoice reads them.
 */
#include "sensordescriptionspage.h"

#include "app/appcontext.h"
#include "panelregistermap.h"
#include "paneltext.h"
#include "panelwidgets.h"
#include "rgbcolourbox.h"
#include "sensordescriptiontables.h"
#include "textpalettebox.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using PanelRegisterMap::Field;

SensorDescriptionsPage::SensorDescriptionsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *right = new QVBoxLayout;
    right->addWidget(buildPalette());
    right->addWidget(buildRgb());
    right->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(buildSensors(), 0, Qt::AlignTop);
    layout->addLayout(right);
    layout->addStretch();

    QList<QWidget *> order;
    // The tab order runs through each sensor's upper text, lower text, "Napisy" and "Kolory", then
    // the palette and the RGB box. It relies on m_buttons holding two buttons per sensor, in
    // sensor order.
    for (int s = 0; s < m_upper.size(); ++s)
        order << m_upper[s] << m_lower[s] << m_buttons[2 * s] << m_buttons[2 * s + 1];
    order << m_palette << m_rgbColour;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(m_palette, &QComboBox::currentIndexChanged, this, &SensorDescriptionsPage::applyPaletteChoice);
    // Called once directly so the RGB group's visibility matches the palette's initial entry
    // before any change signal arrives.
    applyPaletteChoice();
}

QGroupBox *SensorDescriptionsPage::buildSensors()
{
    const PanelRegisterMap::Entry &texts = PanelRegisterMap::entry(Field::PressText);
    const PanelRegisterMap::Entry &colours = PanelRegisterMap::entry(Field::SensorTextFreeColour);
    // The outer label spans from sensor 1's first press-text register to sensor 6's last
    // free-colour register.
    QGroupBox *outer = PanelWidgets::registerGroup(
        "GroupBoxOpisySensorow", QStringLiteral("Konfiguracja opisu sensorów:"),
        PanelRegisterMap::registerLabel(texts.firstRegister(1), colours.lastRegister(SensorDescriptionTables::Sensors)),
        this);
    auto *outerLayout = qobject_cast<QGridLayout *>(outer->layout());
    const int lineLength = texts.lineLength();
    for (const SensorDescriptionTables::SensorGroup &sensor : SensorDescriptionTables::sensors()) {
        // toLatin1 yields the char pointer registerGroup takes. The temporary lasts until the call
        // returns, and registerGroup copies the name into a QString.
        QGroupBox *group = PanelWidgets::registerGroup(sensor.groupName.toLatin1().constData(), sensor.caption,
                                                       QString(), outer);
        auto *layout = qobject_cast<QGridLayout *>(group->layout());
        auto edit = [&](const QString &name, const QString &text, const QString &caption, int row) {
            auto *field = new QLineEdit(text, group);
            field->setObjectName(name);
            // Each line is held to the register map's line length, the number of characters
            // textWords keeps per line.
            field->setMaxLength(lineLength);
            field->setToolTip(QStringLiteral("Maksymalnie %1 znaków.").arg(lineLength));
            auto *label = new QLabel(caption, group);
            label->setBuddy(field);
            layout->addWidget(label, row, 0);
            layout->addWidget(field, row, 1);
            return field;
        };
        m_upper.append(edit(sensor.upperName, sensor.upperStart, QStringLiteral("Napis górny:"), 1));
        m_lower.append(edit(sensor.lowerName, sensor.lowerStart, QStringLiteral("Napis dolny:"), 2));

        auto *buttons = new QHBoxLayout;
        for (const PanelCommand &command : {sensor.texts, sensor.colours}) {
            auto *button = new QPushButton(command.caption, group);
            button->setObjectName(command.objectName);
            button->setAutoDefault(false);
            button->setToolTip(command.hint);
            button->setAccessibleName(QStringLiteral("%1 sensora %2").arg(command.caption).arg(sensor.sensor));
            button->setAccessibleDescription(command.hint);
            // Tag is set only when non-negative. The "Kolory" handler below reads it back as the
            // sensor number.
            if (command.tag >= 0)
                button->setProperty("Tag", command.tag);
            buttons->addWidget(button);
            m_buttons.append(button);
        }
        layout->addLayout(buttons, 3, 0, 1, 2);
        const int s = sensor.sensor;
        // m_buttons.size() - 2 is this sensor's "Napisy" button, appended just before "Kolory" in
        // the loop above.
        connect(m_buttons[m_buttons.size() - 2], &QPushButton::clicked, this, [this, s] { WriteSensorText(s); });
        // The "Kolory" buttons share one operation and tell it their sensor by their Tag.
        QPushButton *coloursButton = m_buttons.last();
        connect(coloursButton, &QPushButton::clicked, this,
                [this, coloursButton] { writeTextColour(coloursButton->property("Tag").toInt()); });
        // Sensors fill three columns below the register label in row 0: sensor 1 goes to (1, 0), 3
        // to (1, 2), 4 to (2, 0) and 6 to (2, 2).
        outerLayout->addWidget(group, 1 + (s - 1) / 3, (s - 1) % 3);
    }
    return outer;
}

QGroupBox *SensorDescriptionsPage::buildPalette()
{
    QGroupBox *group = PanelWidgets::registerGroup(
        "GroupBoxPaletaKolorow", QStringLiteral("Paleta kolorów zdefiniowanych dla napisów:"),
        PanelRegisterMap::registerLabel(Field::SensorTextPaletteColour), this);
    m_palette = new TextPaletteBox(group);
    m_palette->setObjectName(QStringLiteral("TextPalette"));
    m_palette->setAccessibleName(QStringLiteral("Kolor napisów z palety"));
    m_palette->setMinimumWidth(220);
    qobject_cast<QGridLayout *>(group->layout())->addWidget(m_palette, 1, 0);
    return group;
}

QGroupBox *SensorDescriptionsPage::buildRgb()
{
    m_rgbGroup = PanelWidgets::registerGroup("GroupBoxPaletaRGB", QStringLiteral("Paleta kolorów RGB dla napisów:"),
                                             PanelRegisterMap::registerLabel(Field::SensorTextFreeColour), this);
    m_rgbColour = new RgbColourBox(m_rgbGroup);
    m_rgbColour->setObjectName(QStringLiteral("ColorBoxRGB"));
    m_rgbColour->setAccessibleName(QStringLiteral("Kolor RGB napisów"));
    qobject_cast<QGridLayout *>(m_rgbGroup->layout())->addWidget(m_rgbColour, 1, 0);
    return m_rgbGroup;
}

void SensorDescriptionsPage::applyPaletteChoice()
{
    // Only the free-colour entry, number 19, shows the RGB group; every named palette entry hides
    // it.
    m_rgbGroup->setVisible(m_palette->entry() == SensorDescriptionTables::FreeColourEntry);
}

void SensorDescriptionsPage::WriteSensorText(int sensor)
{
    // Sensor numbers start at 1, so sensor 1 reads m_upper[0]. A number beyond the built fields
    // does nothing.
    if (sensor < 1 || sensor > m_upper.size())
        return;
    PanelText::WriteSensorText(m_context.writer(), sensor, m_upper[sensor - 1]->text(), m_lower[sensor - 1]->text());
}

void SensorDescriptionsPage::writeTextColour(int sensor)
{
    // The sensor is checked against the palette-colour field. The same number then also addresses
    // the free-colour field.
    if (!PanelRegisterMap::validIndex(Field::SensorTextPaletteColour, sensor))
        return;
    RegisterWriteService &writer = m_context.writer();
    const int entry = m_palette->entry();
    if (entry != SensorDescriptionTables::FreeColourEntry) {
        writer.WriteRegister(PanelRegisterMap::registerOf(Field::SensorTextPaletteColour, sensor),
                             quint16(m_palette->currentData(TextPaletteBox::ValueRole).toInt()));
        return;
    }
    const QColor colour = m_rgbColour->colour();
    // The free colour goes out as buffer words 1..3, red, green and blue at 0..255 each. The count
    // written is the free-colour field's width from the register map.
    writer.WriteBuffer(1) = quint16(colour.red());
    writer.WriteBuffer(2) = quint16(colour.green());
    writer.WriteBuffer(3) = quint16(colour.blue());
    writer.WriteRegisters(PanelRegisterMap::registerOf(Field::SensorTextFreeColour, sensor),
                          quint16(PanelRegisterMap::entry(Field::SensorTextFreeColour).width));
}

#include "moc_sensordescriptionspage.cpp"

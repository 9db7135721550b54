/*
 * Builds the "Testy" page as three tabs. The first is a table page of the sensor LED tests, the
 * second holds the date and time fields with their save buttons, and the third holds the demo mode
 * grid, which is hidden. A date or time save reads all of its fields through
 * SettingWidgets::takeValues and places them in the writer's buffer from index 1. It then writes
 * them as one run of consecutive registers, starting at the register of the first table field.
 * m_date and m_time are filled while buildDateTime runs inside the constructor.
 */
#include "testspage.h"

#include "app/appcontext.h"
#include "clampingspinbox.h"
#include "panelkit.h"
#include "paneltablepage.h"
#include "panelwidgets.h"
#include "sensorpagetables.h"
#include "settingspagetables.h"
#include "settingwidgets.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Tables = SettingsPageTables;

namespace {

// A group with a row of number fields and the button that saves them.
QGroupBox *fieldsGroup(const char *objectName, const QString &caption, const QList<Tables::SpinSetting> &settings,
                       QPushButton *save, QList<ClampingSpinBox *> &fields, QWidget *parent)
{
    // Caption labels go in row 0 and fields in row 1, one column per setting. The save button
    // follows in the next column, and that column's stretch keeps the group packed to the left.
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(objectName));
    auto *layout = new QGridLayout(group);
    for (int i = 0; i < settings.size(); ++i) {
        QLabel *label = nullptr;
        ClampingSpinBox *field = SettingWidgets::spinBox(settings[i], group, &label);
        layout->addWidget(label, 0, i);
        layout->addWidget(field, 1, i);
        // fields receives the spin boxes in table order, which sendRun relies on for register
        // order.
        fields.append(field);
    }
    // The button is created without a parent by the caller and adopted here so that it lives with
    // the group.
    save->setParent(group);
    // Turned off so the button does not become the default button when it gets focus.
    save->setAutoDefault(false);
    layout->addWidget(save, 1, int(settings.size()));
    layout->setColumnStretch(int(settings.size()), 1);
    return group;
}

} // namespace

// m_kit is parented to this page and deleted with it; it builds and writes the demo grid's
// buttons.
TestsPage::TestsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_kit(new PanelKit(context, this))
{
    // m_subPages has to exist before buildDateTime and buildOther, because both use it as the
    // parent of their page.
    m_subPages = new QTabWidget(this);
    m_subPages->setObjectName(QStringLiteral("PageControlTesty"));
    m_ledPage = new PanelTablePage(context, SensorPageTables::ledTest(), m_subPages);
    m_ledPage->setObjectName(QStringLiteral("TabSheetSterowanieLed"));
    m_subPages->addTab(m_ledPage, QStringLiteral("Sterowanie diodami LED"));
    m_subPages->addTab(buildDateTime(), QStringLiteral("Data i czas"));
    m_subPages->addTab(buildOther(), QStringLiteral("Inne"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_subPages);
}

QWidget *TestsPage::buildDateTime()
{
    auto *page = new QWidget(m_subPages);
    page->setObjectName(QStringLiteral("TabSheetDataICzas"));
    // The label names the register range from the hour field's register to the year field's
    // register.
    const QString registers = PanelRegisterMap::registerLabel(PanelRegisterMap::registerOf(Tables::testTime().first().field),
                                                              PanelRegisterMap::registerOf(Tables::testDate().last().field));
    QLabel *label = PanelWidgets::registerLabel(registers, page);
    label->setObjectName(QStringLiteral("LabelRejestryDataCzas"));
    QLabel *noClock = PanelWidgets::registerLabel(QStringLiteral("Urządzenie nie posiada autonomicznego zegara ani kalendarza !"), page);
    noClock->setObjectName(QStringLiteral("LabelBrakZegara"));

    auto *saveDate = new QPushButton(QStringLiteral("Zapisz datę"));
    saveDate->setObjectName(QStringLiteral("BitBtn40"));
    auto *saveTime = new QPushButton(QStringLiteral("Zapisz czas"));
    saveTime->setObjectName(QStringLiteral("BitBtn41"));
    // The date fields are appended to m_date in table order: day, month, year.
    QGroupBox *date = fieldsGroup("GroupBoxTestowaData", QStringLiteral("Zapis testowej daty:"), Tables::testDate(),
                                  saveDate, m_date, page);
    QGroupBox *time = fieldsGroup("GroupBoxTestowyCzas", QStringLiteral("Zapis testowego czasu:"), Tables::testTime(),
                                  saveTime, m_time, page);
    connect(saveDate, &QPushButton::clicked, this, &TestsPage::sendDate);
    connect(saveTime, &QPushButton::clicked, this, &TestsPage::sendTime);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addWidget(noClock);
    auto *groups = new QHBoxLayout;
    groups->addWidget(date);
    groups->addWidget(time);
    groups->addStretch();
    layout->addLayout(groups);
    layout->addStretch();
    return page;
}

QWidget *TestsPage::buildOther()
{
    auto *page = new QWidget(m_subPages);
    page->setObjectName(QStringLiteral("TabSheetInne"));
    // Building the grid through the kit wires its buttons to write DemoMode.
    m_demoGroup = m_kit->buildGrid(Tables::demoMode(), page);
    auto *note = new QLabel(QStringLiteral("Wymagane zresetowanie modułu"), m_demoGroup);
    note->setObjectName(QStringLiteral("LabelWymaganyReset"));
    // The note goes in row 3 spanning every column (column span -1 means through the last column).
    qobject_cast<QGridLayout *>(m_demoGroup->layout())->addWidget(note, 3, 0, 1, -1);
    // Demo mode is not offered to the installer.
    m_demoGroup->hide();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_demoGroup);
    layout->addStretch();
    return page;
}

void TestsPage::sendDate()
{
    // The run starts at the day field's register.
    sendRun(m_date, Tables::testDate().first().field);
}

void TestsPage::sendTime()
{
    // The run starts at the hour field's register.
    sendRun(m_time, Tables::testTime().first().field);
}

void TestsPage::sendRun(const QList<ClampingSpinBox *> &fields, PanelRegisterMap::Field first)
{
    // Every value is taken and checked before the first word goes out.
    const std::optional<QList<int>> values = SettingWidgets::takeValues(fields);
    if (!values)
        return;
    // Example: 12:30 puts 12 in buffer index 1 and 30 in index 2, then writes 2 registers starting
    // at TestHour's register.
    RegisterWriteService &writer = m_context.writer();
    for (int k = 0; k < values->size(); ++k)
        writer.WriteBuffer(k + 1) = quint16(values->at(k));
    // The count is the number of fields, so one request writes the whole date or the whole time.
    writer.WriteRegisters(PanelRegisterMap::registerOf(first), quint16(values->size()));
}

#include "moc_testspage.cpp"

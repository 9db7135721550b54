// Every input of every window can be found by a screen reader: a caption label
// whose buddy it is, or a name of its own; controls that show only a picture or a
// colour carry a name of their own too.

#include "app/appcontext.h"
#include "app/lamp.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/supportmailwindow.h"
#include "siteui/sitewindow.h"

// Qt
#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 '%2' in %3")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
             widget->window()->objectName());
}

bool insideCompound(const QWidget *widget)
{
    // Qt's own parts of a compound control: headers, corner buttons, popups, menu extensions.
    if (widget->objectName().startsWith(QLatin1String("qt_")) || widget->inherits("QHeaderView")
        || widget->inherits("QTableCornerButton") || widget->inherits("QComboBoxListView"))
        return true;
    // The edit of a combo or spin box, and the scroll bars of a list, speak through their owner.
    const QWidget *parent = widget->parentWidget();
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
        || (parent && parent->objectName().startsWith(QLatin1String("qt_scrollarea")));
}

bool isInput(const QWidget *widget)
{
    if (insideCompound(widget))
        return false;
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QScrollBar *>(widget);
}

// A button with neither text nor a name of its own says nothing to a screen reader.
bool isSilentButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button && !insideCompound(widget) && button->text().trimmed().isEmpty()
        && button->accessibleName().isEmpty() && button->toolTip().isEmpty();
}

// A label that shows a picture and no text.
bool isPictureOnly(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label && label->text().isEmpty() && !label->pixmap().isNull();
}

// A label's own name replaces its text for a screen reader, which then never
// hears the state the label shows.
bool hidesItsText(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label && !label->text().isEmpty() && !label->accessibleName().isEmpty()
        && label->accessibleName() != label->text();
}

// What a screen reader announces for the widget.
QString heardName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void stateLabelsAreHeardAsTheyRead();

private:
    std::unique_ptr<ProgramWindows> m_windows;
};

void TestAccessibility::init()
{
    setMessageObserver([](const ShownMessage &) {});
    m_windows = std::make_unique<ProgramWindows>();
}

void TestAccessibility::cleanup()
{
    m_windows.reset();
    setMessageObserver({});
}

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("main window") << 0;
    QTest::newRow("about box") << 1;
    QTest::newRow("packet recorder") << 2;
    QTest::newRow("support e-mail") << 3;
    QTest::newRow("site") << 4;
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(int, window);
    SiteManifest site;
    site.folder = QStringLiteral("/nonexistent/obiekt");
    SiteWindow siteWindow(site, &m_windows->form1());
    QWidget *root = QList<QWidget *>{&m_windows->form1(), &m_windows->aboutBox(), &m_windows->recorder(),
                                     &m_windows->supportMail(), &siteWindow}[window];

    QSet<const QWidget *> labelled;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->buddy())
            labelled.insert(label->buddy());
    }

    QStringList nameless;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        const bool named = !widget->accessibleName().trimmed().isEmpty();
        if (isInput(widget) && !named && !labelled.contains(widget))
            nameless << describe(widget) + QStringLiteral(": no caption label with it as buddy, no name");
        else if ((qobject_cast<const Lamp *>(widget) || isPictureOnly(widget)) && !named)
            nameless << describe(widget) + QStringLiteral(": shows only a picture or a colour, no name");
        else if (isSilentButton(widget))
            nameless << describe(widget) + QStringLiteral(": button without text or name");
        else if (hidesItsText(widget))
            nameless << describe(widget) + QStringLiteral(": label whose name hides the text it shows");
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u'\n')));
}

void TestAccessibility::stateLabelsAreHeardAsTheyRead()
{
    MainWindow &form = m_windows->form1();
    AppContext &context = m_windows->context();
    auto label = [&form](const char *name) {
        QLabel *found = form.findChild<QLabel *>(QLatin1String(name));
        if (!found)
            qFatal("no label %s", name);
        return found;
    };
    auto expectHeard = [&](const char *name, const QString &text) {
        QCOMPARE(label(name)->text(), text);
        QCOMPARE(heardName(label(name)), text);
        QVERIFY(!QAccessible::queryAccessibleInterface(label(name))->text(QAccessible::Description).isEmpty()
                || label(name)->objectName() == QLatin1String("Label93"));
    };

    expectHeard("Panel4", QStringLiteral("BRAK POŁĄCZENIA"));
    context.state().setStatus({QStringLiteral("Połączenie RS232 / /dev/ttyUSB0 :  OK"), StatusColour::Lime, true});
    expectHeard("Panel4", QStringLiteral("Połączenie RS232 / /dev/ttyUSB0 :  OK"));
    context.state().setRxIndicator({QStringLiteral("RX:8"), StatusColour::Yellow, true});
    expectHeard("Panel240", QStringLiteral("RX:8"));
    expectHeard("Label58", QStringLiteral("115200 Bd"));
    expectHeard("LabelOpis", QStringLiteral("---"));
    context.lan().selection().setModule(QStringLiteral("Salon"), QStringLiteral("10.77.0.11"),
                                        QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("3-12-245-b"));
    expectHeard("LabelOpis", QStringLiteral("Salon"));
    expectHeard("LabelIP", QStringLiteral("10.77.0.11"));
    expectHeard("LabelMAC", QStringLiteral("00:1A:2B:3C:4D:5E"));
    expectHeard("LabelWersja", QStringLiteral("3-12-245-b"));
    context.lan().selection().setStatuses({QStringLiteral("Połączony"), StatusColour::Lime, true},
                                          {QStringLiteral("Brak połączenia"), StatusColour::Window, false});
    expectHeard("MasterStatusLabel", QStringLiteral("Połączony"));
    expectHeard("ConfigStatusLabel", QStringLiteral("Brak połączenia"));
    expectHeard("Label93", QStringLiteral("0"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

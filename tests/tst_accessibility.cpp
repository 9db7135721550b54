// Every input of every window can be found by a screen reader: a caption label
// whose buddy it is, or a name of its own; controls that show only a picture or a
// colour carry a name of their own too. What a window shows to be read (labels,
// tables, lists, the recorder's log) is there as text or as a table; a screen
// reader's toggle does what a click does; a titled group is heard by its title.

#include "app/appcontext.h"
#include "app/lamp.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/recorderlog.h"
#include "diagnostics/recorderlogview.h"
#include "diagnostics/supportmailwindow.h"
#include "siteui/sitewindow.h"

#include "capturinglink.h"

// Qt
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QRegularExpression>

namespace {

// Names a widget in failure reports by its class, its object name and the object name of its
// window, so a report points at one control in one window.
QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 '%2' in %3")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
             widget->window()->objectName());
}

// True for widgets that Qt builds as parts of a larger control. The checks skip them and judge the
// owning control instead, so a combo box is not reported twice through its own line edit.
bool insideCompound(const QWidget *widget)
{
    // Qt's own parts of a compound control: headers, corner buttons, popups, menu extensions.
    if (widget->objectName().startsWith(QLatin1String("qt_")) || widget->inherits("QHeaderView")
        || widget->inherits("QTableCornerButton") || widget->inherits("QComboBoxListView"))
        return true;
    // The edit of a combo or spin box, and the scroll bars of a list, speak through their owner.
    const QWidget *parent = widget->parentWidget();
    // A top-level widget has no parent; qobject_cast of a null pointer gives null, and the parent
    // is checked before its object name is read, so the result is then false. A parent named
    // "qt_scrollarea…" is one of Qt's own containers of a scroll area.
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
        || (parent && parent->objectName().startsWith(QLatin1String("qt_scrollarea")));
}

// The kinds of widget a user types into or moves through, each of which needs a caption label or a
// name of its own. A scroll bar counts only when it stands free; one in a scroll area's container
// is dropped by insideCompound.
bool isInput(const QWidget *widget)
{
    // Checked first, so the inner edit of a combo or spin box is never asked for a caption of its
    // own.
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
    // A tooltip is accepted here in place of text or a name.
    return button && !insideCompound(widget) && button->text().trimmed().isEmpty()
        && button->accessibleName().isEmpty() && button->toolTip().isEmpty();
}

// A label that shows a picture and no text.
bool isPictureOnly(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    // A label that has text is not picture-only, even if it also has a pixmap.
    return label && label->text().isEmpty() && !label->pixmap().isNull();
}

// A label's own name replaces its text for a screen reader, which then never
// hears the state the label shows.
bool hidesItsText(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    // A name equal to the text is allowed, because then nothing is hidden.
    return label && !label->text().isEmpty() && !label->accessibleName().isEmpty()
        && label->accessibleName() != label->text();
}

// What a screen reader announces for the widget.
QString heardName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    // Without an accessible interface the heard name is empty, which never matches the non-empty
    // texts the tests expect.
    return face ? face->text(QAccessible::Name) : QString();
}

// The text a label shows on screen.
QString shownText(const QLabel *label)
{
    QString text = label->text();
    // Rich text, whether set outright or detected under AutoText, is rendered through a
    // QTextDocument so that tags and entities become the plain text the user actually sees.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    // A QLabel turns "&x" into an underlined mnemonic only when it has a buddy. In that case the
    // ampersands are stripped: "&Port" reads "Port" and "&&" reads "&". A label without a buddy
    // shows them as they stand.
    if (label->buddy())
        text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return text;
}

QString wholeText(QAccessibleTextInterface *text)
{
    // Offsets 0 to characterCount span the whole text of the interface.
    return text->text(0, text->characterCount());
}

// A control the accessibility toggle cannot turn off: the checked one of an exclusive set.
bool holdsExclusiveChoice(const QAbstractButton *button)
{
    // A checked button in an exclusive QButtonGroup, or an auto-exclusive one without a group,
    // stays checked when clicked, so the toggle test skips it.
    return button->isChecked() && (button->group() ? button->group()->exclusive() : button->autoExclusive());
}

// What a user sees of a window: every control's text, state, visibility, value
// and name, in creation order.
QStringList seenState(QWidget *root)
{
    // One line per descendant, in findChildren order. Two copies built alike can therefore be
    // compared line by line.
    QStringList seen;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // isVisibleTo(root) rather than isVisible, so a window that was never shown still reports
        // what it would show.
        QString line = QStringLiteral("%1 visible %2 enabled %3 name '%4'")
                           .arg(describe(widget))
                           .arg(widget->isVisibleTo(root))
                           .arg(widget->isEnabled())
                           .arg(widget->accessibleName());
        // The branches are tried in order and only the first match adds its details; a widget that
        // matches none keeps only the common part of its line.
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            line += QStringLiteral(" text '%1' picture %2").arg(label->text()).arg(label->pixmap().cacheKey() != 0);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            line += QStringLiteral(" text '%1' checked %2 icon %3 hint '%4'")
                        .arg(button->text())
                        .arg(button->isChecked())
                        .arg(!button->icon().isNull())
                        .arg(button->toolTip());
        else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            line += QStringLiteral(" text '%1'").arg(edit->text());
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            line += QStringLiteral(" current '%1'").arg(combo->currentText());
        else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            line += QStringLiteral(" shows '%1'").arg(spin->text());
        else if (const auto *slider = qobject_cast<const QAbstractSlider *>(widget))
            line += QStringLiteral(" value %1").arg(slider->value());
        else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
            line += QStringLiteral(" page %1").arg(tabs->currentIndex());
        else if (const auto *stack = qobject_cast<const QStackedWidget *>(widget))
            line += QStringLiteral(" page %1").arg(stack->currentIndex());
        else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
            line += QStringLiteral(" text '%1'").arg(plain->toPlainText());
        seen << line;
    }
    return seen;
}

// One copy of the program as a user meets it, with a link that keeps what the pages send.
// The windows of the rows: the four of the program and a site window as "Plik →
// Otwórz obiekt…" opens it, before its plan ran (made when first asked for).
QWidget *windowOf(ProgramWindows &windows, std::unique_ptr<SiteWindow> &site, int index)
{
    // Index 4 is the site window. It is made on first use from a manifest whose folder does not
    // exist, and it is parented to the main window. The caller's unique_ptr owns it and must
    // release it before the windows themselves go.
    if (index == 4) {
        if (!site) {
            SiteManifest manifest;
            manifest.folder = QStringLiteral("/nonexistent/obiekt");
            site = std::make_unique<SiteWindow>(manifest, &windows.form1());
        }
        return site.get();
    }
    // Indexes 0 to 3 follow the rows that addWindowRows adds.
    return QList<QWidget *>{&windows.form1(), &windows.aboutBox(), &windows.recorder(), &windows.supportMail()}[index];
}

// Members are constructed before the constructor body runs, so the link exists when it is
// attached. On destruction the body detaches it first; the link, the site window and then the
// windows follow, in reverse order of declaration.
struct ProgramCopy
{
    ProgramCopy()
    {
        // Every frame the program sends goes to this capturing link rather than to a device.
        windows.context().writer().setSerialLink(&link);
        // Nothing answers here: runs go out without waiting, so both copies send alike whatever the timing.
        windows.context().writer().setSkipConfirmation(true);
        // The port switch must not open a real serial port of this machine.
        for (QComboBox *ports : windows.form1().findChildren<QComboBox *>()) {
            // Only combos of the PortSelector class are changed, by setting their edit text to a
            // path that does not exist.
            if (ports->inherits("PortSelector"))
                ports->setEditText(QStringLiteral("/nonexistent/kalmo-port"));
        }
    }
    ~ProgramCopy() { windows.context().writer().setSerialLink(nullptr); }

    QWidget *window(int index) { return windowOf(windows, site, index); }
    // The window's state, each frame the link captured (as spaced hex) and each message that was
    // shown. A difference in what was sent or said then counts like a difference on screen.
    QStringList seen(int index, const QList<ShownMessage> &messages)
    {
        QStringList all = seenState(window(index));
        for (const QByteArray &frame : std::as_const(link.frames))
            all << QStringLiteral("sent %1").arg(QLatin1String(frame.toHex(' ')));
        for (const ShownMessage &message : messages)
            all << QStringLiteral("message '%1'").arg(message.text);
        return all;
    }

    ProgramWindows windows;
    // Declared after the windows, so it is destroyed before them.
    std::unique_ptr<SiteWindow> site; // goes before the windows it belongs to
    CapturingLink link;
};

} // namespace

// Each data-driven test runs once per window row. init and cleanup give every run a fresh copy of
// the program.
class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void stateLabelsAreHeardAsTheyRead();
    void shownDataIsReadAsTextOrTable_data();
    void shownDataIsReadAsTextOrTable();
    void recorderLogIsReadByLineAndOffset();
    void recorderLogPickIsTheSelection();
    void toggleDoesWhatAClickDoes_data();
    void toggleDoesWhatAClickDoes();
    void titledGroupsAreHeardByTheirTitle_data();
    void titledGroupsAreHeardByTheirTitle();

private:
    void addWindowRows();
    QWidget *window(int index);
    RecorderLogView *logView() { return m_windows->recorder().findChild<RecorderLogView *>(); }
    RecorderLog &log() { return m_windows->context().recorderLog(); }
    // Lines [first, first + count) of the recorder's log: frames from a module.
    void addFrames(int count);

    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<SiteWindow> m_siteWindow;
};

void TestAccessibility::init()
{
    // An observer that drops every message is in place for each test; cleanup removes it.
    setMessageObserver([](const ShownMessage &) {});
    m_windows = std::make_unique<ProgramWindows>();
}

void TestAccessibility::cleanup()
{
    // The site window is parented to the main window, so it goes first.
    m_siteWindow.reset();
    m_windows.reset();
    setMessageObserver({});
}

void TestAccessibility::addWindowRows()
{
    // The row's value is the index that windowOf takes.
    QTest::addColumn<int>("window");
    QTest::newRow("main window") << 0;
    QTest::newRow("about box") << 1;
    QTest::newRow("packet recorder") << 2;
    QTest::newRow("support e-mail") << 3;
    QTest::newRow("site") << 4;
}

QWidget *TestAccessibility::window(int index)
{
    return windowOf(*m_windows, m_siteWindow, index);
}

void TestAccessibility::addFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The same frame is used each time, with its second byte set to the loop index, so each
        // log line differs. This holds for up to 256 frames before char wraps.
        QByteArray frame = QByteArray::fromHex("000000000402000100000006010300000002");
        frame[1] = char(i);
        log().takeDatagram(QHostAddress(QStringLiteral("10.77.0.11")), frame);
    }
}

void TestAccessibility::everyControlHasAName_data()
{
    addWindowRows();
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(int, window);
    QWidget *root = this->window(window);

    // An input counts as captioned if any label in the window names it as its buddy.
    QSet<const QWidget *> labelled;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->buddy())
            labelled.insert(label->buddy());
    }

    QStringList nameless;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        // A name of spaces alone does not count.
        const bool named = !widget->accessibleName().trimmed().isEmpty();
        // The rules are tried in order and only the first match is reported, so each widget yields
        // at most one line.
        if (isInput(widget) && !named && !labelled.contains(widget))
            nameless << describe(widget) + QStringLiteral(": no caption label with it as buddy, no name");
        else if ((qobject_cast<const Lamp *>(widget) || isPictureOnly(widget)) && !named)
            nameless << describe(widget) + QStringLiteral(": shows only a picture or a colour, no name");
        else if (isSilentButton(widget))
            nameless << describe(widget) + QStringLiteral(": button without text or name");
        else if (hidesItsText(widget))
            nameless << describe(widget) + QStringLiteral(": label whose name hides the text it shows");
    }
    // Every problem in the window is listed in one failure message, not just the first.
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
    // Each state label must show the expected text and be heard as exactly that text. It must also
    // carry a description, except Label93.
    auto expectHeard = [&](const char *name, const QString &text) {
        QCOMPARE(label(name)->text(), text);
        QCOMPARE(heardName(label(name)), text);
        QVERIFY(!QAccessible::queryAccessibleInterface(label(name))->text(QAccessible::Description).isEmpty()
                || label(name)->objectName() == QLatin1String("Label93"));
    };

    // What Panel4 shows before any status is set.
    expectHeard("Panel4", QStringLiteral("BRAK POŁĄCZENIA"));
    // After a status change the label must follow it both on screen and when heard.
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

void TestAccessibility::shownDataIsReadAsTextOrTable_data()
{
    addWindowRows();
}

void TestAccessibility::shownDataIsReadAsTextOrTable()
{
    QFETCH(int, window);
    // The log view needs lines to judge. They appear after a turn of the event loop, hence
    // QTRY_COMPARE.
    addFrames(3);
    QTRY_COMPARE(logView()->shownLines(), 3);

    QStringList unread;
    for (QWidget *widget : this->window(window)->findChildren<QWidget *>()) {
        if (insideCompound(widget))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        // A label with text must offer a text interface whose whole text equals shownText().
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty()) {
            if (!face->textInterface())
                unread << describe(widget) + QStringLiteral(": label text not readable as text");
            else if (wholeText(face->textInterface()) != shownText(label))
                unread << describe(widget) + QStringLiteral(": reads '%1', shows '%2'")
                                                 .arg(wholeText(face->textInterface()), shownText(label));
        } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
            // Item views must offer a table interface. Tree views are left out of the row
            // comparison, since a model's rowCount() counts only top-level rows.
            if (!face->tableInterface())
                unread << describe(widget) + QStringLiteral(": items not readable as a table");
            else if (!qobject_cast<const QTreeView *>(view) && view->model()
                     && face->tableInterface()->rowCount() != view->model()->rowCount())
                unread << describe(widget) + QStringLiteral(": table rows differ from the shown rows");
        } else if (qobject_cast<const QAbstractScrollArea *>(widget) && !qobject_cast<const QScrollArea *>(widget)
                   && !face->textInterface() && !face->tableInterface()) {
            // A view that shows content of its own, as opposed to one that holds other widgets.
            unread << describe(widget) + QStringLiteral(": content readable neither as text nor as a table");
        }
    }
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(u'\n')));
}

void TestAccessibility::recorderLogIsReadByLineAndOffset()
{
    addFrames(2);
    // A text datagram is added after two frames, so the last line has words to test word
    // boundaries on.
    log().takeDatagram(QHostAddress(QStringLiteral("10.77.0.11")), QByteArrayLiteral("[Modul gotowy do pracy"));
    QTRY_COMPARE(logView()->shownLines(), 3);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(logView());
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Zarejestrowane pakiety"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Liczba wierszy: 3"));
    QVERIFY(face->state().readOnly);
    QVERIFY(face->state().multiLine);
    QAccessibleTextInterface *text = face->textInterface();
    QVERIFY(text);

    const QStringList lines = log().lines();
    QVERIFY(lines.last().endsWith(QStringLiteral("Modul gotowy do pracy")));
    // Lines are joined by '\n', and the last line also ends with one.
    QCOMPARE(wholeText(text), lines.join(u'\n') + u'\n');
    // Offsets where lines start. With lines of 10 and 12 characters, second is 11 and third is 24.
    const int second = int(lines[0].size()) + 1;
    const int third = second + int(lines[1].size()) + 1;
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(second + 3, QAccessible::LineBoundary, &start, &end), lines[1] + u'\n');
    QCOMPARE(start, second);
    QCOMPARE(end, third);
    QCOMPARE(text->textBeforeOffset(second + 3, QAccessible::LineBoundary, &start, &end), lines[0] + u'\n');
    QCOMPARE(start, 0);
    QCOMPARE(text->textAfterOffset(second + 3, QAccessible::LineBoundary, &start, &end), lines[2] + u'\n');
    QCOMPARE(start, third);
    // The start of "gotowy" in the whole text.
    const int word = third + int(lines[2].indexOf(QStringLiteral("gotowy")));
    QCOMPARE(text->textAtOffset(word + 2, QAccessible::WordBoundary, &start, &end), QStringLiteral("gotowy"));
    QCOMPARE(start, word);
    // After the word comes the single space that follows it.
    QCOMPARE(text->textAfterOffset(word, QAccessible::WordBoundary, &start, &end), QStringLiteral(" "));
    QCOMPARE(text->textAtOffset(word, QAccessible::CharBoundary, &start, &end), QStringLiteral("g"));
    QCOMPARE(text->text(word, word + 6), QStringLiteral("gotowy"));
    // An offset at the very end still gives the last line.
    QCOMPARE(text->textAtOffset(text->characterCount(), QAccessible::LineBoundary, &start, &end), lines[2] + u'\n');
    // The count includes the final newline.
    QCOMPARE(text->characterCount(), third + int(lines[2].size()) + 1);
}

void TestAccessibility::recorderLogPickIsTheSelection()
{
    // The window must be shown and exposed before a mouse click can land in the view.
    m_windows->recorder().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->recorder()));
    addFrames(4);
    QTRY_COMPARE(logView()->shownLines(), 4);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(logView())->textInterface();
    QVERIFY(text);
    const QStringList lines = log().lines();
    const int second = int(lines[0].size()) + 1;
    const int third = second + int(lines[1].size()) + 1;

    QCOMPARE(text->selectionCount(), 0);
    const int lineHeight = logView()->fontMetrics().lineSpacing();
    // Three pixels plus one and a half line heights down: the middle of the second line, if lines
    // start three pixels in.
    QTest::mouseClick(logView()->viewport(), Qt::LeftButton, {}, QPoint(20, 3 + lineHeight + lineHeight / 2));
    // A click picks the whole line under it.
    QCOMPARE(logView()->selectedText(), lines[1]);
    int start = -1;
    int end = -1;
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(start, second);
    QCOMPARE(end, third);
    QCOMPARE(text->cursorPosition(), second);

    // A screen reader picks by offsets; the view picks every line they touch.
    text->setSelection(0, 2, third + 1);
    QCOMPARE(logView()->selectedText(), QStringList(lines.mid(0, 3)).join(QStringLiteral("\r\n")));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(logView()->selectedText(), QString());
}

void TestAccessibility::toggleDoesWhatAClickDoes_data()
{
    addWindowRows();
}

void TestAccessibility::toggleDoesWhatAClickDoes()
{
    QFETCH(int, window);
    // The fixture's windows are dropped; this test builds its own two copies.
    m_siteWindow.reset();
    m_windows.reset();
    // Two copies of the program: one is clicked, the other toggled over the
    // accessibility interface, control by control; they must look alike throughout.
    QList<ShownMessage> messages;
    // One shared list catches messages. It is cleared before each action and added to the list of
    // the copy that acted, so the two copies' messages stay apart.
    setMessageObserver([&messages](const ShownMessage &message) { messages.append(message); });
    ProgramCopy clicked;
    ProgramCopy toggled;
    QList<ShownMessage> clickedMessages;
    QList<ShownMessage> toggledMessages;
    // The copies must already match before anything is clicked.
    QCOMPARE(toggled.seen(window, {}), clicked.seen(window, {}));

    const QList<QAbstractButton *> clickedButtons = clicked.window(window)->findChildren<QAbstractButton *>();
    const QList<QAbstractButton *> toggledButtons = toggled.window(window)->findChildren<QAbstractButton *>();
    // Both copies are built alike, so index i pairs the same control in each.
    QCOMPARE(toggledButtons.size(), clickedButtons.size());
    QStringList differences;
    for (qsizetype i = 0; i < clickedButtons.size(); ++i) {
        QAbstractButton *button = clickedButtons[i];
        // Buttons are judged by the clicked copy. A button that is not checkable, is disabled or
        // holds an exclusive choice is skipped.
        if (!button->isCheckable() || !button->isEnabled() || holdsExclusiveChoice(button))
            continue;
        // Asked of the toggled copy's matching button; a missing action interface is reported like
        // a missing toggle.
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(toggledButtons[i])->actionInterface();
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::toggleAction())) {
            differences << describe(button) + QStringLiteral(": no toggle action");
            continue;
        }
        messages.clear();
        button->click();
        clickedMessages += messages;
        messages.clear();
        actions->doAction(QAccessibleActionInterface::toggleAction());
        toggledMessages += messages;
        // What follows either (queued writes) has its turns of the event loop; a
        // busy computer may give one copy its turn later than the other.
        QTest::qWait(10);
        // Waits up to a second for the copies to match again, rechecking on each turn of the event
        // loop.
        const bool alike = QTest::qWaitFor(
            [&] { return clicked.seen(window, clickedMessages) == toggled.seen(window, toggledMessages); }, 1000);
        if (!alike) {
            const QStringList afterClick = clicked.seen(window, clickedMessages);
            const QStringList afterToggle = toggled.seen(window, toggledMessages);
            QString first;
            // The first line where the copies differ. value() gives an empty string past the end
            // of the shorter list.
            for (qsizetype k = 0; k < std::max(afterClick.size(), afterToggle.size()); ++k) {
                if (afterClick.value(k) != afterToggle.value(k)) {
                    first = QStringLiteral("clicked: %1\n    toggled: %2").arg(afterClick.value(k), afterToggle.value(k));
                    break;
                }
            }
            differences << describe(button) + QStringLiteral(" '%1': toggling differs from clicking\n    ").arg(button->text()) + first;
            break; // the copies have parted: what follows would differ anyway
        }
    }
    // Removed before the check because QVERIFY2 returns on failure, and the observer refers to
    // this function's local list.
    setMessageObserver({});
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

void TestAccessibility::titledGroupsAreHeardByTheirTitle_data()
{
    addWindowRows();
}

void TestAccessibility::titledGroupsAreHeardByTheirTitle()
{
    QFETCH(int, window);
    QStringList misnamed;
    for (QGroupBox *group : this->window(window)->findChildren<QGroupBox *>()) {
        // Spaces around a title are only for looks.
        QString title = group->title().trimmed();
        // Mnemonic ampersands are stripped as shownText strips them: "&Ustawienia" becomes
        // "Ustawienia".
        title.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
        if (title.isEmpty())
            continue;
        // The group's accessible name must equal its trimmed, mnemonic-free title.
        if (heardName(group) != title)
            misnamed << describe(group) + QStringLiteral(": titled '%1', heard as '%2'").arg(title, heardName(group));
        // Screen readers prefer a "labelled by" to the name.
        for (const auto &[other, relation] : QAccessible::queryAccessibleInterface(group)->relations(QAccessible::Label)) {
            if (other->text(QAccessible::Name).trimmed() != title)
                misnamed << describe(group) + QStringLiteral(": titled '%1', labelled by '%2'")
                                                 .arg(title, other->text(QAccessible::Name));
        }
    }
    QVERIFY2(misnamed.isEmpty(), qPrintable(misnamed.join(u'\n')));
}

// QTEST_MAIN makes the application object the widgets need and runs every slot of the class.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

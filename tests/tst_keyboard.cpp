// The program by keyboard alone: from start-up, Tab and Shift+Tab walk one chain
// through every enabled control of every page and window, both ways, without a
// trap and in reading order; Ctrl+Tab and Ctrl+PgDown turn the pages; every menu
// command has a key.

#include "app/aboutbox.h"
#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programstate.h"
#include "app/programwindows.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/supportmailwindow.h"

// Qt
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
// std
#include <algorithm>
#include <functional>

namespace {

// Builds the text used in failure messages: class name, object name and, for buttons, the caption.
// Other widgets show ''.
QString focusDescription(const QWidget *widget)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    return QStringLiteral("%1 '%2' '%3'")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), text);
}

// The control a user meets: a combo or spin box rather than its edit.
QWidget *owner(QWidget *widget)
{
    // Looks above the widget, not at it, and returns the nearest combo box or spin box ancestor. A
    // null widget skips the loop and comes back null, which focused() passes on when nothing has
    // the focus.
    for (QWidget *parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
            return parent;
    }
    return widget;
}

bool isPartOfAnother(const QWidget *widget)
{
    // Children named qt_* and helper classes such as header views, tab bars and combo list views
    // belong to a larger control. They are not counted as controls of their own.
    if (widget->objectName().startsWith(QLatin1String("qt_")) || widget->inherits("QHeaderView")
        || widget->inherits("QTableCornerButton") || widget->inherits("QComboBoxListView")
        || widget->inherits("QTabBar") || widget->inherits("QToolBarExtension"))
        return true;
    // For a window the parent is null. The casts then give null, and the scroll-area clause checks
    // the parent before using it.
    const QWidget *parent = widget->parentWidget();
    // A frozen column painted over a table belongs to the table.
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
        || qobject_cast<const QTabBar *>(parent) || qobject_cast<const QAbstractItemView *>(parent)
        || (parent && parent->objectName().startsWith(QLatin1String("qt_scrollarea")));
}

// The widget that takes the focus for this one (a page control's tab bar).
QWidget *focusTaker(QWidget *widget)
{
    // Follows focus proxies to the last one, so a widget is matched by the one that really appears
    // in the focus chain.
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The buttons of an exclusive set: Tab enters the set at its chosen one, the
// arrow keys move within it.
QList<QWidget *> exclusiveSet(QWidget *widget)
{
    auto *button = qobject_cast<QAbstractButton *>(widget);
    // A widget that is not a button, or a button that cannot be checked, is a set of its own.
    if (!button || !button->isCheckable())
        return {widget};
    QList<QWidget *> set;
    // An exclusive QButtonGroup defines the set by membership, whatever the buttons' parents.
    // Without one, the auto-exclusive checkable direct children of the same parent form it.
    if (button->group() && button->group()->exclusive()) {
        for (QAbstractButton *member : button->group()->buttons())
            set << member;
    } else if (button->autoExclusive() && button->parentWidget()) {
        for (QAbstractButton *member : button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (member->autoExclusive() && member->isCheckable())
                set << member;
    }
    // A checkable button in neither kind of set, such as a check box, stays a set of one. For
    // example, three radio buttons under one parent form one set, and reaching any of them counts
    // for all three.
    return set.isEmpty() ? QList<QWidget *>{widget} : set;
}

// What a user operates: it must be reachable by Tab while it is shown and enabled.
bool isControl(const QWidget *widget)
{
    // Hidden or disabled widgets are exempt, so only what a user can operate at that moment must
    // be reachable.
    if (isPartOfAnother(widget) || !widget->isVisible() || !widget->isEnabled())
        return false;
    // The last clause catches any other widget that accepts Tab focus.
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || (widget->focusPolicy() & Qt::TabFocus);
}

QWidget *focused()
{
    return owner(QApplication::focusWidget());
}

// Chain entries are owners as returned by focused(), so a combo box and its line edit appear once,
// as the combo.
struct Walk
{
    QList<QWidget *> chain; // from the start, each widget once
    QString trap;           // empty when the walk came back to its start
};

// Presses Tab (or Shift+Tab) until the focus comes back to where it started.
Walk walk(bool forward)
{
    Walk result;
    // The walk starts wherever the focus is now; callers place it first.
    QWidget *start = focused();
    if (!start) {
        result.trap = QStringLiteral("nothing has the focus");
        return result;
    }
    result.chain << start;
    // The walk is bounded at 2000 presses. A chain that long without returning ends with "the walk
    // does not end".
    for (int step = 0; step < 2000; ++step) {
        QWidget *before = focused();
        // The key goes to the raw focus widget, not to its owner, as a real keypress would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *now = focused();
        if (now == start)
            return result;
        // The focus counts as stuck in three cases: it is lost, it did not move, or it reached a
        // widget already passed. In that last case it is circling without ever returning to the
        // start.
        if (!now || now == before || result.chain.contains(now)) {
            result.trap = QStringLiteral("the focus stays in a loop at %1").arg(now ? focusDescription(now) : QStringLiteral("nothing"));
            return result;
        }
        result.chain << now;
    }
    result.trap = QStringLiteral("the walk does not end");
    return result;
}

// A step backwards against the reading order: up within the same column, or up and to the left.
QString againstReading(QWidget *from, QWidget *to)
{
    // Both rectangles are in their window's coordinates, so widgets from different layouts
    // compare.
    const QRect a(from->mapTo(from->window(), QPoint(0, 0)), from->size());
    const QRect b(to->mapTo(to->window(), QPoint(0, 0)), to->size());
    // A step is flagged only when the target's vertical centre lies above the source's top and the
    // target starts left of the source's right edge. From 80×20 at (200,100) to (10,40): 50 < 100
    // and 10 < 280, so it is flagged. To (300,40) instead, 300 ≥ 280, so moving up into the next
    // column passes.
    if (b.center().y() < a.top() && b.left() < a.right())
        return QStringLiteral("%1 -> %2 goes back up").arg(focusDescription(from), focusDescription(to));
    return {};
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startUpHasTheFocus();
    void tabWalksEveryPage_data();
    void tabWalksEveryPage();
    void tabWalksEveryWindow_data();
    void tabWalksEveryWindow();
    void ctrlTabTurnsThePages_data();
    void ctrlTabTurnsThePages();
    void menuCommandsHaveKeys();

private:
    MainWindow &form() { return m_windows->form1(); }
    void showMain();
    // Walks the chain from the widget that has the focus and lists what it misses in scope.
    // A window's chain is a ring: its one step back up is the wrap to its first control.
    QStringList checkWalk(QWidget *scope, bool ring = false);

    std::unique_ptr<ProgramWindows> m_windows;
};

void TestKeyboard::init()
{
    // During each test shown messages go to a lambda that ignores them. A fresh ProgramWindows per
    // test keeps focus and page state from carrying over.
    setMessageObserver([](const ShownMessage &) {});
    m_windows = std::make_unique<ProgramWindows>();
}

void TestKeyboard::cleanup()
{
    // The windows are destroyed before the observer is cleared, so messages raised during teardown
    // still reach the no-op lambda.
    m_windows.reset();
    setMessageObserver({});
}

void TestKeyboard::showMain()
{
    form().show();
    // Keyboard focus only lands in the active window, so the tests wait for activation before
    // pressing keys.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
}

QStringList TestKeyboard::checkWalk(QWidget *scope, bool ring)
{
    QStringList problems;
    const Walk forward = walk(true);
    if (!forward.trap.isEmpty())
        problems << QStringLiteral("Tab: ") + forward.trap;
    const Walk backward = walk(false);
    if (!backward.trap.isEmpty())
        problems << QStringLiteral("Shift+Tab: ") + backward.trap;
    // With a trap the chains are partial, and the later comparisons would only add noise.
    if (!problems.isEmpty())
        return problems;

    // The backward walk starts at the same widget and meets the rest in reverse: forward [A, B, C,
    // D] should give backward [A, D, C, B].
    QList<QWidget *> reversed{forward.chain.first()};
    for (qsizetype i = forward.chain.size() - 1; i > 0; --i)
        reversed << forward.chain[i];
    if (backward.chain != reversed)
        problems << QStringLiteral("Shift+Tab does not walk the Tab chain backwards");

    // Every control in scope must appear in the forward chain. For an exclusive set any member
    // counts, and each member is mapped through focusTaker and owner the same way the chain
    // entries were.
    for (QWidget *widget : scope->findChildren<QWidget *>()) {
        if (!isControl(widget))
            continue;
        const QList<QWidget *> set = exclusiveSet(widget);
        if (std::none_of(set.begin(), set.end(), [&](QWidget *member) {
                return forward.chain.contains(owner(focusTaker(member)));
            }))
            problems << QStringLiteral("never reached: ") + focusDescription(widget);
    }
    QWidget *previous = nullptr;
    QStringList walked;
    bool disordered = false;
    QWidget *readFirst = nullptr;
    // readFirst ends as the in-scope chain widget nearest the window's top. Ties go to the
    // leftmost, since (y, x) pairs are compared.
    for (QWidget *widget : forward.chain) {
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
        if (scope->isAncestorOf(widget)
            && (!readFirst || std::pair(at.y(), at.x()) < std::pair(readFirst->mapTo(readFirst->window(), QPoint(0, 0)).y(),
                                                                    readFirst->mapTo(readFirst->window(), QPoint(0, 0)).x())))
            readFirst = widget;
    }
    for (QWidget *widget : forward.chain) {
        // Only widgets inside the scope are ordered. previous carries the last in-scope widget
        // across anything outside, such as the tab bar a page walk starts from.
        if (!scope->isAncestorOf(widget))
            continue;
        walked << widget->objectName();
        // In a ring, the step onto readFirst is the wrap from the last control to the first, and
        // it may go up.
        if (previous && !(ring && widget == readFirst))
            if (const QString wrong = againstReading(previous, widget); !wrong.isEmpty()) {
                problems << QStringLiteral("out of reading order: ") + wrong;
                disordered = true;
            }
        previous = widget;
    }
    // The full list of object names is added once, only when some step was out of order.
    if (disordered)
        problems << QStringLiteral("the walk: ") + walked.join(QStringLiteral(", "));
    return problems;
}

void TestKeyboard::startUpHasTheFocus()
{
    showMain();
    QVERIFY(QApplication::focusWidget());
    QVERIFY(form().isAncestorOf(QApplication::focusWidget()));
}

void TestKeyboard::tabWalksEveryPage_data()
{
    QTest::addColumn<int>("page");
    // A local ProgramWindows only lends its tab texts to the row names.
    ProgramWindows windows;
    for (int page = 0; page < MainWindow::PageCount; ++page)
        QTest::addRow("%s", qPrintable(windows.form1().pageControl()->tabText(page))) << page;
}

void TestKeyboard::tabWalksEveryPage()
{
    QFETCH(int, page);
    // revealPanels and setPageVisible make the page and its panels shown, since isControl skips
    // hidden widgets.
    m_windows->context().state().revealPanels();
    form().setPageVisible(MainWindow::Page(page), true);
    showMain();
    QTabWidget *pages = form().pageControl();
    pages->setCurrentIndex(page);
    // The pages within the page, one after another.
    QList<QTabWidget *> inner = pages->widget(page)->findChildren<QTabWidget *>();
    const int innerPages = inner.isEmpty() ? 1 : inner.first()->count();
    QStringList problems;
    for (int sub = 0; sub < innerPages; ++sub) {
        if (!inner.isEmpty()) {
            // Inner tabs that are hidden are skipped.
            if (!inner.first()->isTabVisible(sub))
                continue;
            inner.first()->setCurrentIndex(sub);
        }
        // Each walk starts from the outer tab bar. The QCOMPARE stops the test if the bar refused
        // the focus, because the walk would then start somewhere else.
        pages->tabBar()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pages->tabBar()));
        for (const QString &problem : checkWalk(pages->widget(page)))
            problems << (inner.isEmpty() ? QString() : inner.first()->tabText(sub) + QStringLiteral(": ")) + problem;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestKeyboard::tabWalksEveryWindow_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("about box") << 0;
    QTest::newRow("packet recorder") << 1;
    QTest::newRow("support e-mail") << 2;
}

void TestKeyboard::tabWalksEveryWindow()
{
    QFETCH(int, window);
    m_windows->context().state().revealPanels();
    // The list order matches the data rows: 0 about box, 1 packet recorder, 2 support e-mail.
    QWidget *shown = QList<QWidget *>{&m_windows->aboutBox(), &m_windows->recorder(), &m_windows->supportMail()}[window];
    shown->show();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QVERIFY(QApplication::focusWidget());
    // ring is true because a window has no outer tab bar to start from, so its chain wraps from
    // the last control to the first.
    const QStringList problems = checkWalk(shown, true);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestKeyboard::ctrlTabTurnsThePages_data()
{
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("previousModifiers");
    // "Next" is always pressed with Ctrl alone. "Previous" uses this column's modifiers, giving
    // Ctrl+Shift+Tab or Ctrl+PgUp.
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << int(Qt::Key_PageUp) << int(Qt::ControlModifier);
}

void TestKeyboard::ctrlTabTurnsThePages()
{
    QFETCH(int, next);
    QFETCH(int, previous);
    QFETCH(int, previousModifiers);
    m_windows->context().state().revealPanels();
    // Every page is made visible, so pages->count() covers them all.
    for (int page = 0; page < MainWindow::PageCount; ++page)
        form().setPageVisible(MainWindow::Page(page), true);
    showMain();
    QTabWidget *pages = form().pageControl();
    // From every control of every page: whatever has the focus, the keys turn the page.
    QStringList problems;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        pages->tabBar()->setFocus(Qt::TabFocusReason);
        // The chain from the tab bar lists the page's controls. A trap here is not reported; only
        // the widgets reached are tried.
        const QList<QWidget *> chain = walk(true).chain;
        for (QWidget *widget : chain) {
            if (!pages->widget(page)->isAncestorOf(widget))
                continue;
            // The page and the focus are reset before each press, since the previous pair of keys
            // may have changed either.
            pages->setCurrentIndex(page);
            widget->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(next), Qt::ControlModifier);
            // Turning wraps around: with five pages, index 4 must go to 0.
            if (pages->currentIndex() != (page + 1) % pages->count()) {
                problems << QStringLiteral("%1 on page %2 keeps the page").arg(focusDescription(widget)).arg(page);
                // If the page did not turn, the way back is not checked.
                continue;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(previous), Qt::KeyboardModifiers(previousModifiers));
            if (pages->currentIndex() != page)
                problems << QStringLiteral("back from page %1 does not return").arg(page);
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestKeyboard::menuCommandsHaveKeys()
{
    // Captures the character after an '&'; "&Plik" gives 'P'.
    static const QRegularExpression accelerator(QStringLiteral("&([^&])"));
    QStringList keyless;
    const std::function<void(QMenu *)> check = [&](QMenu *menu) {
        QSet<QChar> letters;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // A letter shared with another command only moves between them.
            const QRegularExpressionMatch letter = accelerator.match(action->text());
            // The key is lower-cased, so 'P' and 'p' clash. An action without an accelerator gets
            // a null key.
            const QChar key = letter.hasMatch() ? letter.captured(1).at(0).toLower() : QChar();
            // The first action in a menu with a given letter owns it. A later action with the same
            // letter, or one with none, needs a shortcut. With "&Plik" then "&Pomoc" in one menu,
            // the second is reported unless it has a shortcut.
            const bool ownLetter = letter.hasMatch() && !letters.contains(key);
            letters.insert(key);
            if (!ownLetter && action->shortcut().isEmpty())
                keyless << QStringLiteral("'%1' in '%2'").arg(action->text(), menu->title());
            if (action->menu())
                check(action->menu());
        }
    };
    // Top-level menus must have an accelerator letter, and a shortcut does not stand in for one.
    // Clashes between top-level letters are not checked.
    for (QAction *top : form().menuBar()->actions()) {
        if (!accelerator.match(top->text()).hasMatch())
            keyless << QStringLiteral("menu '%1'").arg(top->text());
        if (top->menu())
            check(top->menu());
    }
    QVERIFY2(keyless.isEmpty(), qPrintable(keyless.join(u'\n')));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

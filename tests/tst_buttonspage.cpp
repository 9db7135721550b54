// The pages "Konfiguracja przycisków" and "Ikony" driven in the real window:
// what each control sends to the device through a captured serial link.

#include "app/appcontext.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"
#include "link/linkmodepage.h"
#include "panel/buttonspage.h"
#include "panel/icongrid.h"
#include "panel/iconspage.h"

#include "capturinglink.h"
#include "pagetestwindow.h"
#include "sentrequest.h"
#include "registerwords.h"

// Qt
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {
} // namespace

// Each slot runs against a window that init() opens with the buttons page current. Requests are
// read through the inherited capture (sent(), m_link) and shown messages through m_messages.
class TestButtonsPage : public QObject, private PageTestWindow
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void iconFieldStates_data();
    void iconFieldStates();
    void iconCellWritesIconOfSelectedButton_data();
    void iconCellWritesIconOfSelectedButton();
    void iconPagesShowTheirIcons();
    void iconGridByKeyboard();
    void panelWideButtons_data();
    void panelWideButtons();
    void textSends_data();
    void textSends();
    void textSendsGoOutOnceWithoutConfirmation();
    void keyFilterDropsTypedButNotPastedCharacters();
    void selectedButtonSetElsewhereWins();
    void iconFieldGroupFollowsLinkMode();
    void everyGroupNamesItsRegisters();
    void iconsPageFields();
    void iconsPageStartValues();

private:
    void click(const QString &objectName);
    ButtonsPage *page() const;
    IconsPage *iconsPage() const;

};

void TestButtonsPage::init()
{
    openWindow();
    // Starting on this page makes its controls visible, so clicks reach them.
    m_windows->form1().pageControl()->setCurrentIndex(MainWindow::PageButtons);
}

void TestButtonsPage::cleanup()
{
    closeWindow();
}

ButtonsPage *TestButtonsPage::page() const
{
    return qobject_cast<ButtonsPage *>(m_windows->form1().page(MainWindow::PageButtons));
}

IconsPage *TestButtonsPage::iconsPage() const
{
    return qobject_cast<IconsPage *>(m_windows->form1().page(MainWindow::PageIcons));
}

void TestButtonsPage::click(const QString &objectName)
{
    // findChild searches the whole window, so object names must be unique there. A missing name
    // fails the test with that name as the message.
    auto *button = m_windows->form1().findChild<QAbstractButton *>(objectName);
    QVERIFY2(button, qPrintable(objectName));
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestButtonsPage::iconFieldStates_data()
{
    QTest::addColumn<QString>("buttonRadio");
    QTest::addColumn<bool>("blinking");
    QTest::addColumn<QString>("stateButton");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");

    // The register is 40030 plus the button the radio chooses: RadioButton14 is 40031 and
    // RadioButton23 is 40040. Blinking rows add the blink offset of 100, as in 102, 112 and 122,
    // but blocked goes out as 0 either way.
    QTest::newRow("blocked") << "RadioButton14" << false << "Button30" << 40031 << 0;
    QTest::newRow("blocked while blinking") << "RadioButton14" << true << "Button30" << 40031 << 0;
    QTest::newRow("off, button 3") << "RadioButton16" << false << "Button31" << 40033 << 1;
    QTest::newRow("on, blinking") << "RadioButton14" << true << "Button32" << 40031 << 102;
    QTest::newRow("off failure") << "RadioButton23" << false << "Button33" << 40040 << 11;
    QTest::newRow("on failure, blinking") << "RadioButton15" << true << "Button34" << 40032 << 112;
    QTest::newRow("off error") << "RadioButton14" << false << "Button35" << 40031 << 21;
    QTest::newRow("on error, blinking") << "RadioButton14" << true << "Button36" << 40031 << 122;
}

void TestButtonsPage::iconFieldStates()
{
    QFETCH(QString, buttonRadio);
    QFETCH(bool, blinking);
    QFETCH(QString, stateButton);
    QFETCH(int, reg);
    QFETCH(int, value);

    // LAN mode is selected first because the icon field group is shown only in that mode.
    qobject_cast<LinkModePage *>(m_windows->form1().page(MainWindow::PageLinkMode))->lanRadio()->click();
    click(buttonRadio);
    click(blinking ? QStringLiteral("RadioButtonPrzyciskMruga") : QStringLiteral("RadioButtonBrakMrugania"));
    QCOMPARE(m_windows->context().state().blinkOffset(), blinking ? 100 : 0);
    click(stateButton);
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().function, 6);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, QList<int>{value});
}

void TestButtonsPage::iconCellWritesIconOfSelectedButton_data()
{
    QTest::addColumn<QString>("buttonRadio");
    QTest::addColumn<int>("iconPage");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("icon");

    // The register is 40130 plus the button, and the icon is (page - 1) * 20 + cell. For example,
    // page 5, cell 20 gives 100, and page 6, cell 10 gives 110.
    QTest::newRow("button 10, cell 1 of page 1") << "RadioButton23" << 1 << 1 << 40140 << 1;
    QTest::newRow("button 1, cell 20 of page 5") << "RadioButton14" << 5 << 20 << 40131 << 100;
    QTest::newRow("button 4, cell 7 of page 3") << "RadioButton17" << 3 << 7 << 40134 << 47;
    QTest::newRow("button 2, cell 10 of page 6") << "RadioButton15" << 6 << 10 << 40132 << 110;
}

void TestButtonsPage::iconCellWritesIconOfSelectedButton()
{
    QFETCH(QString, buttonRadio);
    QFETCH(int, iconPage);
    QFETCH(int, cell);
    QFETCH(int, reg);
    QFETCH(int, icon);

    click(buttonRadio);
    // The page buttons are BitBtn26 to BitBtn31 for pages 1 to 6.
    click(QStringLiteral("BitBtn%1").arg(25 + iconPage));
    QTest::mouseClick(page()->iconGrid()->cell(cell), Qt::LeftButton);
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, QList<int>{icon});
}

void TestButtonsPage::iconPagesShowTheirIcons()
{
    IconGrid *grid = page()->iconGrid();
    // From the start: page 1 in bold, icons 1..20 with their hints.
    QCOMPARE(m_windows->context().state().iconPage(), 1);
    QVERIFY(page()->pageButton(1)->font().bold());
    QCOMPARE(grid->cell(20)->toolTip(), QStringLiteral("Identyfikator ikony: 20"));
    QVERIFY(!grid->background()->pixmap().isNull());
    QCOMPARE(grid->background()->pixmap().size(), QSize(333, 237));

    // BitBtn28 opens page 3, whose seventh cell is icon 2 * 20 + 7 = 47.
    click(QStringLiteral("BitBtn28"));
    QCOMPARE(m_windows->context().state().iconPage(), 3);
    QCOMPARE(grid->cell(7)->toolTip(), QStringLiteral("Identyfikator ikony: 47"));
    QVERIFY(page()->pageButton(3)->font().bold());
    for (int p : {1, 2, 4, 5, 6})
        QVERIFY(!page()->pageButton(p)->font().bold());

    // Page 6 shows only cells 1 to 10. Its hidden cells still carry a tooltip.
    click(QStringLiteral("BitBtn31"));
    for (int k = 1; k <= IconGrid::Cells; ++k) {
        QCOMPARE(grid->cell(k)->isVisible(), k <= 10);
        QVERIFY(!grid->cell(k)->toolTip().isEmpty());
    }
    // Every cell shows a real picture of at most 64 x 40, and says which icon it is.
    QImage previous;
    for (int p = 1; p <= 6; ++p) {
        click(QStringLiteral("BitBtn%1").arg(25 + p));
        for (int k = 1; k <= (p == 6 ? 10 : 20); ++k) {
            const QIcon icon = grid->cell(k)->icon();
            QVERIFY2(!icon.isNull(), qPrintable(QStringLiteral("page %1 cell %2").arg(p).arg(k)));
            const QImage picture = icon.pixmap(QSize(64, 40)).toImage();
            QVERIFY(picture.width() <= 64 && picture.height() <= 40);
            // Only consecutive pictures are compared, so this catches a cell repeating the one
            // before it, including across a page change.
            QVERIFY(picture != previous);
            previous = picture;
            // The accessible name begins with the icon number, counted the same way as the
            // registers' icon values.
            QVERIFY(grid->cell(k)->accessibleName().startsWith(QStringLiteral("Ikona %1: ").arg((p - 1) * 20 + k)));
        }
    }
    // Browsing pages and cells without a click sends nothing.
    QVERIFY(m_link.frames.isEmpty());
}

void TestButtonsPage::iconGridByKeyboard()
{
    IconGrid *grid = page()->iconGrid();
    grid->cell(1)->setFocus();
    QTest::keyClick(grid->cell(1), Qt::Key_Right);
    // Right moves from cell 1 to cell 2, and Down moves one row of five, landing on 7. Space then
    // writes icon 7 of page 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), grid->cell(7));
    QTest::keyClick(grid->cell(7), Qt::Key_Space);
    // Left and right stay within a row; the hidden cells of page 6 are skipped.
    QTest::keyClick(grid->cell(7), Qt::Key_Up);
    QTest::keyClick(grid->cell(2), Qt::Key_Right);
    QTest::keyClick(grid->cell(3), Qt::Key_Right);
    QTest::keyClick(grid->cell(4), Qt::Key_Right);
    QTest::keyClick(grid->cell(5), Qt::Key_Right);
    // From cell 2 the Right presses reach 5, the end of its row, and the last press stays there.
    QCOMPARE(QApplication::focusWidget(), grid->cell(5));
    click(QStringLiteral("BitBtn31"));
    grid->cell(10)->setFocus();
    // On page 6, cell 15 is hidden, so Down from 10 keeps the focus on 10. Space then writes icon
    // 110.
    QTest::keyClick(grid->cell(10), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), grid->cell(10));
    QTest::keyClick(grid->cell(10), Qt::Key_Space);

    QCOMPARE(sent().size(), 2);
    QCOMPARE(sent()[0].values, QList<int>{7});
    QCOMPARE(sent()[1].values, QList<int>{110});
    // Tab leaves the grid for the page buttons after the last cell.
    QCOMPARE(grid->cell(20)->nextInFocusChain(), page()->pageButton(1));
}

void TestButtonsPage::panelWideButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");
    // Three panel-wide registers: 40160 selects the button count, 40161 switches numbering and
    // 40153 sets the backlight mode with 0, 1 or 2.
    QTest::newRow("ten buttons") << "BitBtn20" << QStringLiteral("10 przycisków ( 2 ekrany )") << 40160 << 1;
    QTest::newRow("six buttons") << "BitBtn21" << QStringLiteral("6 przycisków ( 1 ekran )") << 40160 << 0;
    QTest::newRow("numbering off") << "BitBtn90" << QStringLiteral("Wyłącz numerację") << 40161 << 0;
    QTest::newRow("numbering on") << "BitBtn91" << QStringLiteral("Załącz numerację") << 40161 << 1;
    QTest::newRow("backlight always") << "BitBtn95" << QStringLiteral("Podświetlenie uruchomione zawsze") << 40153 << 1;
    QTest::newRow("backlight off") << "BitBtn96" << QStringLiteral("Podświetlenie wyłączone") << 40153 << 0;
    QTest::newRow("backlight with saver") << "BitBtn97" << QStringLiteral("Podświetlenie uruchamiane z wygaszaczem")
                                          << 40153 << 2;
}

void TestButtonsPage::panelWideButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, reg);
    QFETCH(int, value);
    QCOMPARE(m_windows->form1().findChild<QAbstractButton *>(button)->text(), caption);
    click(button);
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().function, 6);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, QList<int>{value});
}

void TestButtonsPage::textSends_data()
{
    QTest::addColumn<QString>("buttonRadio");
    QTest::addColumn<QString>("sendButton");
    QTest::addColumn<QStringList>("texts"); // Edit19, Edit20, Edit21; null keeps the start text
    QTest::addColumn<int>("reg");
    QTest::addColumn<QList<int>>("values");

    // Text goes out as character codes padded with zeros. A press text is 20 registers, upper line
    // then lower, at 40210 + 20 * (button - 1), so button 10 starts at 40390.
    QTest::newRow("press text from the start")
        << "RadioButton14" << "Button17" << QStringList{QString(), QString(), QString()} << 40210
        << (codes("Nacisnieto") + codes("sensor 1") + zeros(2));
    QTest::newRow("press text of button 10, empty lower line")
        << "RadioButton23" << "Button17" << QStringList{QStringLiteral("Salon"), QStringLiteral(""), QString()}
        << 40390 << (codes("Salon") + zeros(15));
    // A description is 14 registers at 40520 + 14 * (button - 1), so button 3 starts at 40548 and
    // button 10 at 40646.
    QTest::newRow("description from the start")
        << "RadioButton14" << "Button37" << QStringList{QString(), QString(), QString()} << 40520
        << (codes("Opis funkcji") + zeros(2));
    QTest::newRow("description of exactly 14")
        << "RadioButton16" << "Button37" << QStringList{QString(), QString(), QStringLiteral("Swiatlo kuchni")}
        << 40548 << codes("Swiatlo kuchni");
    // An empty description is not sent as all zeros but as three codes of 46 followed by eleven
    // zeros.
    QTest::newRow("empty description of button 10")
        << "RadioButton23" << "Button37" << QStringList{QString(), QString(), QStringLiteral("")} << 40646
        << (QList<int>{46, 46, 46} + zeros(11));
}

void TestButtonsPage::textSends()
{
    QFETCH(QString, buttonRadio);
    QFETCH(QString, sendButton);
    QFETCH(QStringList, texts);
    QFETCH(int, reg);
    QFETCH(QList<int>, values);

    const QStringList edits{QStringLiteral("Edit19"), QStringLiteral("Edit20"), QStringLiteral("Edit21")};
    // The texts are set before the button is chosen and still go out as set, so choosing a button
    // leaves the fields alone.
    for (int i = 0; i < edits.size(); ++i) {
        if (!texts[i].isNull())
            m_windows->form1().findChild<QLineEdit *>(edits[i])->setText(texts[i]);
    }
    click(buttonRadio);
    click(sendButton);
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().function, 16);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, values);
}

void TestButtonsPage::textSendsGoOutOnceWithoutConfirmation()
{
    // The serial link never answers here: a run that waited would be repeated
    // five times and end in "Brak potwierdzenia danych z modułu !".
    click(QStringLiteral("Button17"));
    click(QStringLiteral("Button37"));
    // Exactly one frame per send, so neither send was repeated while waiting for an answer.
    QCOMPARE(m_link.frames.size(), 2);
    QVERIFY(m_messages.isEmpty());
    // The sends do not leave the writer's skip flag set after they return.
    QVERIFY(!m_windows->context().writer().skipConfirmation());

    // Without a link: one message per send, nothing else.
    m_windows->context().writer().setSerialLink(nullptr);
    click(QStringLiteral("Button17"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, QStringLiteral("Brak połączenia z modułem !"));
    QVERIFY(!m_windows->context().writer().skipConfirmation());
}

void TestButtonsPage::keyFilterDropsTypedButNotPastedCharacters()
{
    auto *upper = m_windows->form1().findChild<QLineEdit *>(QStringLiteral("Edit19"));
    auto *lower = m_windows->form1().findChild<QLineEdit *>(QStringLiteral("Edit20"));
    // The upper line takes at most 10 characters, matching its 10 registers.
    QCOMPARE(upper->maxLength(), 10);
    QCOMPARE(upper->toolTip(), QStringLiteral("Maksymalnie 10 znaków."));
    upper->setFocus();
    upper->clear();
    QTest::keyClicks(upper, QStringLiteral("ab~c"));
    // QTest types ASCII only: a Polish keyboard's "ł" arrives as this event.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ł"));
    QApplication::sendEvent(upper, &letter);
    QTest::keyClicks(upper, QStringLiteral("{}"));
    // '~' and the 'ł' event were dropped, while the braces were kept.
    QCOMPARE(upper->text(), QStringLiteral("abc{}"));
    QTest::keyClick(upper, Qt::Key_Backspace);
    // Backspace is swallowed as well and leaves the text unchanged.
    QCOMPARE(upper->text(), QStringLiteral("abc{}"));
    // Editing keys that are not characters still work.
    QTest::keyClick(upper, Qt::Key_Left);
    QTest::keyClick(upper, Qt::Key_Delete);
    QCOMPARE(upper->text(), QStringLiteral("abc{"));
    // Characters composed by an input method are typed as well.
    auto *description = m_windows->form1().findChild<QLineEdit *>(QStringLiteral("Edit21"));
    description->setFocus();
    description->clear();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("zł~y"));
    QApplication::sendEvent(description, &composed);
    // An input method commit passes through the same filter: "zł~y" keeps only "zy".
    QCOMPARE(description->text(), QStringLiteral("zy"));

    lower->setFocus();
    lower->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Łódź~"));
    QTest::keySequence(lower, QKeySequence::Paste);
    // A paste bypasses the filter entirely, so the Polish letters and '~' all stay.
    QCOMPARE(lower->text(), QStringLiteral("Łódź~"));

    click(QStringLiteral("Button17"));
    QCOMPARE(sent().size(), 1);
    // Upper "abc{" is 4 codes plus 6 zeros. Lower is five single values, with the non-ASCII
    // letters as the bytes listed, plus 5 zeros, for 20 registers in all.
    const QList<int> expected = codes("abc{") + zeros(6) + QList<int>{0xA3, 0xF3, 'd', 0x9F, '~'} + zeros(5);
    QCOMPARE(sent().first().values, expected);
}

void TestButtonsPage::selectedButtonSetElsewhereWins()
{
    qobject_cast<LinkModePage *>(m_windows->form1().page(MainWindow::PageLinkMode))->lanRadio()->click();
    click(QStringLiteral("RadioButton15"));
    // The DALI record editor chooses button 4.
    m_windows->context().state().setSelectedButton(4);
    click(QStringLiteral("Button32"));
    click(QStringLiteral("Button17"));
    QTest::mouseClick(page()->iconGrid()->cell(3), Qt::LeftButton);
    QCOMPARE(sent().size(), 3);
    // 40034 is the icon field of button 4, 40270 is 40210 + 20 * 3 for its press text, and 40134
    // is its icon.
    QCOMPARE(sent()[0].firstRegister, 40034);
    QCOMPARE(sent()[1].firstRegister, 40270);
    QCOMPARE(sent()[2].firstRegister, 40134);
    // The radio is not moved to match the state; it still shows button 2.
    QVERIFY(m_windows->form1().findChild<QRadioButton *>(QStringLiteral("RadioButton15"))->isChecked());
}

void TestButtonsPage::iconFieldGroupFollowsLinkMode()
{
    auto *link = qobject_cast<LinkModePage *>(m_windows->form1().page(MainWindow::PageLinkMode));
    QGroupBox *group = page()->iconFieldGroup();
    QCOMPARE(group->title(), QStringLiteral("Sterowanie polem ikony:"));
    // Hidden at start, in COM mode. It appears and disappears with the link mode radios.
    QVERIFY(!group->isVisible());
    link->lanRadio()->click();
    QVERIFY(group->isVisible());
    link->comRadio()->click();
    QVERIFY(!group->isVisible());
}

void TestButtonsPage::everyGroupNamesItsRegisters()
{
    // Each group, found by its title, must hold a direct-child bold label naming its registers.
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("Napis widoczny po nacisnięciu przycisku:"), QStringLiteral("Rejestry: 40210 ... 40409")},
        {QStringLiteral("Sterowanie polem ikony:"), QStringLiteral("Rejestry: 40031 ... 40040")},
        {QStringLiteral("Konfigurowanie opisów funkcji na ikonach:"), QStringLiteral("Rejestry: 40520 ... 40659")},
        {QStringLiteral("Konfiguracja ikon:"), QStringLiteral("Rejestry: 40131 ... 40140")},
        {QStringLiteral("Konfiguracja ilości przycisków ( ekranów ):"), QStringLiteral("Rejestr: 40160")},
        {QStringLiteral("Numeracja przycisków:"), QStringLiteral("Rejestr: 40161")},
        {QStringLiteral("Podświetlenie przycisków:"), QStringLiteral("Rejestr: 40153")},
        {QStringLiteral("Sterowanie ikonami na wyświetlaczu LCD:"), QStringLiteral("Rejestry: 40140 ... 40144")},
    };
    const QList<QGroupBox *> groups = m_windows->form1().findChildren<QGroupBox *>();
    for (const auto &[caption, label] : expected) {
        // The first group with the caption is taken, so a duplicate title would be checked only
        // once.
        auto group = std::find_if(groups.begin(), groups.end(), [&caption = caption](QGroupBox *g) { return g->title() == caption; });
        QVERIFY2(group != groups.end(), qPrintable(caption));
        const QList<QLabel *> labels = (*group)->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        const auto found = std::find_if(labels.begin(), labels.end(), [&label = label](QLabel *l) { return l->text() == label; });
        QVERIFY2(found != labels.end(), qPrintable(caption));
        QVERIFY((*found)->font().bold());
    }
    // Every text field has a caption that points at it.
    for (const char *edit : {"Edit19", "Edit20", "Edit21"}) {
        QWidget *field = m_windows->form1().findChild<QWidget *>(QLatin1String(edit));
        const QList<QLabel *> labels = m_windows->form1().findChildren<QLabel *>();
        // At least one label in the window must have the field as its buddy.
        QVERIFY2(std::any_of(labels.begin(), labels.end(), [field](QLabel *l) { return l->buddy() == field; }), edit);
    }
}

void TestButtonsPage::iconsPageFields()
{
    IconsPage *icons = iconsPage();
    QScrollBar *fields = icons->fieldsScrollBar();
    auto *label = icons->findChild<QLabel *>(QStringLiteral("LabelPolaAD"));

    // Moving the bar only says which icon is chosen.
    fields->setValue(5);
    QCOMPARE(label->text(), QStringLiteral("Ikona nr 5"));
    QVERIFY(m_link.frames.isEmpty());

    // Choosing field C writes the bar's current value, 5, to 40142 at once. Fields A to E map to
    // 40140 to 40144.
    click(QStringLiteral("Panel232")); // field C becomes the target
    QCOMPARE(icons->IconFieldTarget(), 3);
    QCOMPARE(icons->field(3)->text(), QStringLiteral("5"));
    click(QStringLiteral("Button16")); // '>'
    QCOMPARE(icons->field(3)->text(), QStringLiteral("6"));
    QCOMPARE(label->text(), QStringLiteral("Ikona nr 6"));

    // Switching to A writes the current value 6 to 40140, which is the third write below.
    click(QStringLiteral("Panel230")); // A
    fields->setValue(0);
    click(QStringLiteral("Button15")); // '<' at 0 writes 0 again
    fields->setValue(150);
    // 150 is the bar's top, so '>' writes 150 again rather than 151.
    click(QStringLiteral("Button16")); // '>' at the top stays at 150

    QCOMPARE(sent().size(), 5);
    const QList<QPair<int, int>> writes{{40142, 5}, {40142, 6}, {40140, 6}, {40140, 0}, {40140, 150}};
    for (int i = 0; i < writes.size(); ++i) {
        QCOMPARE(sent()[i].firstRegister, writes[i].first);
        QCOMPARE(sent()[i].values, QList<int>{writes[i].second});
    }
}

void TestButtonsPage::iconsPageStartValues()
{
    IconsPage *icons = iconsPage();
    QVERIFY(!m_windows->form1().isPageVisible(MainWindow::PageIcons));
    QCOMPARE(icons->IconFieldTarget(), 1);
    QCOMPARE(icons->fieldsScrollBar()->value(), 0);
    // Field E has its own bar, starting at 1 with a top of 79.
    QCOMPARE(icons->fieldEScrollBar()->value(), 1);
    QCOMPARE(icons->fieldEScrollBar()->maximum(), 79);
    QCOMPARE(icons->findChild<QLabel *>(QStringLiteral("LabelPoleE"))->text(),
             QStringLiteral("Wybierz numer ikony i kliknij w pole..."));
    for (int f = 1; f <= IconsPage::Fields; ++f) {
        // Before any choice, the fields show their letters A to E.
        QCOMPARE(icons->field(f)->text(), QString(QStringLiteral("ABCDE").at(f - 1)));
        QVERIFY(!icons->field(f)->accessibleName().isEmpty());
    }

    // E before its bar was moved writes its start position; '<' at 0 stays at 0.
    click(QStringLiteral("Panel234"));
    QCOMPARE(icons->field(5)->text(), QStringLiteral("1"));
    // The first '<' writes 0, and the second stays at 0 and writes 0 again, giving three writes to
    // 40144 in all.
    click(QStringLiteral("Button13"));
    click(QStringLiteral("Button13"));
    QCOMPARE(icons->findChild<QLabel *>(QStringLiteral("LabelPoleE"))->text(), QStringLiteral("Ikona nr 0"));
    QCOMPARE(sent().size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(sent()[i].firstRegister, 40144);
    QCOMPARE(sent()[0].values, QList<int>{1});
    QCOMPARE(sent()[1].values, QList<int>{0});
    QCOMPARE(sent()[2].values, QList<int>{0});
}

QTEST_MAIN(TestButtonsPage)
#include "tst_buttonspage.moc"

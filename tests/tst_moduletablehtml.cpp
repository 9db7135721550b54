// The module list as HTML: captions, widths, alignments, cell colours as
// #RRGGBB, row numbers, escaped texts, and the file in code page 1250.

#include "diagnostics/moduletablehtml.h"
#include "lan/moduletable.h"

// Qt
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives the colour callback a fixed value for each StatusColour, so the expected bgcolor strings
// can be written out; Window's 0xF0F1F2 differs from every other result, which lets the tests see
// that cells with no colour set use Window.
quint32 testRgb(StatusColour colour)
{
    switch (colour) {
    case StatusColour::Yellow: return 0xFFFF00;
    case StatusColour::Lime: return 0x00FF00;
    case StatusColour::Red: return 0xFF0000;
    case StatusColour::Window: return 0xF0F1F2;
    // ButtonFace breaks out to the 0xC0C0C0 default, which also covers any value the switch does
    // not list.
    case StatusColour::ButtonFace: break;
    }
    return 0xC0C0C0;
}

// The cells of each <tr>, each as its opening tag and content.
QList<QStringList> rows(const QString &html)
{
    QList<QStringList> all;
    // In QRegularExpression a dot does not match a newline by default, so a row or cell split over
    // lines would not be found; the non-greedy matches stop at the first closing tag.
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    const QRegularExpression cell(QStringLiteral("<(t[hd][^>]*)>(.*?)</t[hd]>"));
    for (auto match = row.globalMatch(html); match.hasNext();) {
        QStringList cells;
        const QString content = match.next().captured(1);
        for (auto c = cell.globalMatch(content); c.hasNext();) {
            const auto m = c.next();
            // Each cell becomes its opening tag without angle brackets, a bar, then its
            // still-escaped content, e.g. td bgcolor="#FF0000" align="center"
            // width="100"|10.77.0.11.
            cells << m.captured(1) + u'|' + m.captured(2);
        }
        all.append(cells);
    }
    return all;
}
} // namespace

class TestModuleTableHtml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every test slot, so each test starts from the same two rows even
    // after escaping() changes one.
    void init();
    void headerRow();
    void cells_data();
    void cells();
    void escaping_data();
    void escaping();
    void fileInCodePage1250();

private:
    ModuleTable m_table;
};

void TestModuleTableHtml::init()
{
    m_table.clear();
    // appendRow returns the new row's index; HTML row 0 is the header, so these rows become HTML
    // rows 1 and 2.
    const int first = m_table.appendRow();
    m_table.setText(first, ModuleTable::ColumnMac, QStringLiteral("02:00:00:00:00:11"));
    m_table.setText(first, ModuleTable::ColumnIp, QStringLiteral("10.77.0.11"));
    m_table.setColour(first, ModuleTable::ColumnIp, StatusColour::Red);
    m_table.setText(first, ModuleTable::ColumnMasterStatus, QStringLiteral("Brak połączenia"));
    m_table.setText(first, ModuleTable::ColumnDescription, QStringLiteral("Salon"));
    const int second = m_table.appendRow();
    m_table.setText(second, ModuleTable::ColumnMac, QStringLiteral("02:00:00:00:00:12"));
    // The second row has colours on cells without text, so empty cells must still carry their
    // colour.
    m_table.setColour(second, ModuleTable::ColumnVersion, StatusColour::Yellow);
    m_table.setColour(second, ModuleTable::ColumnConfigStatus, StatusColour::Lime);
    // With this markup in the table, every test's document also shows whether the description is
    // escaped.
    m_table.setText(second, ModuleTable::ColumnDescription, QStringLiteral("<script>alert(1)</script> & \"x\""));
}

void TestModuleTableHtml::headerRow()
{
    const QString html = ModuleTableHtml::document(m_table, ModuleTableHtml::defaultColumns(), testRgb);
    QVERIFY(html.contains(QStringLiteral("charset=windows-1250")));
    QVERIFY(html.contains(QStringLiteral("border-collapse:collapse")));
    QVERIFY(html.contains(QStringLiteral("width=\"100%\" border=\"1\"")));
    const QList<QStringList> all = rows(html);
    // One header row plus the two rows init added.
    QCOMPARE(all.size(), 3);
    const QStringList captions{"Lp.", "MAC", "Adres IP", "Maska", "Brama", "Wersja", "Status Modbus", "Status Konfigurator", "Opis"};
    const int widths[] = {40, 140, 100, 100, 100, 100, 100, 100, 159};
    QCOMPARE(all[0].size(), 9);
    for (int column = 0; column < 9; ++column) {
        const QString cell = all[0][column];
        // Header cells use a fixed white background that is not taken from the callback, since
        // testRgb never returns 0xFFFFFF.
        QVERIFY2(cell.startsWith(QStringLiteral("th bgcolor=\"#FFFFFF\" width=\"%1\"").arg(widths[column])), qPrintable(cell));
        QVERIFY2(cell.contains(QStringLiteral("sans-serif\" size=\"2\"><b>") + captions[column] + QStringLiteral("</b>")),
                 qPrintable(cell));
    }
}

void TestModuleTableHtml::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    // Column 0 holds the row number counted from 1, which the table never receives as text.
    QTest::newRow("row number") << 1 << 0 << "td bgcolor=\"#F0F1F2\" align=\"center\" width=\"40\"|1";
    QTest::newRow("second row number") << 2 << 0 << "td bgcolor=\"#F0F1F2\" align=\"center\" width=\"40\"|2";
    QTest::newRow("MAC") << 1 << 1 << "td bgcolor=\"#F0F1F2\" align=\"center\" width=\"140\"|02:00:00:00:00:11";
    QTest::newRow("red address") << 1 << 2 << "td bgcolor=\"#FF0000\" align=\"center\" width=\"100\"|10.77.0.11";
    // The mask was never set, so the cell is empty but keeps the Window colour.
    QTest::newRow("empty mask") << 1 << 3 << "td bgcolor=\"#F0F1F2\" align=\"center\" width=\"100\"|";
    QTest::newRow("yellow version") << 2 << 5 << "td bgcolor=\"#FFFF00\" align=\"center\" width=\"100\"|";
    QTest::newRow("Polish text") << 1 << 6 << "td bgcolor=\"#F0F1F2\" align=\"center\" width=\"100\"|Brak połączenia";
    QTest::newRow("lime status") << 2 << 7 << "td bgcolor=\"#00FF00\" align=\"center\" width=\"100\"|";
    // Of the cells checked, only the description is left-aligned; the others are centred.
    QTest::newRow("description at the left") << 1 << 8 << "td bgcolor=\"#F0F1F2\" align=\"left\" width=\"159\"|Salon";
}

void TestModuleTableHtml::cells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, cell);
    QCOMPARE(rows(ModuleTableHtml::document(m_table, ModuleTableHtml::defaultColumns(), testRgb))[row][column], cell);

    // The widths are the grid's own, whatever it shows now.
    QList<ModuleTableHtml::Column> columns = ModuleTableHtml::defaultColumns();
    // The width set here appears in the output, so document() takes widths from the column list
    // passed in, indexed by ModuleTable's column constant.
    columns[ModuleTable::ColumnDescription].width = 412;
    QVERIFY(rows(ModuleTableHtml::document(m_table, columns, testRgb))[1][8].contains(QStringLiteral("width=\"412\"")));
}

void TestModuleTableHtml::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // Apostrophes become &#39; as well as the usual four entities.
    QTest::newRow("markup") << "<script>alert(1)</script> & \"x\" 'y'"
                            << "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot; &#39;y&#39;";
    // Letters and the euro sign, which code page 1250 can encode, pass through as characters.
    QTest::newRow("code page 1250 letters stay") << QStringLiteral("Łódź €") << QStringLiteral("Łódź €");
    // Every other character becomes a decimal reference to its code point; the emoji outside the
    // BMP becomes one reference, not two for its UTF-16 halves.
    QTest::newRow("others as references") << QStringLiteral("☃ 😀 日") << QStringLiteral("&#9731; &#128512; &#26085;");
    // Control characters are referenced as well, here U+0001 as &#1;.
    QTest::newRow("control characters") << QStringLiteral("a\x01" "b") << QStringLiteral("a&#1;b");
}

void TestModuleTableHtml::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(ModuleTableHtml::escaped(text), html);
    // Table row 0 is HTML row 1, so this checks that document() runs cell text through escaped().
    m_table.setText(0, ModuleTable::ColumnDescription, text);
    const QString document = ModuleTableHtml::document(m_table, ModuleTableHtml::defaultColumns(), testRgb);
    QCOMPARE(rows(document)[1][8], QStringLiteral("td bgcolor=\"#F0F1F2\" align=\"left\" width=\"159\"|") + html);
    // The second row from init still holds a script tag too, so this covers both rows.
    QVERIFY(!document.contains(QStringLiteral("<script")));
}

void TestModuleTableHtml::fileInCodePage1250()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.html"));
    QString error;
    QVERIFY(ExportTableHtml(path, m_table, ModuleTableHtml::defaultColumns(), testRgb, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The Polish status text must appear in its single-byte code page 1250 form, not as UTF-8.
    QVERIFY(bytes.contains("Brak po\xB3\xB9" "czenia"));
    QVERIFY(bytes.contains("&lt;script&gt;"));
    // Neither 0x1A nor '?' may occur, so no character was written as a substitute byte.
    QVERIFY(!bytes.contains('\x1A') && !bytes.contains('?'));

    // The "brak" subdirectory does not exist, so the file cannot be opened; the export must return
    // false and put a message into error.
    QVERIFY(!ExportTableHtml(dir.filePath(QStringLiteral("brak/lista.html")), m_table,
                             ModuleTableHtml::defaultColumns(), testRgb, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestModuleTableHtml)
#include "tst_moduletablehtml.moc"

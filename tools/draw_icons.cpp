// Draws the panel icon catalogue: "ikona001".."ikona110" (64 x 40, 24-bit colour)
// with a twice-as-large "@2x" copy each, the icon-grid background "tlo"
// (333 x 237, 1 bit per pixel, also "@2x") and "opisy.txt", one Polish
// description per icon for screen readers. The pictures are committed; run this again only to
// change them: kalmo-draw-icons <repository>/resources/icons [preview.png]

#include "icons/pictograms.h"

// Qt
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

using namespace IconKit;

namespace {

QImage renderIcon(const Icon &icon, int scale)
{
    QImage image(IconWidth * scale, IconHeight * scale, QImage::Format_RGB888);
    image.fill(Well);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    icon.draw(p);
    return image;
}

// The grid background: 333 x 237, two colours. Cells are 65 or 69 wide and 49
// high in four rows of five; a rounded well marks each one.
QImage renderBackground(int scale)
{
    QImage image(333 * scale, 237 * scale, QImage::Format_Mono);
    image.setColorTable({Frame.rgb(), Well.rgb()});
    image.fill(0);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Qt::color1));
    const int widths[5] = {65, 69, 65, 69, 65};
    for (int row = 0; row < 4; ++row) {
        int x = 0;
        for (int column = 0; column < 5; ++column) {
            p.drawRoundedRect(QRectF(x + 1, 8 + row * 57 + 1, widths[column] - 2, 49 - 2), 5, 5);
            x += widths[column];
        }
    }
    return image;
}

bool save(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: kalmo-draw-icons <output folder> [preview.png]\n";
        return 2;
    }
    const QDir folder(args.at(1));
    QDir().mkpath(folder.path());
    const QList<Icon> icons = catalogue();
    if (icons.size() != 110) {
        QTextStream(stderr) << "the catalogue holds " << icons.size() << " icons, not 110\n";
        return 1;
    }

    bool ok = save(renderBackground(1), folder.filePath(QStringLiteral("tlo.png")));
    ok = save(renderBackground(2), folder.filePath(QStringLiteral("tlo@2x.png"))) && ok;
    QString descriptions;
    for (int i = 0; i < icons.size(); ++i) {
        const QString stem = QStringLiteral("ikona%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        ok = save(renderIcon(icons[i], 1), folder.filePath(stem + QStringLiteral(".png"))) && ok;
        ok = save(renderIcon(icons[i], 2), folder.filePath(stem + QStringLiteral("@2x.png"))) && ok;
        descriptions += QStringLiteral("%1 %2\n").arg(i + 1, 3, 10, QLatin1Char('0')).arg(icons[i].description);
    }
    QSaveFile list(folder.filePath(QStringLiteral("opisy.txt")));
    ok = list.open(QIODevice::WriteOnly) && list.write(descriptions.toUtf8()) >= 0 && list.commit() && ok;

    // A contact sheet at twice the size, for looking at the whole set at once.
    if (args.size() > 2) {
        QImage sheet(10 * 136, 11 * 88, QImage::Format_RGB888);
        sheet.fill(Frame);
        QPainter p(&sheet);
        for (int i = 0; i < icons.size(); ++i)
            p.drawImage(QPoint(4 + (i % 10) * 136, 4 + (i / 10) * 88), renderIcon(icons[i], 2));
        p.end();
        ok = save(sheet, args.at(2)) && ok;
    }
    return ok ? 0 : 1;
}

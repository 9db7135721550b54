#pragma once

#include "app/mainwindow.h"
#include "link/manualcompage.h"
#include "link/portselector.h"

// Qt
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

// Types the port's path into the list on "Ręczne wybieranie portu COM" and ticks
// "Uruchom połączenie", as the installer would with a simulator's pseudo-terminal.
inline void openComPort(MainWindow &form, const QString &path)
{
    auto *page = form.findChild<ManualComPage *>();
    QVERIFY(page);
    page->portSelector()->lineEdit()->selectAll();
    QTest::keyClicks(page->portSelector()->lineEdit(), path);
    QCheckBox *open = page->checkBox1();
    QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(8, open->height() / 2));
    QVERIFY(open->isChecked());
}

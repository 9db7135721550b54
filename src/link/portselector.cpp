/*
 * An editable port list that emits aboutToList before its popup opens and refills without losing
 * the shown text.
 */
#include "portselector.h"

// Qt
#include <QLineEdit>
#include <QSignalBlocker>

PortSelector::PortSelector(QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("PortSelector"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(30);
    lineEdit()->setPlaceholderText(QStringLiteral("np. /dev/ttyUSB0"));
}

void PortSelector::setEntries(const QStringList &entries)
{
    // The chosen port stays chosen across a new listing, listed or typed.
    const QString current = currentText();
    // Keeps the clear, the refill and the restored text from emitting currentTextChanged.
    const QSignalBlocker blocker(this);
    clear();
    addItems(entries);
    const int index = findText(current);
    if (index >= 0)
        setCurrentIndex(index);
    else
        setEditText(current);
}

void PortSelector::showPopup()
{
    // Emitted before the popup opens, so listeners can refresh the entries first.
    Q_EMIT aboutToList();
    QComboBox::showPopup();
}

#include "moc_portselector.cpp"

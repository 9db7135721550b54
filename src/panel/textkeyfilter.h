#pragma once

// Qt
#include <QObject>

// Drops the characters that AcceptTextKey discards as they are typed into a
// panel text field. Shortcuts (copy, paste, select all) and navigation keys are
// not typed characters and pass; pasted text is never filtered.
class TextKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit TextKeyFilter(QObject *parent = nullptr);

    // Filters every key typed into widget for as long as the filter lives.
    void watch(QObject *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

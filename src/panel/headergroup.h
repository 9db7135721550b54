#pragma once

// Qt
#include <QHash>
#include <QObject>

#include "headertables.h"

class AppContext;
class PanelKit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TextKeyFilter;

// "Nagłówek górny:" or "Nagłówek dolny:": the content radio buttons with the
// user-text edits beside the contents that carry a text, and "Prześlij".
class HeaderGroup : public QObject
{
    Q_OBJECT
public:
    enum class EditPlacement { BesideChoice, BelowChoice };

    // Builds the group as a child of parent.
    HeaderGroup(AppContext &context, PanelKit &kit, HeaderTables::HeaderTable table, TextKeyFilter &keyFilter,
                EditPlacement placement, QWidget *parent);

    QGroupBox *group() const { return m_group; }
    QPushButton *sendButton() const { return m_send; }
    QLineEdit *edit(const QString &objectName) const { return m_edits.value(objectName); }

public: // the header send
    void send();

private:
    void build(TextKeyFilter &keyFilter, EditPlacement placement, QWidget *parent);
    void sendText(const HeaderTables::HeaderText &text);

    AppContext &m_context;
    PanelKit &m_kit;
    HeaderTables::HeaderTable m_table;
    QHash<QString, QLineEdit *> m_edits;
    QGroupBox *m_group = nullptr;
    QPushButton *m_send = nullptr;
};

/*
 * Lays out the direct-control page from shared pieces: the module check boxes from
 * DaliChoiceWidgets with the direct module table, and the mode and function groups of a
 * DaliControlGroups built from the direct form. A disabled execute button is added below them.
 */
#include "dalidirectcontrolpage.h"

#include "dalichoicewidgets.h"
#include "dalicontrolgroups.h"
#include "dalieditortables.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>

namespace {
const QString NotSentHint = QStringLiteral(
    "Program nie wysyła poleceń DALI bezpośrednio do urządzeń: ten przycisk niczego nie wykonuje. "
    "Aby oświetlenie zareagowało, zaprogramuj rekord sterujący i prześlij rekordy do urządzenia.");
} // namespace

DaliDirectControlPage::DaliDirectControlPage(QWidget *parent)
    : QWidget(parent)
{
    QGroupBox *modules =
        DaliChoiceWidgets::moduleGroup("GroupBoxModulyDaliSterowanie", DaliEditorTables::directModules(), m_modules, this);
    m_controls = new DaliControlGroups(DaliControlGroups::directForm(), this);

    m_execute = new QPushButton(QStringLiteral("Wykonaj funkcje DALI natychmiast"), this);
    m_execute->setObjectName(QStringLiteral("BitBtn103"));
    m_execute->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    // Nothing is sent from this page; the button shows it instead of failing silently.
    m_execute->setEnabled(false);
    m_execute->setToolTip(NotSentHint);
    m_execute->setAccessibleDescription(NotSentHint);

    // The modules and the mode group share row 0, and the function group and the right-aligned
    // button each span both columns. The stretch in row 3 keeps everything at the top.
    auto *layout = new QGridLayout(this);
    layout->addWidget(modules, 0, 0);
    layout->addWidget(m_controls->modeGroup(), 0, 1);
    layout->addWidget(m_controls->functionGroup(), 1, 0, 1, 2);
    layout->addWidget(m_execute, 2, 0, 1, 2, Qt::AlignRight);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
}

#include "moc_dalidirectcontrolpage.cpp"

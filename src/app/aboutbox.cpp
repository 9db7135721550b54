/*
 * Builds the fixed-size modal about dialog: a raised panel with the program icon beside a column
 * of labels, and an OK button that accepts the dialog.
 */
#include "aboutbox.h"

#include "app/programinfo.h"

// Qt
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent)
{
    // The object names let each widget be found by name, for example with findChild.
    setObjectName(QStringLiteral("TAboutBox"));
    setModal(true);
    // The title joins the versioned program title with the dialog's own name.
    setWindowTitle(ProgramInfo::versionedTitle() + QStringLiteral(" - O programie ..."));
    setFixedSize(399, 213);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // The SVG resource is rendered at 56 by 56 pixels for the label.
    icon->setPixmap(QIcon(QStringLiteral(":/kalmo.svg")).pixmap(56, 56));
    icon->setAccessibleName(tr("Ikona programu"));

    m_productName = new QLabel(QStringLiteral("Program konfiguracyjny dla urządzeń KALMO"), panel);
    m_productName->setObjectName(QStringLiteral("ProductName"));
    m_productName->setAlignment(Qt::AlignCenter);
    m_productName->setWordWrap(true);
    // Bold is taken from the label's current font, so only the weight changes.
    QFont bold = m_productName->font();
    bold.setBold(true);
    m_productName->setFont(bold);

    // ProgramVersion is appended to the fixed text and shown centred.
    m_version = new QLabel(QStringLiteral("Wersja ") + ProgramInfo::ProgramVersion, panel);
    m_version->setObjectName(QStringLiteral("Version"));
    m_version->setAlignment(Qt::AlignCenter);

    auto *distribution = new QLabel(QStringLiteral("Dystrybucja: autoryzowani instalatorzy KALMO"), panel);
    distribution->setObjectName(QStringLiteral("Copyright"));
    auto *maker = new QLabel(QStringLiteral("Producent: KALMO Automatyka Budynkowa"), panel);
    maker->setObjectName(QStringLiteral("Comments"));
    // Word wrap lets these lines break within the dialog's fixed width.
    for (QLabel *info : {distribution, maker})
        info->setWordWrap(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_productName);
    texts->addWidget(m_version);
    texts->addSpacing(6);
    texts->addWidget(distribution);
    texts->addWidget(maker);
    auto *panelLayout = new QHBoxLayout(panel);
    // The icon stays at the top, while the text column takes the remaining width (stretch 1).
    panelLayout->addWidget(icon, 0, Qt::AlignTop);
    panelLayout->addLayout(texts, 1);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK is pressed by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // The panel takes the extra height, and the button stays centred below it.
    layout->addWidget(panel, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

#include "moc_aboutbox.cpp"

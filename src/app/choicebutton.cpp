#include "choicebutton.h"

// Qt
#include <QAbstractButton>
// std
#include <memory>

void ChoiceButton::onChosen(QAbstractButton *button, QObject *context, std::function<void()> chosen)
{
    // Every click starts with a press; a toggle from a screen reader has none.
    auto checkedAtPress = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::pressed, context,
                     [button, checkedAtPress] { *checkedAtPress = button->isChecked(); });
    QObject::connect(button, &QAbstractButton::toggled, context, [chosen](bool on) {
        if (on)
            chosen();
    });
    QObject::connect(button, &QAbstractButton::clicked, context, [button, checkedAtPress, chosen] {
        if (*checkedAtPress && button->isChecked())
            chosen();
    });
}

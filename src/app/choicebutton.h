#pragma once

// Qt
#include <QObject>
// std
#include <functional>

class QAbstractButton;

// A choice among checkable buttons (radio buttons, checkable push or tool
// buttons of an exclusive set) is made once, however it is made: by a click, by
// the keyboard, or by a screen reader's toggle action, which checks the button
// without a click. A click on the choice already made counts as making it again.
namespace ChoiceButton {

void onChosen(QAbstractButton *button, QObject *context, std::function<void()> chosen);

} // namespace ChoiceButton

#pragma once

// Qt
#include <QApplication>

// The application object. An error escaping any event handler is shown with its
// own text and the program carries on with the state the handler had reached.
class KalmoApplication : public QApplication
{
    Q_OBJECT
public:
    KalmoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs a handler the same way the event loop does: an escaping error is shown.
template <typename Handler>
void runGuarded(Handler &&handler);

void reportEscapedError(const char *what);

template <typename Handler>
void runGuarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        reportEscapedError(error.what());
    }
}

#pragma once

// std
#include <memory>

class AppContext;
class AboutBox;
class DeviceCommands;
class MainWindow;
class PacketRecorderWindow;
class SupportMailWindow;

// The program's windows, created in start-up order: the main window, then the
// about box, the packet recorder and the support e-mail window, all but the
// first hidden. Tests build the same thing the program runs.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();

    AppContext &context() { return *m_context; }
    MainWindow &form1() { return *m_form1; }
    AboutBox &aboutBox() { return *m_aboutBox; }
    PacketRecorderWindow &recorder() { return *m_recorder; }
    SupportMailWindow &supportMail() { return *m_supportMail; }
    DeviceCommands &deviceCommands() { return *m_deviceCommands; }

private:
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_form1;
    std::unique_ptr<AboutBox> m_aboutBox;
    std::unique_ptr<PacketRecorderWindow> m_recorder;
    std::unique_ptr<SupportMailWindow> m_supportMail;
    DeviceCommands *m_deviceCommands = nullptr; // a child of the main window
};

#pragma once

// std
#include <memory>

class AppContext;
class TAboutBox;
class TForm1;
class TForm3;
class TForm4;

// The program's windows, created in start-up order: the main window, then the
// about box, the packet recorder and the support e-mail window, all but the
// first hidden. Tests build the same thing the program runs.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();

    AppContext &context() { return *m_context; }
    TForm1 &form1() { return *m_form1; }
    TAboutBox &aboutBox() { return *m_aboutBox; }
    TForm3 &recorder() { return *m_recorder; }
    TForm4 &supportMail() { return *m_supportMail; }

private:
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TForm3> m_recorder;
    std::unique_ptr<TForm4> m_supportMail;
};

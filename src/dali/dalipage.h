#pragma once

// Qt
#include <QWidget>

class AppContext;
class QTabWidget;

// The page "DALI": record programming with its three editor steps, and the two
// hidden pages of direct control and device setup.
class DaliPage : public QWidget
{
    Q_OBJECT
public:
    enum SubPage { Records = 0, DirectControl = 1, DeviceSetup = 2 };

    explicit DaliPage(AppContext &context, QWidget *parent = nullptr);

    QTabWidget *subPages() const { return m_subPages; }
    QTabWidget *editorSteps() const { return m_editorSteps; }

private:
    AppContext &m_context;
    QTabWidget *m_subPages = nullptr;
    QTabWidget *m_editorSteps = nullptr;
};

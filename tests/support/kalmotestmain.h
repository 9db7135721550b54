#pragma once
// The tests of one library share a single program (linking one program per test
// file cost more than compiling them). Each test class enrols itself under its
// file's name, and the program runs the one named by its first argument:
//     tst_kalmo_ui mainwindow -v2 someFunction
// The build puts this header in front of every test file (-include), so the usual
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN enrol the class instead
// of defining main(); KALMO_TEST_MAIN_APP does the same for a test that needs
// the program's own application class.

#include <QtTest/QtTest>

namespace KalmoTests {
using Entry = int (*)(int argc, char **argv);
// Remembers a test class; sourceFile's base name without "tst_" and ".cpp" is
// the name it runs under.
bool enrol(const char *sourceFile, const char *className, Entry entry);
}

#if defined(QT_WIDGETS_LIB)
#define KALMO_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#define KALMO_TEST_APPLICATION QGuiApplication
#else
#define KALMO_TEST_APPLICATION QCoreApplication
#endif

// What QTest's own main does, as a function of the shared program.
#define KALMO_TEST_ENTRY(TestObject, ...)                                                          \
    namespace {                                                                                    \
    int runTest##TestObject(int argc, char **argv)                                                 \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    const bool enrolled##TestObject = KalmoTests::enrol(__FILE__, #TestObject, runTest##TestObject); \
    }

#define KALMO_TEST_APP_SETUP(Application)                                                          \
    Application app(argc, argv);                                                                   \
    app.setAttribute(Qt::AA_Use96Dpi, true);

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) KALMO_TEST_ENTRY(TestObject, KALMO_TEST_APP_SETUP(KALMO_TEST_APPLICATION))
#define QTEST_GUILESS_MAIN(TestObject) KALMO_TEST_ENTRY(TestObject, KALMO_TEST_APP_SETUP(QCoreApplication))
#define QTEST_APPLESS_MAIN(TestObject) KALMO_TEST_ENTRY(TestObject)

// A test that runs under the program's own application object (escaped errors
// are then handled as in the program).
#define KALMO_TEST_MAIN_APP(TestObject, Application)                                              \
    KALMO_TEST_ENTRY(TestObject, Application app(argc, argv);)


// Runs the window tests one after the other in one application. A first argument that names a
// test class ("app_window_test GridTest -v2") runs that class alone; the arguments after it go
// to QtTest as usual.
#include <QApplication>
#include <cstring>

int RunFirstStartTest(int argc, char** argv);
int RunStationSettingsTest(int argc, char** argv);
int RunGridTest(int argc, char** argv);
int RunMainWindowTest(int argc, char** argv);
int RunAccessibilityTest(int argc, char** argv);
int RunWindowGeometryTest(int argc, char** argv);
int RunKeyboardTest(int argc, char** argv);
int RunCommandLineWindowTest(int argc, char** argv);

namespace {

struct TestClass {
    const char* name;
    int (*run)(int argc, char** argv);
};

const TestClass kTestClasses[] = {
    {"FirstStartTest", &RunFirstStartTest},
    {"StationSettingsTest", &RunStationSettingsTest},
    {"GridTest", &RunGridTest},
    {"MainWindowTest", &RunMainWindowTest},
    {"AccessibilityTest", &RunAccessibilityTest},
    {"WindowGeometryTest", &RunWindowGeometryTest},
    {"KeyboardTest", &RunKeyboardTest},
    {"CommandLineWindowTest", &RunCommandLineWindowTest},
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    if (argc > 1) {
        for (const TestClass& test : kTestClasses) {
            if (std::strcmp(argv[1], test.name) == 0) {
                argv[1] = argv[0];
                return test.run(argc - 1, argv + 1);
            }
        }
    }
    int failed = 0;
    for (const TestClass& test : kTestClasses) {
        failed += test.run(argc, argv);
    }
    return failed;
}

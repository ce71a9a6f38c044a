// Runs every window test class of the QSO entry one after the other. Test functions named on
// the command line (QtTest's usual way to pick them) run in the class that has them; a class
// with none of them is left out.
#include <QApplication>
#include <QMetaMethod>
#include <QTest>
#include <memory>
#include <vector>

#include "WindowTests.h"

namespace {

// `name` as QtTest takes it: "function", "function()" or "function:tag".
bool HasTestFunction(const QMetaObject& meta, QByteArray name) {
    for (const char end : {':', '('}) {
        if (const qsizetype at = name.indexOf(end); at >= 0) {
            name.truncate(at);
        }
    }
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).name() == name) {
            return true;
        }
    }
    return false;
}

// Keeps the options and those of the named functions that belong to `meta`; empty when the
// command line names functions and none of them belongs here.
std::vector<char*> ArgumentsFor(const QMetaObject& meta, int argc, char** argv) {
    std::vector<char*> kept{argv[0]};
    bool named = false;
    bool valueFollows = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (valueFollows || argument.startsWith('-')) {
            // Options that take the next argument as their value.
            valueFollows = !valueFollows && (argument == "-o" || argument == "-maxwarnings" ||
                                             argument == "-eventdelay" || argument == "-keydelay" ||
                                             argument == "-mousedelay");
            kept.push_back(argv[i]);
            continue;
        }
        named = true;
        if (HasTestFunction(meta, argument)) {
            kept.push_back(argv[i]);
        }
    }
    if (named && kept.size() == 1) {
        return {};
    }
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumivex"));
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(lumivex::testing::MakeGridWindowTest());
    tests.push_back(lumivex::testing::MakeGridKeysTest());
    tests.push_back(lumivex::testing::MakeClockWindowTest());
    tests.push_back(lumivex::testing::MakeLoggingPanelTest());
    tests.push_back(lumivex::testing::MakeEditWindowTest());

    int failures = 0;
    for (const auto& test : tests) {
        std::vector<char*> arguments = ArgumentsFor(*test->metaObject(), argc, argv);
        if (!arguments.empty()) {
            failures +=
                QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
        }
    }
    return failures;
}

#pragma once

// The Qt tests of one folder (tests/<folder>/ui/tst_*.cpp) are one program, qttests_<folder>,
// which runs the test named by its first argument with the rest of the arguments:
//
//     build/bin/qttests_viewer tst_viewer_page [QtTest arguments]
//
// ctest runs each as ui.tst_<name>. A test file ends with NEVOSCAN_QTEST_MAIN(TestClass) (or
// NEVOSCAN_QTEST_GUILESS_MAIN) where a program of its own would have QTEST_MAIN: the test's name
// is its file's name, and it runs exactly as QTEST_MAIN would run it, in a process of its own.

#include <QtTest/QtTest>

namespace nevo::test {

using QtTestMain = int (*)(int argc, char* argv[]);

// Registers the test of `file` (its __FILE__) under the file's name without its extension.
bool registerQtTest(const char* file, QtTestMain main);

}  // namespace nevo::test

#define NEVOSCAN_QTEST_MAIN_WRAPPER(TestObject, ...)                                                \
    namespace {                                                                                     \
    int runQtTest(int argc, char* argv[]) {                                                         \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                     \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                          \
        __VA_ARGS__                                                                                 \
        TestObject tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                       \
    }                                                                                               \
    [[maybe_unused]] const bool qtTestRegistered = nevo::test::registerQtTest(__FILE__, runQtTest); \
    }

#define NEVOSCAN_QTEST_MAIN(TestObject) NEVOSCAN_QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define NEVOSCAN_QTEST_GUILESS_MAIN(TestObject) \
    NEVOSCAN_QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))

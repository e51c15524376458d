#pragma once
#include <QApplication>

namespace pesavia::test {

// The one Qt application of a test program, made on first use. It is never destroyed: destroying it among
// the exit-time destructors runs after Qt's own statics are gone, and crashes.
inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "pesavia-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace pesavia::test

#pragma once

#include <QApplication>
#include <functional>

// The application of the program. It is the last resort for an exception that a handler did
// not catch: the program reports it and goes on instead of crashing.
class GuardedApplication : public QApplication {
public:
    using ExceptionReporter = std::function<void(const QString& what)>;

    GuardedApplication(int& argc, char** argv);

    // Who reports an uncaught exception; without one, a plain message box does.
    static void setExceptionReporter(ExceptionReporter reporter);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    static void report(const QString& what);
};

/*
 * Catches any exception that escapes an event handler in notify and turns it into a message. The
 * message goes to the reporter set by setExceptionReporter, or else to the platform's message box,
 * and notify then reports the event as unhandled.
 */
#include "app/platform/desktop/guarded_application.h"

#include <exception>

#include "app/platform/platform.h"

namespace {
GuardedApplication::ExceptionReporter reporter;
bool reporting = false;
}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::setExceptionReporter(ExceptionReporter r) {
    reporter = std::move(r);
}

void GuardedApplication::report(const QString& what) {
    // A failure while a failure is being shown must not recurse.
    if (reporting) {
        return;
    }
    reporting = true;
    try {
        if (reporter) {
            reporter(what);
        } else if (hasPlatform()) {
            platform().MsgBox(what);
        }
    } catch (...) {
    }
    // Cleared only once the reporter returns or throws, since the catch above swallows anything it
    // raises.
    reporting = false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("An unknown error occurred."));
    }
    return false;
}

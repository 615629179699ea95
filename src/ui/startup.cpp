/*
 * Runs start-up up to the main window and installs a reporter for exceptions no handler caught,
 * which GuardedApplication calls with the exception's text.
 */
#include "ui/startup.h"

#include "app/app.h"
#include "app/messages.h"
#include "app/my_types.h"
#include "app/platform/desktop/guarded_application.h"
#include "app/platform/platform.h"
#include "ui/main_window.h"

void installLastResortReporter() {
    GuardedApplication::setExceptionReporter([](const QString& what) {
        // With a main window open, the text goes to its message window and GUI_reset follows.
        // Without one, a platform message box shows the title and the text on separate lines. With
        // neither, nothing is shown.
        if (mainWindow* w = mainWindow::openInstance()) {
            w->showMessage(QString::fromUtf8(msg::kTitleError), what, kError);
            w->GUI_reset();
        } else if (hasPlatform()) {
            platform().MsgBox(QString::fromUtf8(msg::kTitleError) + endOfLine() + what);
        }
    });
}

void prepareApplication(Platform& p) {
    GuardedApplication::setApplicationName(QStringLiteral("Quorvantile"));
    GuardedApplication::setApplicationVersion(App::versionText());
    installPlatform(&p);
    myTypes::_Initialize();
    // Called only for its effect; the returned object is not used here.
    app();
    installLastResortReporter();
}

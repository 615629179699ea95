// Writes PNG pictures of the real main window on each of its six tabs, with a few program names
// in the lists so the stripes show and a file name too long for its label; of the message window
// in each of its kinds, with the message that takes the most lines and with one that names a very
// long file; and of the preferences and About windows. scripts/screenshot runs it under Xvfb.

#include <QDir>
#include <QScreen>
#include <QTimer>

#include "app/app.h"
#include "app/messages.h"
#include "app/my_types.h"
#include "app/platform/desktop/guarded_application.h"
#include "app/platform/desktop/qt_platform.h"
#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/message_window.h"
#include "ui/preferences_window.h"

namespace {

void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void save(QWidget& w, const QString& path) {
    settle();
    w.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    QtPlatform desktop;
    installPlatform(&desktop);
    myTypes::_Initialize();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    mainWindow window;
    window.show();
    for (Listbox* list :
         {window.gui_listProg, window.gui_listProg1, window.gui_listProg2, window.gui_listProg3}) {
        for (const char* name : {"Warm Pad", "Bass Growl", "Brass Stab", "Glass Keys", "Sweep"}) {
            list->AddRow(QString::fromLatin1(name));
        }
        list->setEnabled(true);
    }
    window.gui_loadLabel->setText(QStringLiteral("Warm Pad.syx"));
    // A name too long for its label or its row, drawn shortened in its middle.
    const QString longName =
        QStringLiteral("Warm Pad Factory copy for the Sunday rehearsal, second try.syx");
    window.gui_saveLabel->setText(longName);
    window.gui_listProg3->AddRow(longName);
    window.gui_loadedBank->setText(QStringLiteral("C"));
    window.gui_loadedNumber->setText(QStringLiteral("25"));
    window.gui_progNumber->setText(QStringLiteral("Nr. 3"));
    const char* const files[] = {"1-program-changer", "2-bank-changer", "3-sysex-tractor",
                                 "4-bank-splitter",   "5-bank-list",    "6-bank-creator"};
    for (int tab = 0; tab < 6; ++tab) {
        window.TabPanel1->setCurrentIndex(tab);
        save(window, QDir(out).filePath(QString::fromLatin1(files[tab]) + ".png"));
    }

    const Message samples[] = {msg::kProgramChanged, msg::kNotDeepMind, msg::kCannotWrite};
    const char* const kinds[] = {"message-1-success", "message-2-warning", "message-3-error"};
    for (int i = 0; i < 3; ++i) {
        messageWindow message;
        message.fill(samples[i].titleText(), samples[i].text(), samples[i].kind);
        message.show();
        save(message, QDir(out).filePath(QString::fromLatin1(kinds[i]) + ".png"));
    }

    // The message that takes the most room in its text box, wrapped.
    const Message* tallest = msg::kAll[0];
    int tallestHeight = 0;
    for (const Message* m : msg::kAll) {
        messageWindow trial;
        trial.fill(m->titleText(), m->text(), m->kind);
        const int height = trial.TextArea1->heightForWidth(trial.TextArea1->width());
        if (height > tallestHeight) {
            tallest = m;
            tallestHeight = height;
        }
    }
    messageWindow wrapped;
    wrapped.fill(tallest->titleText(), tallest->text(), tallest->kind);
    wrapped.show();
    save(wrapped, QDir(out).filePath(QStringLiteral("message-4-tallest.png")));

    // A message naming a file of 200 characters without a blank: the name wraps where it has to
    // and the window grows to hold it.
    const QString longFileName = QStringLiteral("Warm_Pad_Factory_") +
                                 QStringLiteral("0123456789").repeated(18).left(174) +
                                 QStringLiteral("_copy.syx");
    messageWindow named;
    named.fill(msg::kListedFileChanged.titleText(),
               msg::kListedFileChanged.textNaming(longFileName), msg::kListedFileChanged.kind);
    named.show();
    save(named, QDir(out).filePath(QStringLiteral("message-5-long-file-name.png")));

    preferencesWindow* preferences = preferencesWindow::instance(&window);
    preferences->show();
    save(*preferences, QDir(out).filePath(QStringLiteral("preferences.png")));
    preferences->close();

    aboutWindow about;
    about.show();
    save(about, QDir(out).filePath(QStringLiteral("about.png")));
    return 0;
}

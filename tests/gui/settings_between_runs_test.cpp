// What a run leaves behind for the next one: nothing of the program's own. A MIDI channel chosen
// in the preferences lasts until the program ends, and the next start is on channel 1 again.
//
// Each run must be a process of its own, as the program's runs are, so the test starts its own
// executable twice as the program, with a private home and configuration folders, and looks at
// what each run reports and at what is left in that home.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/app.h"
#include "app/platform/desktop/guarded_application.h"
#include "support/gui_test.h"
#include "ui/preferences_window.h"
#include "ui/startup.h"

using namespace guitest;

namespace {

// The first argument that makes this executable run as the program; the second names the run.
const char kRunAsProgram[] = "--run-as-program";
const char kFirstRun[] = "choose-channel-10";
const char kSecondRun[] = "report-channel";

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The reason a run could not do its part, on the error output.
bool fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
}

QAction* menuItem(mainWindow& w, const char* name) {
    return w.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

// "Preferences…" from the menu, as the user chooses it.
preferencesWindow* openPreferences(mainWindow& w) {
    menuItem(w, "InfosPreferences")->trigger();
    return preferencesWindow::openInstance();
}

// Opens the channel's pop-up with a click and clicks the row that reads `channel`.
bool chooseInPopup(QComboBox* popup, const QString& channel) {
    QTest::mouseClick(popup, Qt::LeftButton);
    QAbstractItemView* rows = popup->view();
    if (!rows->isVisible()) {
        return false;
    }
    const QModelIndex row = rows->model()->index(popup->findText(channel), 0);
    rows->scrollTo(row);
    // A release too soon after the press that opened the pop-up would be taken for that click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(row).center());
    return !rows->isVisible();
}

// The user's part of a run: open the preferences, choose 10, close them with "OK".
bool chooseChannel10(mainWindow& w) {
    preferencesWindow* preferences = openPreferences(w);
    if (preferences == nullptr) {
        return fail(QStringLiteral("no preferences window"));
    }
    if (!chooseInPopup(preferences->gui_MIDIChannel, QStringLiteral("10"))) {
        return fail(QStringLiteral("the channel's pop-up did not take the click"));
    }
    QTest::mouseClick(preferences->PushButton1, Qt::LeftButton);
    say(QStringLiteral("chosen %1").arg(app().CanaleMIDI));
    return true;
}

// The channel the run started with, held and shown in the preferences.
bool reportChannel(mainWindow& w) {
    preferencesWindow* preferences = openPreferences(w);
    if (preferences == nullptr) {
        return fail(QStringLiteral("no preferences window"));
    }
    say(QStringLiteral("started %1 shown %2")
            .arg(app().CanaleMIDI)
            .arg(preferences->gui_MIDIChannel->currentText()));
    QTest::mouseClick(preferences->PushButton1, Qt::LeftButton);
    return true;
}

// One run of the program, started as its main() starts it but with the scripted platform: the
// user's part runs once the window is up, and the run ends through the menu's quit item (or
// with exit code 2 when the part could not be done).
int runAsProgram(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    ScriptedPlatform platform;
    prepareApplication(platform);
    mainWindow window;
    window.show();
    const QString run = QString::fromLatin1(argv[2]);
    QTimer::singleShot(0, &window, [&window, run] {
        const bool done =
            run == QLatin1String(kFirstRun) ? chooseChannel10(window) : reportChannel(window);
        if (!done) {
            QCoreApplication::exit(2);
            return;
        }
        menuItem(window, "FileQuit")->trigger();
    });
    return GuardedApplication::exec();
}

}  // namespace

class SettingsBetweenRunsTest : public QObject {
    Q_OBJECT

    QTemporaryDir private_;

    QString home() const { return private_.filePath(QStringLiteral("home")); }

    // Runs this executable as the program with the private home; returns what it said.
    QString runProgram(const char* run) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home() + QStringLiteral("/.local/state"));
        // Caches (the font library keeps one) are not settings: they go beside the home.
        env.insert(QStringLiteral("XDG_CACHE_HOME"), private_.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(kRunAsProgram), QString::fromLatin1(run)});
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit ||
            program.exitCode() != 0) {
            qWarning("%s run: exit %d\n%s", run, program.exitCode(),
                     program.readAllStandardError().constData());
            return QString();
        }
        return QString::fromLocal8Bit(program.readAllStandardOutput()).trimmed();
    }

    // Every file left in the private home, by its path inside it.
    QStringList filesInHome() const {
        QStringList files;
        QDirIterator it(home(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << QDir(home()).relativeFilePath(it.next());
        }
        return files;
    }

private slots:
    void theChannelIsOneAgainAtTheNextStart() {
        QVERIFY(QDir().mkpath(home()));
        QCOMPARE(runProgram(kFirstRun), QStringLiteral("chosen 10"));
        QCOMPARE(runProgram(kSecondRun), QStringLiteral("started 1 shown 1"));
        // Qt's file dialogs keep their history in Qt's own file; the program keeps nothing.
        QStringList left = filesInHome();
        left.removeAll(QStringLiteral(".config/QtProject.conf"));
        QVERIFY_NONE(left);
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], kRunAsProgram) == 0) {
        return runAsProgram(argc, argv);
    }
    prepareEnvironment();
    SettingsBetweenRunsTest testObject;
    return run(testObject, argc, argv);
}

#include "settings_between_runs_test.moc"

// What a run leaves behind for the next one. The program keeps no settings of its own; Qt's file
// dialog remembers its last folder and history in Qt's own file, as in every Qt program, and the
// README says so.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>

#include "app/my_types.h"
#include "app/platform/desktop/qt_platform.h"
#include "support/dumps.h"
#include "support/gui_test.h"

using namespace guitest;

class SettingsBetweenRunsTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;
    QTemporaryDir files_;

private slots:
    void initTestCase() {
        // Before anything asks for settings: Qt reads the folder once.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }

    void onlyTheFileDialogRemembersAnything() {
        const QString chosen =
            fixtures::writeFile(files_.filePath("prog.syx"), fixtures::program());
        // The user types the file's path into the dialog's name field and presses Open.
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(window);
                    dialog && dialog->isVisible()) {
                    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen);
                    QMetaObject::invokeMethod(dialog, "accept");
                }
            }
        });
        QtPlatform desktop;
        const FolderItem answer =
            desktop.OpenDialog(QStringLiteral("Select a SysEx file"), myTypes::SysEx());
        QCOMPARE(answer.path(), chosen);

        const QStringList left =
            QDir(config_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{QStringLiteral("QtProject.conf")});
        QSettings qt(config_.filePath(QStringLiteral("QtProject.conf")), QSettings::IniFormat);
        QVERIFY(qt.childGroups().contains(QStringLiteral("FileDialog")));

        QFile readme(QStringLiteral(QUORVANTILE_TEST_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        QVERIFY(readme.readAll().contains("QtProject.conf"));
    }
};

QV_GUI_TEST_MAIN(SettingsBetweenRunsTest)
#include "settings_between_runs_test.moc"

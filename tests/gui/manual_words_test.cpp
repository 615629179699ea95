// The manual tells the user which buttons to press; each of them must be there under that name.

#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>

#include "support/gui_test.h"
#include "ui/message_window.h"

using namespace guitest;

class ManualWordsTest : public QObject {
    Q_OBJECT

private slots:
    // Reads the manual from the source tree, pools the caption of every button found under the
    // main window and a message window, and fails when a bolded word after "Press" has no button
    // with exactly that text.
    void everyButtonTheManualNamesExists() {
        QFile manual(QStringLiteral(QUORVANTILE_TEST_SOURCE_DIR "/docs/manual.md"));
        QVERIFY(manual.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(manual.readAll());

        auto w = openMainWindow();
        messageWindow message(w.get());
        QSet<QString> captions;
        // Captions from both windows go into one set, so a name passes when either window has a
        // button with that text; a caption that differs by case or punctuation does not match.
        for (QWidget* window : {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(&message)}) {
            for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
                captions.insert(b->text());
            }
        }

        // "Press **A**", "Press **A**, **B** or **C**"
        static const QRegularExpression press(
            QStringLiteral(R"([Pp]ress ((?:\*\*[^*]+\*\*(?:, | or )?)+))"));
        static const QRegularExpression bold(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
        QStringList named;
        // The outer pattern takes the whole run of bold words joined by ", " or " or "; the inner
        // one pulls each word out, so "Press **A**, **B** or **C**" yields A, B and C.
        for (auto m = press.globalMatch(text); m.hasNext();) {
            for (auto b = bold.globalMatch(m.next().captured(1)); b.hasNext();) {
                named << b.next().captured(1);
            }
        }
        // Guards against the patterns matching nothing, which would let the comparison below pass
        // on an empty list.
        QVERIFY(named.size() > 5);
        QStringList missing;
        for (const QString& name : named) {
            if (!captions.contains(name)) {
                missing << name;
            }
        }
        // Comparing with an empty list makes a failure print the missing names rather than only
        // false.
        QCOMPARE(missing, QStringList());
    }
};

QV_GUI_TEST_MAIN(ManualWordsTest)
#include "manual_words_test.moc"

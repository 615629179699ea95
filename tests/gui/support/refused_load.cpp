/*
 * Loads a file through one tab's load button. It then gathers every way the window, the source and
 * its folder differ from what a refused load leaves, rather than stopping at the first.
 */
#include "support/refused_load.h"

#include <QDir>
#include <QLabel>

#include "support/dumps.h"
#include "support/files_under.h"
#include "support/gui_test.h"

namespace guitest {

QStringList refusedLoadProblems(mainWindow& w, Loader loader, const QString& folder,
                                const QString& source, const QByteArray& bytes,
                                const QString& message) {
    // kLoaders is indexed by the enum's value, so its rows must stay in the enum's order.
    const LoaderCase& l = kLoaders[static_cast<int>(loader)];
    fixtures::writeFile(source, bytes);
    scripted().answer(FolderItem(source));
    click(w, l.load);

    QStringList problems;
    if (scripted().modals.size() != 1) {
        problems << QString("%1 windows shown, not one").arg(scripted().modals.size());
    }
    if (lastMessage() != message) {
        problems << "the message was " + lastMessage();
    }
    if (l.list != nullptr && !rows(w, l.list).isEmpty()) {
        problems << QString("%1 lists rows").arg(l.list);
    }
    // Every tab's labels and next-step buttons are checked, not only the loader's own, so a
    // refusal must leave none of them set.
    for (const char* label : {"gui_loadLabel", "gui_loadLabel1", "gui_loadLabel2", "gui_loadLabel3",
                              "gui_loadLabel4", "gui_loadBank1"}) {
        if (!control<QLabel>(w, label)->text().isEmpty()) {
            problems << QString("%1 shows a name").arg(label);
        }
    }
    for (const char* next : {"gui_saveProg", "gui_saveBanco", "gui_setFolderSplit", "gui_createCSV",
                             "gui_createHTML", "gui_createXLS"}) {
        if (control(w, next)->isEnabled()) {
            problems << QString("%1 is enabled").arg(next);
        }
    }
    if (fixtures::readFile(source) != bytes) {
        problems << "the source changed";
    }
    const QStringList files = fixtures::filesUnder(folder).keys();
    // The keys of filesUnder are relative paths, so the source is made relative to compare; the
    // folder must hold that one file and nothing more.
    if (files != QStringList{QDir(folder).relativeFilePath(source)}) {
        problems << "the folder holds " + files.join(", ");
    }
    return problems;
}

}  // namespace guitest

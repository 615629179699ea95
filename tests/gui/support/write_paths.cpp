/*
 * Sets up each write path up to the button that writes. Every call writes program.syx and a
 * three-program bank.syx into the source folder, whatever the path. It then passes the four tab
 * paths to readyToGo, builds the Bank Creator's list by dropping files, or loads a listed bank for
 * the exports.
 */
#include "support/write_paths.h"

#include <QDir>

#include "support/dumps.h"
#include "support/gui_test.h"
#include "support/listed_bank.h"
#include "support/ready_to_go.h"

namespace guitest {

const char* readyToWrite(mainWindow& w, WritePath p, const QString& sourceFolder,
                         const QString& destination) {
    const QDir in(sourceFolder);
    const QString program =
        fixtures::writeFile(in.filePath(QStringLiteral("program.syx")), fixtures::program(1, 2));
    const QString bank =
        fixtures::writeFile(in.filePath(QStringLiteral("bank.syx")), fixtures::bank(3));
    switch (p) {
        case WritePath::ProgramChanger:
            return readyToGo(w, GoTab::ProgramChanger, program, destination);
        case WritePath::BankChanger:
            return readyToGo(w, GoTab::BankChanger, bank, destination);
        case WritePath::SysExTractor:
            return readyToGo(w, GoTab::SysExTractor, bank, destination);
        case WritePath::BankSplitter:
            return readyToGo(w, GoTab::BankSplitter, bank, destination);
        case WritePath::BankCreator:
            // Two programs are dropped, program.syx and a second one written as b.syx, before the
            // destination is chosen.
            dropFiles(w, "gui_listProg3",
                      {program, fixtures::writeFile(in.filePath(QStringLiteral("b.syx")),
                                                    fixtures::program(0, 5))});
            scripted().answer(FolderItem(destination));
            click(w, "gui_saveCreatedBank");
            return "gui_performBankCreation";
        case WritePath::Csv:
        case WritePath::Html:
        case WritePath::Xls:
            // The exports work from the Bank List, which showListedBank fills with three names and
            // leaves with no dialogs recorded.
            showListedBank(w, programNames(3));
            scripted().answer(FolderItem(destination));  // asked by the export itself
            return p == WritePath::Csv    ? "gui_createCSV"
                   : p == WritePath::Html ? "gui_createHTML"
                                          : "gui_createXLS";
    }
    // Reached only for a value outside the enum.
    qFatal("no such write path");
}

}  // namespace guitest

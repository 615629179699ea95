#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

class mainWindow;

namespace guitest {

// The tabs that load a dump from a file of the user's.
enum class Loader { ProgramChanger, BankChanger, SysExTractor, BankSplitter, BankList };

struct LoaderCase {
    const char* name;
    Loader loader;
    const char* load;  // its load button
    const char* list;  // its list, or nullptr
};

inline constexpr LoaderCase kLoaders[] = {
    {"Program Changer", Loader::ProgramChanger, "gui_loadProg", nullptr},
    {"Bank Changer", Loader::BankChanger, "gui_loadBanco", nullptr},
    {"SysEx-tractor", Loader::SysExTractor, "gui_loadBankExt", "gui_listProg"},
    {"Bank Splitter", Loader::BankSplitter, "gui_loadBankSplit", "gui_listProg1"},
    {"Bank List", Loader::BankList, "gui_loadBankList", "gui_listProg2"},
};

// Writes `bytes` as `source`, the one file in `folder`, and loads it through the loader's real
// button. Returns what is not as a refused load leaves it: `message` ("title|text|kind") the
// one message shown, the window reset (no name shown, nothing listed, nothing to go on with),
// the source as it was and nothing written beside it.
QStringList refusedLoadProblems(mainWindow& w, Loader loader, const QString& folder,
                                const QString& source, const QByteArray& bytes,
                                const QString& message);

}  // namespace guitest

Q_DECLARE_METATYPE(guitest::Loader)

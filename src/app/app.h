#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "app/platform/folder_item.h"

// The application object: the program's only shared state. The tabs pass files, names, byte
// ranges and list rows to each other through it; nothing survives the run.
class App {
public:
    static constexpr int kTableSize = 128;

    FolderItem fileInLettura;
    FolderItem fileInScrittura;
    FolderItem bancoInLettura;
    FolderItem bancoInScrittura;
    qint64 rigaPatch = 0;
    // Program names are raw bytes from the dump, with no encoding of their own.
    std::array<QByteArray, kTableSize> nomiPatch{};
    std::array<qint64, kTableSize> offset_start{};
    std::array<qint64, kTableSize> offset_end{};
    FolderItem directoryInScrittura;
    qint8 CanaleMIDI = 1;
    QList<FolderItem> percorsiProg;
    FolderItem progSorgente;
    FolderItem progDestinazione;
    FolderItem progTemporaneo;

    static int MajorVersion();
    static int MinorVersion();
    static int BugVersion();
    // The version's three parts in decimal joined by ".", zeros included: "1.7.6", "2.0.0".
    static QString versionText(int major, int minor, int bug);
    // The program's own version so written.
    static QString versionText();
};

// The one instance, alive for the whole run.
App& app();

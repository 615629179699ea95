#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fixtures {

// Every file under a folder, hidden ones included, by its path below it, with its bytes: what a
// test compares before and after an action to see exactly what it wrote.
QMap<QString, QByteArray> filesUnder(const QString& folder);

// The names of everything right inside a folder, hidden ones, links, FIFOs and sockets included,
// in the order of their names.
QStringList everythingIn(const QString& folder);

// What a symbolic link says it leads to; empty where the path is no link.
QString linkTarget(const QString& path);

}  // namespace fixtures

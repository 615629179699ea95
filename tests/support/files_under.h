#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace fixtures {

// Every file under a folder, hidden ones included, by its path below it, with its bytes: what a
// test compares before and after an action to see exactly what it wrote.
QMap<QString, QByteArray> filesUnder(const QString& folder);

}  // namespace fixtures

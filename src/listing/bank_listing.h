#pragma once

// The listing of a bank (number and name of every program, in file order) in the three forms
// the Bank List tab exports. Each writer writes the whole file into an open device and returns
// false when the device did not take it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace listing {

// Lines "number;name" in UTF-8, no header.
bool writeCsv(QIODevice& out, const QStringList& names);
// A name as a CSV cell: quoted only when it would otherwise not stay one cell.
QString csvCell(const QString& name);

// An HTML 4.01 page with a two-column table. Names are raw name bytes, read as Latin-1.
bool writeHtml(QIODevice& out, const QList<QByteArray>& names);

// A worksheet: "Bank content" in A1, then number and name of each program as text cells.
bool writeXls(QIODevice& out, const QStringList& names);

}  // namespace listing

/*
 * Each text writer builds its whole output first: CSV and HTML lines, each ended by "\n", are
 * joined into one UTF-8 buffer and handed over in a single write. The XLS writer instead passes
 * records to ExcelWriter one by one and turns an IOException into false. Every writer numbers rows
 * from 1.
 */
#include "listing/bank_listing.h"

#include <QIODevice>

#include "app/platform/binary_stream.h"
#include "app/platform/exceptions.h"
#include "listing/excel_writer.h"

namespace listing {

namespace {

const QString kLineEnd = QStringLiteral("\n");

// Success only when the device reports every byte of the buffer written by this one call; a
// partial write counts as failure.
bool writeLines(QIODevice& out, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += (line + kLineEnd).toUtf8();
    }
    return out.write(bytes) == bytes.size();
}

// Shown numbers are 1-based: index 0 gives "1", index 9 gives "10".
QString number(qsizetype row) {
    return QString::number(row + 1);
}

}  // namespace

// Quoting happens when a semicolon, quote, CR or LF appears, with inner quotes doubled, so a;"b
// becomes "a;""b" and a plain name passes unchanged.
QString csvCell(const QString& name) {
    static const QString kSpecial = QStringLiteral(";\"\r\n");
    for (QChar c : name) {
        if (kSpecial.contains(c)) {
            QString quoted = name;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return name;
}

bool writeCsv(QIODevice& out, const QStringList& names) {
    QStringList lines;
    for (qsizetype r = 0; r < names.size(); ++r) {
        lines << number(r) + QLatin1Char(';') + csvCell(names[r]);
    }
    return writeLines(out, lines);
}

bool writeHtml(QIODevice& out, const QList<QByteArray>& names) {
    QStringList lines{
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\">"),
        QStringLiteral("<HTML><HEAD><meta http-equiv=\"Content-Type\" "
                       "content=\"text/html;charset=UTF-8\"><TITLE>Resoconto</TITLE>"),
        QStringLiteral("<style> th {font-size:large;} #td_spec { border-bottom:1px dashed "
                       "grey;height:25px;font-size:large;font-style: italic;} #td_spec_alt { "
                       "border-bottom:1px dashed grey;height:25px;font-size:large;}#tr_spec { "
                       "padding-top:15px; padding-bottom:15px} th {text-align: left;}</style>"),
        QStringLiteral("</HEAD><BODY style=\"font-family:Arial; font-size:80%; \">"),
        QStringLiteral("<H3>Bank Listing</h3>"),
        QStringLiteral("<hr>"),
        QStringLiteral("<table style=\"border: 1px solid #cccccc;\">"),
        QStringLiteral(" <tr><th>Number</th><th>Name</th></tr>"),
    };
    // Latin-1 decoding gives one character for every byte, and escaping turns &, <, > and " into
    // entities.
    for (qsizetype r = 0; r < names.size(); ++r) {
        lines << QStringLiteral("<tr>");
        lines << QStringLiteral("<td id =\"td_spec\" width=\"50px\">") + number(r) +
                     QStringLiteral("</td>");
        // A name comes from a dump file: it must not bring markup into the page.
        lines << QStringLiteral("<td id =\"td_spec_alt\" width=\"200px\">") +
                     QString::fromLatin1(names[r]).toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    lines << QStringLiteral("</table></BODY></HTML> ");
    return writeLines(out, lines);
}

bool writeXls(QIODevice& out, const QStringList& names) {
    try {
        BinaryStream stream(out);
        ExcelWriter writer(&stream);
        writer.BeginWrite();
        // The title takes row 0, so program r goes to row r + 1, with its number in column 0 and
        // its name in column 1.
        writer.WriteCell(0, 0, QStringLiteral("Bank content"));
        for (qsizetype r = 0; r < names.size(); ++r) {
            writer.WriteCell(r + 1, 0, number(r));
            writer.WriteCell(r + 1, 1, names[r]);
        }
        writer.EndWrite();
        return true;
    } catch (const IOException&) {
        return false;
    }
}

}  // namespace listing

#pragma once

#include <QString>
#include <QtGlobal>

// How a record-set column is written: its header text and the kind of cell its values become.
struct ExcelWriterColumn {
    static constexpr qint64 kUnknown = -1;
    static constexpr qint64 kText = 0;
    static constexpr qint64 kInteger = 1;
    static constexpr qint64 kFloat = 2;

    QString name;  // header text; empty: the field's name
    qint64 type = kUnknown;
    // Kept for the caller; the writer attaches no meaning to them.
    QString format;
    qint64 width = 2;
    qint64 decimals = 0;
};

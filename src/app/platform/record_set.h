#pragma once

#include <QSqlQuery>
#include <QString>

// One field of the current record.
struct DatabaseField {
    QString Name;
    QString StringValue;  // empty for NULL
    double DoubleValue = 0.0;
    qint64 IntegerValue = 0;
};

// The records of an executed query, walked from the first to the end as often as needed.
class RecordSet {
public:
    // The query must be executed and must not be forward-only (it is walked more than once).
    explicit RecordSet(QSqlQuery query);

    int FieldCount() const;
    // The field at `index`, counted from 1; throws std::out_of_range outside 1..FieldCount.
    DatabaseField IdxField(int index) const;
    void MoveFirst();
    void MoveNext();
    // True past the last record, and before the first move. (Not "EOF": the C library owns
    // that name as a macro.)
    bool IsEOF() const;

private:
    QSqlQuery query_;
};

// Whether a text is a plain decimal number: an optional sign, digits, and at most one ".".
bool IsNumeric(const QString& text);

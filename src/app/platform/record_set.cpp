/*
 * Wraps an executed, scrollable query so its records can be walked from the first again. Each
 * field is read as text, double and clamped integer at once.
 */
#include "app/platform/record_set.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

qint64 integerOf(const QVariant& v) {
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    // A Double never takes toLongLong's answer: it goes through trunc below, so 3.7 gives 3.
    if (ok && v.typeId() != QMetaType::Double) {
        return i;
    }
    // Texts such as "3.5" and real values: the whole part, held within the 64-bit range.
    const double d = std::trunc(v.toDouble());
    if (std::isnan(d)) {
        return 0;
    }
    // This is 2^63, past the qint64 range, so the limits are returned instead of an overflowing
    // cast.
    if (d >= 9.2233720368547758e18) {
        return std::numeric_limits<qint64>::max();
    }
    if (d <= -9.2233720368547758e18) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(d);
}

}  // namespace

RecordSet::RecordSet(QSqlQuery query) : query_(std::move(query)) {
    if (query_.isForwardOnly()) {
        throw std::invalid_argument("a record set needs a query that can go back to its start");
    }
}

int RecordSet::FieldCount() const {
    return query_.record().count();
}

DatabaseField RecordSet::IdxField(int index) const {
    if (index < 1 || index > FieldCount()) {
        throw std::out_of_range("no field " + std::to_string(index));
    }
    const int i = index - 1;
    // Before the first move or past the end there is no record, so the value is null: empty text
    // and zeros.
    const QVariant v = query_.isValid() ? query_.value(i) : QVariant();
    DatabaseField f;
    f.Name = query_.record().fieldName(i);
    f.StringValue = v.isNull() ? QString() : v.toString();
    f.DoubleValue = v.toDouble();
    f.IntegerValue = integerOf(v);
    return f;
}

void RecordSet::MoveFirst() {
    query_.first();
}

void RecordSet::MoveNext() {
    query_.next();
}

bool RecordSet::IsEOF() const {
    return !query_.isValid();
}

bool IsNumeric(const QString& text) {
    static const QRegularExpression plainNumber(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return plainNumber.match(text).hasMatch();
}

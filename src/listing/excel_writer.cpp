#include "listing/excel_writer.h"

#include <QBuffer>
#include <initializer_list>

#include "app/messages.h"
#include "app/platform/binary_stream.h"
#include "app/platform/dictionary.h"
#include "app/platform/exceptions.h"
#include "app/platform/platform.h"
#include "app/platform/record_set.h"
#include "listing/excel_writer_column.h"

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kBlank = 0x0201;

constexpr quint16 kBiffVersion = 0x0000;
constexpr quint16 kWorksheet = 0x0010;
constexpr quint16 kCellXf = 0x0000;
constexpr quint16 kBlankXf = 0x0017;

// Rows and columns are stored as their low 16 bits.
quint16 low16(qint64 v) {
    return static_cast<quint16>(v & 0xFFFF);
}

// One whole record: the 16-bit header words, then whatever `payload` writes.
template <typename Payload>
QByteArray record(std::initializer_list<quint16> words, Payload payload) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryStream scratch(buffer);
    scratch.LittleEndian = true;
    for (quint16 w : words) {
        scratch.WriteUInt16(w);
    }
    payload(scratch);
    return bytes;
}

QByteArray record(std::initializer_list<quint16> words) {
    return record(words, [](BinaryStream&) {});
}

bool isColumn(const std::any& value) {
    return std::any_cast<ExcelWriterColumn>(&value) != nullptr;
}

// The kind a column ends as once one more value has been judged: one text makes it text for
// good, a number with "." makes an integer column floating point.
qint64 afterGuess(qint64 type, qint64 guess) {
    switch (type) {
        case ExcelWriterColumn::kUnknown:
            return guess;
        case ExcelWriterColumn::kInteger:
            return guess;
        case ExcelWriterColumn::kFloat:
            return guess == ExcelWriterColumn::kText ? guess : type;
        default:
            return type;
    }
}

qint64 guessOf(const QString& value) {
    if (!IsNumeric(value)) {
        return ExcelWriterColumn::kText;
    }
    return value.contains(QLatin1Char('.')) ? ExcelWriterColumn::kFloat
                                            : ExcelWriterColumn::kInteger;
}

}  // namespace

ExcelWriter::ExcelWriter(BinaryStream* stream) {
    init(stream);
}

void ExcelWriter::init(BinaryStream* stream) {
    if (stream == nullptr) {
        platform().MsgBox(QString::fromLatin1(msg::kExcelWriterNeedsStream));
        return;
    }
    bstream = stream;
    bstream->LittleEndian = true;
}

void ExcelWriter::WriteBIFF(const QByteArray& bytes) {
    if (bstream == nullptr) {
        throw NilObjectException("ExcelWriter has no output stream");
    }
    // The whole record in one write, so a record is never left half-built by this side.
    bstream->Write(bytes);
}

void ExcelWriter::BeginWrite() {
    WriteBIFF(record({kBof, 8, kBiffVersion, kWorksheet, 0, 0}));
}

void ExcelWriter::EndWrite() {
    WriteBIFF(record({kEof, 0}));
}

QByteArray ExcelWriter::labelText(const QString& text) {
    QByteArray ascii;
    for (char32_t c : text.toUcs4()) {
        if (c == U'\r' || c == U'\n') {
            continue;
        }
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    }
    // A longer text would overflow the length field and garble every record after it.
    ascii.truncate(kMaxLabelLength);
    return ascii;
}

void ExcelWriter::WriteCell(qint64 row, qint64 column, const QString& text) {
    const QByteArray t = labelText(text);
    const auto n = static_cast<quint16>(t.size());
    WriteBIFF(record({kLabel, static_cast<quint16>(n + 8), low16(row), low16(column), kCellXf, n},
                     [&t](BinaryStream& s) { s.Write(t); }));
}

void ExcelWriter::WriteInt(qint64 row, qint64 column, qint32 value) {
    // Bit 0 clear: not divided by 100; bit 1 set: an integer in bits 2 to 31.
    const auto rk =
        static_cast<quint32>((static_cast<quint64>(static_cast<qint64>(value)) << 2) | 2);
    WriteBIFF(record({kRk, 10, low16(row), low16(column), kCellXf},
                     [rk](BinaryStream& s) { s.WriteInt32(static_cast<qint32>(rk)); }));
}

void ExcelWriter::WriteDouble(qint64 row, qint64 column, double value) {
    WriteBIFF(record({kNumber, 14, low16(row), low16(column), kCellXf},
                     [value](BinaryStream& s) { s.WriteDouble(value); }));
}

void ExcelWriter::WriteCell(qint64 row, qint64 column) {
    WriteBIFF(record({kBlank, 6, low16(row), low16(column), kBlankXf}));
}

void ExcelWriter::ProcessRecordSet(RecordSet* records, Dictionary* columns, bool writeHeader,
                                   qint64 scanRows) {
    // Only a dictionary whose first value is a column is the caller's description; anything
    // else is left alone and the kinds are guessed instead.
    const bool described =
        columns != nullptr && columns->Count() > 0 && isColumn(columns->Value(columns->Key(0)));
    Dictionary own;
    Dictionary& dict = described ? *columns : own;

    if (records != nullptr) {
        for (int i = 1; i <= records->FieldCount(); ++i) {
            const QString field = records->IdxField(i).Name;
            if (!isColumn(dict.Lookup(field))) {
                dict.setValue(field, ExcelWriterColumn{});
            }
        }
    }

    if (writeHeader && dict.Count() > 0) {
        col = 0;
        const auto header = [this](const ExcelWriterColumn& column, const QString& fallback) {
            WriteCell(row, col, column.name.isEmpty() ? fallback : column.name);
            ++col;
        };
        if (records != nullptr) {
            for (int i = 1; i <= records->FieldCount(); ++i) {
                const QString field = records->IdxField(i).Name;
                header(std::any_cast<const ExcelWriterColumn&>(dict.Value(field)), field);
            }
        } else {
            // A value that is not a column raises std::bad_any_cast here, to the caller.
            for (qsizetype i = 0; i < dict.Count(); ++i) {
                const QString& key = dict.Key(i);
                header(std::any_cast<const ExcelWriterColumn&>(dict.Value(key)), key);
            }
        }
        ++row;
    }

    if (records == nullptr) {
        return;
    }

    if (!described) {
        records->MoveFirst();
        for (qint64 scanned = 0; !records->IsEOF() && scanned < scanRows; ++scanned) {
            for (int i = 1; i <= records->FieldCount(); ++i) {
                const DatabaseField field = records->IdxField(i);
                if (field.StringValue.isEmpty()) {
                    continue;
                }
                auto& column = std::any_cast<ExcelWriterColumn&>(dict.Value(field.Name));
                column.type = afterGuess(column.type, guessOf(field.StringValue));
            }
            records->MoveNext();
        }
    }

    records->MoveFirst();
    while (!records->IsEOF()) {
        col = 0;
        for (int i = 1; i <= records->FieldCount(); ++i) {
            const DatabaseField field = records->IdxField(i);
            const qint64 type =
                std::any_cast<const ExcelWriterColumn&>(dict.Value(field.Name)).type;
            bool isNumber = false;
            field.StringValue.toDouble(&isNumber);
            if (field.StringValue.isEmpty()) {
                WriteCell(row, col);
            } else if (!isNumber) {
                // A text below the scanned rows of a number column, or in a column the caller
                // called numeric: as a number it would be a silent 0.
                WriteCell(row, col, field.StringValue);
            } else if (type == ExcelWriterColumn::kFloat) {
                WriteDouble(row, col, field.DoubleValue);
            } else if (type == ExcelWriterColumn::kInteger) {
                WriteDouble(row, col, static_cast<double>(field.IntegerValue));
            } else {
                WriteCell(row, col, field.StringValue);
            }
            ++col;
        }
        ++row;
        records->MoveNext();
    }
}

void ExcelWriter::WriteDouble(qint64 row, qint64 column, double value, const QString& format) {
    // The sheet carries no FORMAT or XF records a format could refer to, so the format is
    // ignored and the value is written as a plain number.
    Q_UNUSED(format);
    WriteDouble(row, column, value);
}

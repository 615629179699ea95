#include "listing/excel_writer.h"

#include <QBuffer>
#include <initializer_list>

#include "app/messages.h"
#include "app/platform/binary_stream.h"
#include "app/platform/exceptions.h"
#include "app/platform/platform.h"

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

void ExcelWriter::WriteDouble(qint64 row, qint64 column, double value, const QString& format) {
    // The sheet carries no FORMAT or XF records a format could refer to, so the format is
    // ignored and the value is written as a plain number.
    Q_UNUSED(format);
    WriteDouble(row, column, value);
}

/*
 * Turns numbers into bytes in the order LittleEndian picks and passes every byte array to Write,
 * the one place that touches the device and turns a short write into IOException.
 */
#include "app/platform/binary_stream.h"

#include <QIODevice>
#include <QtEndian>
#include <bit>

#include "app/platform/exceptions.h"

template <typename T>
void BinaryStream::writeNumber(T value) {
    const T ordered = LittleEndian ? qToLittleEndian(value) : qToBigEndian(value);
    Write(QByteArray(reinterpret_cast<const char*>(&ordered), sizeof ordered));
}

void BinaryStream::WriteUInt8(quint8 value) {
    Write(QByteArray(1, static_cast<char>(value)));
}

void BinaryStream::WriteUInt16(quint16 value) {
    writeNumber(value);
}

void BinaryStream::WriteInt32(qint32 value) {
    writeNumber(value);
}

void BinaryStream::WriteDouble(double value) {
    // A double is written as its 64-bit pattern, so it gets the same byte-order swap as the
    // integers.
    writeNumber(std::bit_cast<quint64>(value));
}

void BinaryStream::Write(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    const qint64 written = device_.write(bytes);
    if (written != bytes.size()) {
        throw IOException(
            QStringLiteral("write failed: %1").arg(device_.errorString()).toStdString());
    }
}

#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Typed writes into an open device. Every write is all or nothing for the caller: a device that
// takes fewer bytes than asked raises IOException. The stream never opens or closes the device.
class BinaryStream {
public:
    explicit BinaryStream(QIODevice& device) : device_(device) {}

    // Byte order of the multi-byte writes; big-endian unless set.
    bool LittleEndian = false;

    void WriteUInt8(quint8 value);
    void WriteUInt16(quint16 value);
    void WriteInt32(qint32 value);
    void WriteDouble(double value);
    void Write(const QByteArray& bytes);

    QIODevice& device() const { return device_; }

private:
    template <typename T>
    void writeNumber(T value);

    QIODevice& device_;
};

/*
 * Builds SysEx dump fixtures in memory and does the small file reads and writes the tests need.
 * program fills a kProgramLength buffer with a seven-bit pattern and then overwrites it with the
 * header, device, bank, program, name and closing 0xF7, so later writes win over pattern bytes.
 * bank and headed put programs back to back, fatten wraps a dump in extraMessage on both sides,
 * and withByte changes one byte of a copy.
 */
#include "support/dumps.h"

#include <QFile>
#include <stdexcept>

#include "sysex/dump_format.h"

namespace fixtures {

// left cuts a longer name to kNameLength and the zero padding fills a shorter one, so the field is
// always exactly kNameLength bytes.
QByteArray nameField(const QByteArray& name) {
    QByteArray field = name.left(static_cast<int>(sysex::kNameLength));
    field.append(QByteArray(static_cast<int>(sysex::kNameLength) - field.size(), '\0'));
    return field;
}

QByteArray program(int bank, int programIndex, const QByteArray& name, int deviceId,
                   std::uint8_t seed) {
    QByteArray p(static_cast<int>(sysex::kProgramLength), '\0');
    for (int i = 0; i < p.size(); ++i) {
        // Each byte is (i * 7 + seed) kept to seven bits, so every pattern byte stays below 0x80;
        // with seed 1 the bytes run 1, 8, 15, 22 and so on.
        p[i] = static_cast<char>((i * 7 + seed) & 0x7F);
    }
    for (std::size_t i = 0; i < sysex::kHeader.size(); ++i) {
        p[static_cast<int>(i)] = static_cast<char>(sysex::kHeader[i]);
    }
    p[static_cast<int>(sysex::kDeviceIdOffset)] = static_cast<char>(deviceId);
    p[static_cast<int>(sysex::kBankIndexOffset)] = static_cast<char>(bank);
    p[static_cast<int>(sysex::kProgramIndexOffset)] = static_cast<char>(programIndex);
    // The replacement is exactly kNameLength bytes, so the program keeps its length.
    p.replace(static_cast<int>(sysex::kNameOffset), static_cast<int>(sysex::kNameLength),
              nameField(name));
    p[static_cast<int>(sysex::kProgramLength) - 1] = static_cast<char>(0xF7);
    return p;
}

QByteArray bank(int count) {
    QByteArray b;
    for (int i = 0; i < count; ++i) {
        // The seed is i cast to uint8_t, so every program in a bank carries a different pattern,
        // wrapping after 256.
        b += program(0, i, "Prog " + QByteArray::number(i + 1), 0, static_cast<std::uint8_t>(i));
    }
    return b;
}

QByteArray extraMessage() {
    return QByteArray::fromHex("f00020322011023c4000f7");
}

QByteArray fatten(const QByteArray& dump) {
    return extraMessage() + dump + extraMessage();
}

QByteArray headed(int length) {
    QByteArray b;
    // Whole programs are appended until the buffer reaches length, then left cuts it; a length of
    // kProgramLength + 9 gives one whole program and the first 9 bytes of the next, and a length
    // of 0 gives an empty array.
    for (int i = 0; b.size() < length; ++i) {
        b += program(0, i, "Init Program", 0, static_cast<std::uint8_t>(1 + i));
    }
    return b.left(length);
}

QByteArray withByte(QByteArray bytes, int position, int value) {
    // position must lie inside bytes, since operator[] writes in place.
    bytes[position] = static_cast<char>(value);
    return bytes;
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed open or a short write throws, so no test runs on a partial fixture.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write fixture " + path.toStdString());
    }
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened reads as empty, the same as an empty file.
        return {};
    }
    return f.readAll();
}

}  // namespace fixtures

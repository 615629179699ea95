#pragma once

// Dump fixtures built in code: a few bytes say more than a binary file.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace fixtures {

// A 291-byte DeepMind program: header, the given device, bank and program bytes, a name, and a
// recognisable pattern in the data so that moved bytes show.
QByteArray program(int bank = 0, int programIndex = 0, const QByteArray& name = "Init Program",
                   int deviceId = 0, std::uint8_t seed = 1);

// `count` programs back to back, numbered 0.. and named "Prog N".
QByteArray bank(int count = 128);

// An 11-byte extra message as the editor makes the synthesizer send it, on its own.
QByteArray extraMessage();

// The dump with an 11-byte extra message before and after it.
QByteArray fatten(const QByteArray& dump);

// A name field of 17 bytes from the given bytes, padded with zeros.
QByteArray nameField(const QByteArray& name);

// The given number of bytes of programs back to back: a valid header from 5 bytes on, whole
// programs, and the last one cut short where the length falls inside it.
QByteArray headed(int length);

// The bytes with one of them changed.
QByteArray withByte(QByteArray bytes, int position, int value);

// Writes bytes to a file; returns its path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace fixtures

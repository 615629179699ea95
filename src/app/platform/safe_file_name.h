#pragma once

#include <QByteArray>
#include <QString>

// A file name made from raw dump bytes that every common file system accepts and that names a
// file inside its folder: path separators, control characters and the characters Windows
// refuses become "_", and "." or ".." never come out. Bytes of 0x80 and above stand for their
// Latin-1 characters.
QString safeFileName(const QByteArray& rawName);

/*
 * Maps each raw byte to exactly one character, with refused bytes becoming "_", so the name keeps
 * its byte count; a name that is exactly "." or ".." is then filled with underscores.
 */
#include "app/platform/safe_file_name.h"

namespace {
bool isRefused(unsigned char c) {
    if (c < 0x20 || c == 0x7F) {
        return true;
    }
    switch (c) {
        case '/':
        case '\\':
        case ':':
        case '<':
        case '>':
        case '"':
        case '|':
        case '?':
        case '*':
            return true;
        default:
            return false;
    }
}
}  // namespace

QString safeFileName(const QByteArray& rawName) {
    QString name;
    name.reserve(rawName.size());
    for (const char byte : rawName) {
        const auto c = static_cast<unsigned char>(byte);
        name.append(isRefused(c) ? QChar(u'_') : QChar(static_cast<char16_t>(c)));
    }
    // Only a whole name of dots is caught: "..a" stays as it is, and ".." becomes "__".
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        name.fill(u'_');
    }
    return name;
}

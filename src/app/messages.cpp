/*
 * Builds a message's shown text from its UTF-8 lines joined by endOfLine; textNaming puts a file's
 * name on its own line between them.
 */
#include "app/messages.h"

QString endOfLine() {
    return QStringLiteral("\n");
}

QString Message::text() const {
    QString t = QString::fromUtf8(line1);
    if (line2 != nullptr) {
        t += endOfLine() + QString::fromUtf8(line2);
    }
    return t;
}

QString Message::textNaming(const QString& name) const {
    QString t = QString::fromUtf8(line1) + endOfLine() + name;
    if (line2 != nullptr) {
        t += endOfLine() + QString::fromUtf8(line2);
    }
    return t;
}

/*
 * Builds Qt dialog filters and case-insensitive suffix checks from a FileType, and keeps one
 * lazily made SysEx type that SysEx() returns by reference, making it on first use.
 */
#include "app/my_types.h"

#include <QFileInfo>
#include <memory>

QString FileType::dialogFilter() const {
    return QStringLiteral("%1 (*.%2 *.%3)").arg(Name, Extensions.toLower(), Extensions.toUpper());
}

bool FileType::matches(const QString& fileName) const {
    // Only the part after the last dot counts: "Bank.SYX" matches "syx", while "bank.syx.bak" has
    // suffix "bak" and does not.
    return QFileInfo(fileName).suffix().compare(Extensions, Qt::CaseInsensitive) == 0;
}

namespace myTypes {
namespace {
std::unique_ptr<FileType> pSysEx;
}

void _Initialize() {
    if (pSysEx) {
        return;
    }
    pSysEx = std::make_unique<FileType>();
    pSysEx->Name = QStringLiteral("SysEx");
    pSysEx->Extensions = QStringLiteral("syx");
    pSysEx->MacType = QString();
    pSysEx->MacCreator = QString();
    pSysEx->MimeType = QStringLiteral("file/SysEx");
    pSysEx->Imported = true;
    pSysEx->ConformsTo = QString();
}

const FileType& SysEx() {
    _Initialize();
    return *pSysEx;
}
}  // namespace myTypes

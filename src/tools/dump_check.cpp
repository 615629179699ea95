// The check every loaded dump passes first, and the repair of fat dumps.

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "ui/main_window.h"

namespace {

const Message& refusalOf(sysex::Verdict verdict) {
    switch (verdict) {
        case sysex::Verdict::TooShort:
            return msg::kTooShort;
        case sysex::Verdict::NotDeepMind:
            return msg::kNotDeepMind;
        default:
            return msg::kNotSysEx;
    }
}

// The repaired copies live in a folder of our own under the system's temporary folder, made
// with owner-only permissions under a name nobody can guess, so no other user can plant a link
// where a copy is about to be written. It goes away with the program.
FolderItem privateTemporaryFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    const QString base = platform().TemporaryFolder().path();
    if (!folder || !folder->isValid() || !QDir(folder->path()).exists() ||
        QFileInfo(folder->path()).absolutePath() != QFileInfo(base).absoluteFilePath()) {
        folder = std::make_unique<QTemporaryDir>(
            QDir(base).filePath(QStringLiteral("quorvantile-XXXXXX")));
        if (!folder->isValid()) {
            folder.reset();
            return {};
        }
    }
    return FolderItem(folder->path());
}

}  // namespace

sysex::SysExFileKind mainWindow::controllaProgConFurbata(const FolderItem& file) {
    const ReadResult head = readFileHead(file, static_cast<qint64>(sysex::kHeader.size()));
    if (!head.ok()) {
        showMessage(msg::kCannotRead);
        GUI_reset();
        return sysex::SysExFileKind::Rejected;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(head.bytes.constData());
    const sysex::Classification c =
        sysex::classify({bytes, static_cast<std::size_t>(head.bytes.size())},
                        static_cast<std::uint64_t>(file.Length()));
    if (c.kind() == sysex::SysExFileKind::Rejected) {
        showMessage(refusalOf(c.verdict));
        GUI_reset();
    }
    return c.kind();
}

namespace {

// Writes the loaded file without its extra messages into the private folder and puts the copy
// in the file's place. False when it failed; the failure has been reported and the window reset.
bool repairInto(mainWindow& w, FolderItem& loaded, const QString& temporaryName, qint64 cap,
                QByteArray* original) {
    const FolderItem folder = privateTemporaryFolder();
    if (folder.isNil()) {
        w.showMessage(msg::kCannotCreateTempIo);
        w.GUI_reset();
        return false;
    }
    const ReadResult source = readWholeFile(loaded, cap);
    if (!source.ok()) {
        w.showMessage(msg::kCannotRead);
        w.GUI_reset();
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.bytes.constData());
    const sysex::Bytes repaired =
        sysex::repair({bytes, static_cast<std::size_t>(source.bytes.size())});
    const FolderItem copy = folder.Child(temporaryName);
    const QByteArray out(reinterpret_cast<const char*>(repaired.data()),
                         static_cast<qsizetype>(repaired.size()));
    if (!writeFileAtomically(copy, out, WriteMode::ReplaceScratch).ok()) {
        w.showMessage(msg::kCannotCreateTemp);
        w.GUI_reset();
        return false;
    }
    loaded = copy;
    if (original != nullptr) {
        *original = source.bytes;
    }
    return true;
}

}  // namespace

bool mainWindow::correggiProg(QByteArray* original) {
    return repairInto(*this, app().fileInLettura, QStringLiteral("tempProg.syx"),
                      static_cast<qint64>(sysex::kLargestProgramSized), original);
}

bool mainWindow::correggiBank(QByteArray* original) {
    return repairInto(*this, app().bancoInLettura, QStringLiteral("temp.syx"),
                      static_cast<qint64>(sysex::kLargestFatBank), original);
}

bool mainWindow::openAndCheck(FolderItem& chosen, sysex::SysExFileKind wanted,
                              const Message& wrongKind, const Message& cancelled,
                              bool resetAfterCancel) {
    GUI_reset();
    gui_resetButton->setEnabled(true);
    chosen = platform().OpenDialog(QStringLiteral("Select a SysEx file"), myTypes::SysEx());
    if (chosen.isNil()) {
        showMessage(cancelled);
        if (resetAfterCancel) {
            GUI_reset();
        }
        return false;
    }
    const sysex::SysExFileKind kind = controllaProgConFurbata(chosen);
    if (kind == sysex::SysExFileKind::Rejected) {
        return false;  // reported, and the window reset, by the check
    }
    if (kind != wanted) {
        showMessage(wrongKind);
        GUI_reset();
        return false;
    }
    return true;
}

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/platform/file_io.h"
#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/unprivileged.h"

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(ReadWholeFile, RefusesWhatIsLargerThanTheCap) {
    QTemporaryDir dir;
    const QString path = fixtures::writeFile(dir.filePath("a.syx"), QByteArray(100, 'x'));
    EXPECT_TRUE(readWholeFile(FolderItem(path), 100).ok());
    const ReadResult r = readWholeFile(FolderItem(path), 99);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.tooLarge);
    EXPECT_TRUE(r.bytes.isEmpty());
}

TEST(ReadWholeFile, FoldersAndMissingFilesAreErrors) {
    QTemporaryDir dir;
    EXPECT_FALSE(readWholeFile(FolderItem(dir.path()), 1000).ok());
    EXPECT_FALSE(readWholeFile(FolderItem(dir.filePath("gone.syx")), 1000).ok());
    EXPECT_FALSE(readWholeFile(FolderItem(), 1000).ok());
    EXPECT_EQ(readFileHead(FolderItem(fixtures::writeFile(dir.filePath("h"), "abcdef")), 5).bytes,
              "abcde");
}

TEST(AtomicWrite, ReplacesAndCreatesOnlyIfAbsent) {
    QTemporaryDir dir;
    const FolderItem target(dir.filePath("out.syx"));
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("first")).ok());
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("second")).ok());
    EXPECT_EQ(fixtures::readFile(target.path()), "second");

    ASSERT_TRUE(writeFileAtomically(target, QByteArray("scratch"), WriteMode::ReplaceScratch).ok());
    EXPECT_EQ(fixtures::readFile(target.path()), "scratch");
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("second"), WriteMode::ReplaceScratch).ok());

    const WriteResult refused =
        writeFileAtomically(target, QByteArray("third"), WriteMode::CreateOnlyIfAbsent);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.alreadyExists);
    EXPECT_EQ(fixtures::readFile(target.path()), "second");

    const FolderItem fresh(dir.filePath("new.syx"));
    EXPECT_TRUE(writeFileAtomically(fresh, QByteArray("new"), WriteMode::CreateOnlyIfAbsent).ok());
    EXPECT_EQ(fixtures::readFile(fresh.path()), "new");
    EXPECT_EQ(entries(dir.path()), (QStringList{"new.syx", "out.syx"}));
}

TEST(AtomicWrite, FailingProducerLeavesNothingBehind) {
    QTemporaryDir dir;
    for (WriteMode mode :
         {WriteMode::ReplaceExisting, WriteMode::CreateOnlyIfAbsent, WriteMode::ReplaceScratch}) {
        const FolderItem target(dir.filePath("out.syx"));
        const WriteResult r = writeFileAtomically(
            target, [](QIODevice& d) { return d.write("partial") == 7 && false; }, mode);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(entries(dir.path()).isEmpty());
    }
}

// A bank is refused while it is being written; a program fits in the file's write buffer, so
// every write reports success and the disk refuses it only at the flush.
TEST(AtomicWrite, DeviceFailingAfterSomeBytesLeavesNothingBehind) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("existing.syx");
    for (const QByteArray& content : {fixtures::bank(), fixtures::program()}) {
        for (WriteMode mode : {WriteMode::ReplaceExisting, WriteMode::CreateOnlyIfAbsent,
                               WriteMode::ReplaceScratch}) {
            fixtures::writeFile(existing, "keep me");
            SCOPED_TRACE(testing::Message()
                         << content.size() << " bytes, mode " << static_cast<int>(mode));
            const FolderItem target(
                dir.filePath(mode == WriteMode::CreateOnlyIfAbsent ? "fresh.syx" : "existing.syx"));
            WriteResult r;
            {
                fixtures::FileSizeLimit limit(100);
                r = writeFileAtomically(target, content, mode);
            }
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(entries(dir.path()), QStringList{"existing.syx"});
            EXPECT_EQ(fixtures::readFile(existing), "keep me");
        }
    }
}

TEST(AtomicWrite, ReadOnlyFolderIsReportedAndLeftEmpty) {
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (WriteMode mode :
         {WriteMode::ReplaceExisting, WriteMode::CreateOnlyIfAbsent, WriteMode::ReplaceScratch}) {
        WriteResult r;
        {
            fixtures::Unprivileged asUser;
            r = writeFileAtomically(FolderItem(locked + "/out.syx"), QByteArray("x"), mode);
        }
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(entries(locked).isEmpty());
    }
}

TEST(AtomicWrite, NilDestinationIsAnError) {
    EXPECT_FALSE(writeFileAtomically(FolderItem(), QByteArray("x")).ok());
}

}  // namespace

/*
 * Runs readWholeFile, readFileHead and writeFileAtomically against real files in temporary
 * folders. Reading is checked against the size cap and against folders, missing files, FIFOs,
 * sockets and devices, reached directly or through links. Writing is checked in each WriteMode:
 * replacement, refusal of a name in use, and leftovers after a failing producer, a size limit or a
 * read-only folder. It is also checked for modes under a default ACL and for files or links that
 * take the name mid-write. Fixtures limit file size, drop privileges or hook the write's steps,
 * but only while in scope. One test skips without root.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/platform/file_io.h"
#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/files_under.h"
#include "support/unprivileged.h"
#include "support/write_hook.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Hidden entries are listed too, so a dot-named leftover of a write would show up.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The cap is inclusive: a 100-byte file is read with a cap of 100 and refused with 99, marked
// tooLarge and with no bytes.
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
    // A folder, a missing file and an empty FolderItem all fail rather than read as empty.
    EXPECT_FALSE(readWholeFile(FolderItem(dir.path()), 1000).ok());
    EXPECT_FALSE(readWholeFile(FolderItem(dir.filePath("gone.syx")), 1000).ok());
    EXPECT_FALSE(readWholeFile(FolderItem(), 1000).ok());
    // The head read returns the first 5 bytes of "abcdef" and ignores the rest.
    EXPECT_EQ(readFileHead(FolderItem(fixtures::writeFile(dir.filePath("h"), "abcdef")), 5).bytes,
              "abcde");
}

// Opening a FIFO for reading waits until someone writes to it, and a device never ends: neither
// is opened, whatever it is called and however it is reached.
TEST(ReadWholeFile, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.syx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socket = dir.filePath("socket.syx");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zero-initialised and at most size - 1 bytes are copied, so sun_path stays
    // null-terminated.
    std::strncpy(address.sun_path, QFile::encodeName(socket).constData(),
                 sizeof address.sun_path - 1);
    // Binding creates the socket file at the path, and the socket stays open until the loop is
    // done.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QString linkToFifo = dir.filePath("link to fifo.syx");
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString linkToDevice = dir.filePath("zero.syx");
    ASSERT_TRUE(QFile::link("/dev/zero", linkToDevice));

    for (const QString& path : {fifo, socket, linkToFifo, linkToDevice, QString("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        const ReadResult whole = readWholeFile(FolderItem(path), 1000);
        EXPECT_FALSE(whole.ok());
        // Each refusal is reported without tooLarge and with no bytes, so the caller does not
        // mistake it for a size problem.
        EXPECT_FALSE(whole.tooLarge);
        EXPECT_TRUE(whole.bytes.isEmpty());
        EXPECT_FALSE(readFileHead(FolderItem(path), 5).ok());
    }
    ::close(listening);

    // A link to a regular file is that file.
    const QString linkToFile = dir.filePath("link.syx");
    ASSERT_TRUE(QFile::link(fixtures::writeFile(dir.filePath("a.syx"), "abc"), linkToFile));
    // A cap of 3 equals the file's size, so the link reads as the three-byte file.
    EXPECT_EQ(readWholeFile(FolderItem(linkToFile), 3).bytes, "abc");
}

TEST(AtomicWrite, ReplacesAndCreatesOnlyIfAbsent) {
    QTemporaryDir dir;
    const FolderItem target(dir.filePath("out.syx"));
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("first")).ok());
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("second")).ok());
    EXPECT_EQ(fixtures::readFile(target.path()), "second");

    // ReplaceScratch also replaces the content of an existing file.
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("scratch"), WriteMode::ReplaceScratch).ok());
    EXPECT_EQ(fixtures::readFile(target.path()), "scratch");
    ASSERT_TRUE(writeFileAtomically(target, QByteArray("second"), WriteMode::ReplaceScratch).ok());

    // The refusal carries alreadyExists and leaves "second" in place. The final listing shows that
    // none of the writes left a temporary behind.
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
            // Create-only writes go to a fresh name, so existing.syx must keep "keep me" in every
            // mode.
            const FolderItem target(
                dir.filePath(mode == WriteMode::CreateOnlyIfAbsent ? "fresh.syx" : "existing.syx"));
            WriteResult r;
            {
                // The limit holds only during this write, so the setup and the checks below run
                // without it.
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
    // The outer folder stays reachable by others, while locked has no write bit for anyone, so
    // only privileges that bypass permissions could create entries in it.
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
            // Privileges are dropped only around the write, so the checks run with the test's own
            // rights.
            fixtures::Unprivileged asUser;
            r = writeFileAtomically(FolderItem(locked + "/out.syx"), QByteArray("x"), mode);
        }
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(entries(locked).isEmpty());
    }
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    // A failed stat yields 07777, which matches no expected mode, so a missing file fails the
    // comparison.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// A written file's mode is what open() with O_CREAT and 0666 gives any new file in its folder:
// here the folder's default ACL, wider than the umask for the group and others. A file that is
// replaced keeps its own mode.
TEST(AtomicWrite, ANewFileGetsTheModeOfTheFoldersDefaultAcl) {
    QTemporaryDir dir;
    ASSERT_EQ(QProcess::execute("setfacl", {"-d", "-m", "u::rw,g::rw,o::r", dir.path()}), 0);
    const QString kept = fixtures::writeFile(dir.filePath("kept.syx"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0604), 0);
    const struct {
        WriteMode how;
        const char* name;
        mode_t mode;
    } cases[] = {{WriteMode::ReplaceExisting, "replace.syx", 0664},
                 {WriteMode::CreateOnlyIfAbsent, "create.syx", 0664},
                 {WriteMode::ReplaceScratch, "scratch.syx", 0664},
                 {WriteMode::ReplaceExisting, "kept.syx", 0604}};
    std::vector<WriteResult> results;
    // With a default ACL on the folder the umask is not applied, so 077 does not narrow 0666. The
    // reference file made by open gets 0664, and each new file from the writer must match it.
    // Results are checked only after the mask is restored.
    const mode_t savedMask = ::umask(077);
    ::close(::open(QFile::encodeName(dir.filePath("made by open")).constData(),
                   O_CREAT | O_EXCL | O_WRONLY, 0666));
    for (const auto& c : cases) {
        results.push_back(writeFileAtomically(FolderItem(dir.filePath(c.name)), "new", c.how));
    }
    ::umask(savedMask);

    EXPECT_EQ(modeOf(dir.filePath("made by open")), 0664u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(results[i].ok()) << results[i].error.toStdString();
        // kept.syx was chmodded to 0604 and keeps that mode when replaced.
        EXPECT_EQ(modeOf(dir.filePath(cases[i].name)), cases[i].mode);
        EXPECT_EQ(fixtures::readFile(dir.filePath(cases[i].name)), "new");
    }
    EXPECT_EQ(entries(dir.path()), (QStringList{"create.syx", "kept.syx", "made by open",
                                                "replace.syx", "scratch.syx"}));
}

TEST(AtomicWrite, NilDestinationIsAnError) {
    EXPECT_FALSE(writeFileAtomically(FolderItem(), QByteArray("x")).ok());
}

// Another user may put a link under a name the program is about to create in a folder they
// share: a link that leads to where they choose. Created only where absent, the file is written
// nowhere then, neither through the link nor in its place.
TEST(CreateOnlyIfAbsent, ANameInUseIsNeitherWrittenThroughNorReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a link of another user, and writing as nobody, need root";
    }
    const struct {
        const char* row;
        bool dangling;  // the link leads to a file that is not there yet
        bool asNobody;
    } rows[] = {{"a dangling link, written by nobody", true, true},
                {"a dangling link, written by root", true, false},
                {"a link to a file, written by nobody", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        QTemporaryDir dir;
        // Others get search rights so that nobody can reach shared and theirs below it.
        ASSERT_TRUE(QFile::setPermissions(dir.path(),
                                          QFile::permissions(dir.path()) | QFileDevice::ExeOther));
        const QString shared = dir.filePath("shared");
        const QString theirs = dir.filePath("theirs");
        ASSERT_TRUE(QDir().mkdir(shared) && QDir().mkdir(theirs));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);  // no sticky bit
        ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
        const QString target = theirs + "/planted.syx";
        if (!row.dangling) {
            fixtures::writeFile(target, "theirs");
        }
        const QString name = shared + "/1_Init.syx";
        ASSERT_TRUE(QFile::link(target, name));
        // The link belongs to uid and gid 1, not to root or nobody, in every row.
        ASSERT_EQ(::lchown(QFile::encodeName(name).constData(), 1, 1), 0);  // daemon's

        WriteResult r;
        {
            // Privileges are dropped only in the nobody rows, and the scope ends before the checks
            // run as root.
            std::optional<fixtures::Unprivileged> asNobody;
            if (row.asNobody) {
                asNobody.emplace();
            }
            r = writeFileAtomically(FolderItem(name), fixtures::program(),
                                    WriteMode::CreateOnlyIfAbsent);
        }

        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.alreadyExists);
        // The link must still lead to the planted target, shared must hold only the link, and
        // theirs must gain nothing: a dangling target is not created, and an existing one keeps
        // "theirs".
        EXPECT_EQ(fixtures::linkTarget(name), target);
        EXPECT_EQ(fixtures::everythingIn(shared), QStringList{"1_Init.syx"});
        EXPECT_EQ(fixtures::everythingIn(theirs),
                  row.dangling ? QStringList() : QStringList{"planted.syx"});
        if (!row.dangling) {
            EXPECT_EQ(fixtures::readFile(target), "theirs");
        }
    }
}

// Each way of taking a free name: the kernel's rename that never replaces, else a hard link,
// else an empty file made only where nothing is, which the complete file replaces. A file or a
// link that takes the name between the check and the naming is left as it was, and the write
// reports the name as taken; a free name is written.
TEST(CreateOnlyIfAbsent, ANameTakenJustBeforeTheNamingIsLeftAlone) {
    using write_seam::Moment;
    const struct {
        const char* way;
        int noReplaceRename;  // the errno that stands in for a file system without it
        int hardLink;
    } ways[] = {{"no-replace rename", 0, 0},
                {"hard link, where no-replace rename is not offered", EINVAL, 0},
                {"name held first, where neither is offered (FAT over FUSE)", EINVAL, EPERM}};
    enum class Appears { Nothing, AFile, ADanglingLink };
    for (const auto& way : ways) {
        for (const Appears appears : {Appears::Nothing, Appears::AFile, Appears::ADanglingLink}) {
            SCOPED_TRACE(testing::Message() << way.way << ", " << static_cast<int>(appears));
            QTemporaryDir dir;
            const QString name = dir.filePath("out.syx");
            const QString elsewhere = dir.filePath("elsewhere.syx");
            WriteResult r;
            {
                // A zero return lets a step proceed. At BeforeNaming the hook puts a 40-byte file
                // or a dangling link at the path about to be named.
                fixtures::WriteHook racing([&](Moment m, const QByteArray& path) {
                    if (m == Moment::NoReplaceRename) {
                        return way.noReplaceRename;
                    }
                    if (m == Moment::HardLink) {
                        return way.hardLink;
                    }
                    if (m == Moment::BeforeNaming && appears == Appears::AFile) {
                        fixtures::writeFile(QFile::decodeName(path), QByteArray(40, 'x'));
                    } else if (m == Moment::BeforeNaming && appears == Appears::ADanglingLink) {
                        QFile::link(elsewhere, QFile::decodeName(path));
                    }
                    return 0;
                });
                r = writeFileAtomically(FolderItem(name), fixtures::program(),
                                        WriteMode::CreateOnlyIfAbsent);
            }
            // A free name ends with the program written. A taken name is refused with
            // alreadyExists, and the 40 bytes or the link's target stay untouched.
            switch (appears) {
                case Appears::Nothing:
                    EXPECT_TRUE(r.ok()) << r.error.toStdString();
                    EXPECT_EQ(fixtures::readFile(name), fixtures::program());
                    break;
                case Appears::AFile:
                    EXPECT_FALSE(r.ok());
                    EXPECT_TRUE(r.alreadyExists);
                    EXPECT_EQ(fixtures::readFile(name), QByteArray(40, 'x'));
                    break;
                case Appears::ADanglingLink:
                    EXPECT_FALSE(r.ok());
                    EXPECT_TRUE(r.alreadyExists);
                    EXPECT_EQ(fixtures::linkTarget(name), elsewhere);
                    break;
            }
            // In every way and case the folder holds only out.syx: no temporary or held name
            // remains, and the dangling link is never followed to create elsewhere.syx.
            EXPECT_EQ(fixtures::everythingIn(dir.path()), QStringList{"out.syx"});
        }
    }
}

}  // namespace

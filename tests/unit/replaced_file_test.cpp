// A file the user chose to write over stays theirs: after the write it has the new bytes and
// everything else it had before, its owner, group, mode and ACL, as ls and getfacl show them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <optional>

#include "app/platform/file_io.h"
#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/files_under.h"
#include "support/ownership.h"
#include "support/unprivileged.h"
#include "support/write_hook.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace {

const QByteArray kOld = "old bytes";

// An old file of `length` bytes that no program or bank resembles.
QByteArray oldContent(qsizetype length) {
    if (length == 0) {
        return kOld;
    }
    QByteArray bytes(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>('a' + i % 26);
    }
    return bytes;
}

// A folder that other users may enter, for the tests that act as nobody.
QString enterableFolder(const QTemporaryDir& dir, const char* name) {
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther);
    const QString folder = dir.filePath(name);
    if (!QDir().mkdir(folder) || ::chmod(QFile::encodeName(folder).constData(), 0755) != 0) {
        return QString();
    }
    return folder;
}

struct Replaced {
    const char* row;
    const char* owner = nullptr;  // "user:group" given to the old file; nullptr keeps the writer's
    mode_t mode = 0644;           // given after the owner, which would clear set-group-ID
    QStringList acl = {};         // setfacl arguments for the old file
    QStringList folderAcl = {};   // setfacl arguments for the folder
    bool asNobody = false;        // written by the user nobody rather than by root
    rlim_t sizeLimit = 0;         // 0: none
    bool refused = false;         // the write fails and the old bytes stay
    qsizetype oldLength = 0;      // 0: the 9 bytes of kOld
    bool bank = false;            // a whole bank is written rather than a program
    bool rootsFolder = false;     // the folder is root's, 0755, rather than nobody's
    std::optional<write_seam::Moment> failAt = std::nullopt;  // a step that fails with EIO
    bool partlyDone = false;    // the failing step first does its part, as a file system may
    bool stepPassedBy = false;  // the write never comes to the failing step
    bool untouched = false;     // nothing at all is done to the old file, not even a reservation
    bool needsRoot() const { return owner != nullptr || asNobody || rootsFolder; }
};

void PrintTo(const Replaced& c, std::ostream* os) {
    *os << c.row;
}

// The steps that change the file written in place; its close changes nothing.
bool writesInPlace(write_seam::Moment m) {
    using write_seam::Moment;
    return m == Moment::InPlaceReserve || m == Moment::InPlaceWrite || m == Moment::InPlaceSync ||
           m == Moment::InPlaceCut || m == Moment::InPlaceCutSync;
}

// What a failing step may have done before it failed: a reservation on ext4 lengthens the file
// by what it got before the disk was full; a cut whose answer was lost took effect all the same.
void doPartOf(write_seam::Moment m, const QByteArray& path, qsizetype newLength) {
    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    if (m == write_seam::Moment::InPlaceReserve && st.st_size < newLength / 2) {
        ASSERT_EQ(::truncate(path.constData(), newLength / 2), 0);
    } else if (m == write_seam::Moment::InPlaceCut) {
        ASSERT_EQ(::truncate(path.constData(), newLength), 0);
    }
}

struct timespec changeTime(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ctim;
}

class ReplacedFile : public testing::TestWithParam<Replaced> {};

TEST_P(ReplacedFile, KeepsItsOwnerGroupModeAndAcl) {
    const Replaced& c = GetParam();
    if (c.needsRoot() && ::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to nobody:users and writing as nobody needs root";
    }
    QTemporaryDir dir;
    const QString folder = enterableFolder(dir, "folder");
    ASSERT_FALSE(folder.isEmpty());
    if (c.asNobody && !c.rootsFolder) {
        ASSERT_TRUE(fixtures::giveOwner(folder, "nobody", "nogroup"));  // nobody may write here
    }
    const QByteArray old = oldContent(c.oldLength);
    const QString path = fixtures::writeFile(folder + "/old.syx", old);
    if (c.owner != nullptr) {
        const QStringList names = QString::fromLatin1(c.owner).split(':');
        ASSERT_TRUE(fixtures::giveOwner(path, names[0].toLatin1().constData(),
                                        names[1].toLatin1().constData()));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
    if (!c.acl.isEmpty()) {
        ASSERT_TRUE(fixtures::setAcl(path, c.acl));
    }
    if (!c.folderAcl.isEmpty()) {  // given after the old file was made, so it has no part in it
        ASSERT_TRUE(fixtures::setAcl(folder, c.folderAcl));
    }
    const QString before = fixtures::ownerGroupModeAcl(path);
    const struct timespec changedBefore = changeTime(path);

    const QByteArray written = c.bank ? fixtures::bank() : fixtures::program(2, 5);
    QList<write_seam::Moment> reached;
    WriteResult r;
    {
        fixtures::WriteHook failing([&](write_seam::Moment m, const QByteArray& at) {
            reached << m;
            if (m != c.failAt) {
                return 0;
            }
            if (c.partlyDone) {
                doPartOf(m, at, written.size());
            }
            return EIO;
        });
        std::optional<fixtures::Unprivileged> asNobody;
        std::optional<fixtures::FileSizeLimit> limit;
        if (c.asNobody) {
            asNobody.emplace();
        }
        if (c.sizeLimit != 0) {
            limit.emplace(c.sizeLimit);
        }
        r = writeFileAtomically(FolderItem(path), written);
    }

    if (c.refused) {
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(fixtures::readFile(path), old);  // every byte, and the length
    } else {
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(fixtures::readFile(path), written);
    }
    EXPECT_EQ(fixtures::ownerGroupModeAcl(path).toStdString(), before.toStdString());
    EXPECT_EQ(fixtures::everythingIn(folder), QStringList{"old.syx"});
    if (c.failAt) {
        EXPECT_EQ(reached.contains(*c.failAt), !c.stepPassedBy);
    }
    if (c.untouched) {
        EXPECT_FALSE(std::any_of(reached.cbegin(), reached.cend(), writesInPlace));
        const struct timespec changedAfter = changeTime(path);
        EXPECT_EQ(changedAfter.tv_sec, changedBefore.tv_sec);
        EXPECT_EQ(changedAfter.tv_nsec, changedBefore.tv_nsec);
    }
}

using write_seam::Moment;

// nobody may not give a file to users, and so writes over a file of nobody and users in place.
Replaced inPlace(Replaced row) {
    row.owner = "nobody:users";
    row.mode = 0664;
    row.asNobody = true;
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplacedFile,
    testing::Values(
        Replaced{.row = "RootOverAFileOfNobodyAndUsers", .owner = "nobody:users", .mode = 0664},
        Replaced{.row = "ANamedAclEntry", .mode = 0640, .acl = {"-m", "u:daemon:r"}},
        // 0660 in ls -l, yet the owning group may only read.
        Replaced{.row = "AnAclMaskWiderThanTheGroupEntry",
                 .mode = 0600,
                 .acl = {"-m", "u::rw,g::r,m::rw,o::-"}},
        // The new file would inherit the folder's default ACL; the old one had none.
        Replaced{.row = "NoAclInAFolderWhoseDefaultAclNamesAUser",
                 .mode = 0600,
                 .folderAcl = {"-d", "-m", "u:daemon:rw"}},
        Replaced{.row = "ASetGroupIdFileOfAnotherGroup", .owner = "root:users", .mode = 02750},
        inPlace({.row = "NobodyOverAFileOfNobodyAndUsers"}),
        inPlace({.row = "NobodyInPlaceOverALongerFile", .oldLength = 10240}),
        // The write would stop at the limit and leave the file half new, half old.
        inPlace({.row = "NobodyInPlaceOverALongerFileUnderASizeLimitBelowTheContent",
                 .sizeLimit = 100,
                 .refused = true,
                 .oldLength = 10240,
                 .untouched = true}),
        inPlace({.row = "NobodyInPlaceABankOverALongerFileUnderASizeLimitBelowTheBank",
                 .sizeLimit = 20480,
                 .refused = true,
                 .oldLength = 40000,
                 .bank = true,
                 .untouched = true}),
        inPlace({.row = "NobodyInPlaceUnderASizeLimitSmallerThanTheContent",
                 .sizeLimit = 100,
                 .refused = true,
                 .untouched = true}),
        // A failure at each step of an in-place write, over an old file shorter than the new
        // content and over one longer: the old file whole under the error, or the new content
        // exactly under success, never a mix and never zeros.
        inPlace({.row = "NobodyInPlaceAReservationThatLengthensTheFileThenFails",
                 .refused = true,
                 .failAt = Moment::InPlaceReserve,
                 .partlyDone = true}),
        inPlace({.row = "NobodyInPlaceOverALongerFileAReservationThatFails",
                 .refused = true,
                 .oldLength = 10240,
                 .failAt = Moment::InPlaceReserve}),
        // A disk that fails once the first bytes are written, as a copy-on-write file system can
        // even after the room was reserved.
        inPlace({.row = "NobodyInPlaceFailingHalfwayThroughTheWrite",
                 .refused = true,
                 .oldLength = 10240,
                 .failAt = Moment::InPlaceWrite}),
        inPlace({.row = "NobodyInPlaceOverAShorterFileFailingHalfwayThroughTheWrite",
                 .refused = true,
                 .failAt = Moment::InPlaceWrite}),
        inPlace({.row = "NobodyInPlaceFailingAtTheSync",
                 .refused = true,
                 .failAt = Moment::InPlaceSync}),
        inPlace({.row = "NobodyInPlaceOverALongerFileFailingAtTheSync",
                 .refused = true,
                 .oldLength = 10240,
                 .failAt = Moment::InPlaceSync}),
        inPlace({.row = "NobodyInPlaceOverALongerFileFailingAtTheCut",
                 .refused = true,
                 .oldLength = 10240,
                 .failAt = Moment::InPlaceCut}),
        inPlace({.row = "NobodyInPlaceOverALongerFileACutSaidToFailThatTookEffect",
                 .oldLength = 10240,
                 .failAt = Moment::InPlaceCut,
                 .partlyDone = true}),
        inPlace({.row = "NobodyInPlaceOverAShorterFileThatIsNeverCut",
                 .failAt = Moment::InPlaceCut,
                 .stepPassedBy = true}),
        // Once cut, the file is the new content: nothing can bring back the tail, and putting
        // back the first bytes would leave the old file's start followed by zeros.
        inPlace({.row = "NobodyInPlaceOverALongerFileFailingAtTheSyncAfterTheCut",
                 .oldLength = 10240,
                 .failAt = Moment::InPlaceCutSync}),
        inPlace({.row = "NobodyInPlaceABankOverALongerFileFailingAtTheSyncAfterTheCut",
                 .oldLength = 40960,
                 .bank = true,
                 .failAt = Moment::InPlaceCutSync}),
        inPlace({.row = "NobodyInPlaceOverAShorterFileWithNoSyncAfterACut",
                 .failAt = Moment::InPlaceCutSync,
                 .stepPassedBy = true}),
        // Everything was synced before the close: what it reports changes nothing on disk.
        inPlace({.row = "NobodyInPlaceOverALongerFileFailingAtTheClose",
                 .oldLength = 10240,
                 .failAt = Moment::InPlaceClose}),
        inPlace({.row = "NobodyInPlaceOverAShorterFileFailingAtTheClose",
                 .failAt = Moment::InPlaceClose}),
        // Its old bytes can't be read back, so they could not be put back: it is refused before
        // anything is done to it, the reservation that would lengthen it included.
        Replaced{.row = "NobodyOverAWriteOnlyFileOfAnotherUser",
                 .owner = "daemon:daemon",
                 .mode = 0602,
                 .asNobody = true,
                 .refused = true,
                 .untouched = true},
        // A folder the user may not write takes no new file; the file itself is theirs to write.
        Replaced{.row = "NobodyOverItsOwnFileInRootsFolder",
                 .owner = "nobody:nogroup",
                 .mode = 0664,
                 .asNobody = true,
                 .oldLength = 10240,
                 .rootsFolder = true},
        // What the user may not write is not replaced, even where the folder would let it be.
        Replaced{.row = "NobodyOverItsOwnReadOnlyFile",
                 .owner = "nobody:nogroup",
                 .mode = 0444,
                 .asNobody = true,
                 .refused = true},
        Replaced{.row = "NobodyOverAFileOfRootItMayNotWrite",
                 .owner = "root:root",
                 .mode = 0644,
                 .asNobody = true,
                 .refused = true}),
    [](const testing::TestParamInfo<Replaced>& info) { return std::string(info.param.row); });

// A replacement's temporary file holds the new content before it has the old file's mode, and a
// descriptor opened on it then would stay good afterwards: so no one else may open it at all,
// whatever the umask and the folder's default ACL would give a new file.
TEST(ReplacedFileTemporary, IsOpenToNoOneButTheWriter) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "trying the temporary file as another user needs root";
    }
    QTemporaryDir dir;
    const QString folder = enterableFolder(dir, "folder");
    ASSERT_FALSE(folder.isEmpty());
    const QString path = fixtures::writeFile(folder + "/old.syx", kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(fixtures::setAcl(folder, {"-d", "-m", "u:nobody:rw,g::rw,o::rw"}));
    const QString before = fixtures::ownerGroupModeAcl(path);

    int seen = 0;
    mode_t modeWhenMade = 07777;
    int readOpen = 0;
    int writeOpen = 0;
    WriteResult r;
    {
        fixtures::WriteHook looking([&](Moment m, const QByteArray& temporary) {
            if (m != Moment::TemporaryMade) {
                return 0;
            }
            ++seen;
            struct stat st {};
            ::stat(temporary.constData(), &st);
            modeWhenMade = st.st_mode & 07777;
            fixtures::Unprivileged other;
            for (auto [flags, opened] : {std::pair{O_RDONLY, &readOpen}, {O_WRONLY, &writeOpen}}) {
                const int fd = ::open(temporary.constData(), flags);
                *opened = fd >= 0 ? 0 : errno;
                if (fd >= 0) {
                    ::close(fd);
                }
            }
            return 0;
        });
        const mode_t saved = ::umask(0);
        r = writeFileAtomically(FolderItem(path), fixtures::program(2, 5));
        ::umask(saved);
    }

    ASSERT_EQ(seen, 1);
    EXPECT_EQ(modeWhenMade & 077, 0u);  // with an ACL, the group's bits are its mask
    EXPECT_EQ(readOpen, EACCES);
    EXPECT_EQ(writeOpen, EACCES);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(fixtures::readFile(path), fixtures::program(2, 5));
    EXPECT_EQ(fixtures::ownerGroupModeAcl(path).toStdString(), before.toStdString());
}

// The user names the file a link leads to: that file is written, and the link stays a link.
// Where the link leads nowhere, the file is made there as open() would make it.
TEST(ReplacedFileThroughALink, WritesTheFileItLeadsTo) {
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a link that leads nowhere" : "a link to a file");
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath("elsewhere");
        const QString chosen = dir.filePath("chosen");
        ASSERT_TRUE(QDir().mkdir(elsewhere) && QDir().mkdir(chosen));
        const QString target = elsewhere + "/target.syx";
        QString before;
        if (dangling) {
            // What any new file there gets.
            ::close(::open(QFile::encodeName(elsewhere + "/made by open").constData(),
                           O_CREAT | O_EXCL | O_WRONLY, 0666));
            before = fixtures::ownerGroupModeAcl(elsewhere + "/made by open");
        } else {
            fixtures::writeFile(target, oldContent(1000));
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
            before = fixtures::ownerGroupModeAcl(target);
        }
        const QString link = chosen + "/link.syx";
        ASSERT_TRUE(QFile::link(target, link));

        const WriteResult r = writeFileAtomically(FolderItem(link), fixtures::program(2, 5));

        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(fixtures::linkTarget(link), target);
        EXPECT_EQ(fixtures::readFile(target), fixtures::program(2, 5));
        EXPECT_EQ(fixtures::ownerGroupModeAcl(target).toStdString(), before.toStdString());
        EXPECT_EQ(fixtures::everythingIn(chosen), QStringList{"link.syx"});
        EXPECT_EQ(fixtures::everythingIn(elsewhere).filter("target.syx"),
                  QStringList{"target.syx"});
        EXPECT_EQ(fixtures::everythingIn(elsewhere).size(), dangling ? 2 : 1);
    }
}

// A link made to a file that has gone: where the write fails, the file it made goes too.
TEST(ReplacedFileThroughALink, AFailedWriteTakesAwayTheFileItMade) {
    QTemporaryDir dir;
    const QString target = dir.filePath("target.syx");
    const QString link = dir.filePath("link.syx");
    ASSERT_TRUE(QFile::link(target, link));
    WriteResult r;
    {
        fixtures::FileSizeLimit limit(100);
        r = writeFileAtomically(FolderItem(link), fixtures::program(2, 5));
    }
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(fixtures::everythingIn(dir.path()), QStringList{"link.syx"});
    EXPECT_EQ(fixtures::linkTarget(link), target);
}

// A FIFO, a device, a socket or a folder under the chosen name is no file to replace, whether
// it is named directly or through a link: the write is refused and it stays what it was.
TEST(ReplacedFileNotRegular, IsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString things = dir.filePath("things");
    ASSERT_TRUE(QDir().mkdir(things));
    QStringList names;
    ASSERT_EQ(::mkfifo(QFile::encodeName(things + "/fifo.syx").constData(), 0644), 0);
    names << "fifo.syx";
    // The numbers of /dev/null, made here: the real one is never the test's to risk.
    if (::mknod(QFile::encodeName(things + "/null.syx").constData(), S_IFCHR | 0666,
                makedev(1, 3)) == 0) {
        names << "null.syx";
    } else {
        std::cout << "[  SKIPPED ] the device row: mknod is refused here (" << std::strerror(errno)
                  << ")\n";
    }
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(things + "/socket.syx").constData(),
                 sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    names << "socket.syx";
    ASSERT_TRUE(QDir().mkdir(things + "/folder.syx"));
    names << "folder.syx";

    const QString links = dir.filePath("links");
    ASSERT_TRUE(QDir().mkdir(links));
    for (const QString& name : names) {
        ASSERT_TRUE(QFile::link(things + "/" + name, links + "/" + name));
    }
    const auto identity = [](const QString& path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return std::tuple{st.st_dev, st.st_ino, st.st_mode, st.st_rdev};
    };

    for (const QString& name : names) {
        for (const QString& chosen : {things + "/" + name, links + "/" + name}) {
            SCOPED_TRACE(chosen.toStdString());
            const auto thing = identity(things + "/" + name);
            const auto named = identity(chosen);
            const WriteResult r = writeFileAtomically(FolderItem(chosen), fixtures::program());
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(identity(things + "/" + name), thing);
            EXPECT_EQ(identity(chosen), named);
        }
    }
    ::close(listening);
    names.sort();
    EXPECT_EQ(fixtures::everythingIn(things), names);
    EXPECT_EQ(fixtures::everythingIn(links), names);
}

// The kernel does not follow a link of another user in a shared sticky folder
// (fs.protected_symlinks), so that no one can send another's writes elsewhere: the program
// follows a link only as the kernel would, and so not that one either.
TEST(ReplacedFileThroughALink, IsNotFollowedWhereTheKernelWouldNotFollowIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a link of another user needs root to make";
    }
    const char* setting = "/proc/sys/fs/protected_symlinks";
    const QByteArray was = fixtures::readFile(setting).trimmed();
    if (was != "1" && !QFile(setting).open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "fs.protected_symlinks is " << was.toStdString()
                     << " and can't be set here, so the kernel follows every link";
    }
    struct Restore {
        QByteArray value;
        const char* path;
        ~Restore() {
            QFile f(path);
            if (value != "1" && f.open(QIODevice::WriteOnly)) {
                f.write(value);
            }
        }
    } restore{was, setting};
    if (was != "1") {
        QFile f(setting);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("1") == 1);
    }

    QTemporaryDir dir;
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString victim = fixtures::writeFile(dir.filePath("victim.syx"), kOld);
    const QString link = shared + "/out.syx";
    ASSERT_TRUE(QFile::link(victim, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 1, 1), 0);  // daemon's

    const WriteResult r = writeFileAtomically(FolderItem(link), fixtures::program());

    EXPECT_FALSE(r.ok());
    EXPECT_EQ(fixtures::readFile(victim), kOld);
    EXPECT_EQ(fixtures::linkTarget(link), victim);
    EXPECT_EQ(fixtures::everythingIn(shared), QStringList{"out.syx"});
}

// A file system mounted on a folder of its own for one test, and unmounted after it.
class Mounted {
public:
    // ramfs: owners of its own, but no ACLs.
    static std::unique_ptr<Mounted> ramfs(const QString& at) {
        return mountWith("mount", {"-t", "ramfs", "ramfs", at}, at);
    }
    // tmpfs of a given size, to be filled.
    static std::unique_ptr<Mounted> tmpfs(const QString& at, const QString& size) {
        return mountWith("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", at}, at);
    }
    // FAT, as on the USB sticks synthesizer files travel on: no owners and no ACLs. By the
    // kernel where it has FAT, else through FUSE.
    static std::unique_ptr<Mounted> fat(const QString& image, const QString& at) {
        if (!runQuietly("truncate", {"-s", "8M", image}) || !runQuietly("mkfs.vfat", {image})) {
            return nullptr;
        }
        auto kernel = mountWith("mount", {"-o", "loop", image, at}, at);
        return kernel ? std::move(kernel) : mountWith("fusefat", {"-o", "rw+", image, at}, at);
    }
    ~Mounted() { runQuietly("umount", {at_}); }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;

private:
    explicit Mounted(QString at) : at_(std::move(at)) {}
    // A refusal is expected on some machines, and is told by the test, not by the tool.
    static bool runQuietly(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    static std::unique_ptr<Mounted> mountWith(const QString& program, const QStringList& arguments,
                                              const QString& at) {
        return runQuietly(program, arguments) ? std::unique_ptr<Mounted>(new Mounted(at)) : nullptr;
    }
    QString at_;
};

// Where there is nothing to copy, the ACL calls say they are not supported there (and on FAT
// neither an owner nor a mode can be changed): that is no error, and the write goes on.
TEST(ReplacedFileWithoutAcls, IsWrittenOnRamfsAndFat) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a file system needs root";
    }
    for (const char* kind : {"ramfs", "FAT"}) {
        SCOPED_TRACE(kind);
        QTemporaryDir dir;
        const QString at = dir.filePath("mounted");
        ASSERT_TRUE(QDir().mkdir(at));
        const auto mounted =
            QString(kind) == "FAT" ? Mounted::fat(dir.filePath("fat.img"), at) : Mounted::ramfs(at);
        if (!mounted) {
            std::cout << "[  SKIPPED ] " << kind
                      << ": it can't be mounted here (no kernel support, no loop device and no "
                         "FUSE, or mkfs.vfat and fusefat are not installed)\n";
            continue;
        }
        const QString path = fixtures::writeFile(at + "/old.syx", kOld);
        const QString before = fixtures::ownerGroupModeAcl(path);
        const QByteArray written = fixtures::bank(2);

        const WriteResult r = writeFileAtomically(FolderItem(path), written);

        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(fixtures::readFile(path), written);
        EXPECT_EQ(fixtures::ownerGroupModeAcl(path).toStdString(), before.toStdString());
        EXPECT_EQ(QDir(at).entryList(QDir::Files | QDir::Hidden), QStringList{"old.syx"});

        // A file made only where none is takes its name there too, whichever way of taking a
        // free name the file system offers, and only once.
        const FolderItem fresh(at + "/new.syx");
        const WriteResult created =
            writeFileAtomically(fresh, written, WriteMode::CreateOnlyIfAbsent);
        EXPECT_TRUE(created.ok()) << created.error.toStdString();
        const WriteResult again =
            writeFileAtomically(fresh, fixtures::program(), WriteMode::CreateOnlyIfAbsent);
        EXPECT_TRUE(again.alreadyExists);
        EXPECT_EQ(fixtures::readFile(fresh.path()), written);
        EXPECT_EQ(QDir(at).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"new.syx", "old.syx"}));
    }
}

// On a full disk the room for the new content can't be reserved: the file written in place keeps
// every old byte and its length, and nothing is left beside it.
TEST(ReplacedFileInPlace, OnAFullFileSystemKeepsTheOldBytes) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a file system and writing as nobody need root";
    }
    QTemporaryDir dir;
    const QString at = enterableFolder(dir, "small");
    ASSERT_FALSE(at.isEmpty());
    const auto mounted = Mounted::tmpfs(at, "64k");
    if (!mounted) {
        GTEST_SKIP() << "a tmpfs can't be mounted here";
    }
    ASSERT_TRUE(fixtures::giveOwner(at, "nobody", "nogroup"));
    const QString path = fixtures::writeFile(at + "/old.syx", kOld);
    ASSERT_TRUE(fixtures::giveOwner(path, "nobody", "users"));  // so it is written in place
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    {
        QFile filler(at + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
    }
    const QString before = fixtures::ownerGroupModeAcl(path);

    WriteResult r;
    {
        fixtures::Unprivileged asNobody;
        r = writeFileAtomically(FolderItem(path), fixtures::bank());
    }

    EXPECT_FALSE(r.ok());
    EXPECT_EQ(fixtures::readFile(path), kOld);
    EXPECT_EQ(fixtures::ownerGroupModeAcl(path).toStdString(), before.toStdString());
    EXPECT_EQ(fixtures::everythingIn(at), (QStringList{"filler", "old.syx"}));
}

}  // namespace

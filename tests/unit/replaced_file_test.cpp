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
#include "support/ownership.h"
#include "support/unprivileged.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kOld = "old bytes";

struct Replaced {
    const char* row;
    const char* owner;  // "user:group" given to the old file; nullptr keeps the writer's own
    mode_t mode;
    QStringList acl;        // setfacl arguments for the old file
    QStringList folderAcl;  // setfacl arguments for the folder
    bool asNobody;          // written by the user nobody rather than by root
    rlim_t sizeLimit;       // 0: none
    bool refused = false;   // the write fails and the old bytes stay
    bool needsRoot() const { return owner != nullptr || asNobody; }
};

void PrintTo(const Replaced& c, std::ostream* os) {
    *os << c.row;
}

class ReplacedFile : public testing::TestWithParam<Replaced> {};

TEST_P(ReplacedFile, KeepsItsOwnerGroupModeAndAcl) {
    const Replaced& c = GetParam();
    if (c.needsRoot() && ::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to nobody:users and writing as nobody needs root";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther));
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    if (c.asNobody) {
        ASSERT_TRUE(fixtures::giveOwner(folder, "nobody", "nogroup"));  // nobody may write here
    }
    const QString path = fixtures::writeFile(folder + "/old.syx", kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
    if (c.owner != nullptr) {
        const QStringList names = QString::fromLatin1(c.owner).split(':');
        ASSERT_TRUE(fixtures::giveOwner(path, names[0].toLatin1().constData(),
                                        names[1].toLatin1().constData()));
    }
    if (!c.acl.isEmpty()) {
        ASSERT_TRUE(fixtures::setAcl(path, c.acl));
    }
    if (!c.folderAcl.isEmpty()) {  // given after the old file was made, so it has no part in it
        ASSERT_TRUE(fixtures::setAcl(folder, c.folderAcl));
    }
    const QString before = fixtures::ownerGroupModeAcl(path);

    const QByteArray written = fixtures::program(2, 5);
    WriteResult r;
    {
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
        EXPECT_EQ(fixtures::readFile(path), kOld);
    } else {
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(fixtures::readFile(path), written);
    }
    EXPECT_EQ(fixtures::ownerGroupModeAcl(path).toStdString(), before.toStdString());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.syx"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplacedFile,
    testing::Values(
        Replaced{"RootOverAFileOfNobodyAndUsers", "nobody:users", 0664, {}, {}, false, 0},
        Replaced{"ANamedAclEntry", nullptr, 0640, {"-m", "u:daemon:r"}, {}, false, 0},
        // 0660 in ls -l, yet the owning group may only read.
        Replaced{"AnAclMaskWiderThanTheGroupEntry",
                 nullptr,
                 0600,
                 {"-m", "u::rw,g::r,m::rw,o::-"},
                 {},
                 false,
                 0},
        // The new file would inherit the folder's default ACL; the old one had none.
        Replaced{"NoAclInAFolderWhoseDefaultAclNamesAUser",
                 nullptr,
                 0600,
                 {},
                 {"-d", "-m", "u:daemon:rw"},
                 false,
                 0},
        Replaced{"ASetGroupIdFileOfAnotherGroup", "root:users", 02750, {}, {}, false, 0},
        // nobody may not give a file to users, and so writes over it in place.
        Replaced{"NobodyOverAFileOfNobodyAndUsers", "nobody:users", 0664, {}, {}, true, 0},
        Replaced{"NobodyInPlaceUnderASizeLimitSmallerThanTheContent",
                 "nobody:users",
                 0664,
                 {},
                 {},
                 true,
                 100,
                 true},
        // What the user may not write is not replaced, even where the folder would let it be.
        Replaced{"NobodyOverItsOwnReadOnlyFile", "nobody:nogroup", 0444, {}, {}, true, 0, true},
        Replaced{"NobodyOverAFileOfRootItMayNotWrite", "root:root", 0644, {}, {}, true, 0, true}),
    [](const testing::TestParamInfo<Replaced>& info) { return std::string(info.param.row); });

// A file system mounted on a folder of its own for one test, and unmounted after it.
class Mounted {
public:
    // ramfs: owners of its own, but no ACLs.
    static std::unique_ptr<Mounted> ramfs(const QString& at) {
        return mountWith("mount", {"-t", "ramfs", "ramfs", at}, at);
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
    }
}

}  // namespace

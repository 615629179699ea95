// The program's own folder in the shared temporary folder is used, and removed, only while it is
// still the folder it made. Whatever another user, or a cleaner of /tmp, puts under its name is
// neither written into nor emptied, and nothing a link leads to is removed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ostream>
#include <string>

#include "app/platform/private_folder.h"
#include "support/dumps.h"
#include "support/files_under.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns a path into the local file-system encoding that the POSIX calls below take.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// "" when the path is a real folder of this user with mode 0700, else what it is instead.
std::string ownerOnlyProblem(const QString& path) {
    // lstat rather than stat, so a link standing under the name is reported as "not a folder"
    // instead of being judged by what it leads to.
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0) {
        return "missing";
    }
    if (!S_ISDIR(st.st_mode)) {
        return "not a folder";
    }
    if (st.st_uid != ::geteuid()) {
        return "owned by " + std::to_string(st.st_uid);
    }
    // The mask keeps the set-ID and sticky bits as well as the permissions, so a folder at 01700
    // reports "mode 1700" rather than passing.
    if ((st.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("mode ") + mode;
    }
    return "";
}

// Three files, one of them a level down, which is the count ReplacedFolderTest asserts after
// filling a stranger's folder.
void fill(const QString& folder) {
    fixtures::writeFile(folder + "/letter.txt", "Dear friend");
    fixtures::writeFile(folder + "/temp.syx", "not a dump at all");
    QDir().mkpath(folder + "/sub");
    fixtures::writeFile(folder + "/sub/nested.txt", "deep down");
}

class PrivateFolderTest : public ::testing::Test {
protected:
    // base_ is where the private folder is made; elsewhere_ stands for a folder of the user's own
    // whose content must survive every removal.
    QTemporaryDir base_;
    QTemporaryDir elsewhere_;
    QString base() const { return base_.path(); }
};

TEST_F(PrivateFolderTest, MadeOwnerOnlyWhateverTheUmaskAndKeptWhileUntouched) {
    PrivateFolder folder;
    // Under umask 0277 a folder made with 0777 would get only 0500, so a 0700 result shows the
    // mode does not come from the umask; the umask is put back at once so the test's own files are
    // not narrowed.
    const mode_t umaskBefore = ::umask(0277);
    const FolderItem made = folder.inside(FolderItem(base()));
    ::umask(umaskBefore);
    ASSERT_FALSE(made.isNil());
    EXPECT_EQ(QFileInfo(made.path()).absolutePath().toStdString(),
              QFileInfo(base()).absoluteFilePath().toStdString());
    EXPECT_TRUE(made.Name().startsWith("quorvantile-")) << made.Name().toStdString();
    EXPECT_EQ(ownerOnlyProblem(made.path()), "");
    fixtures::writeFile(made.Child("temp.syx").path(), "copy");
    // While the folder is untouched, a second call returns the same path and the file written into
    // it is still there.
    EXPECT_EQ(folder.inside(FolderItem(base())).path().toStdString(), made.path().toStdString());
    EXPECT_EQ(fixtures::readFile(made.Child("temp.syx").path()), "copy");
}

// As at the end of the program: the folder goes with everything in it, but a link inside it is
// removed as a link, and what it leads to stays.
TEST_F(PrivateFolderTest, GoesAtTheEndWithAllItHoldsButNothingALinkLeadsTo) {
    // A snapshot of the outside folder, taken before links into it are made and compared once the
    // private folder is gone.
    fill(elsewhere_.path());
    const auto outside = fixtures::filesUnder(elsewhere_.path());
    QString made;
    {
        // The end of this block runs the destructor, which must take the folder away as at the end
        // of the program.
        PrivateFolder folder;
        made = folder.inside(FolderItem(base())).path();
        ASSERT_FALSE(made.isEmpty());
        fill(made);
        QDir().mkpath(made + "/sub/deeper/deepest");
        fixtures::writeFile(made + "/sub/deeper/deepest/bottom.txt", "bottom");
        // One link to a folder and one to a file outside: the removal must take the links and
        // leave elsewhere_ as its snapshot.
        ASSERT_TRUE(QFile::link(elsewhere_.path(), made + "/sub/to a folder"));
        ASSERT_TRUE(QFile::link(elsewhere_.path() + "/letter.txt", made + "/to a file"));
    }
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_TRUE(QFileInfo(base()).isDir());
    EXPECT_EQ(fixtures::filesUnder(elsewhere_.path()), outside);
}

// One way the folder's name can come to stand for something other than the folder that was made.
struct Replacement {
    const char* row;
    // What stands under the folder's name next; returns the folder whose content must stay, or
    // "" when nothing was put there.
    QString (*replace)(const QString& made, const QString& elsewhere);
    bool needsRoot = false;
};

void PrintTo(const Replacement& r, std::ostream* os) {
    *os << r.row;
}

const Replacement kReplacements[] = {
    {"taken away, nothing in its place",
     [](const QString& made, const QString&) {
         QDir(made).removeRecursively();
         return QString();
     }},
    {"taken away, a link to a folder of the user's in its place",
     [](const QString& made, const QString& elsewhere) {
         // The link's target is returned, so the user's folder it leads to is filled and must come
         // through untouched.
         QDir(made).removeRecursively();
         QFile::link(elsewhere, made);
         return elsewhere;
     }},
    {"taken away, a folder of the same name with mode 0777 in its place",
     [](const QString& made, const QString&) {
         QDir(made).removeRecursively();
         // mkdir alone follows the umask, so the chmod sets 0777 outright.
         QDir().mkdir(made);
         ::chmod(native(made).constData(), 0777);
         return made;
     }},
    {"taken away, another owner-only folder of the same name in its place",
     [](const QString& made, const QString&) {
         // Same owner and mode 0700: passing every check of ownerOnlyProblem is still not enough
         // for it to be taken as the folder that was made.
         QDir(made).removeRecursively();
         QDir().mkdir(made);
         ::chmod(native(made).constData(), 0700);
         return made;
     }},
    {"the folder itself opened to its group, 0750",
     [](const QString& made, const QString&) {
         ::chmod(native(made).constData(), 0750);
         return made;
     }},
    {"the folder itself given to another user",
     [](const QString& made, const QString&) {
         // The result is ignored; the row then expects that folder to be treated as a stranger's.
         [[maybe_unused]] const int given = ::chown(native(made).constData(), 65534, 65534);
         return made;
     },
     true},
};

class ReplacedFolderTest : public PrivateFolderTest,
                           public ::testing::WithParamInterface<Replacement> {};

TEST_P(ReplacedFolderTest, IsNeitherUsedNorRemoved) {
    const Replacement& r = GetParam();
    if (r.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    PrivateFolder folder;
    const QString made = folder.inside(FolderItem(base())).path();
    ASSERT_FALSE(made.isEmpty());
    // A file in the first folder before its name is taken over.
    fixtures::writeFile(made + "/temp.syx", "the first copy");

    const QString stranger = r.replace(made, elsewhere_.path());
    QMap<QString, QByteArray> held;
    // The first row leaves nothing to fill, so it only checks that a new folder is made.
    if (!stranger.isEmpty()) {
        fill(stranger);
        held = fixtures::filesUnder(stranger);
        ASSERT_EQ(held.size(), 3);
    }

    // The next call must make a fresh owner-only folder in base, never adopt what now stands under
    // the old name.
    const FolderItem next = folder.inside(FolderItem(base()));
    ASSERT_FALSE(next.isNil());
    EXPECT_NE(next.path().toStdString(), made.toStdString());
    EXPECT_EQ(QFileInfo(next.path()).absolutePath().toStdString(),
              QFileInfo(base()).absoluteFilePath().toStdString());
    EXPECT_EQ(ownerOnlyProblem(next.path()), "");
    fixtures::writeFile(next.Child("temp.syx").path(), "the second copy");
    EXPECT_EQ(folder.inside(FolderItem(base())).path().toStdString(), next.path().toStdString());

    // remove takes the fresh folder only; the old name and the stranger's three files stay.
    folder.remove();
    EXPECT_FALSE(QFileInfo::exists(next.path()));
    if (!stranger.isEmpty()) {
        EXPECT_TRUE(QFileInfo(made).isDir());
        EXPECT_EQ(fixtures::filesUnder(stranger), held);
    }
}

INSTANTIATE_TEST_SUITE_P(WhatStandsUnderItsName, ReplacedFolderTest,
                         ::testing::ValuesIn(kReplacements));

}  // namespace

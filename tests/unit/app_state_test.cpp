/*
 * Checks plain application state: a fresh App's fields and version text, the SysEx file type's
 * name, filter and extension matching, and how centredOrigin rounds window origins on several
 * screens.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/my_types.h"
#include "ui/centring.h"

namespace {

TEST(AppState, StartsWithTheInitialValues) {
    const App fresh;
    for (const FolderItem* f :
         {&fresh.fileInLettura, &fresh.fileInScrittura, &fresh.bancoInLettura,
          &fresh.bancoInScrittura, &fresh.directoryInScrittura, &fresh.progSorgente,
          &fresh.progDestinazione, &fresh.progTemporaneo}) {
        EXPECT_TRUE(f->isNil());
    }
    EXPECT_EQ(fresh.rigaPatch, 0);
    // There are 128 name slots, each checked below to be empty with both offsets at zero.
    EXPECT_EQ(fresh.nomiPatch.size(), 128u);
    for (int i = 0; i < 128; ++i) {
        EXPECT_TRUE(fresh.nomiPatch[i].isEmpty());
        EXPECT_EQ(fresh.offset_start[i], 0);
        EXPECT_EQ(fresh.offset_end[i], 0);
    }
    EXPECT_EQ(fresh.CanaleMIDI, 1);
    EXPECT_TRUE(fresh.percorsiProg.isEmpty());
    EXPECT_EQ(App::versionText(), QStringLiteral(QUORVANTILE_TEST_VERSION));
}

TEST(SysExType, NameExtensionAndBothLetterCases) {
    const FileType& t = myTypes::SysEx();
    // Two calls return the same object, so the type is shared.
    EXPECT_EQ(&t, &myTypes::SysEx());
    EXPECT_EQ(t.Name, "SysEx");
    EXPECT_EQ(t.Extensions, "syx");
    EXPECT_EQ(t.MimeType, "file/SysEx");
    EXPECT_EQ(t.toString(), "SysEx");
    // Matching ignores the letter case of the extension, but it must be the last suffix and follow
    // a name.
    EXPECT_EQ(t.dialogFilter(), "SysEx (*.syx *.SYX)");
    EXPECT_TRUE(t.matches("bank.syx"));
    EXPECT_TRUE(t.matches("BANK.SYX"));
    EXPECT_FALSE(t.matches("bank.syx.txt"));
    EXPECT_FALSE(t.matches("syx"));
}

TEST(Centring, TruncatesTowardZero) {
    struct Case {
        int screenW, screenH, w, h;
        Origin expected;
    };
    // Each origin is half the difference, truncated: (1440 - 752) / 2 = 344, (900 - 415) / 2 =
    // 242.5 gives 242, and (699 - 752) / 2 = -26.5 gives -26, not -27.
    const Case cases[] = {
        {1440, 900, 752, 415, {344, 242}},  // main window
        {1365, 900, 752, 415, {306, 242}}, {700, 900, 752, 415, {-26, 242}},
        {699, 900, 752, 415, {-26, 242}},  {1440, 900, 684, 174, {378, 363}},  // message window
        {1441, 900, 684, 174, {378, 363}}, {641, 900, 684, 174, {-21, 363}},
        {1440, 900, 563, 646, {438, 127}},  // About window
        {1280, 800, 563, 646, {358, 77}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(centredOrigin(c.screenW, c.screenH, c.w, c.h), c.expected)
            << c.screenW << "x" << c.screenH;
    }
}

}  // namespace

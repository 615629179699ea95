/*
 * Checks that safeFileName turns raw name bytes into a QString that stays one entry inside a
 * folder. A parameterized table pairs each input with its exact expected result, and the lambda at
 * the end names each case by its label. A separate loop checks escape attempts by joining each
 * result onto a folder and looking at the resulting parent.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <ostream>

#include "app/platform/safe_file_name.h"

namespace {

// The label also becomes the gtest case name, so it must be unique and use only letters, digits or
// underscores.
struct NameCase {
    const char* label;
    QByteArray raw;
    QString expected;
};

// Prints only the label, so a failure names the case instead of dumping the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class SafeFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileNameTest, MakesTheNameSafe) {
    const NameCase& c = GetParam();
    EXPECT_EQ(safeFileName(c.raw), c.expected);
}

// Inputs with embedded zero bytes are built with an explicit length, because a plain C string
// would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileNameTest,
    ::testing::Values(NameCase{"plain", "12_Bright_Pad.syx", "12_Bright_Pad.syx"},
                      NameCase{"separators", "1_a/b\\c:d.syx", "1_a_b_c_d.syx"},
                      NameCase{"windowsRefused", "<>\"|?*", "______"},
                      NameCase{"controlBytes",
                               QByteArray("a\x01\x1f\x7f"
                                          "b",
                                          5),
                               "a___b"},
                      NameCase{"zeroByte", QByteArray("a\0b", 3), "a_b"}, NameCase{"dot", ".", "_"},
                      NameCase{"dotDot", "..", "__"},
                      NameCase{"dotsInsideAName", "1_...syx", "1_...syx"},
                      NameCase{"latin1", "\xE9t\xE9", QString::fromUtf8("\xC3\xA9t\xC3\xA9")},
                      NameCase{"blanksAreLeftToTheCaller", "a b", "a b"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST(SafeFileName, NeverLeavesTheFolder) {
    const QDir folder(QStringLiteral("/tmp/folder"));
    for (const QByteArray& raw : {QByteArray(".."), QByteArray("../x"), QByteArray("/etc/passwd"),
                                  QByteArray("..\\..\\x"), QByteArray("a/../../b")}) {
        // cleanPath resolves "..", so an unchanged "../x" would become /tmp/x, whose parent /tmp
        // differs from the folder.
        const QString path = QDir::cleanPath(folder.filePath(safeFileName(raw)));
        // Streaming the raw input shows which case failed.
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder.path()) << raw.constData();
    }
}

}  // namespace

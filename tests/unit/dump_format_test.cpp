/*
 * Checks the SysEx dump helpers against byte buffers built in the file. The helpers cover
 * classification by length and header, the repair of dumps padded with 11-byte messages, and the
 * test of whether a dump is a run of whole 291-byte programs. They also cover rewriting of device,
 * bank and program bytes, cutting into pieces, and the display of names and numbers. Fixtures
 * start from programBytes, whose programs share one header, have data bytes below 0x80 and end in
 * F7. joined, first, with and shortened then splice, cut or alter them. Several rows pass repaired
 * dumps to holdsWholePrograms, so the two functions are checked together.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <optional>

#include "sysex/dump_format.h"

using namespace sysex;

namespace {

// Fills the buffer with a count from 0x40 that wraps after 0xFF, then overwrites as much of
// kHeader as fits. A length of 0 gives an empty buffer, and a length shorter than the header gets
// only the header's first bytes.
Bytes headedBytes(std::size_t length) {
    Bytes b(length);
    std::iota(b.begin(), b.end(), std::uint8_t{0x40});
    std::copy_n(kHeader.begin(), std::min(length, kHeader.size()), b.begin());
    return b;
}

// One row per boundary length, giving the verdict classify must return and the three size
// predicates, each true only inside its own range.
struct LengthCase {
    std::uint64_t length;
    Verdict verdict;
    bool fatProgram;
    bool fatBank;
    bool beyondBank;
};

class LengthClasses : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthClasses, ClassifyByLength) {
    const LengthCase c = GetParam();
    const Bytes b = headedBytes(static_cast<std::size_t>(c.length));
    // The length is passed apart from the buffer, and classify takes the size class from this
    // argument, as BytesFiveToSevenAreNotLookedAt shows with a 12-byte buffer declared as 40000.
    const Classification cls = classify(b, c.length);
    EXPECT_EQ(cls.verdict, c.verdict);
    EXPECT_EQ(isFatProgram(c.length), c.fatProgram);
    EXPECT_EQ(isFatBank(c.length), c.fatBank);
    EXPECT_EQ(isBeyondLargestBank(c.length), c.beyondBank);
}

// Each range is tested at both ends. 12 is the first length not too short. 292 to 313 is a program
// plus up to two 11-byte messages (291 + 22 = 313). 314 is the first bank length, 37248 is 128
// programs, 37249 to 37270 is a bank plus up to 22 bytes, and 37271 lies beyond any bank.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, LengthClasses,
    ::testing::Values(LengthCase{0, Verdict::TooShort, false, false, false},
                      LengthCase{11, Verdict::TooShort, false, false, false},
                      LengthCase{12, Verdict::ProgramSized, false, false, false},
                      LengthCase{291, Verdict::ProgramSized, false, false, false},
                      LengthCase{292, Verdict::ProgramSized, true, false, false},
                      LengthCase{313, Verdict::ProgramSized, true, false, false},
                      LengthCase{314, Verdict::BankSized, false, false, false},
                      LengthCase{37248, Verdict::BankSized, false, false, false},
                      LengthCase{37249, Verdict::BankSized, false, true, false},
                      LengthCase{37260, Verdict::BankSized, false, true, false},
                      LengthCase{37270, Verdict::BankSized, false, true, false},
                      LengthCase{37271, Verdict::BankSized, false, false, true}));

// Eleven zero bytes carry no header, yet the result is TooShort at step 1, so the length is judged
// before any header byte is compared.
TEST(Classify, TooShortIsDecidedBeforeTheHeader) {
    const Bytes garbage(11, 0x00);
    const Classification c = classify(garbage, garbage.size());
    EXPECT_EQ(c.verdict, Verdict::TooShort);
    EXPECT_EQ(c.step, 1);
    EXPECT_EQ(c.kind(), SysExFileKind::Rejected);
}

TEST(Classify, HeaderMismatchNamesTheFirstWrongByte) {
    // Flipping the lowest bit makes the byte differ from the header whatever its value.
    for (std::size_t wrong = 0; wrong < kHeader.size(); ++wrong) {
        Bytes b = headedBytes(291);
        b[wrong] ^= 0x01;
        b[4] = wrong < 4 ? 0x00 : b[4];  // a later wrong byte must not be the one reported
        const Classification c = classify(b, b.size());
        EXPECT_EQ(c.step, 2) << wrong;
        EXPECT_EQ(c.mismatchedByte, static_cast<int>(wrong));
        // Only a wrong byte at index 4 gets its own verdict; a wrong byte at any other header
        // index gives NotSysEx.
        EXPECT_EQ(c.verdict, wrong == 4 ? Verdict::NotDeepMind : Verdict::NotSysEx);
        EXPECT_EQ(c.kind(), SysExFileKind::Rejected);
    }
}

// Bytes 5 to 7 are set to 0xFF, yet the kind still follows the length alone: 12 bytes make a
// Program, and the same buffer declared as 40000 makes a Bank.
TEST(Classify, BytesFiveToSevenAreNotLookedAt) {
    Bytes b = headedBytes(12);
    b[5] = b[6] = b[7] = 0xFF;
    EXPECT_EQ(classify(b, b.size()).kind(), SysExFileKind::Program);
    EXPECT_EQ(classify(b, 40000).kind(), SysExFileKind::Bank);
}

// A program as a SysEx receiver saves it: header, data below 0x80, F7 at its end.
Bytes programBytes(std::uint8_t seed = 0) {
    // Masking (i * 7 + seed) to seven bits keeps every data byte below 0x80, so the only F0 and F7
    // are the header's and the last byte. The seed makes the programs of a bank differ.
    Bytes p(291);
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0x7F);
    }
    const std::uint8_t header[] = {0xF0, 0x00, 0x20, 0x32, 0x20};
    std::copy(std::begin(header), std::end(header), p.begin());
    p.back() = 0xF7;
    return p;
}

// Programs are seeded 0, 1, 2 and so on, so n programs take n * 291 bytes: 3 take 873 and 128 take
// 37248.
Bytes bankBytes(std::size_t programs) {
    Bytes b;
    for (std::size_t i = 0; i < programs; ++i) {
        const Bytes p = programBytes(static_cast<std::uint8_t>(i));
        b.insert(b.end(), p.begin(), p.end());
    }
    return b;
}

// The 11-byte message the editor sends on every key press, as it stands in a fat dump.
const Bytes kExtra = {0xF0, 0x00, 0x20, 0x32, 0x20, 0x0C, 0x01, 0x3C, 0x40, 0x00, 0xF7};

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// A table row's own words as its test's name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // gtest takes only letters, digits and underscores in a parameter's name, so every other
    // character becomes an underscore: "fat program, 313" becomes "fat_program__313".
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

struct RepairCase {
    const char* name;
    Bytes file;
    std::size_t largestDump;
    std::optional<Bytes> expected;  // nothing: refused
};

class Repairs : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repairs, DropOnlyTheExtraMessagesThatAreThere) {
    const RepairCase& c = GetParam();
    const std::optional<Bytes> out = repair(c.file, c.largestDump);
    ASSERT_EQ(out.has_value(), c.expected.has_value());
    if (out) {
        // The size is compared on its own so that a failure shows both lengths. The content check
        // then catches a repair that drops the right number of bytes from the wrong place.
        EXPECT_EQ(out->size(), c.expected->size());
        EXPECT_TRUE(*out == *c.expected);
    }
}

// Built once. kPartialBank is 3 programs of 873 bytes, which with two 11-byte messages makes the
// 895 of its row.
const Bytes kProgram = programBytes();
const Bytes kBank = bankBytes(128);
const Bytes kPartialBank = bankBytes(3);

// On a fixture ending in kExtra, dropping the last byte removes that message's closing F7, so the
// tail is no longer a message.
Bytes shortened(Bytes b) {
    b.pop_back();
    return b;
}

// Works on a copy, so shared fixtures such as kProgram stay intact.
Bytes with(Bytes b, std::size_t at, std::uint8_t value) {
    b[at] = value;
    return b;
}

// 302 is 291 plus one message and 37259 is 37248 plus one. In "two programs' worth", the trailing
// 11 bytes of 0x01 hold no F7. Only the leading message can go, which leaves 302 bytes, more than
// a program, so the dump is refused.
INSTANTIATE_TEST_SUITE_P(
    FatAndNotFat, Repairs,
    ::testing::Values(
        // Both extra messages: 313 -> 291 and 37,270 -> 37,248, as ever.
        RepairCase{"fat program, 313", joined({kExtra, kProgram, kExtra}), 291, kProgram},
        RepairCase{"fat bank, 37270", joined({kExtra, kBank, kExtra}), 37248, kBank},
        RepairCase{"fat partial bank, 895", joined({kExtra, kPartialBank, kExtra}), 37248,
                   kPartialBank},
        // One extra message only: only that one goes.
        RepairCase{"leading only, program 302", joined({kExtra, kProgram}), 291, kProgram},
        RepairCase{"trailing only, program 302", joined({kProgram, kExtra}), 291, kProgram},
        RepairCase{"leading only, bank 37259", joined({kExtra, kBank}), 37248, kBank},
        RepairCase{"trailing only, bank 37259", joined({kBank, kExtra}), 37248, kBank},
        // Nothing to drop: refused, never cut.
        RepairCase{"program and a stray F7, 292", joined({kProgram, {0xF7}}), 291, std::nullopt},
        RepairCase{"program and a stray byte, 292", joined({kProgram, {0x00}}), 291, std::nullopt},
        RepairCase{"bank and a stray byte, 37249", joined({kBank, {0x00}}), 37248, std::nullopt},
        RepairCase{"bank and 22 bytes of junk, 37270", joined({kBank, Bytes(22, 0x55)}), 37248,
                   std::nullopt},
        // Junk at the start that is not a message: byte 10 is no F7, or an F7 comes early, or
        // no header follows.
        RepairCase{"no F7 at byte 10", joined({with(kExtra, 10, 0x00), kProgram, kExtra}), 291,
                   std::nullopt},
        RepairCase{"an F7 before byte 10", joined({with(kExtra, 6, 0xF7), kProgram, kExtra}), 291,
                   std::nullopt},
        RepairCase{"no header after it", joined({kExtra, with(kProgram, 3, 0x33), kExtra}), 291,
                   std::nullopt},
        // An F7 inside the last 11 bytes is the end of an earlier message, not a trailing one.
        RepairCase{"F7 inside the trailing 11", joined({kExtra, kProgram, with(kExtra, 4, 0xF7)}),
                   291, std::nullopt},
        // Still longer than a program or a bank once dropped: a fat recording cut short.
        RepairCase{"fat program cut short, 312", shortened(joined({kExtra, kProgram, kExtra})), 291,
                   std::nullopt},
        RepairCase{"two programs' worth, 313 with one extra",
                   joined({kExtra, kProgram, Bytes(11, 0x01)}), 291, std::nullopt},
        RepairCase{"fat bank cut short, 37269", shortened(joined({kExtra, kBank, kExtra})), 37248,
                   std::nullopt}),
    caseName<RepairCase>);

TEST(Repair, LengthsAtTheEndsOfTheFatRanges) {
    // 292 and 37,249 bytes are fat only with a message there: one leading extra message
    // before a 281-byte program fragment, or before a bank 10 bytes short.
    const Bytes program281(kProgram.begin(), kProgram.begin() + 281);
    // The 292 bytes are 11 + 281, and dropping the leading message leaves the 281-byte fragment.
    const std::optional<Bytes> p = repair(joined({kExtra, program281}), 291);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->size(), 281u);
    // A buffer of 0x01 bytes holds no F0 or F7, so at each end of both fat ranges there is no
    // message to drop and repair refuses.
    EXPECT_FALSE(repair(Bytes(292, 0x01), 291).has_value());
    EXPECT_FALSE(repair(Bytes(37249, 0x01), 37248).has_value());
    EXPECT_FALSE(repair(Bytes(37270, 0x01), 37248).has_value());
    EXPECT_FALSE(repair(Bytes(313, 0x01), 291).has_value());
}

Bytes first(const Bytes& b, std::size_t count) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(count));
}

Bytes repeated(const Bytes& part, std::size_t times) {
    Bytes out;
    for (std::size_t i = 0; i < times; ++i) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// One message of the same maker, not a program dump: header, data, F7.
Bytes otherMessage(std::size_t length) {
    Bytes m(length, 0x11);
    const std::uint8_t header[] = {0xF0, 0x00, 0x20, 0x32, 0x20};
    std::copy(std::begin(header), std::end(header), m.begin());
    m.back() = 0xF7;
    return m;
}

// The key-press message as it was found after the programs of a bank.
const Bytes kKeyPress = {0xF0, 0x00, 0x20, 0x32, 0x20, 0x11, 0x02, 0x3C, 0x40, 0x00, 0xF7};

struct WholeProgramsCase {
    const char* name;
    Bytes dump;
    std::size_t expectedLength;  // pins the fixture
    bool whole;
};

class WholePrograms : public ::testing::TestWithParam<WholeProgramsCase> {};

// Rows built with repair test both functions. 11 + 11 + 259 + 11 = 292 bytes repair to 270, a
// message followed by a fragment, which must be refused. 37227 is 127 * 291 + 270.
TEST_P(WholePrograms, ABankIsARunOfWholePrograms) {
    const WholeProgramsCase& c = GetParam();
    // Asserting the length first means that a miscomputed fixture, or a refused repair turned into
    // an empty buffer by value_or, fails here rather than as a wrong verdict.
    ASSERT_EQ(c.dump.size(), c.expectedLength);
    EXPECT_EQ(holdsWholePrograms(c.dump), c.whole);
}

// The lengths follow from the parts: 2932 is 11 + 2910 + 11, and 11 + 280 is a program's 291 but
// is not a program. Index 581 is the second program's closing F7, and 3 * 291 + 4 is header byte 4
// of the fourth program. A short last piece passes when it agrees with the header as far as it
// reaches and holds no F7: a lone F0 passes, but F0 00 21 does not. A full piece must end in F7,
// but it may hold F7 elsewhere and any value at bytes 8 and 9.
INSTANTIATE_TEST_SUITE_P(
    Pieces, WholePrograms,
    ::testing::Values(
        // Programs that do not start every 291 bytes.
        WholeProgramsCase{"extra, 10 programs, extra", joined({kExtra, bankBytes(10), kExtra}),
                          2932, false},
        WholeProgramsCase{"extra and 127 programs", joined({kExtra, bankBytes(127)}), 36968, false},
        WholeProgramsCase{"ten programs each between two extras",
                          repeated(joined({kExtra, kProgram, kExtra}), 10), 3130, false},
        WholeProgramsCase{"one 2000-byte message of the same maker", otherMessage(2000), 2000,
                          false},
        WholeProgramsCase{"ten programs and a stray byte", joined({bankBytes(10), {0x00}}), 2911,
                          false},
        WholeProgramsCase{"ten programs and a stray F7", joined({bankBytes(10), {0xF7}}), 2911,
                          false},
        WholeProgramsCase{"a full piece not ending in F7", with(bankBytes(3), 581, 0x00), 873,
                          false},
        WholeProgramsCase{"extra and a program cut to 280", joined({kExtra, first(kProgram, 280)}),
                          291, false},
        WholeProgramsCase{"a short last piece with a wrong header",
                          joined({bankBytes(2), {0xF0, 0x00, 0x21}}), 585, false},
        // The model byte counts in every piece, not only in the first.
        WholeProgramsCase{"a later piece of another model of the same maker",
                          with(bankBytes(4), 3 * 291 + 4, 0x21), 1164, false},
        // A short last piece that ends with F7 is a whole message, not a program cut short.
        WholeProgramsCase{"ten programs and an 11-byte message", joined({bankBytes(10), kKeyPress}),
                          2921, false},
        WholeProgramsCase{"a program and a 23-byte message", joined({kProgram, otherMessage(23)}),
                          314, false},
        WholeProgramsCase{"a 100-byte message on its own", otherMessage(100), 100, false},
        // A program cut short is the start of one message: its bytes up to the cut hold no F7.
        // A short piece with an F7 anywhere holds a message, and what follows is no program.
        WholeProgramsCase{"ten programs, an 11-byte message and 12 bytes of a program",
                          joined({bankBytes(10), kKeyPress, first(kProgram, 12)}), 2933, false},
        WholeProgramsCase{"ten programs, an 11-byte message and 4 stray bytes",
                          joined({bankBytes(10), kKeyPress, {0x00, 0x01, 0x02, 0x03}}), 2925,
                          false},
        WholeProgramsCase{
            "ten programs and 11 bytes with an F7 at their byte 6",
            joined({bankBytes(10),
                    {0xF0, 0x00, 0x20, 0x32, 0x20, 0x11, 0xF7, 0x3C, 0x40, 0x00, 0x01}}),
            2921, false},
        WholeProgramsCase{"an 11-byte message and 100 bytes of a program",
                          joined({kKeyPress, first(kProgram, 100)}), 111, false},
        WholeProgramsCase{"a program and 290 bytes ending with F7",
                          with(first(bankBytes(2), 581), 580, 0xF7), 581, false},
        WholeProgramsCase{"three programs and 285 bytes with an F7 in the name",
                          with(first(bankBytes(4), 1158), 873 + 270, 0xF7), 1158, false},
        WholeProgramsCase{"a fat program repaired to a message and 259 bytes of a program",
                          repair(joined({kExtra, kKeyPress, first(kProgram, 259), kExtra}), 291)
                              .value_or(Bytes{}),
                          270, false},
        WholeProgramsCase{
            "a fat bank repaired to 127 programs, a message and 259 bytes",
            repair(joined({kExtra, bankBytes(127), kKeyPress, first(kProgram, 259), kExtra}), 37248)
                .value_or(Bytes{}),
            37227, false},
        // Whole programs, with at most one cut short at the end.
        WholeProgramsCase{"one program", kProgram, 291, true},
        WholeProgramsCase{"one program cut to 12", first(kProgram, 12), 12, true},
        WholeProgramsCase{"one program cut to 270", first(kProgram, 270), 270, true},
        WholeProgramsCase{"one program cut to 280", first(kProgram, 280), 280, true},
        WholeProgramsCase{"a program and 290 bytes of the next", first(bankBytes(2), 581), 581,
                          true},
        WholeProgramsCase{"a full bank", kBank, 37248, true},
        WholeProgramsCase{"a program and 23 bytes of the next", first(bankBytes(2), 314), 314,
                          true},
        WholeProgramsCase{"two programs", bankBytes(2), 582, true},
        WholeProgramsCase{"three programs and 285 bytes", first(bankBytes(4), 1158), 1158, true},
        WholeProgramsCase{"ten programs and a lone F0", joined({bankBytes(10), {0xF0}}), 2911,
                          true},
        WholeProgramsCase{"a repaired fat bank",
                          repair(joined({kExtra, kBank, kExtra}), 37248).value_or(Bytes{}), 37248,
                          true},
        WholeProgramsCase{
            "a fat program repaired to 270",
            repair(joined({kExtra, first(kProgram, 270), kExtra}), 291).value_or(Bytes{}), 270,
            true},
        WholeProgramsCase{
            "a fat bank repaired to 127 programs and 270 bytes",
            repair(joined({kExtra, first(kBank, 37227), kExtra}), 37248).value_or(Bytes{}), 37227,
            true},
        WholeProgramsCase{"a name byte of E9", with(bankBytes(2), 291 + 265, 0xE9), 582, true},
        WholeProgramsCase{"an F7 in a full program's name", with(bankBytes(2), 291 + 270, 0xF7),
                          582, true},
        WholeProgramsCase{"bank and program bytes of any value",
                          with(with(bankBytes(2), 8, 0xFF), 291 + 9, 0x80), 582, true}),
    caseName<WholeProgramsCase>);

// The call writes 16 - 1 = 0x0F at byte 5, 7 as given at byte 8 and 1 - 1 = 0 at byte 9; every
// other byte must stay as it was.
TEST(ProgramRewrite, ChangesOnlyDeviceBankAndProgramBytes) {
    const Bytes source = headedBytes(kProgramLength);
    Bytes out = source;
    rewriteProgram(out, 16, 7, 1);
    ASSERT_EQ(out.size(), source.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == 5) {
            EXPECT_EQ(out[i], 0x0F);
        } else if (i == 8) {
            EXPECT_EQ(out[i], 0x07);
        } else if (i == 9) {
            EXPECT_EQ(out[i], 0x00);
        } else {
            EXPECT_EQ(out[i], source[i]) << i;
        }
    }
}

// A 12-byte program keeps its length: device 1 is written as 0, bank 2 as 2 and program 128 as
// 127.
TEST(ProgramRewrite, ShortProgramIsRewrittenWhole) {
    Bytes out = headedBytes(12);
    rewriteProgram(out, 1, 2, 128);
    EXPECT_EQ(out.size(), 12u);
    EXPECT_EQ(out[5], 0);
    EXPECT_EQ(out[8], 2);
    EXPECT_EQ(out[9], 127);
}

// Pieces are 291 bytes long, with the device at byte 5 and the bank at byte 8. In 590 bytes the
// third piece starts at 582, so byte 587 exists but 590 does not; 587 bytes reach only two pieces.
// The count of changed bytes shows that byte 9 is left alone.
TEST(BankRewrite, PositionsInsideTheFileOnly) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> bankBytes;
        std::vector<std::size_t> deviceBytes;
    };
    for (const Case& c : {Case{590, {8, 299}, {5, 296, 587}}, Case{587, {8, 299}, {5, 296}}}) {
        Bytes out(c.length, 0xAA);
        rewriteBank(out, 3, 3);
        ASSERT_EQ(out.size(), c.length);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            changed += out[i] != 0xAA;
        }
        EXPECT_EQ(changed, c.bankBytes.size() + c.deviceBytes.size()) << c.length;
        for (std::size_t p : c.bankBytes) {
            EXPECT_EQ(out[p], 3) << p;
        }
        for (std::size_t p : c.deviceBytes) {
            EXPECT_EQ(out[p], 2) << p;
        }
    }
}

// 37238 bytes end 281 bytes into the 128th piece, which starts at 36957, so its bytes 36965 and
// 36962 exist and are written, device 1 as 0.
TEST(BankRewrite, RepairedPartialBankGetsAllItsBytes) {
    Bytes out(37238, 0xAA);
    rewriteBank(out, 1, 1);
    EXPECT_EQ(out[36965], 1);
    EXPECT_EQ(out[36962], 0);
}

TEST(JoinedPrograms, EachProgramAtItsOwnStart) {
    // A 12-byte program between two whole ones: the third is stamped at 303, not at 590.
    Bytes out(291 + 12 + 291, 0xAA);
    const std::vector<Piece> programs{{0, 291}, {291, 303}, {303, 594}};
    // Device 2 is written as 1 at 303 + 5 = 308, and bank 4 at each piece's start plus 8. Byte 590
    // is where a fixed 291-byte grid would have put the third bank byte.
    rewriteJoinedPrograms(out, programs, 4, 2);
    EXPECT_EQ(out[8], 4);
    EXPECT_EQ(out[299], 4);
    EXPECT_EQ(out[311], 4);
    EXPECT_EQ(out[308], 1);
    EXPECT_EQ(out[590], 0xAA);
    // With whole pieces, the joined rewrite must give exactly the bytes of the grid rewrite.
    Bytes grid(873, 0xAA), joined(873, 0xAA);
    rewriteBank(grid, 2, 3);
    const std::vector<Piece> whole{{0, 291}, {291, 582}, {582, 873}};
    rewriteJoinedPrograms(joined, whole, 2, 3);
    EXPECT_EQ(grid, joined);
}

// Full 291-byte pieces come first and the remainder comes last: 1158 = 3 * 291 + 285 gives four
// pieces, and 314 = 291 + 23 gives two.
TEST(Cut, PiecesTileTheFile) {
    const auto full = cut(kFullBankLength);
    ASSERT_EQ(full.size(), 128u);
    EXPECT_EQ(full[127], (Piece{36957, 37248}));
    const auto partial = cut(1158);
    ASSERT_EQ(partial.size(), 4u);
    EXPECT_EQ(partial[3], (Piece{873, 1158}));
    EXPECT_EQ(cut(314).size(), 2u);
    EXPECT_EQ(cut(314)[1].length(), 23u);
}

// Zero bytes in the 17-byte field are dropped wherever they stand. Spaces are kept untrimmed, and
// an all-zero field gives an empty name.
TEST(Names, ZeroBytesAreRemovedWhereverTheyStand) {
    Bytes piece(kProgramLength, 0);
    const std::uint8_t field[17] = {'A', 'B', 0, 'C'};
    std::copy(std::begin(field), std::end(field), piece.begin() + kNameOffset);
    EXPECT_EQ(pieceName(piece), "ABC");
    std::fill_n(piece.begin() + kNameOffset, 17, ' ');
    EXPECT_EQ(pieceName(piece), std::string(17, ' '));
    std::fill_n(piece.begin() + kNameOffset, 17, 0);
    EXPECT_EQ(pieceName(piece), "");
}

// A piece that ends inside the field yields only the bytes it holds, without zeros. Twenty-three
// 'Z' bytes give an empty name, so the field starts at or after byte 23.
TEST(Names, ShortLastPieceGivesWhatItHolds) {
    Bytes piece(kNameOffset + 3, 0);
    piece[kNameOffset] = 'X';
    piece[kNameOffset + 2] = 'Y';
    EXPECT_EQ(pieceName(piece), "XY");
    EXPECT_EQ(pieceName(Bytes(23, 'Z')), "");
}

// The byte is read as signed and 1 is added: 0x7F gives 128, 0xFF gives -1 + 1 = 0 and 0x80 gives
// -128 + 1 = -127. Bank indices 0 to 7 map to A to H, and anything else maps to an empty string.
TEST(Display, SignedBytes) {
    EXPECT_EQ(displayedProgramNumber(0x7F), 128);
    EXPECT_EQ(displayedProgramNumber(0x00), 1);
    EXPECT_EQ(displayedProgramNumber(0xFF), 0);
    EXPECT_EQ(displayedProgramNumber(0x80), -127);
    EXPECT_EQ(bankLetter(0), "A");
    EXPECT_EQ(bankLetter(7), "H");
    EXPECT_EQ(bankLetter(8), "");
    EXPECT_EQ(bankLetter(0xFF), "");
}

}  // namespace

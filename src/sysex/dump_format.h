#pragma once

// The DeepMind 6/12/12D dump format: every position, length and rule the program knows.
// Everything else in a dump is carried from input to output untouched.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sysex {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

// One program message.
inline constexpr std::size_t kProgramLength = 291;
inline constexpr std::array<std::uint8_t, 5> kHeader{0xF0, 0x00, 0x20, 0x32, 0x20};
inline constexpr std::size_t kModelByte = 4;  // the DeepMind's own byte in the header
inline constexpr std::size_t kDeviceIdOffset = 5;
inline constexpr std::size_t kBankIndexOffset = 8;
inline constexpr std::size_t kProgramIndexOffset = 9;
inline constexpr std::size_t kNameOffset = 265;
inline constexpr std::size_t kNameLength = 17;

// File lengths.
inline constexpr std::size_t kMinimumLength = 12;
inline constexpr std::size_t kLargestProgramSized = 313;
inline constexpr std::size_t kSmallestBankSized = 314;
inline constexpr std::size_t kMaxPrograms = 128;
inline constexpr std::size_t kFullBankLength = kProgramLength * kMaxPrograms;  // 37248
inline constexpr std::size_t kExtraMessageLength = 11;
inline constexpr std::uint8_t kMessageStart = 0xF0;
inline constexpr std::uint8_t kMessageEnd = 0xF7;
inline constexpr std::size_t kLargestFatBank = kFullBankLength + 2 * kExtraMessageLength;  // 37270

inline constexpr int kBankCount = 8;  // "A" to "H"
inline constexpr int kLargestProgramNumber = 128;
inline constexpr int kChannelCount = 16;

enum class SysExFileKind : int { Rejected = 0, Program = 1, Bank = 2 };

enum class Verdict {
    TooShort,      // step 1: under 12 bytes
    NotSysEx,      // step 2: one of bytes 0 to 3 is wrong
    NotDeepMind,   // step 2: byte 4 is wrong (another Behringer device)
    ProgramSized,  // step 3: 12 to 313 bytes
    BankSized,     // step 3: 314 bytes or more
};

struct Classification {
    Verdict verdict;
    int step;            // the step of the length classes that decided (1, 2 or 3)
    int mismatchedByte;  // the header byte that failed, or -1

    SysExFileKind kind() const;
};

// Judges a file by its length and its first five bytes (`head` may hold more; it needs at
// least five bytes whenever length >= 12).
Classification classify(ByteView head, std::uint64_t length);

// Length rules that the loaders apply after the check.
bool isFatProgram(std::uint64_t length);          // 292 to 313
bool isFatBank(std::uint64_t length);             // 37249 to 37270
bool isBeyondLargestBank(std::uint64_t length);   // above 37270
bool fitsBankCreatorEntry(std::uint64_t length);  // at most 291

// The 11-byte extra messages that stand around the dump in a fat file. A leading one is there
// when the file opens with an 11-byte message (F0, F7 at byte 10 and none before it) and a dump
// header follows it; a trailing one when the file ends with an 11-byte message that starts
// after the dump's header. A message holds F7 only as its last byte, so an F7 marks where a
// message ends.
struct ExtraMessages {
    bool leading = false;
    bool trailing = false;
    bool operator==(const ExtraMessages&) const = default;
};
ExtraMessages findExtraMessages(ByteView file);

// The dump without the extra messages found around it. Nothing when the file has none, or when
// it still holds more than `largestDump` bytes without them: such a file is not a fat dump, and
// cutting it by its length would shift or lose real bytes.
std::optional<Bytes> repair(ByteView file, std::size_t largestDump);

// A bank is read only where it is a run of whole programs: every full 291-byte piece of the cut
// opens with the header and closes with F7, and a shorter last piece, a program cut short,
// opens with as much of the header as it holds and holds no F7 at all. F7 ends a message, and a
// recording that stopped early stops inside the program, before its F7: a short piece with an F7
// anywhere in it holds a message of its own, and whatever follows that F7 is no part of this
// program. Programs shifted by a stray message, another kind of message or junk at the end
// would otherwise be cut across programs and readdressed in the middle of their sound data. A
// single program file is the one-piece case: at 291 bytes it must end with F7, and shorter it
// must hold none. The inner bytes of a full piece are not looked at: names and data may hold
// any byte there. A cut program whose own name holds F7 (only a hand edit could put one there)
// is refused with the rest.
bool holdsWholePrograms(ByteView dump);

// Byte values written into dumps.
std::uint8_t deviceIdByte(int channel);            // channel 1..16 -> 0..15
std::uint8_t bankIndexByte(int bank);              // 0..7
std::uint8_t programIndexByte(int programNumber);  // 1..128 -> 0..127, low 8 bits

// Readdresses one program file in place: bytes 5, 8 and 9 where the file reaches them.
void rewriteProgram(MutableBytes dump, int channel, int bank, int programNumber);

// Readdresses a bank in place: byte 291i + 8 to the bank and 291i + 5 to the channel for every
// message whose byte lies inside the dump.
void rewriteBank(MutableBytes dump, int bank, int channel);

// A slice of a file: [start, end).
struct Piece {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t length() const { return end - start; }
    bool operator==(const Piece&) const = default;
};

// Readdresses programs joined back to back, each at its own start (+8 bank, +5 channel), where
// that byte lies inside the program's own bytes. For 291-byte programs this is rewriteBank.
void rewriteJoinedPrograms(MutableBytes dump, std::span<const Piece> programs, int bank,
                           int channel);

// Cuts a bank every 291 bytes from 0; the last piece may be shorter.
std::vector<Piece> cut(std::uint64_t length);

// The program name of a piece: bytes 265..281 with every zero byte removed. A piece that ends
// inside the name field gives the part it holds; one that ends before byte 265 gives "".
std::string pieceName(ByteView piece);

// Display rules. The bank letter of a byte outside 0..7 is empty; the program number reads the
// byte as signed, plus one (0x7F shows 128, 0xFF shows 0, 0x80 shows -127).
std::string bankLetter(std::uint8_t bankIndex);
int displayedProgramNumber(std::uint8_t programIndex);

}  // namespace sysex

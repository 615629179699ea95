// Arbitrary bytes through every dump operation, checking the length laws the loaders and the
// writers rely on. Any broken law aborts, and libFuzzer keeps the input that broke it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "sysex/dump_format.h"

using namespace sysex;

namespace {

#define LAW(condition)                                                                       \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: law broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)

// Only the given positions may differ between the two buffers.
template <typename Allowed>
void onlyChangedAt(ByteView before, ByteView after, Allowed allowed) {
    LAW(before.size() == after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        LAW(before[i] == after[i] || allowed(i));
    }
}

void checkName(ByteView piece) {
    const std::string name = pieceName(piece);
    LAW(name.size() <= kNameLength);
    LAW(name.find('\0') == std::string::npos);
    if (piece.size() <= kNameOffset) {
        LAW(name.empty());
    }
}

void checkClassification(ByteView data) {
    const Classification c = classify(data, data.size());
    if (data.size() < kMinimumLength) {
        LAW(c.verdict == Verdict::TooShort && c.step == 1);
        return;
    }
    const bool headed = std::equal(kHeader.begin(), kHeader.end(), data.begin());
    LAW((c.kind() != SysExFileKind::Rejected) == headed);
    if (headed) {
        LAW(c.step == 3 && c.mismatchedByte == -1);
        LAW((c.verdict == Verdict::BankSized) == (data.size() >= kSmallestBankSized));
    } else {
        LAW(c.step == 2 && c.mismatchedByte >= 0 &&
            c.mismatchedByte < static_cast<int>(kHeader.size()));
        LAW(data[static_cast<std::size_t>(c.mismatchedByte)] != kHeader[c.mismatchedByte]);
        LAW((c.verdict == Verdict::NotDeepMind) == (c.mismatchedByte == kModelByte));
    }
    // The head alone decides, however long the file says it is.
    const Classification fromHead = classify(data.first(kHeader.size()), data.size());
    LAW(fromHead.verdict == c.verdict && fromHead.mismatchedByte == c.mismatchedByte);
}

// A repair drops an 11-byte message at either end or both, and only one that is there; what it
// leaves fits the dump it was asked for. Anything else is refused.
void checkRepair(ByteView data, std::size_t largestDump) {
    const std::optional<Bytes> repaired = repair(data, largestDump);
    const ExtraMessages found = findExtraMessages(data);
    if (!repaired) {
        return;
    }
    LAW(found.leading || found.trailing);
    LAW(repaired->size() <= largestDump);
    const std::size_t start = found.leading ? kExtraMessageLength : 0;
    const std::size_t dropped = (found.leading ? 1 : 0) + (found.trailing ? 1 : 0);
    LAW(repaired->size() == data.size() - dropped * kExtraMessageLength);
    LAW(std::equal(repaired->begin(), repaired->end(), data.begin() + start));
    if (found.leading) {
        LAW(data[0] == kMessageStart && data[kExtraMessageLength - 1] == kMessageEnd);
        LAW(std::equal(kHeader.begin(), kHeader.end(), repaired->begin()));
    }
    if (found.trailing) {
        LAW(data[data.size() - kExtraMessageLength] == kMessageStart && data.back() == kMessageEnd);
    }
}

bool isHeaded(ByteView data) {
    return data.size() >= kHeader.size() &&
           std::equal(kHeader.begin(), kHeader.end(), data.begin());
}

Bytes extraMessage() {
    Bytes extra(kExtraMessageLength, 0x01);
    std::copy(kHeader.begin(), kHeader.end(), extra.begin());
    extra.back() = kMessageEnd;
    return extra;
}

bool hasF7Within(ByteView data, std::size_t count) {
    const ByteView head = data.first(std::min(count, data.size()));
    return std::find(head.begin(), head.end(), kMessageEnd) != head.end();
}

// A leading extra message is 11 bytes that end in their only F7.
void checkLeading(ByteView data) {
    if (hasF7Within(data, kExtraMessageLength - 1)) {
        LAW(!findExtraMessages(data).leading);
    }
}

// The file ends with an 11-byte message: F0, then F7 at its end and nowhere before.
bool endsWithMessage(ByteView data) {
    if (data.size() < kExtraMessageLength) {
        return false;
    }
    const ByteView tail = data.last(kExtraMessageLength);
    return tail.front() == kMessageStart && !hasF7Within(tail, kExtraMessageLength - 1) &&
           tail.back() == kMessageEnd;
}

bool repairsTo(const Bytes& file, std::size_t largest, ByteView dump) {
    const std::optional<Bytes> repaired = repair(file, largest);
    return repaired && std::equal(repaired->begin(), repaired->end(), dump.begin(), dump.end());
}

// One extra message alone, before or after a dump, is dropped and nothing else is: unless the
// dump itself ends with a message, or begins with one, which the repair then takes as the other
// extra message.
void checkOneExtraMessage(ByteView data) {
    if (!isHeaded(data)) {
        return;
    }
    const Bytes extra = extraMessage();
    Bytes before = extra;
    before.insert(before.end(), data.begin(), data.end());
    Bytes after(data.begin(), data.end());
    after.insert(after.end(), extra.begin(), extra.end());
    checkLeading(before);
    checkLeading(after);
    for (const std::size_t largest : {kProgramLength, kFullBankLength}) {
        if (data.size() > largest) {
            continue;
        }
        if (!(data.size() >= kHeader.size() + kExtraMessageLength && endsWithMessage(data))) {
            LAW(repairsTo(before, largest, data));
        }
        if (!hasF7Within(data, kExtraMessageLength)) {
            LAW(repairsTo(after, largest, data));
        }
    }
}

// Random bytes seldom look like a fat dump, so every input is also tried between two extra
// messages: a dump that starts with its header comes back exactly, whatever it holds.
void checkRepairOfWrapped(ByteView data) {
    const Bytes extra = extraMessage();
    Bytes wrapped = extra;
    wrapped.insert(wrapped.end(), data.begin(), data.end());
    wrapped.insert(wrapped.end(), extra.begin(), extra.end());
    const bool headed = isHeaded(data);
    for (const std::size_t largest : {kProgramLength, kFullBankLength}) {
        checkRepair(wrapped, largest);
        const std::optional<Bytes> repaired = repair(wrapped, largest);
        if (headed && data.size() <= largest) {
            LAW(repaired &&
                std::equal(repaired->begin(), repaired->end(), data.begin(), data.end()));
        }
    }
}

std::vector<Piece> checkCut(ByteView data) {
    const std::vector<Piece> pieces = cut(data.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        LAW(p.start == next && p.end > p.start && p.end <= data.size());
        LAW(p.length() == kProgramLength ||
            (i + 1 == pieces.size() && p.length() < kProgramLength));
        checkName(data.subspan(p.start, p.length()));
        next = p.end;
    }
    LAW(next == data.size());
    return pieces;
}

// A program cut short is the start of one message, whose F7 lies past the cut: an accepted
// bank's short last piece holds no F7 anywhere, not only at its end.
void checkAcceptedShortLastPiece(ByteView bank) {
    const std::size_t rest = bank.size() % kProgramLength;
    if (holdsWholePrograms(bank) && rest != 0) {
        LAW(!hasF7Within(bank.last(rest), rest));
    }
}

// The bank a loader would cut: the file itself, or a fat one repaired; nothing when it is
// refused before the cut.
std::optional<Bytes> loadedBank(ByteView file) {
    if (classify(file, file.size()).kind() != SysExFileKind::Bank) {
        return std::nullopt;
    }
    if (isFatBank(file.size())) {
        return repair(file, kFullBankLength);
    }
    if (file.size() > kFullBankLength) {
        return std::nullopt;
    }
    return Bytes(file.begin(), file.end());
}

// Every bank that is cut is a run of whole programs, and every bank that is refused for it
// has a piece that is not one: judged here piece by piece, as the cut gives them.
void checkWholePrograms(ByteView file) {
    const std::optional<Bytes> bank = loadedBank(file);
    if (!bank) {
        return;
    }
    bool everyPieceWhole = true;
    for (const Piece& p : cut(bank->size())) {
        const ByteView piece = ByteView(*bank).subspan(p.start, p.length());
        for (std::size_t i = 0; i < kHeader.size() && i < piece.size(); ++i) {
            everyPieceWhole = everyPieceWhole && piece[i] == kHeader[i];
        }
        if (piece.size() == kProgramLength) {
            everyPieceWhole = everyPieceWhole && piece.back() == kMessageEnd;
        } else {
            everyPieceWhole = everyPieceWhole && !hasF7Within(piece, piece.size());
        }
    }
    LAW(holdsWholePrograms(*bank) == everyPieceWhole);
    checkAcceptedShortLastPiece(*bank);
}

// Random bytes seldom look like a bank, so every input is also tried as one: a header at the
// start of every piece and F7 at the end of every full one, its other bytes as they came. Such a
// bank is whole unless its short last piece holds an F7, which makes that piece a message of its
// own (and whatever follows it something else).
void checkShapedAsBank(ByteView data) {
    Bytes bank(data.begin(),
               data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), kFullBankLength)));
    for (const Piece& p : cut(bank.size())) {
        std::copy_n(kHeader.begin(), std::min(p.length(), kHeader.size()), bank.begin() + p.start);
        if (p.length() == kProgramLength) {
            bank[p.end - 1] = kMessageEnd;
        }
    }
    const std::size_t rest = bank.size() % kProgramLength;
    LAW(holdsWholePrograms(bank) == !(rest != 0 && hasF7Within(ByteView(bank).last(rest), rest)));
    checkWholePrograms(bank);
}

// Joined program files of any lengths, back to back: the tiling comes from the input itself.
std::vector<Piece> joinedPieces(ByteView data) {
    std::vector<Piece> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; start < data.size(); ++i) {
        const std::size_t length = 1 + data[i % data.size()] * 3u % (kLargestProgramSized + 1);
        const std::size_t end = std::min(start + length, data.size());
        pieces.push_back({start, end});
        start = end;
    }
    return pieces;
}

void checkRewrites(ByteView data, int channel, int bank, int number) {
    const auto isBankByte = [](std::size_t i) {
        return i % kProgramLength == kBankIndexOffset || i % kProgramLength == kDeviceIdOffset;
    };

    Bytes program(data.begin(), data.end());
    rewriteProgram(program, channel, bank, number);
    onlyChangedAt(data, program, [](std::size_t i) {
        return i == kDeviceIdOffset || i == kBankIndexOffset || i == kProgramIndexOffset;
    });
    if (program.size() > kProgramIndexOffset) {
        LAW(program[kProgramIndexOffset] == programIndexByte(number));
    }

    Bytes bankDump(data.begin(), data.end());
    rewriteBank(bankDump, bank, channel);
    onlyChangedAt(data, bankDump, isBankByte);

    // Cut into programs, the joined rewrite is the bank rewrite.
    Bytes joined(data.begin(), data.end());
    const std::vector<Piece> pieces = cut(data.size());
    rewriteJoinedPrograms(joined, pieces, bank, channel);
    LAW(joined == bankDump);

    // Programs of any lengths: each is readdressed inside its own bytes and nowhere else.
    const std::vector<Piece> anyPieces = joinedPieces(data);
    Bytes mixed(data.begin(), data.end());
    rewriteJoinedPrograms(mixed, anyPieces, bank, channel);
    std::vector<bool> allowed(data.size(), false);
    for (const Piece& p : anyPieces) {
        for (const std::size_t offset : {kDeviceIdOffset, kBankIndexOffset}) {
            if (p.start + offset < p.end) {
                allowed[p.start + offset] = true;
                LAW(mixed[p.start + offset] ==
                    (offset == kDeviceIdOffset ? deviceIdByte(channel) : bankIndexByte(bank)));
            }
        }
    }
    onlyChangedAt(data, mixed, [&](std::size_t i) { return allowed[i]; });
}

void checkDisplay(std::uint8_t byte) {
    const std::string letter = bankLetter(byte);
    LAW(letter.empty() == (byte >= kBankCount));
    LAW(letter.empty() || letter == std::string(1, static_cast<char>('A' + byte)));
    const int number = displayedProgramNumber(byte);
    LAW(number >= -127 && number <= 128);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const ByteView data(bytes, size);
    checkClassification(data);
    checkRepair(data, kProgramLength);
    checkRepair(data, kFullBankLength);
    checkRepairOfWrapped(data);
    checkLeading(data);
    checkOneExtraMessage(data);
    checkWholePrograms(data);
    checkShapedAsBank(data);
    checkCut(data);
    if (const std::optional<Bytes> bank = repair(data, kFullBankLength)) {
        checkCut(*bank);
    }
    checkName(data);

    // The settings come from the last bytes, so the same input also tries odd values.
    const auto at = [&](std::size_t back) { return size > back ? data[size - 1 - back] : 0; };
    const int channel = 1 + at(0) % kChannelCount;
    const int bank = at(1) % kBankCount;
    const int number = 1 + at(2) % kLargestProgramNumber;
    checkRewrites(data, channel, bank, number);
    if (size > 0) {
        checkDisplay(data[0]);
    }
    return 0;
}

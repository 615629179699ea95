/*
 * Implements the DeepMind dump rules the header declares. A file is first judged by its length and
 * first five bytes. A fat file can have its 11-byte extra messages stripped, and a dump must then
 * prove to be a run of whole 291-byte programs. The helpers that cut, name and readdress it all
 * step through the dump every 291 bytes. Every write goes through a bounds test, so a short dump
 * or piece is changed only where it has bytes.
 */
#include "sysex/dump_format.h"

#include <algorithm>

namespace sysex {

SysExFileKind Classification::kind() const {
    // Only the two size verdicts map to a file kind; TooShort, NotSysEx and NotDeepMind all become
    // Rejected.
    switch (verdict) {
        case Verdict::ProgramSized:
            return SysExFileKind::Program;
        case Verdict::BankSized:
            return SysExFileKind::Bank;
        default:
            return SysExFileKind::Rejected;
    }
}

Classification classify(ByteView head, std::uint64_t length) {
    // Length is tested before the header, so a 5-byte file is TooShort even when its bytes match
    // the header.
    if (length < kMinimumLength) {
        return {Verdict::TooShort, 1, -1};
    }
    for (std::size_t i = 0; i < kHeader.size(); ++i) {
        if (i >= head.size() || head[i] != kHeader[i]) {
            // A head that ends early fails at its first missing index. For example, a 4-byte head
            // gives NotDeepMind with mismatchedByte 4, and F0 00 20 32 00 gives the same verdict
            // by value.
            const Verdict v = i == kModelByte ? Verdict::NotDeepMind : Verdict::NotSysEx;
            return {v, 2, static_cast<int>(i)};
        }
    }
    // Size decides alone here: a 313-byte fat program is still ProgramSized.
    if (length >= kSmallestBankSized) {
        return {Verdict::BankSized, 3, -1};
    }
    return {Verdict::ProgramSized, 3, -1};
}

bool isFatProgram(std::uint64_t length) {
    return length > kProgramLength && length < kSmallestBankSized;
}

bool isFatBank(std::uint64_t length) {
    return length > kFullBankLength && length <= kLargestFatBank;
}

bool isBeyondLargestBank(std::uint64_t length) {
    return length > kLargestFatBank;
}

bool fitsBankCreatorEntry(std::uint64_t length) {
    return length <= kProgramLength;
}

namespace {

// An 11-byte message at `start`: F0, then F7 at its last byte and nowhere before it.
bool isExtraMessageAt(ByteView file, std::size_t start) {
    // This keeps subspan inside the file. A start within 10 bytes of the end cannot hold an
    // 11-byte message.
    if (start + kExtraMessageLength > file.size()) {
        return false;
    }
    const ByteView m = file.subspan(start, kExtraMessageLength);
    // The find covers the first ten bytes only, so it lands on end()-1 exactly when none of them
    // is F7.
    return m.front() == kMessageStart && m.back() == kMessageEnd &&
           std::find(m.begin(), m.end() - 1, kMessageEnd) == m.end() - 1;
}

}  // namespace

ExtraMessages findExtraMessages(ByteView file) {
    ExtraMessages found;
    // The size test comes before std::equal so the header comparison never reads past the file.
    found.leading = isExtraMessageAt(file, 0) &&
                    file.size() >= kExtraMessageLength + kHeader.size() &&
                    std::equal(kHeader.begin(), kHeader.end(), file.begin() + kExtraMessageLength);
    // The trailing message comes after the dump's header, never inside it.
    const std::size_t dumpStart = found.leading ? kExtraMessageLength : 0;
    // Without a leading message this needs at least 16 bytes, and with one at least 27, so the
    // trailing message starts after the header.
    found.trailing = file.size() >= dumpStart + kHeader.size() + kExtraMessageLength &&
                     isExtraMessageAt(file, file.size() - kExtraMessageLength);
    return found;
}

std::optional<Bytes> repair(ByteView file, std::size_t largestDump) {
    const ExtraMessages found = findExtraMessages(file);
    if (!found.leading && !found.trailing) {
        return std::nullopt;
    }
    const std::size_t start = found.leading ? kExtraMessageLength : 0;
    const std::size_t end = file.size() - (found.trailing ? kExtraMessageLength : 0);
    // A 37270-byte file with both messages leaves 37248 bytes, which a largestDump of 37248
    // accepts; one more byte refuses it.
    if (end - start > largestDump) {
        return std::nullopt;
    }
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(start),
                 file.begin() + static_cast<std::ptrdiff_t>(end));
}

bool holdsWholePrograms(ByteView dump) {
    for (std::size_t start = 0; start < dump.size(); start += kProgramLength) {
        const ByteView piece = dump.subspan(start, std::min(kProgramLength, dump.size() - start));
        // A short last piece is compared only on the header bytes it holds; a 3-byte piece is
        // checked against F0 00 20.
        const std::size_t headed = std::min(piece.size(), kHeader.size());
        if (!std::equal(kHeader.begin(), kHeader.begin() + headed, piece.begin())) {
            return false;
        }
        // A full piece ends its message with F7; its other bytes are the program's own and may
        // hold anything. A shorter piece is a program cut short only when it holds no F7 at all:
        // a cut program is the start of one message, whose F7 lies past the cut. An F7 in it
        // ends some message of its own, wherever it stands, and what follows is something else.
        if (piece.size() == kProgramLength) {
            if (piece.back() != kMessageEnd) {
                return false;
            }
        } else if (std::find(piece.begin(), piece.end(), kMessageEnd) != piece.end()) {
            return false;
        }
    }
    return true;
}

std::uint8_t deviceIdByte(int channel) {
    // Channel 1 gives 0 and channel 16 gives 15.
    return static_cast<std::uint8_t>(channel - 1);
}

std::uint8_t bankIndexByte(int bank) {
    return static_cast<std::uint8_t>(bank);
}

std::uint8_t programIndexByte(int programNumber) {
    return static_cast<std::uint8_t>(programNumber - 1);
}

namespace {
void setIfInside(MutableBytes dump, std::size_t position, std::uint8_t value) {
    // A write past the end is skipped. A 7-byte dump gets its device id but neither index byte.
    if (position < dump.size()) {
        dump[position] = value;
    }
}
}  // namespace

void rewriteProgram(MutableBytes dump, int channel, int bank, int programNumber) {
    setIfInside(dump, kDeviceIdOffset, deviceIdByte(channel));
    setIfInside(dump, kBankIndexOffset, bankIndexByte(bank));
    setIfInside(dump, kProgramIndexOffset, programIndexByte(programNumber));
}

void rewriteBank(MutableBytes dump, int bank, int channel) {
    // In a 295-byte dump, the second message starts at 291; its bytes 296 and 299 lie outside, so
    // it is left unchanged.
    for (std::size_t start = 0; start < dump.size(); start += kProgramLength) {
        setIfInside(dump, start + kBankIndexOffset, bankIndexByte(bank));
        setIfInside(dump, start + kDeviceIdOffset, deviceIdByte(channel));
    }
}

void rewriteJoinedPrograms(MutableBytes dump, std::span<const Piece> programs, int bank,
                           int channel) {
    for (const Piece& p : programs) {
        // The bound is the program's own end, not the dump's. In a 7-byte piece, +5 is written,
        // but +8 would fall in the next program and is skipped.
        const std::size_t end = std::min(p.end, dump.size());
        if (p.start + kBankIndexOffset < end) {
            dump[p.start + kBankIndexOffset] = bankIndexByte(bank);
        }
        if (p.start + kDeviceIdOffset < end) {
            dump[p.start + kDeviceIdOffset] = deviceIdByte(channel);
        }
    }
}

std::vector<Piece> cut(std::uint64_t length) {
    std::vector<Piece> pieces;
    // Ceiling division: 37248 bytes gives 128 pieces, 292 gives 2, and 0 gives none.
    pieces.reserve(static_cast<std::size_t>((length + kProgramLength - 1) / kProgramLength));
    for (std::uint64_t start = 0; start < length; start += kProgramLength) {
        pieces.push_back(
            {static_cast<std::size_t>(start),
             static_cast<std::size_t>(std::min<std::uint64_t>(start + kProgramLength, length))});
    }
    return pieces;
}

std::string pieceName(ByteView piece) {
    // Gathered in a local buffer and copied once: a bank reads 128 names in a row.
    char name[kNameLength];
    std::size_t count = 0;
    const std::size_t end = std::min(piece.size(), kNameOffset + kNameLength);
    for (std::size_t i = kNameOffset; i < end; ++i) {
        name[count] = static_cast<char>(piece[i]);
        // A zero byte is written but not counted, so the next byte overwrites it. At most 17
        // characters are kept.
        count += piece[i] != 0x00 ? 1 : 0;
    }
    return std::string(name, count);
}

std::string bankLetter(std::uint8_t bankIndex) {
    // The byte is read as signed, so 0x80 to 0xFF fall below zero, and 8 to 127 reach kBankCount;
    // both give empty.
    const auto value = static_cast<std::int8_t>(bankIndex);
    if (value < 0 || value >= kBankCount) {
        return {};
    }
    return std::string(1, static_cast<char>('A' + value));
}

int displayedProgramNumber(std::uint8_t programIndex) {
    // 0xFF reads as -1, so it shows 0.
    return static_cast<std::int8_t>(programIndex) + 1;
}

}  // namespace sysex

#include "sysex/dump_format.h"

#include <algorithm>

namespace sysex {

SysExFileKind Classification::kind() const {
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
    if (length < kMinimumLength) {
        return {Verdict::TooShort, 1, -1};
    }
    for (std::size_t i = 0; i < kHeader.size(); ++i) {
        if (i >= head.size() || head[i] != kHeader[i]) {
            const Verdict v = i == kModelByte ? Verdict::NotDeepMind : Verdict::NotSysEx;
            return {v, 2, static_cast<int>(i)};
        }
    }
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

std::uint64_t repairedLength(std::uint64_t length) {
    return length > 2 * kExtraMessageLength ? length - 2 * kExtraMessageLength : 0;
}

Bytes repair(ByteView dump) {
    if (dump.size() <= 2 * kExtraMessageLength) {
        return {};
    }
    return Bytes(dump.begin() + kExtraMessageLength, dump.end() - kExtraMessageLength);
}

std::uint8_t deviceIdByte(int channel) {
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
    for (std::size_t start = 0; start < dump.size(); start += kProgramLength) {
        setIfInside(dump, start + kBankIndexOffset, bankIndexByte(bank));
        setIfInside(dump, start + kDeviceIdOffset, deviceIdByte(channel));
    }
}

void rewriteJoinedPrograms(MutableBytes dump, std::span<const Piece> programs, int bank,
                           int channel) {
    for (const Piece& p : programs) {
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
        count += piece[i] != 0x00 ? 1 : 0;
    }
    return std::string(name, count);
}

std::string bankLetter(std::uint8_t bankIndex) {
    const auto value = static_cast<std::int8_t>(bankIndex);
    if (value < 0 || value >= kBankCount) {
        return {};
    }
    return std::string(1, static_cast<char>('A' + value));
}

int displayedProgramNumber(std::uint8_t programIndex) {
    return static_cast<std::int8_t>(programIndex) + 1;
}

}  // namespace sysex

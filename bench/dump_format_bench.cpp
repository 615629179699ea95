// The dump operations on whole buffers, each beside a memcpy of the same bytes in the same run:
// the copy is the floor no whole-buffer operation can beat, so the ratio is what to watch.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sysex/dump_format.h"

namespace {

using namespace sysex;

// Fills every byte with (i * 7 + index) & 0x7F, which keeps it below 0x80, so no body byte can
// equal F0 or F7. For example, index 2 at byte 10 gives 72. The header, address bytes, name and
// closing F7 are then written over that pattern.
Bytes program(int bank, int index) {
    Bytes p(kProgramLength);
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(index)) & 0x7F);
    }
    std::copy(kHeader.begin(), kHeader.end(), p.begin());
    p[kDeviceIdOffset] = 0;
    p[kBankIndexOffset] = bankIndexByte(bank);
    // The program index byte is built from index + 1, so the program built with index 0 carries
    // number 1.
    p[kProgramIndexOffset] = programIndexByte(index + 1);
    // Full-length names: the slowest case for the name reader.
    char name[kNameLength + 1];
    // snprintf stops at kNameLength characters plus its terminator. The memcpy below copies
    // kNameLength bytes into the dump without that terminator.
    std::snprintf(name, sizeof name, "Bench Program %03d", index);
    std::memcpy(p.data() + kNameOffset, name, kNameLength);
    p.back() = 0xF7;
    return p;
}

// Builds kMaxPrograms programs of bank 1 back to back, reserving kFullBankLength bytes up front.
Bytes fullBank() {
    Bytes bank;
    bank.reserve(kFullBankLength);
    for (int i = 0; i < static_cast<int>(kMaxPrograms); ++i) {
        const Bytes p = program(1, i);
        bank.insert(bank.end(), p.begin(), p.end());
    }
    return bank;
}

// The bank with an extra message before and after it, as some librarians save it.
Bytes fatBank() {
    // The filler 0x10 is below 0x80, so the only F7 in the extra message is its last byte.
    Bytes extra(kExtraMessageLength, 0x10);
    std::copy(kHeader.begin(), kHeader.end(), extra.begin());
    extra.back() = 0xF7;
    // The result is extra message, then the full bank, then the extra message again.
    Bytes fat = extra;
    const Bytes bank = fullBank();
    fat.insert(fat.end(), bank.begin(), bank.end());
    fat.insert(fat.end(), extra.begin(), extra.end());
    return fat;
}

// The target is allocated before the loop, so only the memcpy is timed. DoNotOptimize and
// ClobberMemory keep the compiler from dropping a copy whose result is never read.
void copyFloor(benchmark::State& state, const Bytes& source) {
    Bytes target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // Bytes per second come from iterations times the source size, the same measure each paired
    // operation reports.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

// What loading a fat bank costs: the check, the repair, the whole-programs rule, the cut and
// every program name.
void fatBankLoad(benchmark::State& state) {
    // The file is built once, outside the timed loop.
    const Bytes file = fatBank();
    for (auto _ : state) {
        // The classification is never used afterwards; DoNotOptimize keeps the call from being
        // dropped.
        const Classification c = classify(file, file.size());
        benchmark::DoNotOptimize(c);
        // Only a size that isFatBank accepts is repaired. value() throws std::bad_optional_access
        // if repair refuses the file; any other file is used as it stands.
        const Bytes bank = isFatBank(file.size()) ? repair(file, kFullBankLength).value() : file;
        if (!holdsWholePrograms(bank)) {
            // After SkipWithError the loop must be left at once, hence the break.
            state.SkipWithError("the bench bank is not whole programs");
            break;
        }
        // The cut depends on the length alone, so the pieces tile the repaired bank.
        const std::vector<Piece> pieces = cut(bank.size());
        std::vector<std::string> names;
        names.reserve(pieces.size());
        for (const Piece& p : pieces) {
            names.push_back(pieceName(ByteView(bank).subspan(p.start, p.length())));
        }
        benchmark::DoNotOptimize(names.data());
        benchmark::ClobberMemory();
    }
    // The fat file's size is counted here, as fatBankCopy counts it, so the two throughputs
    // compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void fatBankCopy(benchmark::State& state) {
    copyFloor(state, fatBank());
}

void bankRewrite(benchmark::State& state) {
    Bytes bank = fullBank();
    int channel = 1;
    for (auto _ : state) {
        // The bank is rewritten in place, bank 3, on a channel that changes every iteration, so no
        // pass writes the values already there.
        rewriteBank(bank, 3, channel);
        // Cycles 1 through kChannelCount: kChannelCount wraps to 1, and 1 goes to 2.
        channel = channel % kChannelCount + 1;
        benchmark::DoNotOptimize(bank.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bank.size()));
}

void bankCopy(benchmark::State& state) {
    copyFloor(state, fullBank());
}

void joinedRewrite(benchmark::State& state) {
    Bytes bank = fullBank();
    // The cut happens once, outside the loop, so only the rewrite is timed.
    const std::vector<Piece> pieces = cut(bank.size());
    int channel = 1;
    for (auto _ : state) {
        rewriteJoinedPrograms(bank, pieces, 3, channel);
        channel = channel % kChannelCount + 1;
        benchmark::DoNotOptimize(bank.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bank.size()));
}

void programRewrite(benchmark::State& state) {
    Bytes p = program(0, 0);
    int number = 1;
    for (auto _ : state) {
        // The arguments are channel 5, bank 2, and a program number cycling 1 through
        // kLargestProgramNumber.
        rewriteProgram(p, 5, 2, number);
        number = number % kLargestProgramNumber + 1;
        benchmark::DoNotOptimize(p.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.size()));
}

void programCopy(benchmark::State& state) {
    copyFloor(state, program(0, 0));
}

// Pairs are registered as "<group>/<operation>" and "<group>/memcpy".
constexpr const char* kFloor = "memcpy";

// The usual console table, then each operation over its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Prints the usual table first, then records each plain iteration run. Failed runs and
    // aggregates such as means are skipped. The name is split at its first slash:
    // "bank_rewrite/rewriteBank" gives group "bank_rewrite" and operation "rewriteBank".
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos) {
                continue;
            }
            Pair& pair = pairs_[name.substr(0, slash)];
            // Per-iteration time in the run's unit, scaled to nanoseconds. A later run with the
            // same name overwrites the earlier value.
            const double ns = run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
            if (name.substr(slash + 1) == kFloor) {
                pair.floorNs = ns;
            } else {
                pair.operation = name.substr(slash + 1);
                pair.operationNs = ns;
            }
        }
    }

    // Groups missing either side are skipped. The std::map prints groups in name order. For
    // example, 2500 ns over 400 ns gives 6.25x, which counts as met against kTarget 10.
    void Finalize() override {
        ConsoleReporter::Finalize();
        bool allMet = true;
        std::printf("\n%-18s %-30s %12s %12s %8s\n", "group", "operation", "op ns", "memcpy ns",
                    "ratio");
        for (const auto& [group, pair] : pairs_) {
            if (pair.floorNs <= 0 || pair.operationNs <= 0) {
                continue;
            }
            const double ratio = pair.operationNs / pair.floorNs;
            allMet = allMet && ratio <= kTarget;
            std::printf("%-18s %-30s %12.1f %12.1f %7.2fx\n", group.c_str(), pair.operation.c_str(),
                        pair.operationNs, pair.floorNs, ratio);
        }
        std::printf("target: each within %.0fx of memcpy: %s\n", kTarget,
                    allMet ? "met" : "MISSED");
        std::fflush(stdout);
    }

private:
    static constexpr double kTarget = 10.0;

    struct Pair {
        std::string operation;
        double operationNs = 0;
        double floorNs = 0;
    };

    // Any other unit, nanoseconds included, is taken as already in nanoseconds.
    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1;
        }
    }

    // Keyed by group, the text before the slash, each entry filled from two separate runs.
    std::map<std::string, Pair> pairs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("fat_bank_load/classify_repair_rule_cut_names", fatBankLoad);
    benchmark::RegisterBenchmark("fat_bank_load/memcpy", fatBankCopy);
    benchmark::RegisterBenchmark("bank_rewrite/rewriteBank", bankRewrite);
    benchmark::RegisterBenchmark("bank_rewrite/memcpy", bankCopy);
    benchmark::RegisterBenchmark("joined_rewrite/rewriteJoinedPrograms", joinedRewrite);
    // The joined rewrite also works on one full bank, so it shares the bank copy as its floor.
    benchmark::RegisterBenchmark("joined_rewrite/memcpy", bankCopy);
    benchmark::RegisterBenchmark("program_rewrite/rewriteProgram", programRewrite);
    benchmark::RegisterBenchmark("program_rewrite/memcpy", programCopy);

    benchmark::Initialize(&argc, argv);
    // Leftover arguments the library did not consume end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

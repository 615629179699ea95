// "Load BANK", "Set destination" and "Go!" of the Bank Changer on a full fat bank, through the
// real window, beside the least any program must do for the same result: read the file once
// and write the repaired, readdressed bytes once with a QSaveFile.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include <unistd.h>

#include "app/app.h"
#include "app/platform/desktop/scripted_platform.h"
#include "app/platform/platform.h"
#include "support/dumps.h"
#include "support/gui_test.h"
#include "sysex/dump_format.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

// Set in main before any benchmark runs; each benchmark queues its file answers through it.
ScriptedPlatform* scripted = nullptr;

// The temporary directory and both files go away when this is destroyed. A failed write is only
// reported on stderr.
struct Files {
    QTemporaryDir dir;
    FolderItem source;
    FolderItem destination;

    explicit Files(bool fat = true) {
        source = FolderItem(dir.filePath(QStringLiteral("bank.syx")));
        destination = FolderItem(dir.filePath(QStringLiteral("out.syx")));
        QFile f(source.path());
        const QByteArray bytes = fat ? fixtures::fatten(fixtures::bank()) : fixtures::bank();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(source.path()));
        }
    }
};

// Argument 1: the full fat bank of the target; 0: the same bank without its extra messages,
// which needs no repaired copy, to show what the copy costs.
void BM_BankChangerHandlers(benchmark::State& state) {
    // Argument 1 writes the fat bank as the source; argument 0 writes the plain bank.
    const bool fat = state.range(0) != 0;
    Files files(fat);
    // The application state is reset and CanaleMIDI set before the window is built, so the window
    // starts from these values.
    app() = App();
    app().CanaleMIDI = 3;
    mainWindow w;
    // Drops answers and modals left by an earlier benchmark.
    scripted->clear();
    for (auto _ : state) {
        // Each answer is queued before the click whose file prompt consumes it, so this order must
        // hold.
        scripted->answer(files.source);
        w.gui_loadBanco->click();
        scripted->answer(files.destination);
        w.gui_saveBanco->click();
        w.gui_saveBank1->setCurrentIndex(3);
        w.gui_performBankChange->click();
        // Exactly one modal, a success, is expected from each pass.
        if (scripted->modals.size() != 1 || scripted->modals[0].kind != kSuccess) {
            state.SkipWithError("the bank was not changed");
            break;
        }
        // Clears the modals so the next pass checks only its own.
        scripted->clear();
    }
    // Both arguments must leave a destination of kFullBankLength bytes, whether or not the source
    // was fat.
    if (files.destination.Length() != static_cast<qint64>(sysex::kFullBankLength)) {
        state.SkipWithError("the copy does not hold a full bank");
    }
    // Throughput uses the source's length, which is larger with argument 1 than with 0.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * files.source.Length());
}
BENCHMARK(BM_BankChangerHandlers)->ArgName("fat")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ReadAndWriteFloor(benchmark::State& state) {
    Files files;
    for (auto _ : state) {
        QFile in(files.source.path());
        if (!in.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the source");
            break;
        }
        const QByteArray bytes = in.readAll();
        // Skips the leading extra message and keeps kFullBankLength bytes, the same bytes the
        // handlers write.
        const QByteArray out = bytes.mid(static_cast<qsizetype>(sysex::kExtraMessageLength),
                                         static_cast<qsizetype>(sysex::kFullBankLength));
        QSaveFile save(files.destination.path());
        // commit() is required; without it QSaveFile discards what was written.
        if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit()) {
            state.SkipWithError("cannot write the destination");
            break;
        }
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(sysex::kLargestFatBank));
}
BENCHMARK(BM_ReadAndWriteFloor)->Unit(benchmark::kMicrosecond);

// The console report, followed by the handlers' time as a multiple of the floor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Uses the tabular layout when stdout is not a terminal.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) {
                continue;
            }
            // Rebuilds names such as "BM_BankChangerHandlers/fat:1", the key Finalize looks up.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            // Seconds per iteration: accumulated real time divided by iterations.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration) {
                perIteration_[name].push_back(seconds);
            } else if (run.aggregate_name == "mean") {
                // Only the aggregates are reported: their mean stands for the runs.
                means_[name] = seconds;
            }
        }
    }
    // Prints the ratio only when both means were found.
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double handlers = mean("BM_BankChangerHandlers/fat:1");
        const double floor = mean("BM_ReadAndWriteFloor");
        if (handlers > 0 && floor > 0) {
            std::printf(
                "Bank Changer handlers on the fat bank: %.1f us, floor: %.1f us, ratio %.2fx "
                "(target 2x)\n",
                handlers * 1e6, floor * 1e6, handlers / floor);
        }
    }

private:
    // Averages the iteration runs when there are any. Otherwise it falls back to the aggregate
    // mean, and returns 0 when neither exists, which Finalize treats as missing.
    double mean(const std::string& name) const {
        const auto it = perIteration_.find(name);
        if (it == perIteration_.end() || it->second.empty()) {
            const auto m = means_.find(name);
            return m == means_.end() ? 0 : m->second;
        }
        double sum = 0;
        for (double t : it->second) {
            sum += t;
        }
        return sum / static_cast<double>(it->second.size());
    }
    std::map<std::string, std::vector<double>> perIteration_;
    std::map<std::string, double> means_;
};

}  // namespace

int main(int argc, char** argv) {
    guitest::prepareEnvironment();
    QApplication application(argc, argv);
    // The platform lives on main's stack. installPlatform(nullptr) runs after the benchmarks and
    // before the platform is destroyed.
    ScriptedPlatform platform;
    scripted = &platform;
    prepareApplication(platform);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    installPlatform(nullptr);
    return 0;
}

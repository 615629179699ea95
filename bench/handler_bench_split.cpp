// A full bank split into 128 files from the window, beside two floors measured in the same run:
// the same 128 files written with plain QFile writes, and with one fdatasync each.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include <unistd.h>

#include "app/app.h"
#include "app/platform/desktop/scripted_platform.h"
#include "support/dumps.h"
#include "support/gui_test.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

ScriptedPlatform* thePlatform = nullptr;

// The bank file is written once, and round numbers the output folders out0, out1 and so on.
struct Workspace {
    QTemporaryDir root;
    QString bankPath;
    QByteArray bank = fixtures::bank(128);
    int round = 0;

    Workspace() { bankPath = fixtures::writeFile(root.filePath("bank.syx"), bank); }

    // A new empty folder for each round, so that no file exists beforehand.
    QString freshFolder() {
        const QString name = QString("out%1").arg(round++);
        QDir(root.path()).mkpath(name);
        return root.filePath(name);
    }
};

// Both placeholders take the same argument: i = 0 gives "1_Prog_1.syx".
QString pieceName(int i) {
    return QString("%1_Prog_%1.syx").arg(i + 1);
}

void BM_SplitFromWindow(benchmark::State& state) {
    Workspace ws;
    app() = App();
    mainWindow w;
    w.show();
    for (auto _ : state) {
        // Setup clicks run with timing paused, so only the split itself is measured.
        state.PauseTiming();
        thePlatform->clear();
        thePlatform->answer(FolderItem(ws.bankPath));
        w.gui_loadBankSplit->click();
        const QString out = ws.freshFolder();
        thePlatform->answer(FolderItem(out));
        w.gui_setFolderSplit->click();
        state.ResumeTiming();

        w.gui_performBankSplit->click();

        state.PauseTiming();
        // Needs a single success modal and 128 files in the fresh folder.
        if (thePlatform->modals.size() != 1 || thePlatform->modals.constLast().kind != kSuccess ||
            QDir(out).entryList(QDir::Files).size() != 128) {
            state.SkipWithError("the split did not write 128 files");
            break;
        }
        // Removal runs paused, so it is not counted.
        QDir(out).removeRecursively();
        state.ResumeTiming();
    }
    // kIsRate divides the file count by elapsed time, giving files per second.
    state.counters["files/s"] = benchmark::Counter(128.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// Writes slice i, 291 bytes from offset i * 291. NewOnly fails on an existing file, hence the
// fresh folder each round.
template <bool Sync>
void writeFloor(benchmark::State& state) {
    Workspace ws;
    for (auto _ : state) {
        state.PauseTiming();
        const QString out = ws.freshFolder();
        state.ResumeTiming();

        for (int i = 0; i < 128; ++i) {
            QFile f(QDir(out).filePath(pieceName(i)));
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
                f.write(ws.bank.constData() + i * 291, 291) != 291) {
                state.SkipWithError("cannot write");
                return;
            }
            if constexpr (Sync) {
                // flush() first hands QFile's buffered bytes to the descriptor; fdatasync would
                // otherwise miss them.
                if (!f.flush() || ::fdatasync(f.handle()) != 0) {
                    state.SkipWithError("cannot sync");
                    return;
                }
            }
        }

        state.PauseTiming();
        QDir(out).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["files/s"] = benchmark::Counter(128.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_FloorPlainQFile(benchmark::State& state) {
    writeFloor<false>(state);
}
void BM_FloorQFileFdatasync(benchmark::State& state) {
    writeFloor<true>(state);
}

}  // namespace

// Real time is used because time spent waiting on the disk is not CPU time.
BENCHMARK(BM_SplitFromWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorPlainQFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorQFileFdatasync)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    guitest::prepareEnvironment();
    QApplication application(argc, argv);
    ScriptedPlatform platform;
    thePlatform = &platform;
    prepareApplication(platform);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installPlatform(nullptr);
    return 0;
}

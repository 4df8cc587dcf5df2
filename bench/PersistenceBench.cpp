// What keeping progress costs: one committed store write, one save of the save file, and the
// per-frame store read. Times on a shared machine drift, so each figure is also given as a ratio to a
// bare durable write (4 bytes written and fsync'ed) measured in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/DataFile.h"
#include "game/data/DataFileSerializer.h"
#include "tests/support/TempDir.h"

namespace {

using yc::test::TempDir;

// Each benchmark below runs five times, RatioReporter keeps its median under its function name,
// and main prints these medians divided by the one stored under this name. The string must
// therefore match the baseline function's name, or no ratios are printed.
constexpr const char* kBaseline = "BM_DurableWriteBaseline";

void BM_DurableWriteBaseline(benchmark::State& state) {
    TempDir dir("bench");
    const std::string file = (dir.path() / "baseline").string();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return state.SkipWithError("cannot create the baseline file");
    for (auto _ : state) {
        // Rewriting the same four bytes at offset 0 keeps the file from growing, so the loop times
        // the write and its fsync, not the open.
        if (::pwrite(fd, "coin", 4, 0) != 4 || ::fsync(fd) != 0) state.SkipWithError("baseline write failed");
    }
    ::close(fd);
}

void BM_PlayerPrefsSetIntCommitted(benchmark::State& state) {
    TempDir dir("bench");
    if (const auto opened = yc::PlayerPrefs::Open(dir.path() / "settings.db"); !opened)
        return state.SkipWithError(opened.Error().c_str());
    int coins = 0;
    // The commit itself runs on the writer thread; waiting for it keeps this the cost of one on disk.
    for (auto _ : state) {
        yc::PlayerPrefs::SetInt("TotalCoins", ++coins);
        yc::PlayerPrefs::WaitForWrites();
    }
    if (!yc::PlayerPrefs::LastError().empty()) state.SkipWithError(yc::PlayerPrefs::LastError().c_str());
    yc::PlayerPrefs::Close();
}

void BM_SaveDataFile(benchmark::State& state) {
    TempDir dir("bench");
    const auto file = dir.path() / "gameData.dat";
    yc::DataFile data;
    for (auto _ : state) {
        data.bs_arcade++;
        const auto bytes = yc::DataFileSerializer::Serialize(data);
        if (const yc::Result<> saved = yc::FileSystem::WriteFileAtomically(file, bytes); !saved)
            state.SkipWithError(saved.Error().c_str());
    }
}

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    TempDir dir("bench");
    if (const auto opened = yc::PlayerPrefs::Open(dir.path() / "settings.db"); !opened)
        return state.SkipWithError(opened.Error().c_str());
    for (int i = 0; i < 40; ++i) yc::PlayerPrefs::SetInt("Key" + std::to_string(i), i);
    yc::PlayerPrefs::SetInt("TotalCoins", 350);
    for (auto _ : state) benchmark::DoNotOptimize(yc::PlayerPrefs::GetInt("TotalCoins"));
    yc::PlayerPrefs::Close();
}

// The repetitions are what produce a median aggregate; without them the reporter would have
// nothing to collect.
BENCHMARK(BM_DurableWriteBaseline)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayerPrefsSetIntCommitted)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveDataFile)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayerPrefsGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints the usual table, then each median as a multiple of the baseline's median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
                // function_name leaves out suffixes such as the repetition count, so it can equal
                // kBaseline. The time is in the benchmark's own unit, so all must share one unit
                // for the ratios to hold.
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    void PrintRatios() const {
        const auto baseline = medians_.find(kBaseline);
        // The baseline is absent when a command-line filter leaves it out or it ended in an error.
        if (baseline == medians_.end() || baseline->second <= 0) return;
        std::printf("\nmedian real time as a multiple of %s:\n", kBaseline);
        for (const auto& [name, median] : medians_) {
            // With a baseline of 2000 ns, a median of 3000 ns prints 1.5000; the baseline's own
            // row prints 1.0000.
            std::printf("  %-32s %10.4f\n", name.c_str(), median / baseline->second);
        }
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the medians.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

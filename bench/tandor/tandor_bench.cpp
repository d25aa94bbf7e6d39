// Assembly speed and peak memory of the tandor program on generated sources, beside GNU as
// on an x86 source of the same number of lines. 10^5 lines always; 10^6 when
// TANDOR_BENCH_FULL is set (the ctest smoke run stays short).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "source_generator.h"

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs a program with its output discarded; wait4 gives that child's own peak memory.
ChildRun runChild(const std::vector<std::string>& command) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        std::vector<char*> argv;
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ChildRun run;
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakKilobytes = usage.ru_maxrss;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// The generated sources of each size, written once per process and removed at exit.
class SourceCache {
public:
    ~SourceCache() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const tandor::bench::GeneratedSources& forLines(std::size_t lines) {
        auto it = sources_.find(lines);
        if (it == sources_.end()) {
            it = sources_.emplace(lines, tandor::bench::generateSources(root_ / std::to_string(lines), lines)).first;
        }
        return it->second;
    }

private:
    fs::path root_ = fs::temp_directory_path() / ("tandor-bench-" + std::to_string(::getpid()));
    std::map<std::size_t, tandor::bench::GeneratedSources> sources_;
};

SourceCache& cache() {
    static SourceCache instance;
    return instance;
}

void AssembleGeneratedSource(benchmark::State& state) {
    const auto& sources = cache().forLines(static_cast<std::size_t>(state.range(0)));
    const std::string image = (sources.folder / "program.bin").string();
    const std::string object = (sources.folder / "program.o").string();
    double tandorSeconds = 0;
    double asSeconds = 0;
    long tandorPeak = 0;
    long asPeak = 0;
    for (auto _ : state) {
        ChildRun tandor = runChild({TANDOR_EXE, sources.pdp11Main.string(), image});
        if (!tandor.ok) {
            state.SkipWithError("tandor failed on the generated source");
            return;
        }
        state.SetIterationTime(tandor.seconds);
        ChildRun gnuAs = runChild({"as", "--64", "-o", object, sources.x86.string()});
        if (!gnuAs.ok) {
            state.SkipWithError("GNU as (Debian package binutils) is missing or failed on the x86 source");
            return;
        }
        tandorSeconds += tandor.seconds;
        asSeconds += gnuAs.seconds;
        tandorPeak = std::max(tandorPeak, tandor.peakKilobytes);
        asPeak = std::max(asPeak, gnuAs.peakKilobytes);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(sources.pdp11Lines);
    state.counters["lines_per_s"] = static_cast<double>(sources.pdp11Lines) * runs / tandorSeconds;
    state.counters["peak_kB"] = static_cast<double>(tandorPeak);
    state.counters["as_lines"] = static_cast<double>(sources.x86Lines);
    state.counters["as_lines_per_s"] = static_cast<double>(sources.x86Lines) * runs / asSeconds;
    state.counters["as_peak_kB"] = static_cast<double>(asPeak);
    // Above 1: tandor is that many times faster than GNU as on the same number of lines.
    state.counters["as_to_tandor_time"] = asSeconds / tandorSeconds;
}

const bool kRegistered = [] {
    auto* benchmark = benchmark::RegisterBenchmark("AssembleGeneratedSource", AssembleGeneratedSource);
    benchmark->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
    if (std::getenv("TANDOR_BENCH_FULL") != nullptr) benchmark->Arg(1000000);
    return true;
}();

}  // namespace

// Conversion throughput and memory on generated histories of the add-on's shape.
//
// Reports, in one run: records per second for the dispatcher plus the joining of the command
// and log texts; how that compares with the XML reader's LoadFile alone on the same file; what
// a names translation of 5,000 names costs over none; and the peak heap while converting the
// 100,000-record DKP history, as a multiple of the file's size.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "Histories.h"
#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"

// Live and peak heap bytes, counted through the global allocation functions while `counting`
// is set, so that the timed runs pay nothing for it. Everything here runs on one thread.
namespace {
bool counting = false;
std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

void* countedAllocation(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    if (counting) {
        liveBytes += malloc_usable_size(memory);
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return memory;
}

void countedRelease(void* memory) {
    if (memory != nullptr) {
        if (counting) {
            // Blocks allocated before counting began are not counted out either.
            liveBytes -= std::min(liveBytes, malloc_usable_size(memory));
        }
        std::free(memory);
    }
}
}  // namespace

void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void operator delete(void* memory) noexcept {
    countedRelease(memory);
}
void operator delete[](void* memory) noexcept {
    countedRelease(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    countedRelease(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    countedRelease(memory);
}

namespace {

using namespace velto::brevane::brevaner;

const std::vector<int> recordCounts = {1000, 10000, 100000};
const std::vector<int> nameCounts = {0, 500, 5000};

using quilmere::bench::dkpHistory;
using quilmere::bench::lootHistory;

struct Files {
    std::filesystem::path directory;
    std::map<int, std::string> dkp;
    std::map<int, std::string> loot;
    std::map<int, std::string> names;
};

std::string writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

const Files& files() {
    static const Files generated = [] {
        Files result;
        result.directory = std::filesystem::temp_directory_path() / "quilmere-benchmark";
        std::filesystem::create_directories(result.directory);
        std::mt19937 random(7);
        for (const int count : recordCounts) {
            result.dkp[count] =
                writeFile(result.directory / ("dkp-" + std::to_string(count) + ".xml"),
                          dkpHistory(count, random));
            result.loot[count] =
                writeFile(result.directory / ("loot-" + std::to_string(count) + ".xml"),
                          lootHistory(count, random));
        }
        for (const int count : nameCounts) {
            const std::string csv = quilmere::bench::namesCsv(count);
            result.names[count] =
                count == 0
                    ? std::string()
                    : writeFile(result.directory / ("names-" + std::to_string(count) + ".csv"),
                                csv);
        }
        return result;
    }();
    return generated;
}

models::DataModels modelsWithNames(int names) {
    models::DataModels models;
    if (names > 0) {
        parsers::CsvParser(models).parseCsv(files().names.at(names),
                                            parsers::CsvParserType::namesTranslation);
    }
    return models;
}

const std::string& historyPath(bool dkp, int records) {
    return dkp ? files().dkp.at(records) : files().loot.at(records);
}

void loadFileOnly(benchmark::State& state, bool dkp) {
    const std::string& path = historyPath(dkp, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        benchmark::DoNotOptimize(document.LoadFile(path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void convert(benchmark::State& state, bool dkp) {
    const std::string& path = historyPath(dkp, static_cast<int>(state.range(0)));
    auto models = modelsWithNames(static_cast<int>(state.range(1)));
    parsers::XmlParser parser(models);
    for (auto _ : state) {
        const auto texts = data::joinTexts(parser.parseHistory(path).entries);
        benchmark::DoNotOptimize(texts.commands.data());
        benchmark::DoNotOptimize(texts.log.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::string name(const char* what, bool dkp, int records, int names = -1) {
    std::string text = std::string(what) + (dkp ? "/dkp/" : "/loot/") + std::to_string(records);
    return names < 0 ? text : text + "/names:" + std::to_string(names);
}

// Keeps every benchmark's time per iteration, the median of its repetitions, for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                milliseconds[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> milliseconds;
};

double peakHeapMultiple(const std::string& path) {
    models::DataModels models;
    parsers::XmlParser parser(models);
    liveBytes = peakBytes = 0;
    counting = true;
    {
        const auto texts = data::joinTexts(parser.parseHistory(path).entries);
        benchmark::DoNotOptimize(texts.commands.data());
    }
    counting = false;
    return static_cast<double>(peakBytes) / static_cast<double>(std::filesystem::file_size(path));
}

// The median, over several pairs of runs one right after the other, of the time of `second`
// over the time of `first`. Pairing keeps the drift of a virtual machine's speed out of ratios.
double pairedRatio(const std::function<void()>& first, const std::function<void()>& second) {
    const auto seconds = [](const std::function<void()>& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> ratios;
    for (int pair = 0; pair < 7; ++pair) {
        const double firstTime = seconds(first);
        ratios.push_back(seconds(second) / firstTime);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

void loadOnce(const std::string& path) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    benchmark::DoNotOptimize(document.LoadFile(path.c_str()));
}

void convertOnce(const std::string& path, models::DataModels& models) {
    const auto texts = data::joinTexts(parsers::XmlParser(models).parseHistory(path).entries);
    benchmark::DoNotOptimize(texts.commands.data());
}

// Seconds for one load or one conversion of `path` in a new process of this program, whose
// heap is as cold as an import's in a program just started.
double secondsInFreshProcess(const char* what, const std::string& path) {
    int output[2];
    if (::pipe(output) != 0) {
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], 1);
        ::close(output[0]);
        ::execl("/proc/self/exe", "quilmere_benchmarks", what, path.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(output[1]);
    char text[64] = {};
    const auto got = ::read(output[0], text, sizeof text - 1);
    ::close(output[0]);
    ::waitpid(child, nullptr, 0);
    return got > 0 ? std::atof(text) : 0;
}

// The child's side: time the one operation and print the seconds.
int runOnce(const std::string& what, const std::string& path) {
    models::DataModels models;
    const auto start = std::chrono::steady_clock::now();
    if (what == "--load-once") {
        loadOnce(path);
    } else {
        convertOnce(path, models);
    }
    std::printf("%.6f\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

double coldRatio(const std::string& path) {
    std::vector<double> ratios;
    for (int pair = 0; pair < 5; ++pair) {
        const double load = secondsInFreshProcess("--load-once", path);
        ratios.push_back(secondsInFreshProcess("--convert-once", path) / load);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 &&
        (std::string(argv[1]) == "--load-once" || std::string(argv[1]) == "--convert-once")) {
        return runOnce(argv[1], argv[2]);
    }
    for (const bool dkp : {true, false}) {
        for (const int records : recordCounts) {
            // Three repetitions, their median reported: large histories run an iteration or two
            // each, and the time of one varies with the memory it has to fault in.
            benchmark::RegisterBenchmark(name("LoadFile", dkp, records).c_str(), loadFileOnly, dkp)
                ->Arg(records)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
            for (const int names : nameCounts) {
                benchmark::RegisterBenchmark(name("Convert", dkp, records, names).c_str(), convert,
                                             dkp)
                    ->Args({records, names})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    files();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto time = [&reporter](const std::string& key) {
        for (const auto& [runName, milliseconds] : reporter.milliseconds) {
            if (runName.rfind(key + "/", 0) == 0) {
                return milliseconds / 1e3;
            }
        }
        return 0.0;
    };
    std::printf("\nSummary (each ratio the median of paired runs, one right after the other)\n");
    for (const bool dkp : {true, false}) {
        const char* kind = dkp ? "DKP " : "loot";
        for (const int records : recordCounts) {
            const double convertTime = time(name("Convert", dkp, records, 0));
            if (convertTime > 0) {
                std::printf("%s %6d records: %9.0f records/s converted, with both texts joined\n",
                            kind, records, records / convertTime);
            }
        }
        const std::string& path = historyPath(dkp, 100000);
        auto none = modelsWithNames(0);
        auto many = modelsWithNames(5000);
        std::printf(
            "%s 100000 records: %.2f x the time of LoadFile alone in a fresh process, "
            "%.2f x in a warm one (both texts; quilmere-cli's figures are the whole-process "
            "ones)\n",
            kind, coldRatio(path),
            pairedRatio([&path] { loadOnce(path); }, [&] { convertOnce(path, none); }));
        std::printf(
            "%s 100000 records: 5,000 names take %.2f x the time of none (both texts)\n", kind,
            pairedRatio([&] { convertOnce(path, none); }, [&] { convertOnce(path, many); }));
    }
    std::printf("DKP  100000 records: peak heap %.1f x the file's size (%.1f MB)\n",
                peakHeapMultiple(files().dkp.at(100000)),
                static_cast<double>(std::filesystem::file_size(files().dkp.at(100000))) / 1e6);
    std::filesystem::remove_all(files().directory);
    return 0;
}

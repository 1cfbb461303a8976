// Loading and checking large cue scripts: 500,000 cues in about 50 MB, once with timing that agrees and once with
// timing that keeps one pass of the check assigning in every sweep, and 25 million one-letter cues ("|x" over and
// over, 50 MB). For the ordinary script and the one-letter one it also measures the peak memory of a load (in a child
// process of its own, as a share of the file's size), and velta-cues against `wc -l` on the same file, both run
// side by side in each iteration (the ratios of their median and best times, and the tool's peak memory). The files
// are written to a scratch folder when the benchmark starts and removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cue/CueFileReader.h"

namespace {

constexpr int CueCount = 500000;
constexpr std::size_t CueBytes = 100;  // delimiter, tokens, text and CR LF: 50 MB in all

// The cue's text, made long enough to fill CueBytes after its tokens.
std::string Filler(int i, const std::string& tokens) {
  std::string text = "Cue " + std::to_string(i + 1) + ": ";
  const std::size_t width = CueBytes - tokens.size() - 2;
  while (text.size() < width) text += "the quick brown fox ";
  text.resize(width);
  return text;
}

// h:mm:ssFff of a frame count at 25 frames per second.
std::string FrameTimecode(long long frames) {
  char buf[32];
  const long long seconds = frames / 25;
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lldF%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                frames % 25);
  return buf;
}

// Every cue starts where the previous one ends: four frames each, 80,000 s in all.
void WriteOrdinary(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < CueCount; ++i) {
    const std::string tokens = "|S" + FrameTimecode(4LL * i) + " D0F4 ";
    out << tokens << Filler(i, tokens) << "\r\n";
  }
}

// Groups of three: a start without a duration, then two cues with a duration of a whole day and no start. Each
// group's third cue gets a negative start from the next group's start in every sweep, and the durations are all
// longer than any gap.
void WriteHostile(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < CueCount; ++i) {
    const std::string tokens = i % 3 == 0 ? "|S" + FrameTimecode(12LL * (i / 3)) + " " : "|D1440:00 ";
    out << tokens << Filler(i, tokens) << "\r\n";
  }
}

// 25 million cues of one letter each: the most cues 50 MB can hold.
void WriteOneLetterCues(const std::filesystem::path& file) {
  constexpr int Cues = 25000000;
  const std::string chunk = [] {
    std::string c;
    for (int i = 0; i < 1000; ++i) c += "|x";
    return c;
  }();
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < Cues / 1000; ++i) out << chunk;
}

std::filesystem::path ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velta-bench-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  return made != nullptr ? std::filesystem::path(made) : std::filesystem::path();
}

void LoadScript(benchmark::State& state, const std::string& path) {
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  int cues = 0;
  for (auto _ : state) {
    CueList list;
    if (!LoadCueFile(list, path.c_str(), '|', 25, nullptr)) {
      state.SkipWithError("the script did not load");
      break;
    }
    cues = list.count;
    benchmark::DoNotOptimize(list.records.Text(0));
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["cues"] = cues;
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

double FileMegabytes(const std::string& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// The peak resident memory of a child process that loads and checks the script, and the same as a share of the
// file's size. The child starts as a copy of this small process, whose own memory is counted in.
void PeakMemoryOfALoad(benchmark::State& state, const std::string& path) {
  long peakKiB = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      CueList list;
      _exit(LoadCueFile(list, path.c_str(), '|', 25, nullptr) ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the load in the child failed");
      break;
    }
    peakKiB = usage.ru_maxrss;
  }
  const double peakMB = static_cast<double>(peakKiB) * 1024 / 1e6;
  state.counters["peak_MB"] = peakMB;
  state.counters["peak_per_file"] = peakMB / FileMegabytes(path);
}

// Runs a program with its output thrown away; its wall time in seconds and its peak memory, or a negative time when
// it did not run to a normal end.
struct ProgramRun {
  double seconds = -1;
  long peakKiB = 0;
};

// Started by fork and exec, not posix_spawn: a child that shares this process's memory until its exec (as
// posix_spawn's does) inherits this process's highest resident size as its own peak, which then hides the tool's.
ProgramRun RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ProgramRun run;
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, 1) < 0) _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) <= 1) {
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.peakKiB = usage.ru_maxrss;
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// `wc -l FILE` and `velta-cues [--json] FILE`, one right after the other in each iteration, on the same file, both
// writing to /dev/null: the median and the best time of each, and the ratios of the medians and of the bests.
void VeltaCuesAgainstWc(benchmark::State& state, const std::string& path, bool json) {
  std::vector<double> wcSeconds;
  std::vector<double> toolSeconds;
  long toolPeakKiB = 0;
  for (auto _ : state) {
    const ProgramRun wc = RunProgram({"wc", "-l", path});
    const ProgramRun tool = json ? RunProgram({VELTA_CUES_TOOL, "--json", path}) : RunProgram({VELTA_CUES_TOOL, path});
    if (wc.seconds < 0 || tool.seconds < 0) {
      state.SkipWithError("wc or velta-cues did not run");
      return;
    }
    wcSeconds.push_back(wc.seconds);
    toolSeconds.push_back(tool.seconds);
    toolPeakKiB = std::max(toolPeakKiB, tool.peakKiB);
  }
  const double wcMedian = Median(wcSeconds);
  const double toolMedian = Median(toolSeconds);
  const double wcBest = *std::min_element(wcSeconds.begin(), wcSeconds.end());
  const double toolBest = *std::min_element(toolSeconds.begin(), toolSeconds.end());
  state.counters["wc_median_ms"] = wcMedian * 1e3;
  state.counters["tool_median_ms"] = toolMedian * 1e3;
  state.counters["ratio_median"] = toolMedian / wcMedian;
  state.counters["wc_best_ms"] = wcBest * 1e3;
  state.counters["tool_best_ms"] = toolBest * 1e3;
  state.counters["ratio_best"] = toolBest / wcBest;
  state.counters["tool_peak_per_file"] = static_cast<double>(toolPeakKiB) * 1024 / 1e6 / FileMegabytes(path);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const std::filesystem::path folder = ScratchFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "cannot make a scratch folder\n");
    return 1;
  }
  const std::string ordinary = (folder / "ordinary.txt").string();
  const std::string hostile = (folder / "hostile.txt").string();
  const std::string oneLetter = (folder / "one-letter.txt").string();
  WriteOrdinary(ordinary);
  WriteHostile(hostile);
  WriteOneLetterCues(oneLetter);

  benchmark::RegisterBenchmark("LoadCueFile/ordinary", LoadScript, ordinary)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LoadCueFile/hostile", LoadScript, hostile)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LoadCueFile/one-letter", LoadScript, oneLetter)->Unit(benchmark::kMillisecond);
  for (const auto& [name, path] : {std::pair{"ordinary", ordinary}, std::pair{"one-letter", oneLetter}}) {
    benchmark::RegisterBenchmark((std::string("PeakMemory/") + name).c_str(), PeakMemoryOfALoad, path)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("VeltaCuesVsWc/") + name + "/listing").c_str(), VeltaCuesAgainstWc,
                                 path, false)
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("VeltaCuesVsWc/") + name + "/json").c_str(), VeltaCuesAgainstWc, path,
                                 true)
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

// Loading and checking large cue scripts: 500,000 cues in about 50 MB, once with timing that agrees and once with
// timing that keeps one pass of the check assigning in every sweep. The files are written to a scratch folder when
// the benchmark starts and removed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
  WriteOrdinary(ordinary);
  WriteHostile(hostile);

  benchmark::RegisterBenchmark("LoadCueFile/ordinary", LoadScript, ordinary)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LoadCueFile/hostile", LoadScript, hostile)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

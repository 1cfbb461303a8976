// A long script printed on two threads against the same script printed on one: the same bytes, whatever the runs'
// sizes (runs of short cues, a run of texts that fill the output buffer many times over and must wait for the run
// before them, a last run of a few cues).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cue/CueFileReader.h"
#include "cue/CueList.h"
#include "tools/velta-cues/CueListing.h"
#include "tools/velta-cues/OrderedRuns.h"

namespace {

// Everything `write` printed to a stream.
template <typename Write>
std::string Printed(Write write) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "<no temporary file>";
  write(file);
  std::string text;
  std::rewind(file);
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  std::fclose(file);
  return text;
}

class OrderedRunsTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velta-ordered-runs-" + std::to_string(::getpid()) + ".txt");
    {
      std::ofstream out(path, std::ios::binary);
      const std::size_t cues = 5 * CuesPerRun + 17;
      for (std::size_t i = 0; i < cues; ++i) {
        out << '|';
        if (i % 3 == 0) out << 'S' << i / 10 << '.' << i % 10 << ' ';
        if (i / CuesPerRun == 2 && i % 64 == 0) {
          out << std::string(150000, static_cast<char>('a' + i % 26));  // a run far over a megabyte
        } else {
          out << "Cue " << i << " \"quoted\" \xE9\r\nsecond line";
        }
      }
    }
    ASSERT_TRUE(LoadCueFile(list_, path.c_str(), '|', 25, nullptr));
    std::filesystem::remove(path);
    ASSERT_EQ(list_.count, static_cast<int>(5 * CuesPerRun + 17));
  }

  CueList list_;
};

TEST_F(OrderedRunsTest, TwoThreadsPrintTheListingOfOne) {
  const std::string one = Printed([&](std::FILE* f) { WriteCueListText(list_, "Timing\rmessage", f, 1); });
  const std::string two = Printed([&](std::FILE* f) { WriteCueListText(list_, "Timing\rmessage", f, 2); });
  EXPECT_GT(one.size(), 9000000u);
  EXPECT_TRUE(one == two) << "sizes " << one.size() << " and " << two.size();
}

TEST_F(OrderedRunsTest, TwoThreadsPrintTheJsonOfOne) {
  const std::string one = Printed([&](std::FILE* f) { WriteCueListJson(list_, "Timing\rmessage", f, 1); });
  const std::string two = Printed([&](std::FILE* f) { WriteCueListJson(list_, "Timing\rmessage", f, 2); });
  EXPECT_GT(one.size(), 18000000u);
  EXPECT_TRUE(one == two) << "sizes " << one.size() << " and " << two.size();
}

}  // namespace

// Which display and which Qt platform the program starts on, from the
// environment a desktop session gives it.
#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct PlatformCase {
  const char* session;
  const char* display;
  const char* waylandDisplay;
  const char* qtPlatform;
  const char* platform;  // what the program asks Qt for; null: Qt's own choice
  bool warns;            // movies will show no picture
};

std::string Text(const char* value) { return value != nullptr ? value : "(none)"; }

class PlatformChoiceTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, RunsOnXWhereverThereIsAnXDisplayUnlessTheUserChose) {
  const PlatformCase& c = GetParam();
  DisplayEnvironment environment;
  environment.display = c.display;
  environment.waylandDisplay = c.waylandDisplay;
  environment.qtPlatform = c.qtPlatform;
  EXPECT_EQ(Text(ChooseQtPlatform(environment)), Text(c.platform));
  EXPECT_EQ(NoMoviePictureWarning(environment) != nullptr, c.warns);
  EXPECT_TRUE(HasDisplay(environment));
  // Movie pictures need an X display; without one they are drawn nowhere.
  EXPECT_EQ(ShowsMoviePictures(environment), c.display != nullptr && *c.display != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    testing::Values(
        // GNOME on Wayland (Debian 12's default): XWayland's display is there.
        PlatformCase{"GnomeOnWayland", ":0", "wayland-0", nullptr, "xcb", false},
        // The user's own choice is kept, also one that shows no movies.
        PlatformCase{"WaylandAsked", ":0", "wayland-0", "wayland", nullptr, false},
        PlatformCase{"XcbAsked", ":0", "wayland-0", "xcb", nullptr, false},
        PlatformCase{"Offscreen", nullptr, nullptr, "offscreen", nullptr, false},
        // An X11 session, or Xvfb.
        PlatformCase{"X11", ":1", nullptr, nullptr, "xcb", false},
        // A Wayland session without XWayland: Qt's Wayland, and a warning.
        PlatformCase{"WaylandOnly", nullptr, "wayland-0", nullptr, nullptr, true},
        // Empty values count as unset.
        PlatformCase{"EmptyPlatform", ":0", "wayland-0", "", "xcb", false},
        PlatformCase{"EmptyDisplay", "", "wayland-0", nullptr, nullptr, true}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.session); });

TEST(DisplayCheckTest, NoDisplayAtAllIsRefused) {
  DisplayEnvironment environment;
  EXPECT_FALSE(HasDisplay(environment));
  environment.display = "";
  environment.waylandDisplay = "";
  EXPECT_FALSE(HasDisplay(environment));
}

// Sets an environment variable (null: unsets it) for one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* before = std::getenv(name);
    had_ = before != nullptr;
    if (had_) before_ = before;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (had_) {
      setenv(name_, before_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string before_;
};

TEST(DisplayCheckTest, TheEnvironmentIsReadWithEmptyValuesAsUnset) {
  const ScopedVariable display("DISPLAY", ":7");
  const ScopedVariable wayland("WAYLAND_DISPLAY", "");
  const ScopedVariable platform("QT_QPA_PLATFORM", nullptr);
  const DisplayEnvironment environment = ReadDisplayEnvironment();
  EXPECT_EQ(Text(environment.display), ":7");
  EXPECT_EQ(environment.waylandDisplay, nullptr);
  EXPECT_EQ(environment.qtPlatform, nullptr);
}

}  // namespace

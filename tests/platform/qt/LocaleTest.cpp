// The backend under an operator's locale that writes decimal commas (this test program runs with
// LC_ALL=de_DE.UTF-8). Making the Qt application sets the C library's locale from the environment; the program's
// numbers must still print and read with a point.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/QtBackendTest.h"

namespace {

class LocaleTest : public QtBackendTest {};

TEST_F(LocaleTest, NumbersStayInTheCLocaleAfterTheApplicationTookTheUsersOne) {
  Backend();  // the application exists
  const std::string characters = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_EQ(characters.rfind("de_DE", 0), 0u) << "the application did not take the locale from the environment ("
                                               << characters << "); scripts/install-deps generates de_DE.UTF-8";
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[32];
  std::snprintf(text, sizeof text, "FPS:%.1f", 25.0);
  EXPECT_STREQ(text, "FPS:25.0");
  EXPECT_EQ(std::strtod("45.5", nullptr), 45.5);
}

}  // namespace

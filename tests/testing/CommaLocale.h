// The C library's locale switched to one that writes decimal commas, as the Qt application object switches it from
// the environment of an operator under de_DE, fr_FR, es_ES and most other locales.
//
//   CommaLocale comma;
//   ASSERT_TRUE(comma.Active()) << CommaLocale::Missing;
//   ...                                  // printf("%.1f", 25.0) now gives "25,0"
//
// The locale the process had comes back when the object goes.
#pragma once

#include <clocale>
#include <cstring>
#include <string>

class CommaLocale {
 public:
  static constexpr const char* Name = "de_DE.UTF-8";
  static constexpr const char* Missing = "the locale de_DE.UTF-8 is missing: scripts/install-deps generates it";

  CommaLocale() {
    const char* before = std::setlocale(LC_ALL, nullptr);
    previous_ = before != nullptr ? before : "C";
    active_ = std::setlocale(LC_ALL, Name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
  }
  ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // True when the locale is in force and really writes a decimal comma.
  bool Active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

/*
 * Makes a uniquely named folder under the system's temporary directory, writes test files into it
 * and removes it with its contents.
 */
#include "tests/testing/ScratchFolder.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velta-dialog-XXXXXX").string();
  // mkdtemp fills in the name in place; on failure path_ stays empty.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

// Throw-away host folders for tests that need real files, and reading a host file back.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// A new empty folder /tmp/vantoly-<purpose>-XXXXXX; an empty path when none could be made.
inline std::filesystem::path makeScratchDir(const char* purpose) {
  std::string pattern = std::string("/tmp/vantoly-") + purpose + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Removes the folder and all it holds. A test may have made the folder itself
// read-only, so its permissions are restored first.
inline void removeScratchDir(const std::filesystem::path& dir) {
  if (dir.empty()) return;
  std::error_code ignored;
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir, ignored);
}

// The whole of a host file as bytes (empty when it cannot be read).
inline std::string readHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

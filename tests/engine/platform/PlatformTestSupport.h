#pragma once
// A temporary folder and scoped environment variables for the platform tests.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace platform_test {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("dazzle-platform-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

// Sets (or, with null, unsets) an environment variable for the lifetime of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* _name, const char* _value) : name(_name) {
    if (const char* old = std::getenv(_name)) previous = old;
    if (_value) setenv(_name, _value, 1);
    else unsetenv(_name);
  }
  ScopedEnv(const char* _name, const std::filesystem::path& _value) : ScopedEnv(_name, _value.c_str()) {}
  ~ScopedEnv() {
    if (previous) setenv(name.c_str(), previous->c_str(), 1);
    else unsetenv(name.c_str());
  }

 private:
  std::string name;
  std::optional<std::string> previous;
};

}  // namespace platform_test

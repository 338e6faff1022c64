/*
 * Tests deriving from this fixture get a folder named by process id and test name, so test
 * processes running side by side do not share one.
 */
#pragma once
// A fresh folder per test in the temp directory, removed afterwards, with whole-file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class IoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("dazzle-io-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run that had the same process id may have left files behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A file that cannot be opened reads as an empty string, just like an empty file.
  static std::string Read(const std::filesystem::path& _p) {
    std::ifstream in(_p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::filesystem::path& _p, const std::string& _bytes) {
    std::ofstream(_p, std::ios::binary) << _bytes;
  }

  std::filesystem::path folder;
};

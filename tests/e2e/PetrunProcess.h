#pragma once
// Runs the real petrun binary (PETRUN_TEST_EXE, set by the test registration) for end-to-end tests.
// Every run keeps its saved progress in a temporary folder of its own unless the arguments name one.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

namespace testing_support {

struct RunResult {
  int exitCode;
  std::string out;  // stdout and stderr together
};

inline RunResult Petrun(const std::string& args) {
  const char* exe = std::getenv("PETRUN_TEST_EXE");
  EXPECT_NE(exe, nullptr) << "PETRUN_TEST_EXE is set by the test registration";
  TempDir dataDir;
  std::string cmd = "PETRUN_DATA_DIR='" + dataDir.path().string() + "' " + std::string(exe ? exe : "petrun") + " " +
                    args + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testing_support

#pragma once
// Runs the real petrun binary (PETRUN_TEST_EXE, set by the test registration) for end-to-end tests.
// Every run gets a fresh temporary data folder in PETRUN_DATA_DIR (a --data-dir it names goes
// first), so no test touches the user's saves.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

struct RunResult {
  int exitCode;
  std::string out;  // stdout and stderr together
};

inline std::string PetrunCommand(const std::string& args) {
  const char* exe = std::getenv("PETRUN_TEST_EXE");
  EXPECT_NE(exe, nullptr) << "PETRUN_TEST_EXE is set by the test registration";
  return std::string(exe ? exe : "petrun") + " " + args;
}

inline RunResult Petrun(const std::string& args) {
  TempDir data;
  const std::string cmd = "PETRUN_DATA_DIR='" + data.path().string() + "' " + PetrunCommand(args) + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The "result: ..." lines of a run, in order.
inline std::vector<std::string> ResultLines(const std::string& out) {
  std::vector<std::string> lines;
  const std::regex line("^result: .*$", std::regex::multiline);
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    lines.push_back(it->str());
  return lines;
}

// A petrun running beside the test (its output into a file), to be watched and killed.
class PetrunChild {
 public:
  PetrunChild(const std::string& args, const std::filesystem::path& output) {
    const std::string cmd = "exec " + PetrunCommand(args) + " >'" + output.string() + "' 2>&1";
    m_pid = fork();
    if (m_pid == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PetrunChild() {
    if (m_pid > 0) Kill();
  }
  // Polls `done` until it holds (true) or the process ends or `timeout` passes (false).
  bool WaitFor(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(120)) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      if (int status; waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return done();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // SIGKILL, as a phone's system or a power cut ends a game; true when it was still running.
  bool Kill() {
    if (m_pid <= 0) return false;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t m_pid = -1;
};

}  // namespace testing_support

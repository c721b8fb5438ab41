#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
  int exitCode;
  std::string out;
};

// Runs the real petrun binary with arguments; stdout and stderr together.
RunResult Petrun(const std::string& args) {
  const char* exe = std::getenv("PETRUN_TEST_EXE");
  EXPECT_NE(exe, nullptr) << "PETRUN_TEST_EXE is set by the test registration";
  std::string cmd = std::string(exe ? exe : "petrun") + " " + args + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Headless, RunsTheRequestedFramesOnTheSimulatedClock) {
  RunResult r = Petrun("--headless --frames 120");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("petrun: 120 frames, 2.000 s simulated"), std::string::npos) << r.out;
}

TEST(Headless, BadArgumentsExplainThemselves) {
  struct Case {
    const char* args;
    const char* says;
  };
  for (const Case& c : {Case{"--frames", "--frames needs a value"}, Case{"--headless --frames ten", "not 'ten'"},
                        Case{"--screen 10", "WIDTHxHEIGHT"}, Case{"--fly", "unknown argument '--fly'"}}) {
    RunResult r = Petrun(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST(Headless, AMissingAssetsFolderIsAnErrorNotACrash) {
  RunResult r = Petrun("--headless --frames 1 --assets /nonexistent/petrun-assets");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("scene 'Scene/Startup' not found"), std::string::npos) << r.out;
}

}  // namespace

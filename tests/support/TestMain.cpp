#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test process gets its own temporary data folder so no test touches the user's saves.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("PETRUN_DATA_DIR")) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "petrun-test-XXXXXX").string();
    if (char* dir = mkdtemp(tmpl.data())) setenv("PETRUN_DATA_DIR", dir, 1);
  }
  return RUN_ALL_TESTS();
}

#include "engine/assets/Resources.h"
#include "engine/base/Paths.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Tests may point the process-wide resource store and paths elsewhere (often at a temporary folder
// they delete), and anything that draws from the shared random generator moves it on; each test
// after them starts from the defaults again, so a test sees the same draws alone and in any order.
class RestoreDefaults : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    engine::paths::ResetOverrides();
    engine::resources::SetRoot(engine::paths::DataPath() / "Resources");
    engine::random::InitState(engine::random::kDefaultSeed);
  }
};

}  // namespace

// Every test process gets its own temporary data folder so no test touches the user's saves;
// it is removed when the process ends.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::filesystem::path made;
  if (!std::getenv("PETRUN_DATA_DIR")) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "petrun-test-XXXXXX").string();
    if (char* dir = mkdtemp(tmpl.data())) {
      setenv("PETRUN_DATA_DIR", dir, 1);
      made = dir;
    }
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreDefaults);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  if (!made.empty()) std::filesystem::remove_all(made, ec);
  return rc;
}

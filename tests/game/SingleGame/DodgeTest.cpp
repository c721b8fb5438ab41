/*
 * Checks that Dodge's flag is kept as an integer in the preference store. The user data folder is
 * set before ResetDefault, so the store opens in the temporary directory.
 */
#include "SingleGame/Dodge.h"
#include "engine/base/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(DodgeTest, LoginNewIsAStoredFlagThatSurvivesReopeningTheStore) {
  testing_support::TempDir data;
  engine::paths::SetUserDataDir(data.path());
  engine::prefs::ResetDefault();
  EXPECT_FALSE(Dodge::loginNew());
  Dodge::set_loginNew(true);
  engine::prefs::ResetDefault();
  EXPECT_TRUE(Dodge::loginNew());
  EXPECT_EQ(engine::prefs::Default().GetInt("DodgeLoginNewKey"), 1);
  Dodge::set_loginNew(false);
  EXPECT_EQ(engine::prefs::Default().GetInt("DodgeLoginNewKey"), 0);
  // Any positive stored number reads as set.
  engine::prefs::Default().SetInt("DodgeLoginNewKey", 7);
  EXPECT_TRUE(Dodge::loginNew());
  // Lets go of the store before its directory is removed.
  engine::prefs::ResetDefault();
}

}  // namespace

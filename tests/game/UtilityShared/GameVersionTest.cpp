/*
 * Checks that the version record maps to JSON under its own field names, in both directions, and
 * tolerates absent keys.
 */
#include "UtilityShared/GameVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(GameVersion, JsonKeysAreTheFieldNames) {
  GameVersion v;
  v.app_version = 1002003;
  v.app_update_google_url = "g";
  v.app_update_udp_url = "u";
  v.app_update_android_url = "a";
  v.app_update_ios_url = "i";
  // The empty inner list must survive as [] rather than vanish.
  v.game_server_ips = {{"10.0.0.1", "10.0.0.2"}, {}};
  v.port = 1;
  v.battle_port = 2;
  v.connect_ping_port = 3;
  v.announce = "公告";
  v.maintain_end_time = 4;
  v.test = true;
  v.in_white_list = true;

  nlohmann::json j = v;
  auto expected = nlohmann::json::parse(R"({"app_version":1002003,"app_update_google_url":"g",
    "app_update_udp_url":"u","app_update_android_url":"a","app_update_ios_url":"i",
    "game_server_ips":[["10.0.0.1","10.0.0.2"],[]],"port":1,"battle_port":2,"connect_ping_port":3,
    "announce":"公告","maintain_end_time":4,"test":true,"in_white_list":true})");
  EXPECT_EQ(j, expected);

  auto back = expected.get<GameVersion>();
  // Comparing through JSON covers all the keys in the expected text without needing an equality
  // operator on the struct.
  EXPECT_EQ(nlohmann::json(back), expected);
}

TEST(GameVersion, MissingKeysKeepDefaults) {
  // Fields without a key stay at zero, empty or false, and reading does not throw.
  auto v = nlohmann::json::parse(R"({"app_version":5,"test":true})").get<GameVersion>();
  EXPECT_EQ(v.app_version, 5);
  EXPECT_TRUE(v.test);
  EXPECT_EQ(v.port, 0);
  EXPECT_TRUE(v.game_server_ips.empty());
  EXPECT_FALSE(v.in_white_list);
}

}  // namespace

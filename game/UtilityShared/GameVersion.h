#pragma once
// A server's version answer. JSON keys are the field names; missing keys keep the defaults.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct GameVersion {
  int app_version = 0;  // a version integer, as AppBuildInfo::VersionNumber gives
  std::string app_update_google_url;
  std::string app_update_udp_url;
  std::string app_update_android_url;
  std::string app_update_ios_url;
  std::vector<std::vector<std::string>> game_server_ips;
  int port = 0;
  int battle_port = 0;
  int connect_ping_port = 0;
  std::string announce;
  int maintain_end_time = 0;
  bool test = false;
  bool in_white_list = false;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameVersion, app_version, app_update_google_url, app_update_udp_url,
                                                app_update_android_url, app_update_ios_url, game_server_ips, port,
                                                battle_port, connect_ping_port, announce, maintain_end_time, test,
                                                in_white_list)

/*
 * Turns the version string and the build-number text into integers and display strings. The build
 * text has the form "label:digits", where the last digit is the build type: BuildNumberText loads
 * it, ValuePart cuts out the digits, and ParseBuildTypeStr maps the last one to a suffix.
 * GetBuildType reads a file below the data path instead of the loaded resource, and GetBuild
 * composes a number from a local time. Failed reads and parses are logged and answered with a
 * fallback value.
 */
#include "UtilityShared/AppBuildInfo.h"

#include "UtilityShared/DateText.h"
#include "UtilityShared/GameDebug.h"
#include "engine/assets/Resources.h"
#include "engine/base/Paths.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kBuildResource = "buildNumber";
constexpr std::string_view kFallbackBuild = "1906170";

// The text between the first ':' and the next one (or the end), trimmed; nothing without a ':'.
std::optional<std::string> ValuePart(std::string_view text) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // "a: 12 :b" gives "12". Without a second ':' the inner find returns npos, and substr then takes
  // everything that is left.
  auto rest = text.substr(colon + 1);
  return std::string(str::Trim(rest.substr(0, rest.find(':'))));
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end check is what rejects "12a";
  // a number too large for int is reported through ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The build-number resource's text; `missing` goes to the error log when there is none.
std::optional<std::string> BuildNumberText(std::string_view missing) {
  auto asset = engine::resources::Load<engine::TextAsset>(kBuildResource);
  if (!asset) {
    GameDebug::LogError(std::string(missing) + std::string(AppBuildInfo::appBuildFile));
    return std::nullopt;
  }
  return asset->text;
}

std::string VersionFormatError(std::string_view version) { return "版本格式错误: " + std::string(version); }

}  // namespace

int AppBuildInfo::appVersion() { return VersionNumber(appVersionString()); }

int AppBuildInfo::VersionNumber(std::string_view version) {
  if (version.empty()) {
    GameDebug::LogError("版本为空");
    return 0;
  }
  std::vector<std::string> parts(1);
  // Characters other than digits and dots are dropped, so "v1.2.3b" is read like "1.2.3".
  for (char c : version) {
    if (c == '.') {
      if (parts.size() == 3) {
        // What was kept before the third dot still counts.
        GameDebug::LogError(VersionFormatError(version));
        break;
      }
      parts.emplace_back();
    } else if (c >= '0' && c <= '9') {
      parts.back() += c;
    }
  }
  int result = 0;
  int multiplier = 1;
  // Parts are weighted from the right by 1, 1000 and 1000000: "1.2.3" gives 3 + 2000 + 1000000 =
  // 1002003. The limit of three digits a part keeps neighbours from overlapping and the sum within
  // an int.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part, multiplier *= 1000) {
    if (part->size() > 3) {
      GameDebug::LogError(VersionFormatError(version));
      return 0;
    }
    result += ParseInt(*part).value_or(0) * multiplier;
  }
  return result;
}

std::string AppBuildInfo::ParseAppVersion(std::string_view appVersionStr) {
  auto value = ParseInt(str::Trim(appVersionStr));
  if (!value) {
    GameDebug::LogError("version parse error,appVersionStr:" + std::string(appVersionStr));
    return "";
  }
  // Splits the number the way VersionNumber joins it: 1002003 becomes "1.02.003", which
  // VersionNumber turns back into 1002003.
  return fmt::format("{}.{:02}.{:03}", *value / 1000000, *value % 1000000 / 1000, *value % 1000);
}

std::string AppBuildInfo::appVersionString() { return PETRUN_VERSION; }

std::string AppBuildInfo::GetVersionDesc() { return "ver:" + appVersionString(); }

int AppBuildInfo::buildNumber() {
  auto text = BuildNumberText("appBuild文件读取失败,path:");
  if (!text) return 0;
  std::string value = ValuePart(*text).value_or("");
  auto number = ParseInt(value);
  if (!number) GameDebug::LogError("parse error,buildNum:" + value);
  return number.value_or(0);
}

std::string AppBuildInfo::appBuildString() {
  // The substitute "0" has no ':', so a missing resource logs a second error in GetBuildString and
  // ends as kFallbackBuild.
  return GetBuildString(BuildNumberText("加载buildNumber配置失败，路径:").value_or("0"));
}

std::string AppBuildInfo::GetBuildString(std::string_view buildNumStr) {
  auto value = ValuePart(buildNumStr);
  if (!value || value->empty()) {
    GameDebug::LogError("解析版本号出错,版本号：" + value.value_or("") +
                        (value ? ",error:the value part is empty" : ",error:the text has no ':'"));
    return std::string(kFallbackBuild);
  }
  // The last digit is replaced by its suffix: "1906171" becomes "190617.Beta". The value is known
  // not to be empty here, so size() - 1 cannot wrap.
  return value->substr(0, value->size() - 1) + ParseBuildTypeStr(value->substr(value->size() - 1));
}

std::string AppBuildInfo::ParseBuildTypeStr(std::string_view buildTypeStr) {
  if (buildTypeStr == "0") return ".Alpha";
  if (buildTypeStr == "1") return ".Beta";
  if (buildTypeStr == "2") return ".RC";
  // Type 3 is valid and adds no suffix, unlike an unknown value, which is logged and treated as
  // ".Alpha".
  if (buildTypeStr == "3") return "";
  GameDebug::LogError("未定义的buildType,value:" + std::string(buildTypeStr));
  return ".Alpha";
}

std::string AppBuildInfo::GetBuildTypeStr() {
  auto text = BuildNumberText("加载buildNumber配置失败，路径:");
  if (!text) return "";
  std::string value = ValuePart(*text).value_or("");
  // An empty value is passed on as it is, because size() - 1 would wrap; it then counts as an
  // unknown type. A missing resource has already returned "" above.
  return ParseBuildTypeStr(value.empty() ? value : value.substr(value.size() - 1));
}

int AppBuildInfo::GetBuild(BuildType type) { return GetBuild(type, datetext::LocalNow()); }

int AppBuildInfo::GetBuild(BuildType type, const std::tm& localTime) {
  // tm_year counts from 1900 and tm_mon from 0. For 17 June 2019, 14 h, 119 % 100 gives 19, and
  // the steps run 1906, 190617, 19061714; the type then becomes one more digit at the end.
  int dateHour =
      ((localTime.tm_year % 100 * 100 + localTime.tm_mon + 1) * 100 + localTime.tm_mday) * 100 + localTime.tm_hour;
  return dateHour * 10 + static_cast<int>(type);
}

std::string AppBuildInfo::GetBuildStrWithoutBuildType(BuildType type) {
  std::string build = std::to_string(GetBuild(type));
  // Drops the digit that GetBuild appended, 190617141 becoming "19061714". This relies on the type
  // being a single digit.
  build.pop_back();
  return build;
}

int AppBuildInfo::GetBuildType() {
  std::string path = engine::paths::DataPath().string() + "/Resources/" + std::string(appBuildFile);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    GameDebug::LogError("file no exist,file:" + path);
    return 0;
  }
  std::string value = ValuePart(std::string(std::istreambuf_iterator<char>(in), {})).value_or("");
  // back() must not be called on an empty string, so emptiness is tested first; the range test
  // ensures that subtracting '0' yields 0 to 9.
  if (value.empty() || value.back() < '0' || value.back() > '9') {
    GameDebug::LogError("parse error,buildNum:" + value);
    return 0;
  }
  return value.back() - '0';
}

#pragma once
// The application's version and build numbers. The version string ("1.0.0") reads as one integer,
// major * 1000000 + minor * 1000 + patch. The build-number resource "buildNumber" holds
// "label:value"; the value is two-digit year, month, day and hour followed by one stage digit.
// Failures go to GameDebug.LogError and give the documented fallback values.
#include <ctime>
#include <string>
#include <string_view>

enum class BuildType { Alpha = 0, Beta = 1, RC = 2, Release = 3 };

class AppBuildInfo {
 public:
  static constexpr std::string_view appBuildFile = "buildNumber.txt";

  // The application's version string as a version integer; 0 on error.
  static int appVersion();
  // A version text as a version integer: "1.2.3" gives 1002003, "2.10" gives 2010.
  static int VersionNumber(std::string_view version);
  // A version integer in text form back to "major.minor.patch": 1002003 gives "1.02.003".
  static std::string ParseAppVersion(std::string_view appVersionStr);
  static std::string appVersionString();
  // "ver:" + the version string.
  static std::string GetVersionDesc();

  // The whole value part of the build-number resource; 0 when it is missing.
  static int buildNumber();
  // GetBuildString of the build-number resource.
  static std::string appBuildString();
  // The value part without its stage digit, then the stage suffix: "x:261217161" gives
  // "26121716.Beta"; "1906170" when the text cannot be read.
  static std::string GetBuildString(std::string_view buildNumStr);
  // ".Alpha", ".Beta", ".RC" or "" for the stage digits 0 to 3; ".Alpha" for anything else.
  static std::string ParseBuildTypeStr(std::string_view buildTypeStr);
  // The stage suffix of the build-number resource.
  static std::string GetBuildTypeStr();

  // A build number for now, local time: 17 December 2026, 16 h, Release gives 261217163.
  static int GetBuild(BuildType type);
  static int GetBuild(BuildType type, const std::tm& localTime);
  static std::string GetBuildStrWithoutBuildType(BuildType type);

  // The stage digit of dataPath + "/Resources/buildNumber.txt", read from the file system; 0 on error.
  static int GetBuildType();
  static bool IsAlpha() { return GetBuildType() == 0; }
};

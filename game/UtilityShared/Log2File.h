#pragma once
// Appends text and exception reports to files in the Log folder (current working directory +
// "/Log"). Nothing stays open between calls. File-system failures reach the caller as
// std::filesystem::filesystem_error. A caller's path never chooses where we write: names that
// would leave the Log folder, that are too long or hold a NUL, are refused with an error line and
// nothing is written. No link is followed: a Log folder, a folder below it or a file that is a
// link is refused the same way.
#include <cstdint>
#include <ctime>
#include <exception>
#include <string>

class Log2File {
 public:
  Log2File() = default;

  // A daily log grows to this size; one byte more and it is set aside and started afresh.
  static constexpr std::uintmax_t kMaxLogBytes = 10485760;

  // Appends to the daily text log, "2026_12_17_LogFile.txt".
  static void WriteLogFile(const std::string& input);
  // Appends "[<long date> <long time>] " + input + "\n\r" to `filename` in the Log folder,
  // creating the folder when needed.
  static void WriteLogFileWithName(const std::string& filename, const std::string& input);
  // Appends an exception report to `LogAddress` (relative to the working directory), or to the
  // daily exception log when it is empty. The Log folder must exist already.
  static void WriteLogTxt(const std::exception& ex, const std::string& LogAddress);

  static std::string DailyLogName(const std::tm& date);       // "2026_1_5_LogFile.txt"
  static std::string DailyErrorLogName(const std::tm& date);  // "2026-1-5_ErrorLog.log"
};

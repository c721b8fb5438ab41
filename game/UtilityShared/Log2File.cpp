#include "UtilityShared/Log2File.h"

#include "UtilityShared/DateText.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/GameException.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path LogFolder() { return fs::current_path() / "Log"; }

// Where a caller's path writes, or nothing when it does not name a file inside `folder`.
// Relative paths are taken from `base`; ".." is refused outright rather than resolved.
std::optional<fs::path> InsideLogFolder(const fs::path& folder, const fs::path& base, const std::string& name) {
  for (size_t pos = 0; pos <= name.size();) {
    size_t end = std::min(name.find_first_of("/\\", pos), name.size());
    if (name.compare(pos, end - pos, "..") == 0) return std::nullopt;
    pos = end + 1;
  }
  fs::path full = (base / name).lexically_normal();
  fs::path rel = full.lexically_relative(folder);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return std::nullopt;
  return full;
}

void Refuse(const std::string& name) { GameDebug::LogError("Log2File refused a path outside the Log folder:" + name); }

int LastError() { return errno ? errno : EIO; }

void Append(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out)
    throw fs::filesystem_error("cannot open the log file", file, std::error_code(LastError(), std::generic_category()));
  out << text;
  out.flush();
  if (!out) throw fs::filesystem_error("cannot write the log file", file, std::make_error_code(std::errc::io_error));
}

// Moves a full log out of the way: same folder, its name plus the time of day (and a counter
// when that second is taken already), so the old name is free for a fresh file.
void SetAside(const fs::path& file, const std::tm& now) {
  std::string stem = file.stem().string() + fmt::format("_{:02}{:02}{:02}", now.tm_hour, now.tm_min, now.tm_sec);
  std::string ext = file.extension().string();
  fs::path target = file.parent_path() / (stem + ext);
  for (int n = 1; fs::exists(target); ++n) target = file.parent_path() / fmt::format("{}_{}{}", stem, n, ext);
  fs::rename(file, target);
}

}  // namespace

std::string Log2File::DailyLogName(const std::tm& date) {
  return fmt::format("{}_{}_{}_LogFile.txt", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

std::string Log2File::DailyErrorLogName(const std::tm& date) {
  return fmt::format("{}-{}-{}_ErrorLog.log", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

void Log2File::WriteLogFile(const std::string& input) {
  WriteLogFileWithName(DailyLogName(datetext::LocalNow()), input);
}

void Log2File::WriteLogFileWithName(const std::string& filename, const std::string& input) {
  fs::path folder = LogFolder();
  auto file = InsideLogFolder(folder, folder, filename);
  if (!file) return Refuse(filename);
  fs::create_directories(folder);
  std::tm now = datetext::LocalNow();
  if (fs::exists(*file) && fs::file_size(*file) > kMaxLogBytes) SetAside(*file, now);
  Append(*file, "[" + datetext::LongDate(now) + " " + datetext::LongTime(now) + "] " + input + "\n\r");
}

void Log2File::WriteLogTxt(const std::exception& ex, const std::string& LogAddress) {
  fs::path folder = LogFolder();
  std::tm now = datetext::LocalNow();
  std::string address = LogAddress.empty() ? (folder / DailyErrorLogName(now)).string() : LogAddress;
  auto file = InsideLogFolder(folder, fs::current_path(), address);
  if (!file) return Refuse(address);
  // Only our own exceptions know where they came from; others leave those lines empty.
  std::string source, trace, site;
  if (auto* raised = dynamic_cast<const GameException*>(&ex)) {
    source = raised->Source();
    trace = str::Trim(raised->StackTrace());
    site = raised->TargetSite();
  }
  std::string report;
  report += "当前时间：" + datetext::GeneralDateTime(now) + "\n";
  report += std::string("异常信息：") + ex.what() + "\n";
  report += "异常对象：" + source + "\n";
  report += "调用堆栈：\n" + trace + "\n";
  report += "触发方法：" + site + "\n";
  report += "\n";
  Append(*file, report);
}

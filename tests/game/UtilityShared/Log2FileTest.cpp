/*
 * Checks the file logger and its date texts: naming, entry layout, setting aside of large files,
 * and refusal of targets outside the Log folder or behind links. The fixture makes a temporary
 * folder the working directory, so Log is created there and can be inspected. Two writers are
 * covered. The entry writers create the folder themselves, while the exception report needs it to
 * exist. Refused names end in one log line and no file, whereas file system failures are thrown to
 * the caller.
 */
#include "UtilityShared/Log2File.h"

#include "UtilityShared/DateText.h"
#include "UtilityShared/GameException.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::TempDir;

// Takes ordinary calendar numbers and shifts them to tm's year from 1900 and month from 0. The
// weekday field stays 0, so the date formatter has to work out the day name from the date.
std::tm Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

std::string Read(const fs::path& file) {
  // Binary mode keeps the line ends as written, which matters for the "\n\r" checks.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
  // Directory iteration has no fixed order, so sorting makes the indexes below dependable.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(DateText, EnglishFormsAndDailyNames) {
  struct Case {
    std::tm when;
    const char *longDate, *longTime, *general, *daily, *errorLog;
  };
  // Covers the edges of the 12-hour clock: midnight is 12 AM, noon is 12 PM and 16:05:07 becomes
  // 4:05:07 PM. Months and days carry no leading zero, also in the file names.
  const Case cases[] = {
      {Date(2026, 12, 17, 16, 5, 7), "Thursday, December 17, 2026", "4:05:07 PM", "12/17/2026 4:05:07 PM",
       "2026_12_17_LogFile.txt", "2026-12-17_ErrorLog.log"},
      {Date(2026, 1, 5), "Monday, January 5, 2026", "12:00:00 AM", "1/5/2026 12:00:00 AM", "2026_1_5_LogFile.txt",
       "2026-1-5_ErrorLog.log"},
      {Date(2024, 2, 29, 12, 30, 0), "Thursday, February 29, 2024", "12:30:00 PM", "2/29/2024 12:30:00 PM",
       "2024_2_29_LogFile.txt", "2024-2-29_ErrorLog.log"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(datetext::LongDate(c.when), c.longDate);
    EXPECT_EQ(datetext::LongTime(c.when), c.longTime);
    EXPECT_EQ(datetext::GeneralDateTime(c.when), c.general);
    EXPECT_EQ(Log2File::DailyLogName(c.when), c.daily);
    EXPECT_EQ(Log2File::DailyErrorLogName(c.when), c.errorLog);
  }
}

// Runs each test inside a fresh working directory, so the Log folder is the test's own.
class Log2FileTest : public ::testing::Test {
 protected:
  Log2FileTest() : m_previous(fs::current_path()) { fs::current_path(work.path()); }
  // Runs before work is destroyed, so the temporary folder is no longer the current directory when
  // it goes away.
  ~Log2FileTest() override { fs::current_path(m_previous); }

  fs::path logDir() const { return work.path() / "Log"; }

  TempDir work;

 private:
  // Declared after work, yet filled before the constructor body changes the directory, so it holds
  // the place to return to.
  fs::path m_previous;
};

// Matches the head of an entry, such as "[Thursday, December 17, 2026 4:05:07 PM] ".
const std::regex kEntry(R"(\[[A-Z][a-z]+day, [A-Z][a-z]+ \d{1,2}, \d{4} \d{1,2}:\d{2}:\d{2} [AP]M\] )");

TEST_F(Log2FileTest, DailyLogCreatesTheFolderAndAppendsEntries) {
  Log2File::WriteLogFile("first");
  Log2File::WriteLogFile("第二");
  auto files = FilesIn(logDir());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(\d{4}_\d{1,2}_\d{1,2}_LogFile\.txt)")));
  // An entry is the bracketed time, a blank, the text and then "\n\r", in that order.
  std::string expected = R"((\[[^\]]*\] first\n\r)(\[[^\]]*\] 第二\n\r))";
  std::string text = Read(files[0]);
  EXPECT_TRUE(std::regex_match(text, std::regex(expected))) << text;
  EXPECT_TRUE(std::regex_search(text, kEntry)) << text;
}

TEST_F(Log2FileTest, SetsAsideOnlyFilesAboveTenMebibytes) {
  // The limit itself is still allowed: a file of exactly kMaxLogBytes is appended to, and one byte
  // more gets it set aside.
  for (std::uintmax_t size : {Log2File::kMaxLogBytes, Log2File::kMaxLogBytes + 1}) {
    SCOPED_TRACE(size);
    fs::remove_all(logDir());
    fs::create_directories(logDir());
    fs::path file = logDir() / "big.txt";
    std::ofstream(file).close();
    // Sets the length directly, which spares writing ten mebibytes of content.
    fs::resize_file(file, size);

    Log2File::WriteLogFileWithName("big.txt", "entry");

    auto files = FilesIn(logDir());
    if (size == Log2File::kMaxLogBytes) {
      ASSERT_EQ(files.size(), 1u);
      EXPECT_GT(fs::file_size(file), size);
    } else {
      ASSERT_EQ(files.size(), 2u);
      std::string text = Read(file);
      EXPECT_TRUE(std::regex_match(text, std::regex(R"(\[[^\]]*\] entry\n\r)"))) << text;
      // Picks the file that is not big.txt without relying on the name the logger chose.
      fs::path aside = files[0] == file ? files[1] : files[0];
      EXPECT_EQ(fs::file_size(aside), size);
      EXPECT_EQ(aside.parent_path(), logDir());
    }
  }
}

TEST_F(Log2FileTest, RepeatedSetAsidesKeepEveryOldFile) {
  fs::create_directories(logDir());
  fs::path file = logDir() / "big.txt";
  for (int round = 0; round < 3; ++round) {
    // Append mode creates the file if it is missing and leaves existing content alone; resize_file
    // needs it to exist.
    std::ofstream(file, std::ios::app).close();
    fs::resize_file(file, Log2File::kMaxLogBytes + 1);
    Log2File::WriteLogFileWithName("big.txt", "entry");
  }
  // Three rounds leave three set-aside files plus the current one. The rounds follow each other
  // quickly, so the names must differ even within the same moment.
  EXPECT_EQ(FilesIn(logDir()).size(), 4u);
}

TEST_F(Log2FileTest, RefusesNamesThatLeaveTheLogFolder) {
  fs::path outside = work.path() / "outside.txt";
  // Covers absolute paths, parent steps with either slash, a name that resolves to the Log folder
  // itself and an empty one.
  for (std::string name : {outside.string(), std::string("../outside.txt"), std::string("a/../../outside.txt"),
                           std::string("..\\outside.txt"), std::string("sub/.."), std::string("")}) {
    SCOPED_TRACE(name);
    LogCapture log;
    Log2File::WriteLogFileWithName(name, "x");
    // An empty name asks this writer for the daily error log, so a name beside the Log folder
    // takes its place.
    Log2File::WriteLogTxt(std::runtime_error("x"), name.empty() ? "outside.txt" : name);
    // One line from each of the two writers.
    EXPECT_EQ(log.texts().size(), 2u);
    EXPECT_FALSE(fs::exists(logDir()));
    EXPECT_EQ(FilesIn(work.path()).size(), 0u);
  }
}

TEST_F(Log2FileTest, AcceptsPathsInsideTheLogFolder) {
  // Made up front, as the report writer does not create folders.
  fs::create_directories(logDir() / "sub");
  // Relative names start at the Log folder here, but at the working directory for WriteLogTxt,
  // hence "Log/report.log" below.
  Log2File::WriteLogFileWithName("sub/named.txt", "x");
  Log2File::WriteLogFileWithName((logDir() / "absolute.txt").string(), "y");
  Log2File::WriteLogTxt(std::runtime_error("r"), "Log/report.log");
  Log2File::WriteLogTxt(std::runtime_error("r"), (logDir() / "sub" / "report.log").string());
  for (const char* name : {"sub/named.txt", "absolute.txt", "report.log", "sub/report.log"})
    EXPECT_TRUE(fs::exists(logDir() / name)) << name;
}

// Whatever a link in the Log folder points at stays untouched: the write is refused with one line.
TEST_F(Log2FileTest, WritesNeverGoThroughLinks) {
  const fs::path outside = work.path() / "outside";
  // Uses the same name functions as the logger, so the link sits exactly where today's write will
  // go.
  const std::string today = Log2File::DailyLogName(datetext::LocalNow());
  const std::string errors = Log2File::DailyErrorLogName(datetext::LocalNow());
  // A link planted in the Log folder, which is created first.
  auto linkInLog = [&](const fs::path& target, const std::string& name) {
    fs::create_directories(logDir());
    fs::create_symlink(target, logDir() / name);
  };
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::function<void()> write;
  };
  // Each case plants its link first and then writes. Links are refused at the folder, below it and
  // at the file, whether or not the target exists, and even if it lies inside Log.
  const Case cases[] = {
      {"the Log folder is a link", [&] { fs::create_directory_symlink(outside, logDir()); },
       [] { Log2File::WriteLogFile("x"); }},
      {"a folder below it is a link", [&] { linkInLog(outside, "sub"); },
       [] { Log2File::WriteLogFileWithName("sub/named.txt", "x"); }},
      {"today's log is a link", [&] { linkInLog(outside / "victim.txt", today); }, [] { Log2File::WriteLogFile("x"); }},
      {"a link to a file not there yet", [&] { linkInLog(outside / "new.txt", today); },
       [] { Log2File::WriteLogFile("x"); }},
      {"the error log is a link", [&] { linkInLog(outside / "victim.txt", errors); },
       [] { Log2File::WriteLogTxt(std::runtime_error("x"), ""); }},
      {"a link that stays inside", [&] { linkInLog(logDir() / "real.txt", today); },
       [] { Log2File::WriteLogFile("x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all deletes a link itself and not what it points at, so this also clears the case
    // where Log is a link.
    fs::remove_all(logDir());
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "keep";
    c.plant();
    LogCapture log;
    EXPECT_NO_THROW(c.write());
    EXPECT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(Read(outside / "victim.txt"), "keep");
    // Still just victim.txt: a link to a missing file must not bring that file into being.
    EXPECT_EQ(FilesIn(outside).size(), 1u);
    EXPECT_FALSE(fs::exists(logDir() / "real.txt"));
  }
}

TEST_F(Log2FileTest, RefusesNamesTooLongOrHoldingANul) {
  // Covers a long single name, a 256-character part below a folder, one just past the usual limit
  // of 255, and a very long name. The explicit lengths 8 and 1 keep the NUL inside the string,
  // where a plain literal would end at it.
  for (const std::string& name : {std::string(300, 'a'), "sub/" + std::string(256, 'b'), std::string(5000, 'c'),
                                  std::string("log\0.txt", 8), std::string("\0", 1)}) {
    SCOPED_TRACE(name.size());
    LogCapture log;
    EXPECT_NO_THROW(Log2File::WriteLogFileWithName(name, "x"));
    EXPECT_NO_THROW(Log2File::WriteLogTxt(std::runtime_error("x"), name));
    ASSERT_EQ(log.texts().size(), 2u);
    // The first name alone has 300 characters, so the log line must shorten it.
    EXPECT_LT(log.texts()[0].size(), 300u);
    EXPECT_EQ(log.texts()[0].find('\0'), std::string::npos);
    EXPECT_FALSE(fs::exists(logDir()));
  }
}

TEST_F(Log2FileTest, FailuresReachTheCaller) {
  try {
    // With no Log folder the report writer throws instead of creating one, as the check after the
    // catch confirms.
    Log2File::WriteLogTxt(std::runtime_error("boom"), "");
    FAIL() << "expected a filesystem_error";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
  }
  EXPECT_FALSE(fs::exists(logDir()));

  // A folder occupying the file's name makes opening it fail.
  fs::create_directories(logDir() / "folder.txt");
  EXPECT_THROW(Log2File::WriteLogFileWithName("folder.txt", "x"), fs::filesystem_error);
}

TEST_F(Log2FileTest, ExceptionReportLayout) {
  fs::create_directories(logDir());
  Log2File::WriteLogTxt(GameException("broken", "petrun-game"), "");
  Log2File::WriteLogTxt(std::runtime_error("plain"), "");
  auto files = FilesIn(logDir());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(\d{4}-\d{1,2}-\d{1,2}_ErrorLog\.log)")));

  std::string text = Read(files[0]);
  const std::string time = R"(当前时间：\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M\n)";
  // The trace starts on its own line and is trimmed at both ends.
  std::regex ours(time + "异常信息：broken\n异常对象：petrun-game\n调用堆栈：\n\\S[\\s\\S]*\\S\n" +
                  "触发方法：.*ExceptionReportLayout.*\n\n");
  // A standard exception has no object name, trace or throwing method, but the labels stay with
  // nothing after them.
  std::regex plain(time + "异常信息：plain\n异常对象：\n调用堆栈：\n\n触发方法：\n\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("\n\n当前时间"))) << text;
  // Both reports share one file. The match begins at the two newlines that end the first report,
  // so adding 2 leaves them with it and starts the second at its time line.
  size_t split = m.position(0) + 2;
  EXPECT_TRUE(std::regex_match(text.substr(0, split), ours)) << text;
  EXPECT_TRUE(std::regex_match(text.substr(split), plain)) << text;
}

}  // namespace

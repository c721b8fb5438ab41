#include "UtilityShared/Log2File.h"

#include "UtilityShared/DateText.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/GameException.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path LogFolder() { return fs::current_path() / "Log"; }

// What a name looks like in an error line: a refused name may be huge or hold a NUL.
std::string Shown(const std::string& name) {
  constexpr size_t kShown = 120;
  std::string out;
  for (char c : name.substr(0, kShown)) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return name.size() > kShown ? out + "... (" + std::to_string(name.size()) + " bytes)" : out;
}

// Where a caller's path writes, relative to `folder`, or nothing (after an error line) when it
// does not name a file inside it. Relative paths are taken from `base`; ".." is refused outright
// rather than resolved. The system would cut a name at a NUL (writing somewhere other than the
// name checked) and refuses over-long ones: both are turned away before any file call sees them.
std::optional<fs::path> InsideLogFolder(const fs::path& folder, const fs::path& base, const std::string& name) {
  bool tooLong = name.size() >= PATH_MAX, leaves = false;
  for (size_t pos = 0; pos <= name.size();) {
    size_t end = std::min(name.find_first_of("/\\", pos), name.size());
    tooLong |= end - pos > NAME_MAX;
    leaves |= name.compare(pos, end - pos, "..") == 0;
    pos = end + 1;
  }
  if (tooLong || name.find('\0') != std::string::npos) {
    GameDebug::LogError("Log2File refused a name that is too long or holds a NUL:" + Shown(name));
    return std::nullopt;
  }
  fs::path rel = (base / name).lexically_normal().lexically_relative(folder);
  if (leaves || rel.empty() || rel == "." || *rel.begin() == ".." || rel.filename().empty()) {
    GameDebug::LogError("Log2File refused a path outside the Log folder:" + name);
    return std::nullopt;
  }
  return rel;
}

[[noreturn]] void Fail(const char* what, const fs::path& file, int error) {
  throw fs::filesystem_error(what, file, std::error_code(error ? error : EIO, std::generic_category()));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  void Reset(int fd) {
    if (m_fd >= 0) close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd;
};

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kFileFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;

// Opens a folder or file below `at` without following a link: a link planted in the Log folder
// would carry the text wherever it points. Nothing (after an error line) when a link is in the way.
std::optional<int> OpenNoLink(int at, const fs::path& name, int flags, const fs::path& shown) {
  int fd = openat(at, name.c_str(), flags, 0644);
  if (fd >= 0) return fd;
  // O_NOFOLLOW reports a link as ELOOP; with O_DIRECTORY a link to a file may read as ENOTDIR.
  struct stat st {};
  if (errno == ELOOP || (fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))) {
    GameDebug::LogError("Log2File refused to write through a link:" + shown.string());
    return std::nullopt;
  }
  Fail("cannot open the log file", shown, errno);
}

// Moves a full log out of the way: same folder, its name plus the time of day (and a counter
// when that second is taken already), so the old name is free for a fresh file.
void SetAside(int folder, const fs::path& name, const fs::path& shown, const std::tm& now) {
  std::string stem = name.stem().string() + fmt::format("_{:02}{:02}{:02}", now.tm_hour, now.tm_min, now.tm_sec);
  std::string ext = name.extension().string();
  std::string target = stem + ext;
  struct stat st {};
  for (int n = 1; fstatat(folder, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++n)
    target = fmt::format("{}_{}{}", stem, n, ext);
  if (renameat(folder, name.c_str(), folder, target.c_str()) != 0) Fail("cannot set aside the log file", shown, errno);
}

// Appends `text` to `rel` below the Log folder; with `rotateAt`, a file already larger than that is
// set aside first. Neither the Log folder, nor a folder below it, nor the file may be a link.
void Append(const fs::path& rel, const std::string& text, std::optional<std::tm> rotateAt = std::nullopt) {
  const fs::path folder = LogFolder();
  const fs::path file = folder / rel;
  std::optional<int> fd = OpenNoLink(AT_FDCWD, folder, kFolderFlags, folder);
  if (!fd) return;
  Descriptor dir(*fd);
  for (const fs::path& part : rel.parent_path()) {
    if (!(fd = OpenNoLink(dir.get(), part, kFolderFlags, file))) return;
    dir.Reset(*fd);
  }
  const fs::path name = rel.filename();
  if (!(fd = OpenNoLink(dir.get(), name, kFileFlags, file))) return;
  Descriptor out(*fd);
  struct stat st {};
  if (rotateAt && fstat(out.get(), &st) == 0 && std::uintmax_t(st.st_size) > Log2File::kMaxLogBytes) {
    SetAside(dir.get(), name, file, *rotateAt);
    return Append(rel, text);
  }
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(out.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot write the log file", file, errno);
    done += size_t(n);
  }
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
  auto rel = InsideLogFolder(folder, folder, filename);
  if (!rel) return;
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) Fail("cannot create the Log folder", folder, errno);
  std::tm now = datetext::LocalNow();
  Append(*rel, "[" + datetext::LongDate(now) + " " + datetext::LongTime(now) + "] " + input + "\n\r", now);
}

void Log2File::WriteLogTxt(const std::exception& ex, const std::string& LogAddress) {
  fs::path folder = LogFolder();
  std::tm now = datetext::LocalNow();
  std::string address = LogAddress.empty() ? (folder / DailyErrorLogName(now)).string() : LogAddress;
  auto rel = InsideLogFolder(folder, fs::current_path(), address);
  if (!rel) return;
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
  Append(*rel, report);
}

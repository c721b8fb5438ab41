/*
 * Reads the local clock and formats a broken-down time as English text from fixed name tables,
 * with the general form built on the long time.
 */
#include "UtilityShared/DateText.h"

#include <fmt/format.h>

#include <chrono>

namespace datetext {
namespace {

constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm out{};
  // Fills a struct the caller owns, so threads asking at once share no static buffer, as they
  // would with localtime.
  localtime_r(&now, &out);
  return out;
}

std::string LongDate(const std::tm& t) {
  using namespace std::chrono;
  // Computed from the date itself, so a hand-built tm needs no weekday.
  year_month_day ymd{year{t.tm_year + 1900}, month{unsigned(t.tm_mon + 1)}, day{unsigned(t.tm_mday)}};
  // c_encoding counts from Sunday as 0, the order of kDays: 17 December 2026 gives 4, Thursday.
  unsigned wd = weekday{sys_days{ymd}}.c_encoding();
  return fmt::format("{}, {} {}, {}", kDays[wd], kMonths[t.tm_mon], t.tm_mday, t.tm_year + 1900);
}

std::string LongTime(const std::tm& t) {
  // Hours 0 and 12 both leave remainder 0 and read 12; 16 reads 4.
  int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  return fmt::format("{}:{:02}:{:02} {}", hour12, t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
}

std::string GeneralDateTime(const std::tm& t) {
  return fmt::format("{}/{}/{} ", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900) + LongTime(t);
}

}  // namespace datetext

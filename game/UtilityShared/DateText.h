#pragma once
// Local dates and times in the English (United States) forms the log files use, whatever the
// machine's own locale: logs read the same on every device.
#include <ctime>
#include <string>

namespace datetext {

std::tm LocalNow();
// "Thursday, December 17, 2026"
std::string LongDate(const std::tm& t);
// "4:05:07 PM"
std::string LongTime(const std::tm& t);
// "12/17/2026 4:05:07 PM"
std::string GeneralDateTime(const std::tm& t);

}  // namespace datetext

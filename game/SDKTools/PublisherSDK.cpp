/*
 * Turns a level's start and its end into one analytics event each, passing the caller's values on
 * unchanged.
 */
#include "SDKTools/PublisherSDK.h"

#include "engine/platform/DesktopServices.h"

void PublisherSDK::GameStart(const std::string& level) {
  engine::analytics::Event(levelStartEvent, {{"level", level}});
}

void PublisherSDK::GameFinish(bool win, int score, const std::string& level) {
  engine::analytics::Event(levelEndEvent, {{"win", win}, {"score", score}, {"level", level}});
}

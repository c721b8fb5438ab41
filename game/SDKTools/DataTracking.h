#pragma once
// Run-start tracking: this configuration reports nothing at the start of a run.
#include "SDKTools/IDataTracking.h"

class DataTracking : public IDataTracking {
 public:
  void GameStart(const std::string& channelId) override { (void)channelId; }
};

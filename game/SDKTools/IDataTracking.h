#pragma once
// Reports the start of a run to the publisher.
#include <string>

class IDataTracking {
 public:
  virtual ~IDataTracking() = default;
  virtual void GameStart(const std::string& channelId) = 0;
};

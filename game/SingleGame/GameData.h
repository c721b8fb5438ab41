#pragma once
// The holder of the player's progress that the game shell owns.
#include <memory>

class GameUser;

class GameData {
 public:
  virtual ~GameData() = default;
  virtual GameUser* gameUser() const = 0;
  virtual void set_gameUser(std::shared_ptr<GameUser> user) = 0;
};

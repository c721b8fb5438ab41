#pragma once
// This game's progress holder: it only ever holds an MGameUser.
#include "RunnerGame/MGameUser.h"
#include "SingleGame/GameData.h"

#include <memory>

class MGameData : public GameData {
 public:
  MGameData() : m_User(std::make_shared<MGameUser>()) {}

  GameUser* gameUser() const override { return m_User.get(); }
  // A user of another class leaves the holder empty.
  void set_gameUser(std::shared_ptr<GameUser> user) override { m_User = std::dynamic_pointer_cast<MGameUser>(user); }

  MGameUser* user() const { return m_User.get(); }

 private:
  std::shared_ptr<MGameUser> m_User;
};

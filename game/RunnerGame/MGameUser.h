#pragma once
// This game's player: the base progress plus the pet (role) in use.
#include "SingleGame/GameUser.h"

class MGameUser : public GameUser {
 public:
  int curRoleId() const { return m_CurRoleId; }

  std::shared_ptr<LocalUserData> GetLocalUserData() const override;

 protected:
  void _Init(const LocalUserData& record) override;

 private:
  int m_CurRoleId = 0;
};

/*
 * Drives timed buffs on a role by the battle clock and checks the order of what happens to them.
 * The role starts and expires its buffs, then the dispatcher built by MakeDispatcher passes the
 * surviving ones to the processor registered for their class, which enters, processes and exits
 * them. The journal tests let buffs and processor write into one list of strings, which makes the
 * order between the two sides visible. The last test uses the real damage buff and processor and
 * watches numbers, sounds and hit points. A frame is 1/16 s, and battle time stands still until
 * GameStart.
 */
#include "Common/AudioController.h"
#include "Common/ResourceManager.h"
#include "RoleTestWorld.h"
#include "SingleGame/BattleBuffDamage.h"
#include "SingleGame/BattleBuffLifeTime.h"
#include "SingleGame/BattleDamageProcessor.h"
#include "SingleGame/BuffProcessor.h"
#include "SingleGame/IBattleControllerView.h"
#include "engine/core/ReflectionJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A buff that counts its starts and expiries into a shared journal.
class JournalBuff : public BattleBuffLifeTime {
 public:
  // The journal is a borrowed pointer to the fixture's list, which the processor writes to as
  // well.
  JournalBuff(BattleController* c, RoleEntity* r, float life, std::string tag, std::vector<std::string>* journal)
      : BattleBuffLifeTime(c, r, life), m_Tag(std::move(tag)), m_Journal(journal) {}
  void Start() override { m_Journal->push_back("start " + m_Tag); }
  void OnExpired() override { m_Journal->push_back("expired " + m_Tag); }
  const std::string& tag() const { return m_Tag; }

 private:
  std::string m_Tag;
  std::vector<std::string>* m_Journal;
};

class JournalProcessor : public BuffProcessor {
 public:
  JournalProcessor(RoleEntity* role, std::vector<std::string>* journal) : BuffProcessor(role), m_Journal(journal) {}

 protected:
  void _OnEnter(RoleEntity* role, BattleBuff& buff) override { Note("enter", role, buff); }
  void _BuffProcess(RoleEntity* role, BattleBuff& buff) override { Note("process", role, buff); }
  void _OnExit(RoleEntity* role, BattleBuff& buff) override { Note("exit", role, buff); }

 private:
  // The cast has no run-time check. It holds because the fixture registers this processor under
  // typeid(JournalBuff); registering it for another buff class would make tag() read a foreign
  // object.
  void Note(const char* what, RoleEntity* role, BattleBuff& buff) {
    m_Journal->push_back(std::string(what) + " " + static_cast<JournalBuff&>(buff).tag() + " of " +
                         role->node()->name());
  }
  std::vector<std::string>* m_Journal;
};

class Buffs : public RoleTestWorld {
 protected:
  Buffs() {
    // Set before MakeDispatcher, so that the processor is registered by the time buffs are
    // dispatched.
    role->onRegister = [this](MultiStateRouting<BattleBuff>* d) {
      d->AddProcessor(typeid(JournalBuff), std::make_shared<JournalProcessor>(role, &journal));
    };
    role->MakeDispatcher();
  }
  std::shared_ptr<JournalBuff> Make(float life, std::string tag) {
    return std::make_shared<JournalBuff>(battle, role, life, std::move(tag), &journal);
  }
  // Hands out the entries gathered so far and leaves the journal empty, so a check covers just
  // what happened since the previous call.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
};

TEST_F(Buffs, LifetimeIsMeasuredOnTheBattleClockAndExpiresStrictlyAfterIt) {
  // A life of zero is at full progress from the start, but expiry needs an elapsed time greater
  // than the life, and 0 > 0 is false.
  auto early = Make(0.0f, "early");
  EXPECT_EQ(early->progress(), 1.0f);
  Frames(20);
  EXPECT_FALSE(early->expired());  // the battle clock stands at 0 before the start

  battle->GameStart();
  Frames(48);  // battle time 3.0
  // Age counts from the buff's creation, not from the battle start, so it reads 0 although the
  // clock stands at 3.0.
  auto buff = Make(0.5f, "b");
  EXPECT_EQ(buff->curTime(), 0.0f);
  // 4 frames are 4/16 = 0.25 s, half of the 0.5 s life.
  Frames(4);
  EXPECT_FLOAT_EQ(buff->progress(), 0.5f);
  Frames(4);  // exactly 0.5 s: not yet expired
  EXPECT_FALSE(buff->expired());
  EXPECT_EQ(buff->progress(), 1.0f);
  Frames(1);
  EXPECT_TRUE(buff->expired());

  auto cut = Make(10.0f, "cut");
  // Acts as if the life ended at this moment, so the strict comparison still holds expiry back
  // until the clock moves on by a frame.
  cut->SetExpired();
  EXPECT_FALSE(cut->expired());  // no battle time has passed since it was made
  Frames(1);
  EXPECT_TRUE(cut->expired());
}

TEST_F(Buffs, TheRoleStartsUpdatesAndDropsItsBuffsAndTheDispatcherEntersAndExitsThem) {
  battle->GameStart();
  Frames(1);
  role->AddBuff(Make(0.25f, "a"));
  role->AddBuff(Make(0.25f, "b"));
  role->AddBuff(Make(5.0f, "long"));
  role->AddBuff(Make(0.25f, "c"));
  Frames(1);
  // The starts are all noted before the first enter, while the dispatcher enters and processes one
  // buff before it turns to the next.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"start a", "start b", "start long", "start c", "enter a of Role",
                                      "process a of Role", "enter b of Role", "process b of Role", "enter long of Role",
                                      "process long of Role", "enter c of Role", "process c of Role"}));
  Frames(3);  // exactly 0.25 s old: still there
  EXPECT_EQ(role->buffs().size(), 4u);
  // Drops the process entries of the last three frames, so that the next check begins with the
  // expiries.
  Take();
  Frames(1);
  // All three expire in one pass; the next dispatch pairs the survivor by class and exits the rest.
  ASSERT_EQ(role->buffs().size(), 1u);
  // The dispatcher held a, b, long, c and now receives just long. Pairing goes by class and not by
  // identity, so long takes the place of a and is processed without a new enter, while the old
  // entries b, long and c exit. A buff can thus get an exit while it still lives, and a gets none.
  EXPECT_EQ(Take(), (std::vector<std::string>{"expired a", "expired b", "expired c", "process long of Role",
                                              "exit b of Role", "exit long of Role", "exit c of Role"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"process long of Role"}));
}

// The battle screen's main UI as far as damage numbers go.
class NumberBoard : public engine::Component, public IBattleControllerView {
  ENGINE_COMPONENT(NumberBoard, engine::Component)
 public:
  struct Shown {
    int score;
    engine::Transform* at;
    engine::Vector3 offset;
    bool moveUp, follow;
  };
  // Returns null, so the caller has to manage without a number object.
  NumInfoUi* AddNumInfo(int itemScore, engine::Transform* itemTransform, engine::Vector3 targetUVPos, bool moveUp,
                        bool follow) override {
    shown.push_back({itemScore, itemTransform, targetUVPos, moveUp, follow});
    return nullptr;
  }
  std::vector<Shown> shown;
};
ENGINE_REGISTER_COMPONENT(NumberBoard, "RoleTestsNumberBoard") {}

TEST_F(Buffs, EachHitShowsItsNumberOnlyForTheLocalPlayerAndPlaysItsSoundOnce) {
  PutAudioSourceTemplate();
  PutSound("Scene/Battle/SceneSound/sound_damage", 0.5f);
  const auto hitSound = ResourceManager::LoadAudio("Scene/Battle/SceneSound/sound_damage");
  // Collects the positions of the sources now playing the hit clip, so one comparison checks both
  // how many there are and where. Null entries in activeList are skipped.
  auto hitSounds = [&] {
    std::vector<engine::Vector3> at;
    for (const auto& s : AudioController::instance()->activeList)
      if (s && s->clip() == hitSound && s->isPlaying()) at.push_back(s->transform()->position());
    return at;
  };
  auto* board = world.CreateNode("BattleUI")->AddComponent<NumberBoard>();
  battle->set_battleListener(board);
  RoleTestsRole* target = AddRole("Target");
  target->onRegister = [target](MultiStateRouting<BattleBuff>* d) {
    d->AddProcessor(typeid(BattleBuffDamage), std::make_shared<BattleDamageProcessor>(target));
  };
  target->MakeDispatcher();
  target->maxHp = 1000;
  target->Revive({});
  target->transform()->SetPosition({1, 0, 2});
  RoleTestsRole* mine = AddRole("Mine");
  mine->set_playerId(battle->myPlayerId());
  RoleTestsRole* theirs = AddRole("Theirs");
  theirs->set_playerId(battle->myPlayerId() + 1);

  battle->GameStart();
  // Three hits land before one frame: from the local player, from another player and from nobody.
  // They all cost hit points and sound, but just the 30 is shown.
  target->ReceiveDamage(mine, 30);
  target->ReceiveDamage(theirs, 40);
  target->ReceiveDamage(nullptr, 50);
  Frames(1);
  ASSERT_EQ(board->shown.size(), 1u);
  EXPECT_EQ(board->shown[0].score, 30);
  EXPECT_EQ(board->shown[0].at, target->transform());
  EXPECT_EQ(board->shown[0].offset, engine::Vector3(0, 50, 0));
  EXPECT_TRUE(board->shown[0].moveUp);
  EXPECT_TRUE(board->shown[0].follow);
  // The sound plays for every hit, whoever dealt it, where the receiver stood; once, not every frame.
  EXPECT_EQ(hitSounds(), std::vector<engine::Vector3>(3, engine::Vector3(1, 0, 2)));
  Frames(1);
  EXPECT_EQ(hitSounds().size(), 3u);

  // Half a second later a second hit of the class is its surplus: entered and shown once.
  Frames(8);
  target->ReceiveDamage(mine, 5);
  Frames(1);
  ASSERT_EQ(board->shown.size(), 2u);
  EXPECT_EQ(board->shown[1].score, 5);
  Frames(30);
  EXPECT_EQ(board->shown.size(), 2u);
  EXPECT_TRUE(target->buffs().empty());
  // 30 + 40 + 50 + 5 = 125: hits without a shown number count too.
  EXPECT_EQ(target->hp(), 1000 - 125);

  // Without a listener nothing is shown, and nothing breaks.
  battle->set_battleListener(nullptr);
  target->ReceiveDamage(mine, 1);
  Frames(1);
  EXPECT_EQ(board->shown.size(), 2u);
}

}  // namespace

/*
 * Drives timed action events by calling Update with a time measured from the start of an action,
 * and checks what they set off. The base event runs a callback once its time is reached and then
 * stays quiet until Reset. The effect and sound events build on that with a role: one spawns a
 * prefab under it and hands the new node to the callback, the other plays a clip through the
 * shared AudioController. The role fixture writes its assets into a temporary store before loading
 * them, so that order matters.
 */
#include "Common/ActionEvent.h"
#include "Common/AudioController.h"
#include "Common/GenFXActionEvent.h"
#include "Common/PlayAudioActionEvent.h"
#include "Common/ResourceManager.h"
#include "Common/RoleCtrl.h"
#include "game/Common/RoleModelFixture.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using testing_math::Near;

TEST(ActionEvents, FireOnceWhenTheirTimeIsReachedAndAgainAfterReset) {
  int fired = 0;
  ActionEvent e(0.5f, [&] { ++fired; });
  e.Update(0.2f);
  EXPECT_EQ(fired, 0);
  // The argument is the elapsed time, not a step: 0.6 is already past 0.5 and fires, and 0.9 finds
  // the event spent.
  e.Update(0.6f);
  e.Update(0.9f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(e.fired());
  e.Reset();
  e.Update(0.9f);
  EXPECT_EQ(fired, 2);

  ActionEvent atZero(0.0f, nullptr);  // no callback: it only marks itself fired
  atZero.Update(0.0f);
  EXPECT_TRUE(atZero.fired());
}

// Supplies a role instance and an effect prefab whose own scale is 3. The param scale replaces
// that 3, which is why the tests below expect a world scale of 1.
class RoleActionEvents : public game_testing::RoleModelTest {
 protected:
  RoleActionEvents() {
    PutRole("Roles/01/01");
    Put("Scene/Battle/Effects/Slash.prefab", R"({"name":"Slash","transform":{"localScale":[3,3,3]}})");
    rc = ResourceManager::LoadRoleTemplate(1).Instantiate();
  }
  RoleCtrl* rc = nullptr;
};

TEST_F(RoleActionEvents, AnEffectLandsAtItsRolePointWithItsAuthoredWorldScale) {
  rc->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  rc->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  rc->transform()->SetLocalScale({2.0f, 4.0f, 0.5f});
  ActionFXParam param{"Slash", 0.3f, {0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 45.0f}, {1.0f, 1.0f, 1.0f}};
  std::vector<engine::Node*> spawned;
  GenFXActionEvent e(rc, param, [&](engine::Node* fx) { spawned.push_back(fx); });
  e.Update(0.2f);
  EXPECT_TRUE(spawned.empty());
  e.Update(0.3f);
  e.Update(0.4f);
  ASSERT_EQ(spawned.size(), 1u);
  engine::Transform* fx = spawned[0]->transform();
  EXPECT_EQ(fx->parent(), rc->transform());
  EXPECT_TRUE(Near(fx->position(), rc->transform()->TransformPoint({0.0f, 1.0f, 1.0f})));
  // Worked through: the offset (0, 1, 1) times the role's scale is (0, 4, 0.5), the 90 degree turn
  // about y moves the 0.5 from z to x, and adding the position gives (10.5, 4, 0).
  EXPECT_TRUE(Near(fx->position(), Vector3(10.5f, 4.0f, 0.0f), 1e-4f));
  EXPECT_TRUE(Near(fx->localEulerAngles(), Vector3(0.0f, 0.0f, 45.0f), 1e-3f));
  // The role's scale is divided out per axis, 1/2, 1/4 and 1/0.5, so the effect keeps its size
  // whatever the role's scale.
  EXPECT_TRUE(Near(fx->localScale(), Vector3(0.5f, 0.25f, 2.0f)));
  EXPECT_TRUE(Near(fx->lossyScale(), Vector3(1.0f), 1e-5f));
  EXPECT_TRUE(log.texts().empty());

  rc->transform()->SetLocalScale({2.0f, 2.0f, 0.0f});  // a flat axis divides by 1
  e.Reset();
  e.Update(1.0f);
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_TRUE(Near(spawned[1]->transform()->localScale(), Vector3(0.5f, 0.5f, 1.0f)));
}

TEST_F(RoleActionEvents, AnEffectWithoutANameSpawnsNothingAndAMissingOneIsReported) {
  int spawned = 0;
  GenFXActionEvent unnamed(rc, ActionFXParam{}, [&](engine::Node*) { ++spawned; });
  unnamed.Update(1.0f);
  ActionFXParam missing;
  missing.name = "Gone";
  GenFXActionEvent gone(rc, missing, [&](engine::Node*) { ++spawned; });
  gone.Update(1.0f);
  EXPECT_EQ(spawned, 0);
  // One line for two events: the empty name returns quietly before a lookup, while a name with no
  // prefab behind it reaches the loader.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Load failed  filePath: Scene/Battle/Effects/Gone"}));
}

TEST_F(RoleActionEvents, ASoundPlaysOnceAtTheModelThroughTheAudioController) {
  PutAudioSourceTemplate();
  PutSound("Scene/Battle/SceneSound/sound_swing", 0.5f);
  rc->Model()->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  AudioController* audio = AudioController::instance();
  PlayAudioActionEvent e(rc, ActionAudioParam{"Scene/Battle/SceneSound/sound_swing", 0.1f});
  e.Update(0.0f);
  EXPECT_TRUE(audio->activeList.empty());
  e.Update(0.1f);
  e.Update(0.2f);
  ASSERT_EQ(audio->activeList.size(), 1u);
  engine::AudioSource* s = audio->activeList[0].get();
  EXPECT_EQ(s->clip(), ResourceManager::LoadAudio("Scene/Battle/SceneSound/sound_swing"));
  EXPECT_FALSE(s->loop());
  EXPECT_EQ(s->volume(), 1.0f);
  EXPECT_TRUE(Near(s->transform()->position(), Vector3(1.0f, 2.0f, 3.0f)));
  EXPECT_EQ(audio->musicSource, nullptr);

  audio->SetSound(false);  // the sound switch decides
  PlayAudioActionEvent muted(rc, ActionAudioParam{"Scene/Battle/SceneSound/sound_swing", 0.0f});
  muted.Update(1.0f);
  // Still the one source from the first event, so the muted event took nothing from the pool.
  EXPECT_EQ(audio->activeList.size(), 1u);
  EXPECT_TRUE(log.texts().empty());
}

}  // namespace

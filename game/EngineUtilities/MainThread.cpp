/*
 * Carries actions from posting threads to the frame update: actionList is shared and guarded by
 * m_Lock, while runList is used only inside Update.
 */
#include "EngineUtilities/MainThread.h"

#include "engine/core/Guarded.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MainThread) {}

void MainThread::Init() {
  if (_instance) return;
  engine::Node* node = engine::Node::Create("MainThread");
  node->SetDontDestroyOnLoad();
  node->SetHidden(true);
  _instance = node->AddComponent<MainThread>();
}

void MainThread::PostAction(Action action) {
  if (!_instance) Init();
  _instance->AddAction(std::move(action));
}

void MainThread::AddAction(Action action) {
  if (!action) return;
  m_Lock.Lock();
  actionList.push_back(std::move(action));
  m_Lock.UnLock();
}

void MainThread::Update() {
  // Moving the batch out keeps the lock short and lets a running action post again without waiting
  // on a lock held by Update.
  m_Lock.Lock();
  for (auto& a : actionList) runList.push_back(std::move(a));
  actionList.clear();
  m_Lock.UnLock();
  // Actions posted while these run wait for the next frame.
  for (auto& a : runList) engine::Guarded(this, "main-thread action", a);
  runList.clear();
}

/*
 * Runs the callback when the time reaches the trigger point.
 */
#include "Common/ActionEvent.h"

void ActionEvent::Update(float curTime) {
  // Negating >= instead of writing < makes a NaN time return here without firing.
  if (m_Flag || !(curTime >= m_TriggerTime)) return;
  // Set before the call, so a Reset from inside the callback stays in effect.
  m_Flag = true;
  if (m_Action) m_Action();
}

/*
 * Forwards each impact to the engine's haptic pulse at the matching strength.
 */
#include "SDKTools/Haptics.h"

#include "engine/platform/DesktopServices.h"

void Haptics::HeavyImpact() { engine::haptics::Pulse(engine::HapticImpact::Heavy); }

void Haptics::MediumImpact() { engine::haptics::Pulse(engine::HapticImpact::Medium); }

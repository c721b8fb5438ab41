/*
 * Registers RecordingGame with the engine under the name "ScreenTestGame".
 */
#include "game/SingleGame/ScreenTestGame.h"

#include "engine/core/ReflectionJson.h"

namespace screen_testing {

ENGINE_REGISTER_COMPONENT(RecordingGame, "ScreenTestGame") {}

}  // namespace screen_testing

/*
 * Stores a boolean as an integer preference, 1 or 0; a value above zero reads as true.
 */
#include "SingleGame/Dodge.h"

#include "engine/platform/PreferenceStore.h"

namespace {
constexpr const char* kLoginNewKey = "DodgeLoginNewKey";
}

bool Dodge::loginNew() { return engine::prefs::Default().GetInt(kLoginNewKey) > 0; }

void Dodge::set_loginNew(bool value) { engine::prefs::Default().SetInt(kLoginNewKey, value ? 1 : 0); }

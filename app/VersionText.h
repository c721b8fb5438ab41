#pragma once
// "1.0.0 (commit 0a54689)": the game's version and the commit it was built from.
#include <string>

std::string VersionText();

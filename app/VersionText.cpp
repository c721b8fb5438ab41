/*
 * Joins the app's version and the build's commit.
 */
#include "VersionText.h"

#include "UtilityShared/AppBuildInfo.h"

// PETRUN_COMMIT must expand to a string literal, or concatenation fails.
std::string VersionText() { return AppBuildInfo::appVersionString() + " (commit " PETRUN_COMMIT ")"; }

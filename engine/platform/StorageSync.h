#pragma once
// After a committed write to the user data folder: makes it outlive the program where the
// platform keeps that folder somewhere other than on disk (the browser mirrors it into
// IndexedDB). Returns at once; a failure is told to the player, never thrown.
namespace engine {

void SyncStorage();

}  // namespace engine

/*
 * Forwards the record store's save, load, clear and dump calls to one achievements object, which
 * is looked up afresh on each call, so a replaced object is picked up without registering the
 * block again.
 */
#include "hom/root/hom_achievement_block.h"

#include "app/game_application.h"
#include "gameflow/achievements.h"

namespace hom {

HOMAchievementBlock& HOMAchievementBlock::Instance() {
  static HOMAchievementBlock block;
  return block;
}

Achievements* HOMAchievementBlock::Get() const {
  if (override_) return override_;
  GameApp* app = GameApp::Instance();
  // The cast gives null when the application's achievements object is of another class, which the
  // callers treat like having none.
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

bool HOMAchievementBlock::SaveAll(util::AbstractFile& file) {
  Achievements* a = Get();
  // Having no object counts as success, so only a failing Save reports false.
  return !a || a->Save(file);
}

bool HOMAchievementBlock::LoadAll(vfs::FileBuffer& buffer) {
  Achievements* a = Get();
  return !a || a->Load(buffer);
}

bool HOMAchievementBlock::SaveSlot(util::AbstractFile& file, int slot) {
  Achievements* a = Get();
  return !a || a->SaveProfile(file, slot);
}

bool HOMAchievementBlock::LoadSlot(vfs::FileBuffer& buffer, int slot) {
  Achievements* a = Get();
  return !a || a->LoadProfile(buffer, slot);
}

void HOMAchievementBlock::ClearSlot(int slot) {
  if (Achievements* a = Get()) a->ClearProfile(slot);
}

void HOMAchievementBlock::RemoveSlot(int slot) {
  if (Achievements* a = Get()) a->RemoveProfile(slot);
}

void HOMAchievementBlock::ClearAll() {
  if (Achievements* a = Get()) a->ResetAll();
}

void HOMAchievementBlock::Dump() {
  if (Achievements* a = Get()) a->DumpToLog();
}

}  // namespace hom

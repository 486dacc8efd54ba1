/*
 * Forwards the save system's calls for the achievements section to the achievements object, which
 * it looks up anew on each call. When there is none, loads and saves report success and the
 * clearing calls and the dump do nothing.
 */
#include "game/pz2_achievement_block.h"

#include "app/game_application.h"
#include "gameflow/achievements.h"

void PZ2AchievementBlock::Register() { HOMGameRMS::SetSaveBlock(HOMGameRMS::kAchievements, &Instance()); }

PZ2AchievementBlock& PZ2AchievementBlock::Instance() {
  static PZ2AchievementBlock block;
  // Built on first use and kept until process exit, so the pointer given out in Register stays
  // valid.
  return block;
}

Achievements* PZ2AchievementBlock::Get() const {
  if (override_) return override_;
  GameApp* app = GameApp::Instance();
  // The cast also gives null for achievements of another type.
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

bool PZ2AchievementBlock::SaveAll(util::AbstractFile& file) {
  Achievements* a = Get();
  return !a || a->Save(file);
}

bool PZ2AchievementBlock::LoadAll(vfs::FileBuffer& buffer) {
  Achievements* a = Get();
  return !a || a->Load(buffer);
}

bool PZ2AchievementBlock::SaveSlot(util::AbstractFile& file, int slot) {
  Achievements* a = Get();
  return !a || a->SaveProfile(file, slot);
}

bool PZ2AchievementBlock::LoadSlot(vfs::FileBuffer& buffer, int slot) {
  Achievements* a = Get();
  return !a || a->LoadProfile(buffer, slot);
}

void PZ2AchievementBlock::ClearSlot(int slot) {
  if (Achievements* a = Get()) a->ClearProfile(slot);
}

void PZ2AchievementBlock::RemoveSlot(int slot) {
  if (Achievements* a = Get()) a->RemoveProfile(slot);
}

void PZ2AchievementBlock::ClearAll() {
  if (Achievements* a = Get()) a->ResetAll();
}

void PZ2AchievementBlock::Dump() {
  if (Achievements* a = Get()) a->DumpToLog();
}

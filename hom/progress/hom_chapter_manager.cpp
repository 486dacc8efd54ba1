#include "hom/progress/hom_chapter_manager.h"

#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/chapter_data.h"
#include "hom/play/hom_state_services.h"

namespace hom {

HOMChapterManager& HOMChapterManager::Instance() {
  static HOMChapterManager manager;
  return manager;
}

bool HOMChapterManager::StartChapter(const std::string& name, bool flag, bool noRoom) {
  (void)flag;
  (void)noRoom;
  ChapterData* chapters = ChapterData::Instance();
  const ChapterInfo* chapter = chapters ? chapters->Find(name) : nullptr;
  if (!chapter) {
    LOG(MSG_ERROR) << "Cannot start chapter " << name << ": no such chapter";
    return false;
  }
  if (HOMGameRMS* store = HOMGameRMS::Instance())
    store->GetStringData().SetString(ChapterData::kStringSet, ChapterData::kStringEntry, chapter->name);
  HOMStateServices& state = HOMStateServices::Get();
  if (!chapter->room.empty()) state.SetEntryRoom(state.CurrentState(), chapter->room, -1.0f, false);
  return true;
}

}  // namespace hom

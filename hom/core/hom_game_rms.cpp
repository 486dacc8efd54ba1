#include "hom/core/hom_game_rms.h"

#include <vector>

#include "core/log.h"
#include "core/string_util.h"
#include "hom/room/hom_room_save_data.h"

namespace {
bool gFrameworkStoreMade = false;

constexpr std::string_view kTermSeparators = ",;/&";
}  // namespace

HOMGameRMS::HOMGameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : GameRMS(saveFolder, saveFileName) {
  gFrameworkStoreMade = true;
  // The one room save data serves every store; a store that lists a chunk
  // of its name already keeps that one.
  RegisterChunk(hom::HOMRoomSaveData::Instance());
}

HOMGameRMS* HOMGameRMS::Instance() {
  return gFrameworkStoreMade ? dynamic_cast<HOMGameRMS*>(GameRMS::Instance()) : nullptr;
}

void HOMGameRMS::SetKeywordList(std::string_view keywords, bool /*temporary*/, const void* /*owner*/,
                                bool /*notify*/) {
  std::vector<std::string> terms;
  util::Tokenize(terms, keywords, kTermSeparators);
  for (const std::string& term : terms) {
    std::string name, value;
    util::SplitBracket(term, name, value, '[', ']');
    if (name.empty()) continue;
    const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
    int32_t number = 1;
    if (term.size() != name.size()) {
      number = util::ReadInt(relative ? std::string_view(value).substr(1) : std::string_view(value));
      if (number < 0) number = 0;
      if (relative && value[0] == '-') number = -number;
    }
    keywords_.SetValue(name, true, number, relative);
  }
}

bool HOMGameRMS::TestKeywords(std::string_view condition, bool any, const void* /*context*/) {
  if (condition.empty()) return false;
  std::vector<std::string> terms;
  util::Tokenize(terms, condition, kTermSeparators);
  for (const std::string& term : terms) {
    std::string name, value;
    util::SplitBracket(term, name, value, '[', ']');
    int32_t threshold = term.size() != name.size() ? util::ReadInt(value) : 1;
    if (threshold < 1) threshold = 1;
    const bool holds = keywords_.Test(name, threshold, true, true);
    if (any && holds) return true;
    if (!any && !holds) return false;
  }
  return !any;
}

int32_t HOMGameRMS::GetKeywordLevel(std::string_view name) {
  if (!name.empty() && name[0] == '%') {
    LOG(MSG_BADDATA) << "Cannot test logic '" << name << "' using GetKeywordLevel";
    return 0;
  }
  const int32_t value = keywords_.GetValue(name, true, true);
  return value < 0 ? 0 : value;
}

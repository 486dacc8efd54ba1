/*
 * Turns table entries into popup scenes and answers what a scene offers, where a choice leads and
 * which clicks pass through it. ReadEntry groups entries by name: the first creates the scene, and
 * later ones append their option to it. At run time CollectShownOptions yields the choices for a
 * room and FindNext picks the follow-up of the chosen one. Both evaluate conditions at the time of
 * the call, so the answers can change between calls.
 */
#include "hom/data/interactive_scene_data.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_action_hooks.h"

namespace hom {

namespace {

bool Holds(const std::vector<std::string>& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return EqualsNoCase(entry, name); });
}

// The empty test comes first, so a blank condition passes without reaching the evaluator.
bool Passes(const std::string& condition, const HOMRoom* room) {
  return condition.empty() || HOMActionHooks::Get().EvaluateComplexLogic(condition, room);
}

}  // namespace

// The pointers refer to options the scene owns; they must not outlive it or be deleted by the
// caller.
std::vector<const InteractiveSceneOption*> InteractiveSceneInfo::CollectShownOptions(const HOMRoom* room) const {
  std::vector<const InteractiveSceneOption*> shown;
  for (const auto& option : options)
    if (!option->hiddenOption && Passes(option->condition, room)) shown.push_back(option.get());
  return shown;
}

const InteractiveSceneOption::Next* InteractiveSceneInfo::FindNext(const InteractiveSceneOption& option,
                                                                  const HOMRoom* room) const {
  // Iterates by reference because the address is returned; a copy would dangle. List order is
  // priority: an unconditional item hides those after it.
  for (const InteractiveSceneOption::Next& next : option.next)
    if (Passes(next.condition, room)) return &next;
  return nullptr;
}

// The black list is tested first and wins. With white list a, b and black list b, only a gets
// through: b is refused by the first test, c by the second.
bool InteractiveSceneInfo::LetsClickThrough(std::string_view item) const {
  if (!clickThru) return false;
  if (!blackList.empty() && Holds(blackList, item)) return false;
  return whiteList.empty() || Holds(whiteList, item);
}

// The two tests are independent, so an item that is both missing from the white list and on the
// black list gives two log lines and adds 2.
int InteractiveSceneInfo::CheckOptionItems() const {
  int refused = 0;
  for (const auto& option : options) {
    const std::string& item = option->optionItem;
    if (item.empty()) continue;
    if (!whiteList.empty() && !Holds(whiteList, item)) {
      LOG(MSG_BADDATA) << "OptionItem was not whitelisted: " << item;
      ++refused;
    }
    if (!blackList.empty() && Holds(blackList, item)) {
      LOG(MSG_BADDATA) << "OptionItem is blacklisted: " << item;
      ++refused;
    }
  }
  return refused;
}

InteractiveSceneData::InteractiveSceneData() : DesignTable("infos/interactive_scenes.lua", "InteractiveScenes") {
  Load();
  CloseState();
}

InteractiveSceneData* InteractiveSceneData::Instance() { return InstanceOf<InteractiveSceneData>(); }

void InteractiveSceneData::Load() { LoadByEntries(); }

void InteractiveSceneData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  if (name.empty()) return;
  InteractiveSceneInfo* scene = Find(name);
  if (!scene) {
    scene = new InteractiveSceneInfo;
    scene->name = name;
    scene->panel = ReadText(e, "Panel");
    scene->text = ReadText(e, "Text");
    scene->title = ReadText(e, "Title");
    scene->image = ReadText(e, "Image");
    scene->voice = ReadText(e, "Voice");
    if (!scene->voice.empty()) {
      // Split into locals, since scene->voice is the input as well as the place for the result.
      std::string voice, params;
      util::SplitBracket(scene->voice, voice, params, '[', ']');
      scene->voice = voice;
      scene->voiceParams.Parse(params);
    }
    scene->target = ReadText(e, "Target");
    scene->targetAction = ReadText(e, "TargetAction");
    scene->abortAction = ReadText(e, "AbortAction");
    scene->whiteList = SplitList(ReadText(e, "WhiteList"), ",|");
    scene->blackList = SplitList(ReadText(e, "BlackList"), ",|");
    scene->clickThru = ReadFlag(e, "ClickThru");
    scene->blockNavigation = ReadFlag(e, "BlockNavigation");
    // If the scene is refused, the entry ends here and its option is not added.
    if (!Accept(name, scene)) return;
  }

  auto option = std::make_unique<InteractiveSceneOption>();
  option->option = ReadText(e, "Option");
  option->condition = ReadText(e, "Condition");
  option->action = ReadText(e, "Action");
  option->optionItem = ReadText(e, "OptionItem");
  option->hiddenOption = ReadFlag(e, "HiddenOption");
  const std::string next = ReadText(e, "Next");
  if (!next.empty()) {
    // Separators inside a condition's brackets belong to the condition.
    std::vector<std::string> items;
    util::Tokenize(items, next, ",;|", true, "[]{}()");
    for (const std::string& item : items) {
      // scene[condition]; an item that is only a bracket part names no scene.
      InteractiveSceneOption::Next pair;
      const size_t open = item.find('[');
      pair.scene = util::Trim(std::string_view(item).substr(0, open));
      if (open != std::string::npos) {
        const size_t close = item.rfind(']');
        // For "attic[a,b]" open is 5 and close is 9, so the condition is the 3 characters "a,b".
        // Using the last "]" keeps nested brackets in the condition; without a "]" after the "[",
        // the rest of the item is the condition.
        const size_t end = close != std::string::npos && close > open ? close : item.size();
        pair.condition = item.substr(open + 1, end - open - 1);
      }
      if (!pair.scene.empty()) option->next.push_back(std::move(pair));
    }
  }
  scene->options.push_back(std::move(option));
}

}  // namespace hom

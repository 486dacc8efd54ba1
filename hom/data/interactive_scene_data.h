#pragma once
// The interactive scene table ("infos/interactive_scenes.lua",
// "InteractiveScenes"): the interaction popups of the game. A scene is a
// panel with a title, a text, an image and a voice, and the options the
// player can choose, each with its actions and the scenes that may follow.
// Every entry adds one option to the scene of its name; the first entry of a
// name also gives the scene's own fields.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "hom/data/design_table.h"

namespace hom {

class HOMRoom;

struct InteractiveSceneOption {
  // A scene that may follow, under a complex-logic condition (empty: always).
  struct Next {
    std::string scene;
    std::string condition;
  };

  std::string option;
  std::string condition;
  std::string action;
  std::string optionItem;
  bool hiddenOption = false;
  std::vector<Next> next;
};

struct InteractiveSceneInfo {
  std::string name;
  std::string panel;
  std::string text;
  std::string title;
  std::string image;
  // The voice's name without its bracketed parameters, and those parameters.
  std::string voice;
  num::ParamSet voiceParams;
  std::string target;
  std::string targetAction;
  std::string abortAction;
  std::vector<std::string> whiteList;
  std::vector<std::string> blackList;
  bool clickThru = false;
  bool blockNavigation = false;
  std::vector<std::unique_ptr<InteractiveSceneOption>> options;

  // The options offered in the room, in order: not hidden, and with an
  // empty or passing condition.
  std::vector<const InteractiveSceneOption*> CollectShownOptions(const HOMRoom* room) const;
  // The scene that follows a chosen option: the first of its Next list
  // whose condition is empty or passes; null ends the interaction.
  const InteractiveSceneOption::Next* FindNext(const InteractiveSceneOption& option, const HOMRoom* room) const;
  // Whether a click outside the popup reaches the room object: only with
  // ClickThru, and for an object on no non-empty black list and on the white
  // list when there is one.
  bool LetsClickThrough(std::string_view item) const;
  // Logs every option item the scene's lists keep out; how many.
  int CheckOptionItems() const;
};

class InteractiveSceneData : public DesignTable<InteractiveSceneInfo> {
 public:
  static InteractiveSceneData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  InteractiveSceneData();
};

}  // namespace hom

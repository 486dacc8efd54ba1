#pragma once
// The characters that appear in actor cutscenes, dialogs and rooms, one data
// script per character under "character/": its animations grouped into named
// sets ("Idle", "Talk", ...) from which one is picked at random, and how each
// animation is drawn, either as layers of pictures or sprite animations (a
// head, a body, a mouth following the voice-over) or as bone animations.
// Every character file is read once, on first use, from the archives when
// they hold any, else from the disk folder.
//
// A layer keeps both its authored frames and its play state, so characters
// shown from one record share the frame positions and sprites of its layers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/vo_helper.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace cutscene {

struct CharAnimFrame {
  std::string anim;
  float duration = -1.0f;
  std::string event;
  std::string sfx;
};

struct CharAnimLayer {
  std::string elementId;
  int32_t frameCount = 0;
  std::unique_ptr<CharAnimFrame[]> frames;
  int32_t frameIndex = 0;
  math::Vec2 offset{0.0f, 0.0f};
  float sort = 0.0f;
  bool wrapAnim = true;
  bool done = false;
  bool lipSync = false;
  ui::UISprite sprite;
  std::unique_ptr<audio::LipSyncLevels> lipLevels;
  bool visible = true;

  // Shows frame i's picture with the full texture rectangle.
  void ShowFrame(int32_t i);
};

struct CharAnim {
  std::string name;
  math::Vec2 basePos{0.0f, 0.0f};
  std::vector<std::unique_ptr<CharAnimLayer>> layers;
  std::string nextAnim;
  std::string triggerEvent;
  std::string onClick;
  std::string onClickAnim;
  std::vector<std::string> bipedAnims;
};

struct CharAnimSet {
  std::string name;
  std::vector<std::string> animNames;
};

struct CharData {
  CharData() = default;
  CharData(const CharData&) = delete;
  CharData& operator=(const CharData&) = delete;
  ~CharData() {
    anims.DeleteAll();
    animSets.DeleteAll();
  }

  // A uniformly chosen name of the set (rand() modulo the count), or "none"
  // for a missing or empty set.
  std::string PickRandom(const std::string& setName) const;
  const CharAnimSet* FindSet(const std::string& setName) const { return animSets.Find(setName); }

  std::string name;
  math::Vec2 pos{0.0f, 0.0f};
  float fadeIn = -1.0f;
  float fadeOut = -1.0f;
  float xFade = -1.0f;
  std::string shouldShow;
  std::string shouldHide;
  std::string timeout;
  num::NamedSet<CharAnim*> anims{true, true, false};
  num::NamedSet<CharAnimSet*> animSets{true, true, false};
  bool isBiped = false;
};

class CharDataSet : public num::NamedSet<CharData*> {
 public:
  // The set, every character file loaded on the first call.
  static CharDataSet& Instance();
  // Frees the set and its pictures (before the renderer goes); the next
  // Instance reads the files again.
  static void Shutdown();

  CharDataSet() : num::NamedSet<CharData*>(true, true, false) {}
  ~CharDataSet() override { DeleteAll(); }

  // Lists "character/*.lua" then "*.luac" of the archives, or, when they
  // hold none, "*.luac" then "*.lua" of the disk folder, and loads each.
  void LoadAll();
  // One character file; false when it was skipped or did not load.
  bool LoadFile(const std::string& path);
  // The layer pictures of one character (empty: of every character).
  void ReleaseImages(const std::string& charName);
};

}  // namespace cutscene

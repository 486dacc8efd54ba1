#pragma once
// The game's room: the framework's room, whose messages (tooltips, hint
// texts, the game's notes) go to the in-game interface's message line with
// their time and priority (a lower priority waits there until the shown
// message is almost over); an empty text clears the room's own message. An
// inventory entry under the pointer is named by the interface's tooltip
// above its slot instead. The hovered
// item's tooltip, asked for again every frame, waits while a message
// (a note, a hint text) put up over that item still shows, so that the note
// is read. An object's
// description belongs to the object under the pointer: when the pointer
// leaves it, for an object with nothing to say or for none, the line clears
// rather than go on naming it. A scene
// file's table "Links" adds lines drawn with a repeated picture (a rope, a
// wire) between points of the scene, each entry one links item of the room.
//
// The room also keeps the game's collectibles (hidden bonus objects of
// "infos/collectibles.lua" that alternate with a second picture and are
// collected by a click), the game's own hint and glint effects, grouped per
// hint so that a new hint ends the last one's, the room's instructions
// overlay faded in while the help panel shows, the glint timer of the
// difficulty, and the varied texts of failed combinations.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/play/room/hom_room.h"

struct PZ2CollectibleInfo;

namespace ui {
class UISprite;
class UIWidget;
}  // namespace ui

namespace pz2 {

class PZ2Room : public hom::HOMRoom {
 public:
  static constexpr const char* kHintEffect = "vfx_hint";
  static constexpr const char* kIndirectHintEffect = "vfx_hint_indirect";
  static constexpr const char* kGlintEffect = "vfx_glint";
  static constexpr const char* kGlowActions = "GLOW_ITEM";
  static constexpr const char* kCollectibleTutorial = "tutorial_collectible";
  // A hint's effect lasts until it is ended.
  static constexpr int32_t kHintLoops = 9999;
  // The overlay's alpha moves this much a second.
  static constexpr float kOverlaySpeed = 4.0f;

  // One collectible present in the room and not collected yet.
  struct MorphRecord {
    const PZ2CollectibleInfo* info = nullptr;
    hom::HOMItem* item = nullptr;
    hom::HOMItem* morphItem = nullptr;
    math::Counter hold;
    math::Counter fade;
    bool showingMorph = false;
    bool finished = false;
  };

  PZ2Room();
  ~PZ2Room() override;

  bool Load(const std::string& name) override;
  void Render(const math::Vec2& offset, float scale) override;
  void Click(int32_t pointer, const math::Vec2& point, bool alternate) override;
  void RunLoadActions() override;
  std::string CombineFailedKey() override;
  std::string NeedSetKey() override;
  void ShowMessageCopy(const std::string& text, float seconds, int32_t number) override;
  using HOMRoom::ShowHintText;
  void ShowHintText(const std::string& key, const hom::ItemInfo* beside, float seconds, int32_t number,
                    int32_t explicitFlag) override;
  void HintItem(hom::HOMItem* item, int32_t flag) override;
  void HintItems(const std::vector<hom::HOMItem*>& items) override;
  // The mark of a place: position and size; byFactory 1 makes a free
  // effect instead of an effect item of the room.
  void HintAt(const math::Vec2& position, const math::Vec2& size, int32_t byFactory) override;
  void HintItemAt(hom::HOMItem* item, const math::Vec2& position, const math::Vec2& size) override;
  void HintAtPlaces(const std::vector<std::pair<math::Vec2, math::Vec2>>& places) override;
  void HintCombination(hom::HOMItem* first, hom::HOMItem* second) override;
  void HintItemsFwd(const std::vector<hom::HOMItem*>& items) override;
  void HintItemFwd(hom::HOMItem* item) override;
  void SparkleItem(hom::HOMItem* item) override;

  // Stops the default hint effect of one item.
  void StopHintEffect(hom::HOMItem* item, bool now);
  // The collection of a collectible clicked (its item or morph item).
  void Collect(hom::HOMItem* item, const PZ2CollectibleInfo* info);
  // The named item flies to the journal ("go_to_journal", or the journal
  // flight named); the journal button lights when no flight starts and the
  // journal has a new page.
  void StartJournalTransition(const std::string& itemName, const std::string& flight = kJournalFlight);
  // An action's journal entry: its Var3 may name the other journal flight,
  // "add_to_journal", which leaves the item where it is.
  void StartJournalTransition(const std::string& itemName, const std::string& text, hom::HOMItem* item) override;
  static constexpr const char* kJournalFlight = "go_to_journal";
  static constexpr const char* kAddJournalFlight = "add_to_journal";

  const std::vector<MorphRecord>& GetMorphs() const { return morphs_; }
  hom::HOMItem* GetHintEffect() const { return hintEffect_; }
  // The inventory's row on the screen; false while no row shows.
  static bool InventoryRowRect(math::Vec2& position, math::Vec2& size);
  // A rectangle reaching down under the inventory's row from above it is cut
  // off at the row's top; true when it was cut.
  static bool ClipToInventoryRow(math::Vec2& position, math::Vec2& size);
  float GetOverlayAlpha() const { return overlayAlpha_; }
  bool HasOverlayImage() const;

  static constexpr const char* kMessagePanel = PZ2GameUI::kPanelName;
  static constexpr const char* kMessageWidget = PZ2GameUI::kMessageText;

  void ShowMessage(const std::string& key, float seconds, int32_t number) override;
  void ShowItemTooltip(const hom::ItemInfo* info, hom::HOMItem* item) override;
  void Tick(float dt) override;
  void Unload() override;
  void OnSceneParsed(script::LuaState* state) override;

  // The text key (or text) on the line, empty when none shows.
  const std::string& GetMessage() const { return message_; }

  // Set by the interface while its instructions panel shows over a
  // minigame here: the room's overlay fades in, and out once it is cleared.
  bool instructionsOverlay = false;

 private:
  void Forget();
  void AddSceneLinks(script::LuaState* state);
  void BuildMorphs();
  void TickMorphs(float dt);
  // The default effect on an item, lasting that many rounds; null when it
  // cannot be made.
  hom::HOMItem* StartItemEffect(const std::string& name, hom::HOMItem* item, int32_t loops);
  // A free effect over a slot widget of the inventory.
  void HintSlotWidget(ui::UIWidget* widget);

  std::vector<MorphRecord> morphs_;
  hom::HOMItem* hintEffect_ = nullptr;
  std::unique_ptr<ui::UISprite> overlay_;
  float overlayAlpha_ = 0.0f;

  std::string message_;
  math::Counter messageTimer_{0.0f, -1.0f};
  // The line shows a message other than a tooltip, put up while the pointer
  // was over noteOver_ (null for none).
  bool note_ = false;
  const hom::HOMItem* noteOver_ = nullptr;
  // The line shows a description put up by the hover, of this item (null
  // for an inventory entry's); whether this tick's hover put one up.
  bool describing_ = false;
  const hom::HOMItem* described_ = nullptr;
  bool describedThisTick_ = false;
  // Set while the framework's hover shows a description.
  hom::HOMItem* tooltipItem_ = nullptr;
  bool inTooltip_ = false;
};

}  // namespace pz2

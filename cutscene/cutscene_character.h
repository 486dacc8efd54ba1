#pragma once
// The actor kind "character": shows one animation of a character file at a
// time, as picture layers or as a bone animation. When an animation ends the
// character goes on to its NextAnim, repeats it, or falls back to a random
// "Idle" animation; while talking it plays random "Talk" animations or lets
// its lip-sync layers follow the voice-over. A click fires an event and may
// switch to the animation's OnClickAnim. The framework's character item and
// the dialogs show characters through it as well.

#include <memory>
#include <string>

#include "anim/biped_instance.h"
#include "core/notify_event.h"
#include "cutscene/char_data.h"
#include "cutscene/cutscene_actor.h"

namespace cutscene {

class CutsceneCharacter : public CutsceneElement {
 public:
  static constexpr int32_t kNotifyAnimationEnd = 0;
  static constexpr int32_t kNotifyClicked = 1;

  explicit CutsceneCharacter(Cutscene* owner);
  ~CutsceneCharacter() override;

  void Tick(float dt) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  // Selects the character of that name; an unknown name leaves the element
  // inert.
  void SetData(const std::string& charName) override;
  bool HitTest(const math::Vec2& point) override;
  void SetAnimation(const std::string& animName) override { Switch(animName); }
  void OnAnimationEnd() override;
  void SetTalking(bool on) override;
  bool HasTalk() override;
  void SetPartVisible(const std::string& part, bool visible) override;
  bool IsPartVisible(const std::string& part) override;
  bool HitTestPart(const math::Vec2& point, std::string* part) override;
  void ReleaseImages() override;
  // Fires the clicked notifier, then switches to the animation's OnClickAnim.
  virtual void Click();

  // False when nothing was switched.
  bool Switch(const std::string& animName);
  // Notifier 0 (animation ended) or 1 (clicked); above 1 gives 0.
  num::NotifyEvent<CharAnim>& GetNotifier(int32_t index) { return notifiers[index == 1 ? 1 : 0]; }

  CharData* charData = nullptr;
  CharAnim* anim = nullptr;
  std::unique_ptr<bones::BipedInstance> biped;
  bool talking = false;
  num::NotifyEvent<CharAnim> notifiers[2];
  bool hasLipSync = false;

 private:
  CharAnimLayer* FindLayer(const std::string& part) const;
};

}  // namespace cutscene

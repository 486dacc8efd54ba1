/*
 * Shows a UI panel as a room item and drives the gauges inside it. SetImage loads the panel, takes
 * it over from the UI manager and then calls OnPanelLoaded, where the indicator kinds look up
 * their gauges. Those are plain pointers into the panel, so they last only until the next
 * SetImage. Tick turns the mouse state into panel events by comparing it with the previous tick.
 * Level changes go through SetGaugeLevel, which also chooses the sound.
 */
#include "hom/play/item/hom_item_widget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/input_mouse.h"
#include "base/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

namespace {

void PlayThroughAudio(const std::string& name) { HOMAudioManager::Instance().PlaySound(name, 1.0f); }

// Returned by reference so that SetSoundPlayer can replace it; being a local static, it is set up
// on first use.
HOMItemWidget::SoundPlayer& Player() {
  static HOMItemWidget::SoundPlayer player = &PlayThroughAudio;
  return player;
}

// The panel's own text and every text below it, each widget before its
// children.
std::vector<ui::UIWidget*> Tree(ui::UIWidget* panel) {
  std::vector<ui::UIWidget*> all{panel};
  std::vector<ui::UIWidget*> below;
  panel->CollectChildren(below, true);
  all.insert(all.end(), below.begin(), below.end());
  return all;
}

// Both kinds derive from UISliderBase, which is what permits the casts made after this test.
bool IsSlider(const ui::UIWidget* w) {
  return w->GetKind() == ui::UIWidget::kKindSlider || w->GetKind() == ui::UIWidget::kKindVerSlider;
}

// A gauge the player must not drag.
void LockSlider(ui::UIWidget* w) {
  if (IsSlider(w)) static_cast<ui::UISliderBase*>(w)->enableInput = false;
}

}  // namespace

// ---- gauges

bool HOMItemWidget::IsGauge(const ui::UIWidget* gauge) {
  // Null is not a gauge, so the value methods built on this test accept it.
  if (!gauge) return false;
  const int32_t kind = gauge->GetKind();
  return kind == ui::UIWidget::kKindProgress || IsSlider(gauge) || kind == ui::UIWidget::kKindDial;
}

float HOMItemWidget::GetGaugeValue(const ui::UIWidget* gauge) {
  // Leaves only the listed kinds, so the default case below can only be a slider.
  if (!IsGauge(gauge)) return 0.0f;
  switch (gauge->GetKind()) {
    case ui::UIWidget::kKindProgress:
      return static_cast<const ui::UIProgress*>(gauge)->GetProgress(false);
    case ui::UIWidget::kKindDial:
      return static_cast<const ui::UIDialWidget*>(gauge)->GetValue(true);
    default:
      return static_cast<const ui::UISliderBase*>(gauge)->GetValue();
  }
}

void HOMItemWidget::SetGaugeValue(ui::UIWidget* gauge, float value, bool instant) {
  if (!IsGauge(gauge)) return;
  switch (gauge->GetKind()) {
    case ui::UIWidget::kKindProgress:
      static_cast<ui::UIProgress*>(gauge)->SetProgress(value, instant);
      break;
    case ui::UIWidget::kKindDial:
      static_cast<ui::UIDialWidget*>(gauge)->SetValue(value, instant);
      break;
    default:
      // A slider takes its value at once, whatever instant says.
      static_cast<ui::UISliderBase*>(gauge)->SetValue(value);
      break;
  }
}

void HOMItemWidget::SetSoundPlayer(SoundPlayer player) { Player() = player ? player : &PlayThroughAudio; }

// A negative value means that the gauge keeps the level it has in the panel.
float HOMItemWidget::StartProgress() const { return Info ? Info->properties.GetFloat("StartProgress", -1.0f) : -1.0f; }

void HOMItemWidget::SetGaugeLevel(ui::UIWidget* gauge, float value, bool instant) {
  if (!gauge) return;
  std::string change, up, down;
  bool sounds = false;
  float old = 0.0f;
  // An instant change is silent, so setting the starting level plays nothing.
  if (!instant && Info) {
    change = Info->properties.GetString("ChangeSound");
    up = Info->properties.GetString("ChangeUpSound");
    down = Info->properties.GetString("ChangeDownSound");
    sounds = !change.empty() || !up.empty() || !down.empty();
    // Must be read before the new value is set, or there would be nothing to compare with.
    if (sounds) old = GetGaugeValue(gauge);
  }
  SetGaugeValue(gauge, value, instant);
  if (!sounds) return;
  // A gauge clamps what it is given: the sound compares what it shows.
  const float now = std::clamp(value, 0.0f, 1.0f);
  // At most one sound plays, and a directional one goes before the general one. From 0.4 a value
  // of 1.5 counts as 1.0 and plays the up sound; from 1.0 the same value plays nothing.
  if (!up.empty() && now > old)
    Player()(up);
  else if (!down.empty() && now < old)
    Player()(down);
  else if (!change.empty() && std::fabs(now - old) > 0.00001f)
    Player()(change);
}

// ---- the widget item

HOMItemWidget::HOMItemWidget(HOMRoom* owner) : HOMItem(owner) {}

HOMItemWidget::~HOMItemWidget() { DeletePanel(); }

void HOMItemWidget::DeletePanel() {
  if (!widget) return;
  // The manager may already be gone at shutdown; the panel is then deleted without it.
  if (ui::UIManagerAlive) {
    ui::UIManager& manager = ui::UIManager::Instance();
    // Must happen before the delete, because the manager's list points at text blocks inside these
    // widgets.
    for (ui::UIWidget* w : Tree(widget)) manager.UnregisterText(&w->GetTextBlock());
  }
  delete widget;
  widget = nullptr;
}

void HOMItemWidget::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // Follows the base Init because the panel is placed at the item's Position. The first non-empty
  // of param, image and name names it.
  SetImage(!param.empty() ? param : (!image.empty() ? image : name));
}

void HOMItemWidget::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  // Starts the input comparison afresh, so the new panel gets no movement or release that began
  // over the old one.
  lastMouse = input::Mouse::Instance().GetPosition(0);
  wasPressed = false;
  DeletePanel();
  // The developer's room test loads every room and no panels.
  if (!ItemRooms().RoomTestRunning()) {
    ui::UIManager& manager = ui::UIManager::Instance();
    ui::UIWidget* panel = manager.LoadPanel("ui/" + name + ".ui");
    if (panel) {
      // From now on the item owns, ticks and draws the panel.
      manager.RemovePanel(panel, false);
      widget = panel;
      // The panel decides the item's size, replacing the width and height given to Init.
      Size = widget->GetSize();
      widget->SetAbsPos(Position);
      // Font and language reloads reach the panel's texts through the
      // manager's list, now that the panel is not among its own.
      for (ui::UIWidget* w : Tree(widget)) manager.RegisterText(&w->GetTextBlock());
    }
  }
  // Called without a panel too, so that derived items drop their pointers into the deleted one.
  OnPanelLoaded(name);
}

void HOMItemWidget::Tick(float dt) {
  if (widget) {
    input::Mouse& mouse = input::Mouse::Instance();
    const math::Vec2 now = mouse.GetPosition(0);
    // The button counts only while the item is hovered: dragging off it with the button held
    // reaches the panel as a release, and dragging onto it as a press.
    const bool pressed = ItemRooms().IsHovered(Room, this) && mouse.GetPointer(0).buttons[0].down;
    if (Paused) {
      // A paused panel gets no input and no time, but is still ticked.
      widget->Tick(0.0f);
    } else {
      bool touched = false;
      if (now.x != lastMouse.x || now.y != lastMouse.y) {
        widget->OnMouseMove(lastMouse, now);
        touched = true;
      }
      // The first tick with the button down sends a press, each further one a click, and the first
      // without it a release.
      if (pressed && wasPressed) {
        widget->OnMouseClick(now, 0);
        touched = true;
      } else if (pressed) {
        widget->OnMouseDown(now, 0);
        touched = true;
      } else if (wasPressed) {
        widget->OnMouseUp(now, 0);
        touched = true;
      }
      if (touched) {
        widget->DispatchMouseLeave();
        widget->PlayOverSound();
      }
      widget->Tick(dt);
    }
    // Kept up to date during a pause as well, so resuming does not send one large movement.
    lastMouse = now;
    wasPressed = pressed;
  }
  HOMItem::Tick(dt);
}

void HOMItemWidget::PreDraw(const math::Vec2& offset, float zoom) {
  (void)offset;
  (void)zoom;
  if (widget) widget->SetAbsPos(Position);
}

void HOMItemWidget::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!widget) return;
  // The panel stands at drawPos only while it renders; it is put back afterwards because mouse
  // input and hit tests work with Position.
  widget->SetAbsPos(drawPos);
  widget->RenderAt(offset, zoom, false);
  widget->SetAbsPos(Position);
}

bool HOMItemWidget::HitTest(const math::Vec2& point) {
  if (!widget) return false;
  if (!HOMItem::HitTest(point)) return false;
  // With a hotspot the item's own test decides; otherwise the point must also lie on the panel's
  // widgets as they see it.
  if (HasHotspot()) return true;
  return widget->ContainsPoint(point);
}

void HOMItemWidget::OnShow() {
  HOMItem::OnShow();
  if (!widget) return;
  if (Visible && !TempInvisible)
    widget->Show();
  else
    widget->Hide();
}

void HOMItemWidget::SetActive(bool active) {
  HOMItem::SetActive(active);
  if (widget) widget->SetActive(active);
}

// ---- the indicator

void HOMItemIndicator::OnPanelLoaded(const std::string& name) {
  // The old pointer leads into a deleted panel and must go even when no new panel was loaded.
  indicator = nullptr;
  if (!widget) return;
  ui::UIWidget* found = widget->FindChild("indicator");
  if (!found) {
    LOG(MSG_BADDATA) << "UI Panel " << name << " does not contain any widgets named 'indicator' !!";
    return;
  }
  // Kept even when it is no gauge; SetGaugeValue then ignores it.
  indicator = found;
  if (IsGauge(found)) {
    LockSlider(found);
    LOG(MSG_COMMENT) << "Indicator is type " << found->GetKindName();
  } else {
    LOG(MSG_BADDATA) << "Indicator is not the correct type!!";
  }
  const float start = StartProgress();
  if (start >= 0.0f) SetLevel(start, true);
}

void HOMItemIndicator::SetLevel(float value, bool instant) { SetGaugeLevel(indicator, value, instant); }

// ---- the indicator set

void HOMItemIndicatorSet::OnPanelLoaded(const std::string& name) {
  // The nodes point at gauges of the deleted panel.
  indicators.DeleteAll();
  single = false;
  if (!widget) return;
  for (ui::UIWidget* w : Tree(widget)) {
    if (!IsGauge(w)) continue;
    LockSlider(w);
    auto* node = new IndicatorNode;
    node->gauge = w;
    // A node that the list refuses still belongs to this method.
    if (!indicators.Insert(w->GetName(), node)) delete node;
  }
  single = indicators.Count() == 1;
  LOG(MSG_COMMENT) << "Found " << indicators.Count() << " indicators in panel '" << name << "'";
  const float start = StartProgress();
  if (start < 0.0f) return;
  // Goes past SetGaugeLevel, so the start values are silent here too.
  for (IndicatorNode* node : indicators) SetGaugeValue(node->gauge, start, true);
}

ui::UIWidget* HOMItemIndicatorSet::FindGauge(const std::string& name) const {
  if (indicators.IsEmpty()) return nullptr;
  // A lone gauge answers to whatever name is asked for: a panel with only "fuel" returns it for
  // "water" as well. An empty name gives the first gauge of a larger set.
  if (single || name.empty()) return indicators.GetAt(0)->gauge;
  const IndicatorNode* node = indicators.Find(name);
  return node ? node->gauge : nullptr;
}

void HOMItemIndicatorSet::SetLevel(const std::string& name, float value, bool instant) {
  // An unknown name gives null, which SetGaugeLevel ignores.
  SetGaugeLevel(FindGauge(name), value, instant);
}

}  // namespace hom

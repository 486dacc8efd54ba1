#include "ui/widgets/ui_autoarrange.h"

#include <algorithm>
#include <cstdio>

#include "core/string_util.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

namespace {

int32_t g_identifiers = 0;
constexpr const char* kMethodNames[] = {"expand", "begin", "middle", "end"};
constexpr const char* kTypeNames[] = {"vert", "horz"};

}  // namespace

// ------------------------------------------------------------ arranged objects

UIAutoArrangeObj::UIAutoArrangeObj(UIWidget* child) : widget(child), stored(child->GetRelativePos()) {}

void UIAutoArrangeObj::RestorePos() { widget->SetPos(stored); }

void UIAutoArrangeObjVert::SetAxisPos(float value) { widget->SetPos({stored.x, value}); }
float UIAutoArrangeObjVert::GetAxisPos() const { return widget->GetPosition().y; }
float UIAutoArrangeObjVert::GetAxisSize() const { return widget->GetSize().y; }

void UIAutoArrangeObjHorz::SetAxisPos(float value) { widget->SetPos({value, stored.y}); }
float UIAutoArrangeObjHorz::GetAxisPos() const { return widget->GetPosition().x; }
float UIAutoArrangeObjHorz::GetAxisSize() const { return widget->GetSize().x; }

// ------------------------------------------------------------ registry

UIAutoArrange& UIAutoArrange::Instance() {
  static UIAutoArrange registry;
  return registry;
}

const char* UIAutoArrange::MethodName(int32_t m) { return m >= 0 && m <= kEnd ? kMethodNames[m] : "unknown"; }
const char* UIAutoArrange::TypeName(int32_t t) { return t >= 0 && t <= kHorz ? kTypeNames[t] : "unknown"; }

int32_t UIAutoArrange::MethodFromName(const std::string& name) {
  const std::string n = util::ToLower(name);
  for (int32_t m = 0; m <= kEnd; ++m)
    if (n == kMethodNames[m]) return m;
  return kExpand;
}

int32_t UIAutoArrange::TypeFromName(const std::string& name) {
  return util::ToLower(name) == kTypeNames[kHorz] ? kHorz : kVert;
}

void UIAutoArrange::Register(const std::string& id, int32_t method, int32_t type) {
  records_.Remove(id);
  auto* info = new ArrangeInfo();
  info->method = method;
  info->type = type;
  records_.Insert(id, info);
}

void UIAutoArrange::Remove(const std::string& id) { records_.Remove(id); }

void UIAutoArrange::AddObject(UIWidget* child, const std::string& id) {
  ArrangeInfo* info = records_.Find(id);
  if (!child || !info) return;
  for (const auto& o : info->objects)
    if (o->widget == child) return;
  if (info->type == kHorz) info->objects.push_back(std::make_unique<UIAutoArrangeObjHorz>(child));
  else info->objects.push_back(std::make_unique<UIAutoArrangeObjVert>(child));
}

void UIAutoArrange::ComputeGaps(const std::string& id) {
  ArrangeInfo* info = records_.Find(id);
  if (!info || info->objects.empty()) return;
  auto& objects = info->objects;
  std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
    return a->GetStoredAxisPos() < b->GetStoredAxisPos();
  });
  info->start = objects.front()->GetStoredAxisPos();
  info->end = objects.back()->GetStoredAxisPos() + objects.back()->GetAxisSize();
  for (size_t i = 0; i < objects.size(); ++i) {
    UIAutoArrangeObj& o = *objects[i];
    o.gapBefore = i == 0 ? 0.0f
                         : o.GetStoredAxisPos() - objects[i - 1]->GetStoredAxisPos() - objects[i - 1]->GetAxisSize();
    o.gapAfter = i + 1 == objects.size()
                     ? 0.0f
                     : objects[i + 1]->GetStoredAxisPos() - o.GetStoredAxisPos() - o.GetAxisSize();
  }
}

void UIAutoArrange::Arrange(const std::string& id) {
  ArrangeInfo* info = records_.Find(id);
  if (!info || info->objects.empty()) return;
  std::vector<UIAutoArrangeObj*> shown;
  for (const auto& o : info->objects)
    if (o->widget->IsVisible()) shown.push_back(o.get());
  if (shown.empty()) return;
  const auto k = static_cast<float>(shown.size());
  const float span = info->end - info->start;
  auto centreOne = [&] {
    UIAutoArrangeObj* o = shown.front();
    o->SetAxisPos((info->start + info->end - o->GetAxisSize()) * 0.5f);
  };
  auto packFrom = [&](float at) {
    for (UIAutoArrangeObj* o : shown) {
      o->SetAxisPos(at);
      at += o->GetAxisSize() + o->gapAfter;
    }
  };
  switch (info->method) {
    case kBegin: packFrom(info->start); break;
    case kMiddle: {
      if (shown.size() == 1) {
        centreOne();
        break;
      }
      float used = 0.0f;
      for (UIAutoArrangeObj* o : shown) used += o->GetAxisSize() + o->gapAfter;
      packFrom(info->start + (span - used) * 0.5f);
      break;
    }
    case kEnd: {
      float at = info->end;
      for (size_t i = shown.size(); i-- > 0;) {
        UIAutoArrangeObj* o = shown[i];
        at -= o->GetAxisSize();
        o->SetAxisPos(at);
        at -= o->gapBefore;
      }
      break;
    }
    default: {
      if (shown.size() == 1) {
        centreOne();
        break;
      }
      float sizes = 0.0f;
      for (UIAutoArrangeObj* o : shown) sizes += o->GetAxisSize();
      const float gap = (span - sizes) / (k - 1.0f);
      float at = info->start;
      for (UIAutoArrangeObj* o : shown) {
        o->SetAxisPos(at);
        at += o->GetAxisSize() + gap;
      }
      break;
    }
  }
}

// ------------------------------------------------------------ the widget

UIAutoarrangeWidget::UIAutoarrangeWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindAutoArrange;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%i", g_identifiers++);
  id_ = buffer;
}

UIAutoarrangeWidget::~UIAutoarrangeWidget() {
  // The record points at the children that go with this widget.
  UIAutoArrange::Instance().Remove(id_);
}

void UIAutoarrangeWidget::Rebuild() {
  UIAutoArrange& arrange = UIAutoArrange::Instance();
  arrange.Register(id_, method_, type_);
  for (int32_t i = 0; i < GetChildCount(); ++i) arrange.AddObject(GetChild(i), id_);
  arrange.ComputeGaps(id_);
  arrange.Arrange(id_);
}

bool UIAutoarrangeWidget::Load(const script::LuaObject& t) {
  // The children come in one by one while the base loads: one arrangement
  // of them all at the end does.
  loading_ = true;
  const bool loaded = UIWidget::Load(t);
  loading_ = false;
  if (!loaded) return false;
  method_ = UIAutoArrange::MethodFromName(script::ReadString(t, "AlignMethod", "expand"));
  type_ = UIAutoArrange::TypeFromName(script::ReadString(t, "AlignType", "vert"));
  Rebuild();
  return true;
}

bool UIAutoarrangeWidget::WriteOwn(WriteLua& w) {
  // The tip too, so that a saved container keeps it.
  UIWidget::WriteOwn(w);
  WritePanelString(w, "AlignMethod", UIAutoArrange::MethodName(method_));
  WritePanelString(w, "AlignType", UIAutoArrange::TypeName(type_));
  return true;
}

void UIAutoarrangeWidget::OnChildAdded(UIWidget* /*child*/) {
  if (!loading_) Rebuild();
}

void UIAutoarrangeWidget::OnChildRemoved() {
  if (!loading_) Rebuild();
}

void UIAutoarrangeWidget::OnChildVisibilityChanged(UIWidget* /*child*/) {
  UIAutoArrange::Instance().Arrange(id_);
  bool any = false;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (GetChild(i)->IsVisible()) any = true;
  SetVisible(any);
}

}  // namespace ui

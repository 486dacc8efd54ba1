#pragma once
// The auto-arrange container ("autoarrange"): keeps its children in a row or
// a column inside the span they take in the panel file. When a child is
// shown or hidden the visible children are placed again (spread evenly,
// packed to the start, centred or packed to the end), and the container
// hides itself when none of its children is visible. The arrangements live
// in a process-wide registry keyed by an identifier each container gets.

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {

// One arranged child: its gaps to its neighbours and its position relative
// to its parent when the arrangement was made.
class UIAutoArrangeObj {
 public:
  UIAutoArrangeObj(UIWidget* child);
  virtual ~UIAutoArrangeObj() = default;
  virtual void SetAxisPos(float value) = 0;
  virtual float GetAxisPos() const = 0;
  virtual float GetAxisSize() const = 0;
  virtual float GetStoredAxisPos() const = 0;
  virtual void RestorePos();

  float gapBefore = 0.0f;
  float gapAfter = 0.0f;
  UIWidget* widget;
  math::Vec2 stored;
};

class UIAutoArrangeObjVert : public UIAutoArrangeObj {
 public:
  using UIAutoArrangeObj::UIAutoArrangeObj;
  void SetAxisPos(float value) override;
  float GetAxisPos() const override;
  float GetAxisSize() const override;
  float GetStoredAxisPos() const override { return stored.y; }
};

class UIAutoArrangeObjHorz : public UIAutoArrangeObj {
 public:
  using UIAutoArrangeObj::UIAutoArrangeObj;
  void SetAxisPos(float value) override;
  float GetAxisPos() const override;
  float GetAxisSize() const override;
  float GetStoredAxisPos() const override { return stored.x; }
};

class UIAutoArrange {
 public:
  enum Method : int32_t { kExpand = 0, kBegin = 1, kMiddle = 2, kEnd = 3 };
  enum Type : int32_t { kVert = 0, kHorz = 1 };

  struct ArrangeInfo {
    int32_t method = kExpand;
    int32_t type = kVert;
    float start = 0.0f;
    float end = 0.0f;
    std::vector<std::unique_ptr<UIAutoArrangeObj>> objects;
  };

  static UIAutoArrange& Instance();

  // A fresh record under the identifier (an old one is dropped).
  void Register(const std::string& id, int32_t method, int32_t type);
  void AddObject(UIWidget* child, const std::string& id);
  void ComputeGaps(const std::string& id);
  void Arrange(const std::string& id);
  void Remove(const std::string& id);
  ArrangeInfo* Find(const std::string& id) const { return records_.Find(id); }

  static const char* MethodName(int32_t method);
  static const char* TypeName(int32_t type);
  static int32_t MethodFromName(const std::string& name);
  static int32_t TypeFromName(const std::string& name);

 private:
  UIAutoArrange() = default;
  num::NamedSet<ArrangeInfo*> records_{true, true, false};
};

class UIAutoarrangeWidget : public UIWidget {
 public:
  explicit UIAutoarrangeWidget(std::string name = {}) : UIAutoarrangeWidget(nullptr, std::move(name)) {}
  UIAutoarrangeWidget(UIWidget* parent, std::string name);
  ~UIAutoarrangeWidget() override;

  // The record made again from the children's present places, then arranged.
  void Rebuild();
  const std::string& GetIdentifier() const { return id_; }
  int32_t GetMethod() const { return method_; }
  int32_t GetType() const { return type_; }
  void SetMethod(int32_t method) { method_ = method; }
  void SetType(int32_t type) { type_ = type; }

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  void OnChildAdded(UIWidget* child) override;
  void OnChildRemoved() override;
  void OnChildVisibilityChanged(UIWidget* child) override;

 private:
  int32_t method_ = UIAutoArrange::kExpand;
  int32_t type_ = UIAutoArrange::kVert;
  std::string id_;
  bool loading_ = false;
};

}  // namespace ui

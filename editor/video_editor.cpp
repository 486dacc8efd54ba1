#include "editor/video_editor.h"

#include <strings.h>

#include <map>

#include "anim/biped_data.h"
#include "anim/vanim_data.h"
#include "app/game_script.h"
#include "app/input_keyboard.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/path_util.h"
#include "core/scripthelper.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"
#include "editor/ui_selection.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace cutscene {

namespace {

constexpr int32_t kKeyA = 'A';
constexpr int32_t kKeyC = 'C';
constexpr int32_t kKeyF = 'F';
constexpr int32_t kKeyI = 'I';
constexpr int32_t kKeyL = 'L';
constexpr int32_t kKeyM = 'M';
constexpr int32_t kKeyQ = 'Q';
constexpr int32_t kKeyT = 'T';

bool TextHasFocus() { return ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus(); }

std::map<std::string, std::string>& Defaults() {
  static std::map<std::string, std::string> defaults;
  return defaults;
}

std::string FirstFile(const std::string& pattern) {
  util::FileList list;
  list.Scan(pattern);
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (!list.IsFolder(i)) return list.GetPath(i);
  return {};
}

std::vector<std::string> Files(const std::vector<std::string>& patterns) {
  std::vector<std::string> out;
  for (const std::string& pattern : patterns) {
    util::FileList list;
    list.Scan(pattern);
    for (int32_t i = 0; i < list.GetCount(); ++i)
      if (!list.IsFolder(i)) out.push_back(list.GetPath(i));
  }
  return out;
}

template <typename Set>
std::vector<std::string> Names(const Set& set) {
  std::vector<std::string> out;
  for (int i = 0; i < set.Count(); ++i)
    if (const char* n = set.GetNameAt(i)) out.emplace_back(n);
  return out;
}

std::string VisualType(const VidObjBase* object) {
  return object && object->visual ? object->visual->GetKindName() : std::string();
}

void GiveSpriteVisual(VidObjBase* object) {
  if (!object->visual) object->SetVisual(VideoVisFactory::Instance().Create("sprite", object));
}

}  // namespace

bool VideoEditor::clonePositions = true;

VideoEditor::VideoEditor(editor::EditorMain* parent, Video& scene) : SceneShell(parent, &scene), scene_(scene) {
  SetSnapshotAfterBrush(true);
  SetLevelName(kLevelName);
  SetHelpText("");
  EditorMain::RegisterBrush("VidCreateObjectBrush", kCreateKey, &VidCreateObjectBrush::Create);
  timeline_ = std::make_unique<VideoTimeline>(*this, scene);
}

VideoEditor::~VideoEditor() {
  // The brush may still record into its object, which the scene owns.
  SetBrush(nullptr);
  timeline_.reset();
  if (scene_.selectedObject) scene_.selectedObject = nullptr;
}

void VideoEditor::Tick(float dt) {
  EditorMain::Tick(dt);
  if (timeline_) timeline_->Update();
}

void VideoEditor::Render(const math::Vec2& view, float scale) {
  EditorMain::Render(view, scale);
  if (timeline_) timeline_->Render();
}

bool VideoEditor::OnKeyDown(int32_t key) {
  if (timeline_) timeline_->OnKey(key);
  return EditorMain::OnKeyDown(key);
}

void VideoEditor::RefreshTimeline() {
  if (!timeline_) return;
  timeline_->Forget();
  timeline_->RefreshPanel();
}

void VideoEditor::Install() { Video::SetEditorMaker(&VideoEditor::Open); }

std::unique_ptr<background::SceneEditor> VideoEditor::Open(Video& scene) {
  return std::make_unique<VideoEditor>(nullptr, scene);
}

const std::string& VideoEditor::DefaultSource(const std::string& visualType) {
  const std::string key = visualType == "alpha_biped" ? "biped" : visualType;
  auto& defaults = Defaults();
  auto found = defaults.find(key);
  if (found != defaults.end()) return found->second;
  std::string value;
  if (key == "sprite") {
    ui::SpriteSet& set = ui::SpriteSet::Instance();
    for (int i = 0; i < set.Count() && value.empty(); ++i) {
      ui::SpriteInstance* s = set.GetAt(i);
      if (s && s->LoadImage() && s->image) value = s->name;
    }
  } else if (key == "biped") {
    const auto names = Names(bones::BipedAnimSet::Instance());
    if (!names.empty()) value = names.front();
  } else if (key == "p2d") {
    value = FirstFile("effects/*.p2d");
  } else if (key == "vanim") {
    const auto names = Names(bones::VAnimSet::Instance());
    if (!names.empty()) value = names.front();
  } else if (key == "ogv") {
    value = FirstFile("video/*.oga");
    if (value.empty()) value = FirstFile("video/*.ogv");
  } else if (key == "softbody") {
    value = FirstFile("effects/*.sbd");
  }
  return defaults.emplace(key, value).first->second;
}

void VideoEditor::ResetDefaults() { Defaults().clear(); }

math::Vec2 VideoEditor::SceneMouse() const {
  const float zoom = scene_.viewScale > 0.0f ? scene_.viewScale : 1.0f;
  return GetMousePosition() / zoom + scene_.viewPos;
}

VidObjBase* VideoEditor::ObjectAt(const math::Vec2& point, bool enabledOnly) const {
  for (VidObjBase* o : scene_.objects)
    if ((!enabledOnly || o->enabled) && o->HitTest(point)) return o;
  return nullptr;
}

int32_t VideoEditor::CurrentFrame() const { return scene_.GetCurrentFrame(); }

void VideoEditor::Request(int32_t request, VidObjBase* object) {
  pending_ = request;
  pendingObject_ = object;
}

void VideoEditor::StartKeyframeBrush(VidObjBase* object) { SetBrush(new VidSetKeyframeBrush(*this, object)); }

void VideoEditor::OnBrushFinished() {
  const int32_t request = pending_;
  VidObjBase* object = pendingObject_;
  pending_ = kNoRequest;
  pendingObject_ = nullptr;
  switch (request) {
    case kKeyframeBrush:
      SetBrush(new VidSetKeyframeBrush(*this, object));
      break;
    case kColourBrush:
      SetBrush(new VidSetColorBrush(*this, object));
      break;
    case kCloneBrush:
      SetBrush(new VidCloneTimelineBrush(*this, object));
      break;
    default:
      break;
  }
}

bool VideoEditor::OnLeftClick(const math::Vec2& /*point*/) {
  VidObjBase* object = ObjectAt(SceneMouse(), true);
  if (!object) return false;
  StartKeyframeBrush(object);
  return true;
}

bool VideoEditor::OnRightClick(const math::Vec2& /*point*/) {
  VidObjBase* object = ObjectAt(SceneMouse(), true);
  if (!object) return false;
  SetBrush(nullptr);
  object->removeFlag = true;
  scene_.selectedObject = nullptr;
  return true;
}

bool VideoEditor::OnKey(int32_t key) {
  if (key != kImportKey) return false;
  ImportRoom();
  return true;
}

void VideoEditor::ImportRoom() {
  const std::string path = ::LoadFileDialog(".lua", "Load room file", "rooms");
  if (path.size() <= 3) return;
  ImportRoomFile(path);
}

void VideoEditor::ImportRoomFile(const std::string& path) {
  // A room file is data: it runs without libraries and under the data budget.
  const script::OwnedLuaState state = script::LoadDataScript(path);
  if (!state) {
    LOG(MSG_ERROR) << "\t Error importing video from room file " << path;
    return;
  }
  float refW = 800.0f, refH = 600.0f;
  const script::LuaObject info = script::GetGlobal(state.get(), "Info");
  if (info.IsTable()) {
    const int32_t w = info["Width"].ToInteger(0), h = info["Height"].ToInteger(0);
    if (w >= 1) refW = static_cast<float>(w);
    if (h >= 1) refH = static_cast<float>(h);
  }
  const script::LuaObject layers = script::GetGlobal(state.get(), "Layers");
  if (!layers.IsTable()) return;
  const int count = layers.GetLength();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject layer = layers[i];
    if (!layer.IsTable()) continue;
    const std::string fullName = layer["Name"].IsString() ? layer["Name"].ToString() : std::string();
    if (fullName.empty()) continue;
    std::string base = fullName, layerType, defaultImage;
    const size_t open = fullName.find('[');
    if (open != std::string::npos) {
      base = fullName.substr(0, open);
      const size_t close = fullName.find(']', open + 1);
      const std::string inner =
          fullName.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
      const size_t colon = inner.find(':');
      if (colon != std::string::npos) {
        layerType = inner.substr(0, colon);
        defaultImage = inner.substr(colon + 1);
      } else {
        layerType = inner;
      }
    }
    if (!layerType.empty() && strcasecmp(layerType.c_str(), "sprite") != 0 &&
        strcasecmp(layerType.c_str(), "video") != 0)
      continue;
    std::string image = layer["Image"].IsString() ? layer["Image"].ToString() : defaultImage;
    VidObjBase* object = VidObjFactory::Instance().Create("sprite", &scene_);
    if (!object) continue;
    GiveSpriteVisual(object);
    const size_t dot = image.find('.');
    if (dot != std::string::npos) image.resize(dot);
    if (!image.empty()) object->SetImage(image);
    object->name = base;
    object->AssignFreeID();
    const float x = static_cast<float>(layer["X"].ToInteger(0)), y = static_cast<float>(layer["Y"].ToInteger(0));
    const float w = static_cast<float>(layer["Width"].ToInteger(0)),
                h = static_cast<float>(layer["Height"].ToInteger(0));
    object->pos = {(x + w / 2.0f) / refW, (y + h / 2.0f) / refH};
    object->visible = true;
    object->index = static_cast<int32_t>(scene_.objects.size());
    scene_.AddObject(object);
  }
}

// ---- VidObjectBrush

void VidObjectBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!object_) return;
  object_->RenderDebug(viewOffset, viewScale);
  owner_.GetScene().selectedObject = object_;
}

void VidObjectBrush::OnRelease() {
  if (VidObjBase* o = owner_.ObjectAt(GetMouseWorldPos(), false)) object_ = o;
}

// ---- VidCreateObjectBrush

VidCreateObjectBrush::VidCreateObjectBrush(VideoEditor& owner) : VidObjectBrush(owner, nullptr) {
  std::vector<std::string> kinds;
  VidObjFactory::Instance().ListTypeNames(kinds);
  if (editor::TextSelect* picker = owner.OpenTextSelect(this, "Objects")) picker->SetEntries(kinds, false);
}

editor::EditorBrush* VidCreateObjectBrush::Create(editor::EditorMain& editor) {
  auto* video = dynamic_cast<VideoEditor*>(&editor);
  return video ? new VidCreateObjectBrush(*video) : nullptr;
}

void VidCreateObjectBrush::OnPicked(const std::string& kind) {
  Video& scene = owner_.GetScene();
  VidObjBase* object = VidObjFactory::Instance().Create(kind, &scene);
  if (object) {
    object->pos = GetMouseWorldPos();
    GiveSpriteVisual(object);
    const std::string visualType = VisualType(object);
    const std::string& source = VideoEditor::DefaultSource(visualType);
    object->SetImage(source);
    object->AssignFreeID();
    char name[64];
    if (object->visual)
      snprintf(name, sizeof name, "%s_%03i", visualType.c_str(), object->id);
    else
      snprintf(name, sizeof name, "ITEM_%03i", object->id);
    object->name = name;
    object->index = static_cast<int32_t>(scene.objects.size());
    scene.AddObject(object);
    object_ = object;
  }
  if (object_) {
    object_->visible = true;
    owner_.Request(VideoEditor::kKeyframeBrush, object_);
    finished = true;
  }
}

void VidCreateObjectBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  VidObjectBrush::Render(viewOffset, viewScale);
  if (object_) object_->pos = GetMouseWorldPos();
}

void VidCreateObjectBrush::OnRelease() {
  if (!object_) return;
  if (VidObjBase* o = owner_.ObjectAt(GetMouseWorldPos(), false)) object_ = o;
  finished = true;
}

// ---- VidCloneTimelineBrush

VidCloneTimelineBrush::VidCloneTimelineBrush(VideoEditor& owner, VidObjBase* object) : VidObjectBrush(owner, object) {
  std::vector<std::string> names;
  for (const VidObjBase* o : owner.GetScene().objects)
    if (o != object && (!object || strcasecmp(o->name.c_str(), object->name.c_str()) != 0))
      names.push_back(o->name);
  if (editor::TextSelect* picker = owner.OpenTextSelect(this, "Objects")) picker->SetEntries(names, false);
}

void VidCloneTimelineBrush::OnPicked(const std::string& name) {
  if (object_) {
    for (VidObjBase* o : owner_.GetScene().objects)
      if (o != object_ && strcasecmp(o->name.c_str(), name.c_str()) == 0)
        object_->CopyKeyframesFrom(*o, VideoEditor::clonePositions);
  }
  finished = true;
}

// ---- VidSetKeyframeBrush

VidSetKeyframeBrush::VidSetKeyframeBrush(VideoEditor& owner, VidObjBase* object) : VidObjectBrush(owner, object) {
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetTextFocus(nullptr);
  helpText = object && object->visual ? kObjectHelp : kNoObjectHelp;
}

VidSetKeyframeBrush::~VidSetKeyframeBrush() {
  // A new object keeps one keyframe even when F was never pressed.
  if (object_ && !object_->HasKeyframes()) object_->CaptureKeyframe(owner_.CurrentFrame());
}

void VidSetKeyframeBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  VidObjectBrush::Render(viewOffset, viewScale);
  const bool aHeld = input::Keyboard::Instance().IsKeyDown(kKeyA);
  if (!aHeld) movingAll_ = false;
  if (!object_ || !editor::IsCtrlDown() || TextHasFocus()) return;
  const math::Vec2 mouse = GetMouseWorldPos();
  if (aHeld) {
    if (!movingAll_) {
      savedPositions_.clear();
      for (const VidKeyframe& k : object_->sequence.keyframes) savedPositions_.push_back(k.pos);
      savedMouse_ = mouse;
      movingAll_ = true;
    }
    auto& keys = object_->sequence.keyframes;
    for (size_t i = 0; i < keys.size() && i < savedPositions_.size(); ++i)
      keys[i].pos = savedPositions_[i] + (mouse - savedMouse_);
    object_->sequence.Rebuild();
  }
  object_->pos = mouse;
  owner_.RefreshTimeline();
}

void VidSetKeyframeBrush::OnUpDown(int32_t step) {
  if (!object_) return;
  object_->rotation += static_cast<float>(step) * VidKeyframeSequence::kFrameTime * 100.0f;
  owner_.RefreshTimeline();
}

void VidSetKeyframeBrush::OnDrag(const math::Vec2& delta) {
  if (!object_ || TextHasFocus()) return;
  object_->scale = object_->GetScreenScale() + delta * 5.0f;
  owner_.RefreshTimeline();
}

void VidSetKeyframeBrush::OnPicked(const std::string& name) {
  if (!object_) return;
  object_->SetImage(name);
  owner_.RefreshTimeline();
}

bool VidSetKeyframeBrush::OnKey(int32_t key) {
  if (TextHasFocus()) return false;
  switch (key) {
    case kKeyA:
      if (object_ && !editor::IsCtrlDown()) {
        object_->additive = !object_->additive;
        owner_.RefreshTimeline();
      }
      return true;
    case kKeyC:
      owner_.Request(VideoEditor::kColourBrush, object_);
      finished = true;
      return true;
    case kKeyF:
      if (object_) object_->CaptureKeyframe(owner_.CurrentFrame());
      owner_.RefreshTimeline();
      return true;
    case kKeyI: {
      const std::string type = VisualType(object_);
      if (type == "sprite") {
        if (auto* p = owner_.OpenSpriteSelect(this, "Sprite")) p->FillFromSprites();
      } else if (type == "ogv") {
        if (auto* p = owner_.OpenTextSelect(this, "ogv")) p->SetEntries(Files({"video/*.oga", "video/*.ogv"}), false);
      } else if (type == "biped" || type == "alpha_biped") {
        if (auto* p = owner_.OpenTextSelect(this, "Bipeds")) p->SetEntries(Names(bones::BipedAnimSet::Instance()), false);
      } else if (type == "vanim") {
        if (auto* p = owner_.OpenTextSelect(this, "vanim")) p->SetEntries(Names(bones::VAnimSet::Instance()), false);
      } else if (type == "p2d") {
        if (auto* p = owner_.OpenTextSelect(this, "P2D")) p->SetEntries(Files({"effects/*.p2d"}), false);
      } else if (type == "softbody") {
        if (auto* p = owner_.OpenTextSelect(this, "softbody")) p->SetEntries(Files({"effects/*.sbd"}), false);
      }
      return true;
    }
    case kKeyL:
      if (object_) object_->sequence.useSpline = (object_->sequence.useSpline + 1) % 3;
      return true;
    case kKeyM:
      if (object_ && object_->visual) {
        object_->visual->isMask = !object_->visual->isMask;
        owner_.RefreshTimeline();
      }
      return true;
    case kKeyQ: {
      if (!object_) return true;
      VidKeyframe* keyframe = object_->sequence.FindAtFrame(owner_.CurrentFrame());
      if (!keyframe) return true;
      const std::string path = ::LoadFileDialog("*.ogg, *.wav, *.mp3", "Sound File", "");
      if (path.size() > 3) keyframe->triggerSound = util::GetLastDirAndFileName(path);
      owner_.RefreshTimeline();
      return true;
    }
    case kKeyT:
      VideoEditor::clonePositions = !editor::IsShiftDown();
      owner_.Request(VideoEditor::kCloneBrush, object_);
      finished = true;
      return true;
    default:
      return false;
  }
}

// ---- VidSetColorBrush

VidSetColorBrush::VidSetColorBrush(VideoEditor& owner, VidObjBase* object)
    : ColorPickerBrush(owner), owner_(owner), object_(object) {
  if (object_) {
    const uint32_t c = object_->colour;
    a = static_cast<float>((c >> 24) & 0xFFu) / 255.0f;
    r = static_cast<float>((c >> 16) & 0xFFu) / 255.0f;
    g = static_cast<float>((c >> 8) & 0xFFu) / 255.0f;
    b = static_cast<float>(c & 0xFFu) / 255.0f;
  }
  SetFromColor();
}

void VidSetColorBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  if (object_) object_->colour = math::PackColor(red, green, blue, alpha);
}

void VidSetColorBrush::OnColorPicked(float red, float green, float blue, float alpha) {
  OnColorChanged(red, green, blue, alpha);
  owner_.Request(VideoEditor::kKeyframeBrush, object_);
  finished = true;
}

bool VidSetColorBrush::OnKey(int32_t key) {
  if (key != kKeyF || !object_ || TextHasFocus()) return false;
  object_->CaptureKeyframe(owner_.CurrentFrame());
  owner_.RefreshTimeline();
  return true;
}

}  // namespace cutscene

#include "hom/play/item/hom_item_stream.h"

#include <algorithm>

#include "base/log.h"
#include "gfx/graphics.h"
#include "gfx/theora_stream.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "ui/widgets/ui_moviewidget.h"

namespace hom {

HOMItemStream::HOMItemStream(HOMRoom* owner) : HOMItem(owner) {}

HOMItemStream::~HOMItemStream() {
  if (stream) stream->EndEvent().Unsubscribe(this);
  stream.reset();
  placeholder.Release();
}

void HOMItemStream::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t layer, const std::string& param) {
  if (!ItemRooms().RoomTestRunning()) SetImage(!param.empty() ? param : !image.empty() ? image : name);
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  canClick = Info && Info->properties.HasFlag("CanClick");
}

void HOMItemStream::SetImage(const std::string& name) { pendingName = name; }

void HOMItemStream::OnStreamEnded(TheoraStream* sender, void* self, intptr_t) {
  auto* item = static_cast<HOMItemStream*>(self);
  if (sender != item->stream.get()) return;
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kAnimationFinished, item);
  item->finished.Fire(item);
}

void HOMItemStream::OpenPending() {
  std::string name;
  name.swap(pendingName);
  if (name.empty()) return;
  HOMItem::SetImage(name);
  if (stream) stream->EndEvent().Unsubscribe(this);
  stream.reset();
  placeholder.Release();
  checkFrame = true;
  // The clip player's worker threads log as well.
  util::Log::Instance().SetThreadSafe(true);
  Graphics* g = Graphics::Instance();
  ::Image* image = g ? g->NewVideoStream(name) : nullptr;
  auto* opened = dynamic_cast<TheoraStream*>(image);
  if (!opened) {
    delete image;
    return;
  }
  stream.reset(opened);
  // A clip that could not be opened (rather than one kept for a renderer
  // that cannot draw yet) leaves the item without a stream.
  if (!stream->HasClip() && stream->GetPendingName().empty()) {
    stream.reset();
    return;
  }
  stream->WaitForFrame(kFirstFrameWaitMs, kFirstFrameTries);
  uvMax = math::Vec2(stream->GetUExtent(), stream->GetVExtent());
  stream->SetLooping(true);
  stream->EndEvent().Subscribe(this, &HOMItemStream::OnStreamEnded);
  stream->Update();
  stream->SetPaused(true);
  if (Info && Info->properties.HasFlag("NoLoop")) stream->SetLooping(false);
  PrecacheResources();
  ItemRooms().MarkRefresh(Room);
}

void HOMItemStream::Update(float dt, bool force) {
  updating = true;
  const bool playing = !Paused && dt > 0.0f;
  if (!pendingName.empty() && (force || (LastVisible && IsVisible()))) OpenPending();
  if (!stream) {
    updating = false;
    return;
  }
  stream->Update();
  // The end event of the refresh may have taken the stream.
  if (!stream) {
    updating = false;
    return;
  }
  stream->SetPaused(!playing);
  if (checkFrame && !stream->IsReady()) {
    // A clip still decoding its first frame (its worker is late on a busy
    // machine) is no fault: the placeholder stands in until the frame comes.
    // Only a clip that has gone is worth the warning.
    if (!Image.empty() && !placeholder.HasImage())
      placeholder.Load(ResolveImagePath(Image), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    if (!stream->HasClip()) {
      LOG(MSG_WARNING) << "Current stream does not have valid frame, attempting to use placeholder image '" << Image
                       << "' !!";
      checkFrame = false;
    }
  } else if (checkFrame) {
    checkFrame = false;
  }
  if (playing) ItemRooms().MarkRefresh(Room);
  if (showDeferred) {
    showDeferred = false;
    updating = false;
    OnShow();
    return;
  }
  updating = false;
}

void HOMItemStream::Tick(float dt) {
  if ((!TempInvisible && Visible) || Borrowed) {
    if (!pendingName.empty() && !LastVisible && IsVisible()) UpdateVisibility(true);
    Update(dt, false);
  } else {
    Update(0.0f, false);
  }
  HOMItem::Tick(dt);
}

void HOMItemStream::CloseMovie() {
  if (stream) stream->Close();
}

void HOMItemStream::OnShow() {
  if (updating || showDeferred) {
    showDeferred = true;
    return;
  }
  showDeferred = false;
  HOMItem::OnShow();
  if (TempInvisible || !Visible) {
    CloseMovie();
    return;
  }
  if (stream && pendingName.empty()) {
    // A reopened clip starts without a frame; it is given the same short
    // wait as a new one, so that the frame check does not take the
    // placeholder for a clip that is only starting.
    if (stream->Open()) stream->WaitForFrame(kFirstFrameWaitMs, kFirstFrameTries);
  }
  Update(0.0f, true);
}

void HOMItemStream::OnRoomActivated() {
  // The next tick shows the item again, which reopens the movie.
  if (stream && LastVisible) LastVisible = false;
}

void HOMItemStream::OnRoomSuspended() { CloseMovie(); }

void HOMItemStream::AddResources(std::vector<std::string>& list) {
  if (stream) list.push_back(stream->GetName() + "[stream]");
}

bool HOMItemStream::GetAnimTime(float* outLength, float* outTime) {
  if (!pendingName.empty()) OpenPending();
  if (!stream) return false;
  if (outLength) *outLength = stream->GetDuration();
  if (outTime) *outTime = stream->GetCurrentTime();
  return true;
}

void HOMItemStream::SetAnimTime(float time) {
  if (!stream || !stream->HasClip()) return;
  stream->Seek(std::clamp(time, 0.0f, stream->GetDuration()));
}

void HOMItemStream::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  if (TempInvisible || !Visible) return;
  const math::Vec2 position = (Position - offset) * zoom;
  const math::Vec2 size = Size * zoom;
  const uint32_t colour = math::PackColor(Color.x, Color.y, Color.z, Color.w * Alpha);
  if (stream && stream->IsReady()) {
    ui::DrawVideoQuad(*stream, position, size, math::Vec2(0.0f, 0.0f), uvMax, colour);
  } else if (placeholder.HasImage()) {
    placeholder.SetRect(position, size, 0.0f, colour);
    placeholder.Draw();
  }
}

}  // namespace hom

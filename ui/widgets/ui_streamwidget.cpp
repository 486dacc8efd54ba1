/*
 * Plays the queued videos through one open stream at a time, with Tick driving everything. Tick
 * updates the stream, fires the ended event, picks the next index and opens it through
 * StartStream; RenderOverlay only draws what is open. Indexes into queue_ are held in current_,
 * next_ and bag_, so code that changes the queue has to keep them in step. Hiding the widget or a
 * parent closes the stream but keeps the queue.
 */
#include "ui/widgets/ui_streamwidget.h"

#include <cstdlib>

#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "gfx/theora_stream.h"

namespace ui {

UIStreamWidget::UIStreamWidget(std::string name) : UIStreamWidget(nullptr, std::move(name)) {}

UIStreamWidget::UIStreamWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindStream;
}

UIStreamWidget::~UIStreamWidget() = default;

bool UIStreamWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  random_ = script::ReadBool(t, "RandomStream", false);
  const script::LuaObject streams = script::GetField(t, "Streams");
  // Lua arrays count from 1. AddStream drops entries that are empty.
  if (streams.IsTable())
    for (int i = 1; i <= streams.GetLength(); ++i) AddStream(script::LuaObjectToString(streams.GetByIndex(i), ""));
  bag_.clear();
  current_ = next_ = -1;
  fittedSize_ = GetSize();
  return true;
}

bool UIStreamWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  if (random_) w.WriteInt("RandomStream", 1);
  w.BeginTable("Streams");
  for (const Entry& e : queue_) w.PrintLine("\"%s\",", e.name.c_str());
  w.EndTable(true);
  return true;
}

// Looping depends on the queue's length, so this runs after each add or remove and for each newly
// opened stream.
void UIStreamWidget::UpdateLooping() {
  if (stream_) stream_->SetLooping(queue_.size() < 2);
}

void UIStreamWidget::AddStream(const std::string& name, void* user) {
  if (name.empty()) return;
  queue_.push_back({name, user});
  UpdateLooping();
}

void UIStreamWidget::RemoveStream(const std::string& name) {
  // Runs from the back so that an erase does not shift entries still to be checked. Every entry
  // with this name goes, whatever its case.
  for (int32_t i = static_cast<int32_t>(queue_.size()) - 1; i >= 0; --i) {
    if (!util::EqualsNoCase(queue_[static_cast<size_t>(i)].name, name)) continue;
    if (i == current_) stream_.reset();
    queue_.erase(queue_.begin() + i);
    // Keeps current_ on the same entry: with current_ 2, removing entry 0 makes it 1. When the
    // current entry itself goes, current_ stays and now means the one that followed it.
    if (current_ > i) --current_;
  }
  UpdateLooping();
  if (queue_.empty()) current_ = -1;
  else if (current_ >= static_cast<int32_t>(queue_.size())) current_ = static_cast<int32_t>(queue_.size()) - 1;
}

void UIStreamWidget::StopStream() {
  stream_.reset();
  queue_.clear();
  bag_.clear();
  current_ = next_ = -1;
}

// Only a request: the next Tick that has a stream open ends the running clip for it. The current
// index and indexes outside the queue are ignored.
void UIStreamWidget::SetNextStream(int32_t index) {
  if (index != current_ && index >= 0 && index < static_cast<int32_t>(queue_.size())) next_ = index;
}

int32_t UIStreamWidget::PickRandom() {
  const int32_t n = static_cast<int32_t>(queue_.size());
  if (n == 0) return -1;
  bool refilled = false;
  // The bag stays in ascending order, so its last element is the largest index. If the queue has
  // shrunk below it, the bag is filled anew; otherwise each index is drawn once before a refill.
  if (bag_.empty() || bag_.back() >= n) {
    bag_.clear();
    for (int32_t i = 0; i < n; ++i) bag_.push_back(i);
    refilled = true;
  }
  const int32_t size = static_cast<int32_t>(bag_.size());
  int32_t pos = std::rand() % size;
  // A fresh bag could repeat the clip just played, so the draw moves on by one: with three clips,
  // current_ 2 and pos 2, it takes 0.
  if (refilled && bag_[static_cast<size_t>(pos)] == current_ && size >= 2) pos = (pos + 1) % size;
  const int32_t index = bag_[static_cast<size_t>(pos)];
  bag_.erase(bag_.begin() + pos);
  return index;
}

// The index must lie inside the queue. On failure no stream is open and current_ is unchanged.
bool UIStreamWidget::StartStream(int32_t index) {
  stream_.reset();
  stream_ = OpenVideoStream(queue_[static_cast<size_t>(index)].name);
  if (!stream_) return false;
  current_ = index;
  stream_->SetPaused(true);
  UpdateLooping();
  stream_->Update();
  FitVideo();
  FireEvent(kEventClipStarted);
  // Armed for each clip so that Tick fires the ended event once, even if a single clip stays done
  // for many ticks.
  endedPending_ = true;
  return true;
}

void UIStreamWidget::FitVideo() {
  fittedSize_ = GetSize();
  if (stream_) fit_ = FitStream(*stream_, GetSize());
}

bool UIStreamWidget::Tick(float dt) {
  // A hidden parent stops the video as hiding the widget itself does.
  if (stream_ && !IsVisibleInTree()) stream_.reset();
  if (!UIWidget::Tick(dt)) return false;
  if (stream_) {
    // A tick without time pauses the video, and the next one with time resumes it.
    stream_->SetPaused(dt <= 0.0f);
    stream_->Update();
    const bool done = stream_->IsDone();
    if (done || next_ >= 0) {
      if (endedPending_) {
        FireEvent(kEventClipEnded);
        endedPending_ = false;
      }
      if (queue_.size() >= 2) {
        // Steps on with a wrap, so 2 goes to 0 in a queue of three. A requested or random clip is
        // chosen below instead.
        if (!random_ && next_ < 0) current_ = (current_ + 1) % static_cast<int32_t>(queue_.size());
        if (!done) stream_->WaitForFrame(10, 25);
        stream_.reset();
      }
    }
  }
  if (!stream_ && !queue_.empty() && IsVisibleInTree()) {
    while (!queue_.empty()) {
      int32_t index;
      // The queue may have shrunk since the request, so the index is checked again and falls back
      // to 0.
      if (next_ >= 0) index = next_ < static_cast<int32_t>(queue_.size()) ? next_ : 0;
      else if (random_) index = PickRandom();
      else index = current_;
      if (index < 0) index = 0;
      next_ = -1;
      if (StartStream(index)) break;
      // A video that cannot be opened leaves the queue.
      const std::string name = queue_[static_cast<size_t>(index)].name;
      // The name is a copy because this call erases the entry it came from. Each failure shortens
      // the queue, so the loop ends even if no video opens.
      RemoveStream(name);
    }
  }
  return true;
}

void UIStreamWidget::OnVisibilityChanged(UIWidget* widget) {
  UIWidget::OnVisibilityChanged(widget);
  // current_ is kept, so in ordered play the same clip is opened again when the widget shows.
  if (!IsVisibleInTree()) stream_.reset();
}

void UIStreamWidget::RenderOverlay() {
  if (!stream_ || !stream_->IsReady()) return;
  // A resize is noticed here, at the next draw, instead of by a callback.
  if (GetSize().x != fittedSize_.x || GetSize().y != fittedSize_.y) FitVideo();
  const float scale = GetRenderScale();
  DrawVideoQuad(*stream_, (GetPosition() + fit_.offset - GetRenderOffset()) * scale, fit_.size * scale, fit_.uv1,
                fit_.uv2, GetColor());
}

UIWidget* UIStreamWidget::CreateInstance() {
  auto* copy = new UIStreamWidget(parent_, MakeCloneName());
  CopyBase(this, copy);
  // The clone gets the queue but no stream; its own Tick opens one.
  copy->queue_ = queue_;
  copy->current_ = current_;
  return copy;
}

}  // namespace ui

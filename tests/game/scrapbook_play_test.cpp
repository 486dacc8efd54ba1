// The study's scrapbook as a player meets it, with window events: three
// stickers dragged out of the book's strip onto the page (a gull, a boat
// and a shell), the boat carried back onto the strip and thrown away, the
// page closed, the game closed and started again with the same player, the
// gull and the shell found where they were left, and a new gull named apart
// from both.

#include <SDL2/SDL.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "game/minigames/pz2_minigame_stickerbook.h"
#include "game/minigames/pz2_stickerbook_ui.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using pz2::PZ2MinigameStickerbook;
using pz2::PZ2MinigameStickerBookUI;

class ScrapbookPlay : public played_game::PlayedMinigame {
 protected:
  PZ2MinigameStickerbook* OpenBook() {
    hom::HOMItem* scrapbook = Room()->FindItem("study_scrapbook");
    EXPECT_NE(scrapbook, nullptr);
    if (!scrapbook) return nullptr;
    ClickItem(scrapbook);
    // The page is never solved: no keyword ends the wait early.
    return UntilOpen<PZ2MinigameStickerbook>("scrapbook", "scrapbook_never_done");
  }
  static PZ2MinigameStickerBookUI* Book(PZ2MinigameStickerbook* book) {
    return book ? dynamic_cast<PZ2MinigameStickerBookUI*>(book->GetUI()) : nullptr;
  }
  // The middle of the strip's entry for the sticker, on the screen.
  static bool EntryAt(PZ2MinigameStickerbook* book, const std::string& sticker, math::Vec2& at) {
    PZ2MinigameStickerBookUI* ui = Book(book);
    if (!ui || !ui->strip) return false;
    for (const auto& entry : ui->stickers)
      if (entry->name == sticker) return ui->strip->GetItemScreenPos(entry.get(), true, nullptr, at);
    return false;
  }
  // Pressed at one point, carried to another in small steps and let go.
  void Drag(const math::Vec2& from, const math::Vec2& to) {
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int i = 1; i <= 16; ++i) {
      const float t = static_cast<float>(i) / 16.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    Frames(3);
    Button(SDL_MOUSEBUTTONUP);
    Frames(6);
  }
  // A sticker of the book dragged out onto the page; the copy made.
  hom::HOMItem* Stick(PZ2MinigameStickerbook* book, const std::string& sticker, const math::Vec2& to) {
    math::Vec2 from;
    EXPECT_TRUE(EntryAt(book, sticker, from)) << sticker << " is not in the strip";
    const std::set<std::string> before = Copies(book);
    Drag(from, to);
    std::set<std::string> after = Copies(book);
    for (const std::string& name : before) after.erase(name);
    EXPECT_EQ(after.size(), 1u) << sticker << "\n" << Log();
    return after.size() == 1u ? book->GetRoom()->FindItem(*after.begin()) : nullptr;
  }
  static std::set<std::string> Copies(PZ2MinigameStickerbook* book) {
    std::set<std::string> names;
    for (const auto& piece : book->pieces)
      if (piece->item && PZ2MinigameStickerbook::CloneNumber(piece->item->Name) >= 0) names.insert(piece->item->Name);
    return names;
  }
  void ClickPanelWidget(const char* panel, const char* widget) {
    ui::UIWidget* host = ui::UIManager::Instance().FindPanel(panel);
    ui::UIWidget* button = host ? host->FindChild(widget) : nullptr;
    ASSERT_NE(button, nullptr) << panel << " has no " << widget;
    Click(button->GetPosition().x + button->GetSize().x * 0.5f, button->GetPosition().y + button->GetSize().y * 0.5f);
  }
  void CloseBook() {
    ASSERT_NO_FATAL_FAILURE(ClickPanelWidget("stickerbook", "minigame_close"));
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << "the close button leaves the page";
  }
};

TEST_F(ScrapbookPlay, StickersPutOnThePageStayThroughARestartAndANewOneIsNamedApart) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    PZ2MinigameStickerbook* book = OpenBook();
    ASSERT_NE(book, nullptr);
    PZ2MinigameStickerBookUI* ui = Book(book);
    ASSERT_NE(ui, nullptr) << "the book's own strip";
    ASSERT_NE(ui->strip, nullptr);
    ASSERT_EQ(ui->strip->GetItemCount(), 3);
    EXPECT_TRUE(Copies(book).empty()) << "a new page";
    Keep("scrapbook_open");

    hom::HOMItem* gull = Stick(book, "sticker_gull", {0.2f, 0.3f});
    hom::HOMItem* boat = Stick(book, "sticker_boat", {0.45f, 0.6f});
    hom::HOMItem* shell = Stick(book, "sticker_shell", {0.65f, 0.35f});
    ASSERT_TRUE(gull && boat && shell);
    for (hom::HOMItem* item : {gull, boat, shell}) EXPECT_TRUE(item->IsVisible()) << item->Name;
    EXPECT_NEAR(gull->GetCenter(true).x, 0.2f, 0.01f) << "dropped under the pointer";
    EXPECT_NEAR(gull->GetCenter(true).y, 0.3f, 0.01f);
    EXPECT_NEAR(shell->GetCenter(true).x, 0.65f, 0.01f);
    EXPECT_EQ(Copies(book).size(), 3u);
    Keep("scrapbook_three");

    // The boat carried back onto the strip is thrown away.
    const std::string boatName = boat->Name;
    math::Vec2 onStrip;
    ASSERT_TRUE(EntryAt(book, "sticker_shell", onStrip));
    Drag(boat->GetCenter(true), onStrip);
    EXPECT_EQ(book->GetRoom()->FindItem(boatName), nullptr) << Log();
    EXPECT_EQ(Copies(book).size(), 2u);
    // The gull moved a little, as a placed sticker may be.
    Drag(gull->GetCenter(true), {0.25f, 0.32f});
    EXPECT_NEAR(gull->GetCenter(true).x, 0.25f, 0.01f);
    const std::set<std::string> kept = Copies(book);
    const std::string gullName = gull->Name;
    const math::Vec2 gullAt = gull->Position;
    Keep("scrapbook_two");
    ASSERT_NO_FATAL_FAILURE(CloseBook());
    ASSERT_NO_FATAL_FAILURE(CloseWindow());

    // A new run of the game counts its copies from 0 again.
    PZ2MinigameStickerbook::CloneCounter() = 0;
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Copies(book), kept) << "the page as it was left\n" << Log();
    hom::HOMItem* again = book->GetRoom()->FindItem(gullName);
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->Position.x, gullAt.x, 0.002f);
    EXPECT_NEAR(again->Position.y, gullAt.y, 0.002f);
    EXPECT_TRUE(again->IsVisible());
    EXPECT_EQ(book->GetRoom()->FindItem(boatName), nullptr) << "thrown away for good";
    Keep("scrapbook_restored");
    hom::HOMItem* second = Stick(book, "sticker_gull", {0.5f, 0.7f});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(kept.count(second->Name), 0u) << second->Name;
    int64_t highest = -1;
    for (const std::string& name : kept) highest = std::max(highest, PZ2MinigameStickerbook::CloneNumber(name));
    EXPECT_GT(PZ2MinigameStickerbook::CloneNumber(second->Name), highest) << second->Name;
    EXPECT_EQ(Copies(book).size(), 3u);
    ASSERT_NO_FATAL_FAILURE(CloseBook());
  });
}

}  // namespace

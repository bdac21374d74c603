#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/score_tables.h"
#include "core/state.h"
#include "modes/score_table_view.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// The scores screen: one top-ten table at a time, the one of the mode played first; left and
// right go through the others. Up and down choose an entry and choosing it (Enter, the pad's
// button) watches its replay, which comes back here; an entry without one says so. Escape,
// the pad's back button or a click go back to the screen it was entered from.
class ScoresState final : public State {
public:
    ScoresState() : State("scores") {}

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onAction(Action action) override;
    // Escape goes back.
    bool goBack() override;
    bool isStill() const override { return true; }

    // The tables shown, in order, and the one on screen.
    std::vector<ScoreTableKey> keys;
    std::size_t shown = 0;
    // The entry of the shown table that choosing watches; none while the table is empty.
    std::optional<std::size_t> chosen;

    Sprite sprite;
    std::unique_ptr<Font> font;
    std::unique_ptr<TextSprite> headingText;
    std::unique_ptr<TextSprite> promptText;
    std::unique_ptr<ScoreTableView> tableView;

    // "Classic", "Rush 75 %": how a table is named on screen.
    static std::string titleOf(const ScoreTableKey& key);

private:
    void showTable();
    void showPrompt(const std::string& line);
    void watchChosen();

    State* backTo_ = nullptr;
};

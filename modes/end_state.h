#pragma once

#include <memory>
#include <optional>

#include "core/score_tables.h"
#include "core/state.h"
#include "modes/name_entry.h"
#include "modes/score_table_view.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// The game-over screen: the final count and the mode's top ten. A game that made the table
// is entered at once under the name last typed (or the login name), which the player may
// change here; after a short guard a click starts a new game, keeping the name typed so far.
class EndState final : public State {
public:
    EndState() : State("end") {}

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onKeyboard(unsigned char key, int x, int y) override;
    void onAction(Action action) override;
    // While a name is typed every key is for it (M is a letter, Enter keeps the name).
    bool capturesKeys() const override { return askingName(); }
    // Still, except when the guard has run out since the prompt was last drawn dimmed.
    bool isStill() const override { return promptDrawnTakingClicks == takesClicks(); }

    // False during the guard, while a click is still likely meant for the game that ended.
    bool takesClicks() const;
    // True while the player may type the name of this game's entry.
    bool askingName() const { return nameEntry.has_value(); }
    // Keeps the name typed so far for this game's entry and ends the typing.
    void confirmName();

    Sprite sprite;
    float enteredAt = 0.0f;
    // Whole seconds of the frame clock before a click counts: longer in a slower game.
    float guardSeconds = 3.0f;
    std::shared_ptr<Font> font;  // the run's font (LiveMode::runFont) while the screen shows
    std::unique_ptr<TextSprite> messageText;
    // "Click to play again" on the picture's label, dimmed while clicks are not yet taken.
    std::unique_ptr<TextSprite> promptText;
    std::unique_ptr<ScoreTableView> tableView;
    std::optional<NameEntry> nameEntry;

private:
    void showName();

    bool promptDrawnTakingClicks = false;
    ScoreTableKey table_;
    ScoreEntry entered_;  // this game's entry as the table holds it
};

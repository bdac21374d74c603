#include "modes/scores_state.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cctype>

#include "modes/instances.h"
#include "modes/records.h"
#include "render/texture_cache.h"

namespace {
constexpr float kHeadingScale = 40.0f;
constexpr float kTableTop = 200.0f;
// On the picture's dark label at the foot, as the game-over screen's prompt.
constexpr float kPromptScale = 24.0f;
constexpr float kPromptBaseline = -279.0f;
constexpr float kPromptRoom = 330.0f;
}  // namespace

std::string ScoresState::titleOf(const ScoreTableKey& key) {
    std::string title = key.mode;
    if (!title.empty()) {
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    }
    if (key.speed != 100) {
        title += " " + std::to_string(key.speed) + " %";
    }
    return title;
}

bool ScoresState::enter(State* previous) {
    // Back to where the player came from; the game-over screen and this one have nothing to
    // go back to once left, so they lead to the title.
    backTo_ =
        previous != nullptr && previous != this && previous != &endState ? previous : &startState;
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    sprite.texture = TextureCache::acquire("./img/end.jpg");
    font = std::make_unique<Font>("ARIBLK.TTF", 32);

    headingText = std::make_unique<TextSprite>(font.get());
    headingText->scale = {kHeadingScale, kHeadingScale, kHeadingScale};
    headingText->color = {0.0f, 0.0f, 1.0f, 1.0f};
    headingText->formatText("Scores");
    headingText->position = {-headingText->width() / 2.0f, 290.0f, 0.0f};

    promptText = std::make_unique<TextSprite>(font.get());
    promptText->scale = {kPromptScale, kPromptScale, kPromptScale};
    promptText->color = {1.0f, 0.965f, 0.863f, 1.0f};
    tableView = std::make_unique<ScoreTableView>(font.get(), kTableTop);

    // The table of the game played comes first, even when it has no entry yet.
    const ScoreTables& tables = scores.tables();
    keys = {tableOfThisGame()};
    for (const auto& table : tables.tables) {
        if (!(table.first == keys.front())) {
            keys.push_back(table.first);
        }
    }
    shown = 0;
    showTable();
    return true;
}

void ScoresState::showTable() {
    tableView->show(titleOf(keys[shown]), scores.tables().table(keys[shown]), std::nullopt);
    promptText->formatText(keys.size() > 1 ? "Left, right: other tables  Esc: back"
                                           : "Click or Esc to go back");
    // Smaller when it would not fit on the label.
    const float scale =
        std::min(kPromptScale, kPromptScale * kPromptRoom / std::max(promptText->width(), 1.0f));
    promptText->scale = {scale, scale, scale};
    promptText->position = {-promptText->width() / 2.0f,
                            kPromptBaseline + promptText->lineSpacing * scale, 0.0f};
}

bool ScoresState::leave(State*) {
    tableView.reset();
    promptText.reset();
    headingText.reset();
    font.reset();
    return true;
}

void ScoresState::onDisplay() {
    sprite.draw();
    headingText->draw();
    tableView->draw();
    promptText->draw();
}

bool ScoresState::goBack() {
    changeState(backTo_);
    return true;
}

void ScoresState::onMouse(int button, int buttonState, int, int) {
    if (button == GLUT_LEFT_BUTTON && buttonState == GLUT_UP) {
        goBack();
    }
}

void ScoresState::onAction(Action action) {
    switch (action) {
        case Action::kBack:
        case Action::kChoose:
            goBack();
            return;
        case Action::kLeft:
            shown = (shown + keys.size() - 1) % keys.size();
            break;
        case Action::kRight:
            shown = (shown + 1) % keys.size();
            break;
        default:
            return;
    }
    showTable();
}

/*
 * Shows one score table at a time and starts the replay of the entry the player picks. A fresh
 * visit builds the list of table keys; from then on shown picks the key and chosen the row. Input
 * that moves either one ends in showTable, which brings chosen into range and sets the panel and
 * the prompt together. Watching passes this screen to replayMode as the place to return to, and
 * since leave drops only the drawing objects, the same table and row are still there afterwards.
 */
#include "modes/scores_state.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cctype>

#include "core/output_lines.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "modes/replay_files.h"
#include "render/texture_cache.h"

namespace {
constexpr float kHeadingScale = 40.0f;
constexpr float kTableTop = 200.0f;
// On the picture's dark label at the foot, as the game-over screen's prompt.
constexpr float kPromptScale = 24.0f;
constexpr float kPromptBaseline = -279.0f;
constexpr float kPromptRoom = 330.0f;
}  // namespace

// The speed is named only when it is not 100: mode "rush" at 75 gives "Rush 75 %", at 100 just
// "Rush".
std::string ScoresState::titleOf(const ScoreTableKey& key) {
    std::string title = key.mode;
    if (!title.empty()) {
        // toupper is undefined for negative values other than EOF, which a plain char may hold,
        // hence the cast.
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    }
    if (key.speed != 100) {
        title += " " + std::to_string(key.speed) + " %";
    }
    return title;
}

bool ScoresState::enter(State* previous) {
    // Back from watching an entry: the same table and entry, and the same way back.
    const bool fromWatching = previous == &replayMode && backTo_ != nullptr;
    // Back to where the player came from; the game-over screen and this one have nothing to
    // go back to once left, so they lead to the title.
    if (!fromWatching) {
        backTo_ = previous != nullptr && previous != this && previous != &endState ? previous
                                                                                   : &startState;
    }
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    sprite.texture = TextureCache::acquire("./img/end.jpg");
    // Made before the texts and the table view, which are handed a bare pointer to it.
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

    // keys, shown and chosen are still as watchChosen left them. If shown names no key, the list
    // is built afresh below.
    if (fromWatching && shown < keys.size()) {
        showTable();
        return true;
    }
    // The table of the game played comes first, even when it has no entry yet.
    const ScoreTables& tables = scores.tables();
    keys = {tableOfThisGame()};
    for (const auto& table : tables.tables) {
        // This key already stands first, so it is skipped here or its table would come up twice.
        if (!(table.first == keys.front())) {
            keys.push_back(table.first);
        }
    }
    shown = 0;
    chosen = 0;
    showTable();
    return true;
}

// Needs shown to be a valid index into keys. A row chosen earlier is kept if the table still has
// it: row 7 stays with ten entries and becomes 0 with five. An empty table leaves none chosen,
// which also drops "Enter: watch" from the prompt.
void ScoresState::showTable() {
    const ScoreTable& table = scores.tables().table(keys[shown]);
    if (table.empty()) {
        chosen.reset();
    } else if (!chosen || *chosen >= table.size()) {
        chosen = 0;
    }
    tableView->show(titleOf(keys[shown]), table, chosen);
    std::string prompt = chosen ? "Enter: watch  " : "";
    prompt += keys.size() > 1 ? "Left, right: other tables  Esc: back" : "Click or Esc to go back";
    showPrompt(prompt);
}

void ScoresState::showPrompt(const std::string& line) {
    // Passed as an argument, so that a percent sign in the line is not read as a format.
    promptText->formatText("%s", line.c_str());
    // Smaller when it would not fit on the label.
    const float scale =
        std::min(kPromptScale, kPromptScale * kPromptRoom / std::max(promptText->width(), 1.0f));
    promptText->scale = {scale, scale, scale};
    // The width is read again here, after the new scale is set, to centre the line.
    promptText->position = {-promptText->width() / 2.0f,
                            kPromptBaseline + promptText->lineSpacing * scale, 0.0f};
}

bool ScoresState::leave(State*) {
    // The font goes last, after everything that was given a pointer to it.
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
    // Only the release counts, so one click goes back once.
    if (button == GLUT_LEFT_BUTTON && buttonState == GLUT_UP) {
        goBack();
    }
}

// The entry's replay, kept beside the table under its id; the screen comes back at its end.
void ScoresState::watchChosen() {
    // Needs a chosen row; onAction calls this only when there is one.
    const ScoreEntry& entry = scores.tables().table(keys[shown]).at(*chosen);
    const std::string path = keptReplays.entryPath(entry.id);
    std::string problem = "no replay kept";
    std::optional<Replay> replay;
    if (!path.empty()) {
        replay = loadPlayableReplay(path, liveMode.gameVersion, &problem);
    }
    if (!replay) {
        showPrompt("No replay of this game to watch");
        if (!path.empty()) {
            OutputLines::say("Can't play " + path + ": " + problem);
        }
        return;
    }
    // Loaded before the switch. Passing this screen is what lets enter find replayMode as its
    // previous state and keep the table and row.
    replayMode.load(std::move(*replay), ReplayMode::Purpose::watch, this);
    changeState(&replayMode);
}

void ScoresState::onAction(Action action) {
    const std::size_t rows = scores.tables().table(keys[shown]).size();
    switch (action) {
        case Action::kBack:
            goBack();
            return;
        case Action::kChoose:
            if (chosen) {
                watchChosen();
            } else {
                goBack();
            }
            return;
        case Action::kUp:
            if (chosen) {
                // Adding rows first keeps the unsigned sum from going below zero: with 10 rows,
                // row 0 gives (0 + 10 - 1) % 10 = 9. A chosen row means the table is not empty, so
                // rows is not 0.
                chosen = (*chosen + rows - 1) % rows;
            }
            break;
        case Action::kDown:
            if (chosen) {
                chosen = (*chosen + 1) % rows;
            }
            break;
        case Action::kLeft:
            shown = (shown + keys.size() - 1) % keys.size();
            // Row 0 is only provisional: showTable clears it if the new table is empty.
            chosen = 0;
            break;
        case Action::kRight:
            shown = (shown + 1) % keys.size();
            chosen = 0;
            break;
        default:
            return;
    }
    // Also puts the usual prompt back after a message that there is no replay.
    showTable();
}

#include "modes/end_state.h"

#include <GL/freeglut.h>

#include <ctime>

#include "core/frame_clock.h"
#include "core/login_name.h"
#include "core/output_lines.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "render/texture_cache.h"

namespace {
// Clicks in the first seconds are likely meant for the game that just ended.
constexpr float kGuardSeconds = 3.0f;

constexpr float kMessageScale = 30.0f;
// The table sits below the message, clear of the label at the foot.
constexpr float kTableTop = 88.0f;

// The prompt sits on the dark label that end.jpg draws at the bottom of the screen.
constexpr float kPromptScale = 24.0f;
constexpr float kPromptBaseline = -279.0f;
constexpr Color4 kPromptTakingClicks{1.0f, 0.965f, 0.863f, 1.0f};
// Faint on the label: there, but plainly not ready yet.
constexpr Color4 kPromptWaiting{1.0f, 0.965f, 0.863f, 0.3f};

constexpr unsigned char kEnterKey = 13;
constexpr const char* kAnyone = "Player";
constexpr const char* kTopTen = "Top ten";
constexpr const char* kTypeYourName = "Top ten! Type your name, then Enter";

std::string localNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, format, &local);
    }
    return text;
}

// Readable in the replays folder; the table makes it unique should two games share it.
std::string newEntryId(const ScoreTableKey& table) {
    return table.mode + "-" + std::to_string(table.speed) + "-" + localNow("%Y%m%d-%H%M%S");
}

// The entry's replay is the last game's, kept beside the table; the entries that fell off
// take theirs with them. Only tables read from the file say which replays are still wanted.
void keepReplays(const std::optional<std::size_t>& place, const ScoreEntry& entered) {
    if (place && liveMode.lastGameKept && !entered.id.empty()) {
        if (const auto problem = keptReplays.keepLastGameFor(entered.id)) {
            OutputLines::say("Can't keep the replay of this game in " +
                             keptReplays.entryPath(entered.id) + ": " + *problem);
        }
    }
    if (scores.matchesFile()) {
        keptReplays.keepOnly(scoreIds(scores.tables()));
    }
}

// The last name typed, else the login name, else a name anyone may have.
std::string startingName() {
    if (!scores.tables().lastName.empty()) {
        return scores.tables().lastName;
    }
    const std::string login = cleanScoreName(loginName());
    return login.empty() ? kAnyone : login;
}

}  // namespace

bool EndState::enter(State* previous) {
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    // Only the live game has a count to show.
    const bool fromGame = previous == &liveMode;
    const int count = fromGame ? liveMode.sortedCount : 0;
    // A slower game's guard lasts as long in its own time.
    const int speed = fromGame ? liveMode.clock.speed() : kFullSpeed;
    guardSeconds = kGuardSeconds * static_cast<float>(kFullSpeed) / static_cast<float>(speed);
    sprite.texture = TextureCache::acquire("./img/end.jpg");

    font = liveMode.runFont();
    messageText = std::make_unique<TextSprite>(font.get());
    messageText->position = {-200.0f, 290.0f, 0.0f};
    messageText->scale = {kMessageScale, kMessageScale, kMessageScale};
    messageText->color = {0.0f, 0.0f, 1.0f, 1.0f};

    // The entry goes in now, so the game is kept even if the window closes during the typing.
    // The table is the one in the file at this moment, which another window may have raised:
    // only a first place is a new best, and a game that equals the best comes after it.
    table_ = tableOfThisGame();
    nameEntry.reset();
    std::optional<std::size_t> place;
    if (fromGame) {
        entered_ = ScoreEntry{startingName(),
                              count,
                              localNow("%Y-%m-%d"),
                              liveMode.seed,
                              static_cast<int>(liveMode.playedSeconds),
                              newEntryId(table_)};
        place = scores.insert(table_, entered_);
        // The table may have given it another id.
        if (place) {
            entered_ = scores.tables().table(table_)[*place];
        }
        keepReplays(place, entered_);
    }
    const bool newBest = place == std::size_t{0};
    const char* const pieces = count == 1 ? "piece" : "pieces";
    messageText->formatText(newBest ? "Game Over\nYou sorted %d\n%s of mail\nNew best: %d"
                                    : "Game Over\nYou sorted %d\n%s of mail\nBest: %d",
                            count, pieces, scores.tables().top(table_));

    tableView = std::make_unique<ScoreTableView>(font.get(), kTableTop);
    tableView->show(place ? kTypeYourName : kTopTen, scores.tables().table(table_), place);
    if (place) {
        nameEntry.emplace(entered_.name);
        showName();
    }

    promptText = std::make_unique<TextSprite>(font.get());
    promptText->scale = {kPromptScale, kPromptScale, kPromptScale};
    promptText->formatText("Click to play again");
    promptText->position = {-promptText->width() / 2.0f,
                            kPromptBaseline + promptText->lineSpacing * kPromptScale, 0.0f};
    promptText->color = kPromptWaiting;
    promptDrawnTakingClicks = false;

    enteredAt = static_cast<float>(FrameClock::seconds);
    return true;
}

bool EndState::leave(State*) {
    confirmName();
    tableView.reset();
    promptText.reset();
    messageText.reset();
    font.reset();
    return true;
}

void EndState::showName() {
    tableView->showEditing(nameEntry->text(), nameEntry->cursor());
}

void EndState::confirmName() {
    if (!nameEntry) {
        return;
    }
    const std::string typed = cleanScoreName(nameEntry->text());
    nameEntry.reset();
    // An empty name keeps the one the entry already has.
    if (!typed.empty()) {
        scores.rename(table_, entered_, typed);
        entered_.name = typed;
    }
    if (tableView) {
        const ScoreTable& table = scores.tables().table(table_);
        std::optional<std::size_t> place;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i] == entered_) {
                place = i;
                break;
            }
        }
        tableView->show(kTopTen, table, place);
    }
}

bool EndState::takesClicks() const {
    return static_cast<float>(FrameClock::seconds) - enteredAt > guardSeconds;
}

void EndState::onDisplay() {
    sprite.draw();
    messageText->draw();
    tableView->draw();
    promptDrawnTakingClicks = takesClicks();
    promptText->color = promptDrawnTakingClicks ? kPromptTakingClicks : kPromptWaiting;
    promptText->draw();
}

// The click that starts the next game keeps the name as typed so far.
void EndState::onMouse(int button, int buttonState, int, int) {
    if (button != GLUT_LEFT_BUTTON || buttonState != GLUT_UP) {
        return;
    }
    if (!takesClicks()) {
        return;
    }
    confirmName();
    changeState(&liveMode);
}

void EndState::onKeyboard(unsigned char key, int, int) {
    if (!nameEntry) {
        return;
    }
    if (key == kEnterKey) {
        confirmName();
        return;
    }
    if (nameEntry->key(key)) {
        showName();
    }
}

// While the name is asked the pad picks its letters and chooses to keep it; after that,
// choosing plays again, as a click does.
void EndState::onAction(Action action) {
    if (!nameEntry) {
        if (action == Action::kChoose && takesClicks()) {
            changeState(&liveMode);
        }
        return;
    }
    if (nameEntry->action(action)) {
        confirmName();
        return;
    }
    showName();
}

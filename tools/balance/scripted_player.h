#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include "modes/live_rules.h"
#include "tools/balance/route_book.h"

// How a scripted player plays: how soon a click follows what it saw, how fast it can click,
// and how often it gets a piece or a click wrong.
struct PlayerStyle {
    const char* name;
    float reactionSeconds;    // from looking at the field to the click
    float lookEverySeconds;   // between two looks at the field
    float switchesPerSecond;  // the most clicks a second, kept on average
    float misreadChance;      // a piece steered to the wrong bin
    float misclickChance;     // a click landing on the ramp beside the one meant
};

// Plans each piece's route through the ramps and reacts within about 0.3 s.
PlayerStyle strongPlayer();
// Slower, clicks less often, and now and then misreads a letter or misses a ramp.
PlayerStyle averagePlayer();
// Never clicks: what the mail does on its own.
PlayerStyle idlePlayer();

// Plays a game of LiveRules through switchRamp alone, as the mouse would: it sends each piece
// down the book's route from its column to its bin, and steers a piece knocked off its route
// row by row towards its bin. Its own chance draws come from its seed, never from std::rand,
// which belongs to the mail.
class ScriptedPlayer {
public:
    // book must outlive the player.
    ScriptedPlayer(const PlayerStyle& style, const RouteBook& book, unsigned seed);

    // Once a frame, after the rules' step: time is the game time played so far, in seconds.
    void play(LiveRules& rules, double time);

    int clicks() const { return clicks_; }

private:
    struct Click {
        double due;
        std::size_t ramp;
        bool on;  // the state the click is meant to give the ramp
    };

    void look(LiveRules& rules, double time);
    void clickWhenDue(LiveRules& rules, double time);
    struct SeenPiece {
        int kind;
        float y;         // where it was at the last look
        int column;      // the spawn column it was first seen in: 0, 1 or 2
        int targetKind;  // the bin it is steered to
    };
    const SeenPiece& seen(const Box& box);

    PlayerStyle style_;
    const RouteBook& book_;
    std::minstd_rand chance_;
    std::deque<Click> planned_;
    std::map<const Box*, SeenPiece> seen_;
    double nextLook_ = 0.0;
    double lastClickTime_ = -1.0e9;
    int clicks_ = 0;
};

#pragma once

class LiveRules;

// A simple scripted player, for the title's demo and for tests: every reaction time it looks
// at the mail and sets the ramp below each piece so that it carries the piece towards its bin,
// the lowest piece first, a few switches at a time. After playSeconds of game it stops
// steering and switches the ramps off, so the game comes to its end.
class DemoPlayer {
public:
    explicit DemoPlayer(float playSeconds, float reactionSeconds = 0.3f)
        : playSeconds_(playSeconds), reactionSeconds_(reactionSeconds) {}

    // Before each step of the rules, with that step's seconds.
    void act(LiveRules& rules, float dt);

private:
    void steer(LiveRules& rules) const;
    static void clearRamps(LiveRules& rules);

    float playSeconds_;
    float reactionSeconds_;
    float played_ = 0.0f;
    float sinceLook_ = 0.0f;
};

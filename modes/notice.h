#pragma once

#include <memory>
#include <string>

#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// A short line shown for a moment in the top-left corner, over whatever screen is current:
// the answer to a key that changes a setting.
class Notice {
public:
    static constexpr float kSeconds = 1.5f;

    // Shows text from now on for kSeconds of game time, replacing any line still showing.
    void show(const std::string& text);
    // Counts dt of game time; frees the line's font once its time is up.
    void advance(float dt);
    // Draws the line, if one is showing. Needs the window's context.
    void draw();

    // The line showing, or empty.
    const std::string& text() const { return text_; }

private:
    std::string text_;
    float remaining_ = 0.0f;
    // Made on the first draw of a line and kept only while one shows.
    std::unique_ptr<Font> font_;
    std::unique_ptr<TextSprite> line_;
    Sprite panel_;
};

// The one notice, drawn by the display callback over every screen.
extern Notice notice;

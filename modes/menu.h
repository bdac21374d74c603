#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/input_action.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// A column of lines on the menu panel, one of them chosen (drawn on the highlight bar), each
// doing something when chosen. The entries are a table, so a screen adds one in one line.
// Mouse, keys and pad all end up here: hovering chooses a line, a click or kChoose runs it,
// kUp and kDown move (round the ends), kLeft and kRight adjust a line that has a value.
class Menu {
public:
    struct Entry {
        std::string label;
        std::function<void()> choose;
        // The value shown at the right of the line, read whenever it is drawn; none when null.
        std::function<std::string()> value = nullptr;
        // One step down (-1) or up (+1) of the value; left and right do nothing when null.
        std::function<void(int)> adjust = nullptr;
    };

    // From the panel's top edge to its title or first line, in logical units.
    static constexpr float kPaperInset = 26.0f;

    // Where the panel goes and how its lines are spaced, in logical units.
    struct Layout {
        float centreX = 0.0f;
        float top = 40.0f;  // the panel's top edge
        float width = 300.0f;
        float rowHeight = 40.0f;
        float textScale = 24.0f;
        float titleHeight = 0.0f;  // room above the lines for a title, when there is one
    };

    // Needs the window's context: loads the pictures and makes the lines' text on font.
    void open(Font* font, std::vector<Entry> entryTable, const Layout& layout,
              const std::string& title = "");
    void close();
    void draw();

    // The line under a window pixel, or -1.
    int entryAt(int x, int y) const;
    // Chooses the line under the pointer; false when it is on none.
    bool hover(int x, int y);
    // Runs the line under the pointer; false when it is on none.
    bool click(int x, int y);
    // What a key or the pad asked for; false when the menu has no use for it.
    bool act(Action action);

    const std::vector<Entry>& entries() const { return entries_; }
    const Layout& layout() const { return layout_; }
    int chosen = 0;

private:
    float rowCentre(int index) const;
    float firstRowTop() const;
    void placeLine(TextSprite& text, float y, float left) const;

    std::vector<Entry> entries_;
    Layout layout_;
    Sprite panel_;
    Sprite bar_;
    std::unique_ptr<TextSprite> title_;
    std::vector<std::unique_ptr<TextSprite>> labels_;
    std::vector<std::unique_ptr<TextSprite>> values_;
};

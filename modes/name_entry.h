#pragma once

#include <cstddef>
#include <string>

#include "core/input_action.h"

// The name being typed on the game-over screen: letters typed at a cursor from the keyboard,
// or picked one by one with a pad (up and down run through the letters, left and right move).
class NameEntry {
public:
    explicit NameEntry(const std::string& name = "");

    // A printable character goes in at the cursor while there is room; the first one typed
    // replaces the name offered, unless that was edited first. Backspace (8) and Delete (127)
    // take out the one before the cursor. True when the key was for the name.
    bool key(unsigned char key);
    // kUp/kDown change the letter at the cursor (at the end, they add one); kLeft/kRight move
    // the cursor. True for kChoose: the player is done.
    bool action(Action action);

    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }

    // The letters a pad runs through, in order.
    static constexpr const char* kPickerLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_.";

private:
    void pick(int step);

    std::string text_;
    std::size_t cursor_ = 0;
    bool offered_ = false;  // the text is still the name offered, untouched
};

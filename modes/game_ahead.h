#pragma once

#include <cstddef>

// What the game and the game-over screen need from disk, made ready one piece at a time
// while the title shows, so that no click waits for a picture to be decoded and uploaded, for
// the font to be built or for the driver to get ready to draw the game. Each piece is said,
// or reported, when it is first used, as if it had been loaded then.
class GameAhead {
public:
    // Makes the next piece ready; false once everything is.
    bool prepareNext();

private:
    std::size_t next_ = 0;
};

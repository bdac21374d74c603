#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shell/pad_input.h"
#include "shell/pad_repeat.h"

// The pads, through SDL's game-controller layer, which names every known pad's buttons the
// same way: the left stick and the d-pad move, the south button chooses, the east one goes
// back and Start pauses; every other button asks for nothing but still counts as a press (see
// Action::kOtherButton). Every pad that is plugged in is used, and one that is pulled out is
// dropped. SDL's controller part is opened at the first reading, so the first reading must
// come where SDL is the calling thread's; when it cannot be opened, that is said in one line
// and the game goes on without pads.
class SdlPadReader final : public PadInput {
public:
    SdlPadReader();
    ~SdlPadReader() override;

    std::vector<Action> read(int64_t now, bool listening) override;

    // The pads in use now.
    int padCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad;
    bool open();
    void handleEvents(std::vector<Action>& actions, bool listening);
    void addPad(int deviceIndex);
    void dropPad(int instanceId);
    std::optional<Action> heldWay();

    enum class Opened { notYet, yes, failed };
    Opened opened_ = Opened::notYet;
    std::vector<std::unique_ptr<Pad>> pads_;
    PadRepeat repeat_;
};

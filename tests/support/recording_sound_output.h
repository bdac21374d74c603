#pragma once

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "audio/sound_output.h"

// Takes a manager's plays in place of the sound layer and keeps their names, so a test sees
// which sounds a rule played, in order, and hears nothing. Stops and pauses still reach the
// layer, so whatever sounded before is stopped as usual. Puts the manager's own output back when
// done.
class RecordingSoundOutput final : public SoundOutput {
public:
    explicit RecordingSoundOutput(SoundManager& sounds) : sounds_(sounds), saved_(sounds.output) {
        sounds_.output = this;
    }
    ~RecordingSoundOutput() override { sounds_.output = saved_; }

    int play(SoundLayer::Sample* sample) override {
        played_.push_back(nameOf(sample));
        return 0;  // nothing started
    }
    void stop(int channel) override { saved_->stop(channel); }
    void pause(int channel) override { saved_->pause(channel); }
    void resume(int channel) override { saved_->resume(channel); }

    // The names played since construction or the previous call.
    std::vector<std::string> take() {
        std::vector<std::string> names;
        names.swap(played_);
        return names;
    }

private:
    std::string nameOf(const SoundLayer::Sample* sample) const {
        for (int i = 0; i < sounds_.count; ++i) {
            if (sounds_.samples[i] == sample) {
                return sounds_.names[i];
            }
        }
        return "<unregistered sample>";
    }

    SoundManager& sounds_;
    SoundOutput* const saved_;
    std::vector<std::string> played_;
};

#include "audio/sound_output.h"

namespace {
class LayerOutput final : public SoundOutput {
public:
    int play(SoundLayer::Sample* sample) override { return SoundLayer::play(sample); }
    void stop(int channel) override { SoundLayer::stop(channel); }
    void pause(int channel) override { SoundLayer::pause(channel); }
    void resume(int channel) override { SoundLayer::resume(channel); }
};
}  // namespace

// Built on first use, which is inside the first manager's constructor: so it is destroyed
// after that manager.
SoundOutput& layerOutput() {
    static LayerOutput output;
    return output;
}

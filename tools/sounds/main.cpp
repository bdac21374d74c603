// Writes every sound of the game: the seven effects and the background tune (as bg.wav,
// which tools/make_assets.sh encodes to MP3).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sounds/effects.h"
#include "tools/sounds/synth.h"
#include "tools/sounds/tune.h"
#include "tools/sounds/wav_file.h"

namespace {

// The folder must already exist, because opening the output stream creates no directories. A
// failure is reported here and returned to main, which carries on with the other sounds.
bool write(const std::string& folder, const char* file, const std::vector<float>& samples,
           int channels) {
    const std::string path = folder + "/" + file;
    if (!writeWav(path, samples, channels, synth::kRate)) {
        std::fprintf(stderr, "Couldn't write %s\n", path.c_str());
        return false;
    }
    std::printf("Wrote %s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: make_sounds <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // The call stands before && ok on purpose: with the operands swapped, one failure would
    // short-circuit every later write. Once false, ok stays false.
    ok = write(folder, "hitramp.wav", effects::hitRamp(), 1) && ok;
    ok = write(folder, "rampin.wav", effects::rampIn(), 1) && ok;
    ok = write(folder, "rampout.wav", effects::rampOut(), 1) && ok;
    ok = write(folder, "spawn.wav", effects::spawn(), 1) && ok;
    ok = write(folder, "good.wav", effects::good(), 1) && ok;
    ok = write(folder, "bad.wav", effects::bad(), 1) && ok;
    ok = write(folder, "elife.wav", effects::extraLife(), 1) && ok;
    ok = write(folder, "bg.wav", backgroundTune(), 2) && ok;
    // Exit code 1 means at least one file failed, while 2 above means wrong usage, so a calling
    // script can tell them apart.
    return ok ? 0 : 1;
}

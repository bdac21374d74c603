#include "audio/sound_layer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/alsa_messages.h"
#include "audio/limiter.h"
#include "audio/sound_header.h"
#include "core/file_bytes.h"
#include "core/library_turn.h"
#include "core/output_lines.h"
#include "core/path_extension.h"

namespace SoundLayer {

struct Sample {
    Sample(Mix_Chunk* chunk, SampleMode mode) : chunk(chunk), mode(mode) {}
    Sample(Mix_Music* music, SDL_RWops* source, std::vector<unsigned char> bytes)
        : music(music), source(source), mode(SampleMode::loop), bytes(std::move(bytes)) {}
    ~Sample() {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
        if (music != nullptr) {
            Mix_FreeMusic(music);
        }
        if (source != nullptr) {
            SDL_RWclose(source);
        }
    }
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    Mix_Chunk* const chunk = nullptr;   // a sound decoded whole, played on a mixer channel
    Mix_Music* const music = nullptr;   // or a loop decoded from its file while it plays,
    SDL_RWops* const source = nullptr;  // read through this
    const SampleMode mode;
    const std::vector<unsigned char> bytes;  // from the loop's own copy of the file
    std::unique_ptr<Sample> next;            // the rest of the layer's samples
};

namespace {

constexpr int kMaxChannels = 32;
// Mixed in float, which SDL does not clip at full scale: the sum of every sound reaches the
// master stage whole, and the limiter there keeps it below full scale.
constexpr Uint16 kFormat = AUDIO_F32SYS;
constexpr int kOutputChannels = 2;
// About 23 ms at 44100 Hz: short enough that effects follow the game closely.
constexpr int kBufferFrames = 1024;
// The sounds' own levels keep the music and four effects at once below this; the limiter
// only acts on rarer pile-ups.
constexpr float kCeiling = 0.97f;
constexpr float kLimiterRelease = 0.15f;
// Many times our largest sound. A sound is decoded whole, and compressed it may grow a
// hundredfold, so a larger file is refused unread.
constexpr std::size_t kMaxSoundFileBytes = 16u << 20;
// An effect is decoded whole, at the output's rate in stereo float: 353 kB a second at
// 44100 Hz. Ours last about a second; ten keeps any effect under 3.6 MB.
constexpr double kMaxEffectSeconds = 10.0;

// Plain data with no constructor or destructor: it is ready before any static object is
// built and stays valid while the static objects that close the layer are destroyed.
struct LayerState {
    bool open;
    bool nullOutput;
    int channelCount;
    int lastPlay;
    int playOnChannel[kMaxChannels];  // the play each mixer channel carries (or last carried)
    int musicPlay;                    // the play the music stream carries (or last carried)
    Sample* samples;                  // owned; freed by close()
    // The master stage, run on SDL's audio thread; set before it starts.
    Limiter limiter;
    int outputChannels;
    bool floatOutput;
};
LayerState layer;
// Read on the audio thread; kept across close and init, like a volume knob.
std::atomic<bool> muted{false};
// SDL_mixer's levels, 0 to MIX_MAX_VOLUME, set on the mixer whenever it is open.
int musicLevel = MIX_MAX_VOLUME;
int effectsLevel = MIX_MAX_VOLUME;

int levelOf(float share) {
    return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void applyLevels() {
    Mix_VolumeMusic(musicLevel);
    Mix_Volume(-1, effectsLevel);
}

// Every sound passes here last, whatever played it: the mute and the limiter.
void masterStage(void*, Uint8* stream, int bytes) {
    if (muted.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    if (layer.floatOutput && layer.outputChannels > 0) {
        const int frames = bytes / static_cast<int>(sizeof(float)) / layer.outputChannels;
        limit(layer.limiter, reinterpret_cast<float*>(stream), frames, layer.outputChannels);
    }
}

void startMasterStage() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    layer.limiter = makeLimiter(rate, kCeiling, kLimiterRelease);
    layer.outputChannels = channels;
    layer.floatOutput = format == AUDIO_F32SYS;
    Mix_SetPostMix(masterStage, nullptr);
}

bool openOutput(int mixRate) {
    // The game takes no quit from SDL's event queue, so SDL must leave SIGINT and SIGTERM alone:
    // otherwise they would be swallowed and the game could not be stopped from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(mixRate, kFormat, kOutputChannels, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// SDL's dummy driver consumes the mix at the real pace and discards it. The hint must
// override SDL_AUDIODRIVER, which is what named the driver that just failed.
bool openNullOutput(int mixRate) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = openOutput(mixRate);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

// True when the music stream still carries the play with that number.
bool isMusicPlay(int channel) {
    return layer.open && channel > 0 && channel == layer.musicPlay && Mix_PlayingMusic() != 0;
}

// The mixer channel that still carries the play with that number, or -1.
int mixerChannelOf(int channel) {
    if (!layer.open || channel <= 0) {
        return -1;
    }
    for (int i = 0; i < layer.channelCount; ++i) {
        if (layer.playOnChannel[i] == channel) {
            return i;
        }
    }
    return -1;
}

// SDL's own messages (its log, which goes to standard error) never hold the game up either.
void sendLogToOutput(void*, int, SDL_LogPriority priority, const char* message) {
    static const char* const kPriorities[SDL_NUM_LOG_PRIORITIES] = {
        nullptr, "VERBOSE", "DEBUG", "INFO", "WARN", "ERROR", "CRITICAL"};
    const char* const name =
        priority > 0 && priority < SDL_NUM_LOG_PRIORITIES ? kPriorities[priority] : "SDL";
    OutputLines::warn(std::string(name) + ": " + (message != nullptr ? message : ""));
}

// Why SDL failed, as it says it; a sound has no worse reason than "cannot be decoded".
std::string sdlProblem() {
    const char* const error = SDL_GetError();
    return error != nullptr && error[0] != '\0' ? error : "cannot be decoded";
}

void setProblem(std::string* problem, const std::string& reason) {
    if (problem != nullptr) {
        *problem = reason;
    }
}

// A loop is streamed: decoding a whole tune would hold up the start for a sound that is
// needed only once a game begins. The stream reads a copy of the file's bytes that the sample
// keeps, as the type that was checked, never guessed. Its first frames are read now, so a file
// that cannot be played still fails here.
std::unique_ptr<Sample> openStream(const unsigned char* bytes, std::size_t size, SoundType type,
                                   std::string& problem) {
    std::vector<unsigned char> copy(bytes, bytes + size);
    SDL_ClearError();
    SDL_RWops* source = SDL_RWFromConstMem(copy.data(), static_cast<int>(copy.size()));
    if (source == nullptr) {
        problem = sdlProblem();
        return nullptr;
    }
    // Closed by the sample, not by SDL_mixer, which may leave it open when it fails.
    Mix_Music* music = Mix_LoadMUSType_RW(source, type == SoundType::mp3 ? MUS_MP3 : MUS_WAV, 0);
    if (music == nullptr) {
        problem = sdlProblem();
        SDL_RWclose(source);
        return nullptr;
    }
    // Moving the copy keeps its buffer where the source reads it.
    auto sample = std::make_unique<Sample>(music, source, std::move(copy));
    if (!(Mix_MusicDuration(music) > 0.0)) {
        problem = "holds no sound";
        return nullptr;
    }
    return sample;
}

// An effect is decoded whole, here.
std::unique_ptr<Sample> decodeWhole(const unsigned char* bytes, std::size_t size, SampleMode mode,
                                    std::string& problem) {
    SDL_ClearError();
    SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (source == nullptr) {
        problem = sdlProblem();
        return nullptr;
    }
    // Closed here, not by SDL_mixer: on some failures (an MP3 of one empty frame) it leaves
    // the source open even when asked to close it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    if (chunk == nullptr) {
        problem = sdlProblem();
        return nullptr;
    }
    // A file that decodes to nothing is as good as unreadable.
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        problem = "holds no sound";
        return nullptr;
    }
    return std::make_unique<Sample>(chunk, mode);
}

// The layer's state and SDL's are one thread's at a time.
void checkTurn() {
    LibraryTurn::check(LibraryTurn::SharedLibrary::sdl);
}

int nextPlayNumber() {
    layer.lastPlay = layer.lastPlay == INT_MAX ? 1 : layer.lastPlay + 1;
    return layer.lastPlay;
}

}  // namespace

void init(int mixRate, int maxChannels) {
    checkTurn();
    if (layer.open) {
        return;
    }
    SDL_LogSetOutputFunction(sendLogToOutput, nullptr);
    sendAlsaMessagesToOutput();
    Mix_Init(MIX_INIT_MP3);
    bool opened = openOutput(mixRate);
    layer.nullOutput = !opened;
    if (!opened) {
        OutputLines::say("Sound is off: no audio device");
        opened = openNullOutput(mixRate);
    }
    if (!opened) {
        // Not even the null output: every load fails and reports itself.
        Mix_Quit();
        return;
    }
    layer.open = true;
    startMasterStage();
    layer.channelCount = Mix_AllocateChannels(std::clamp(maxChannels, 1, kMaxChannels));
    std::fill(std::begin(layer.playOnChannel), std::end(layer.playOnChannel), 0);
    applyLevels();
}

SoundType soundTypeOfPath(const char* path) {
    if (hasExtension(path, ".wav")) {
        return SoundType::wav;
    }
    if (hasExtension(path, ".mp3")) {
        return SoundType::mp3;
    }
    return SoundType::none;
}

Sample* loadSample(const char* path, SampleMode mode, std::string* problem) {
    checkTurn();
    if (!layer.open) {
        setProblem(problem, "no sound output");
        return nullptr;
    }
    const FileBytes file = readFileBytes(path, kMaxSoundFileBytes);
    if (!file.ok) {
        setProblem(problem, file.missing ? "no such file" : file.problem);
        return nullptr;
    }
    return decodeSample(file.bytes.data(), file.bytes.size(), soundTypeOfPath(path), mode, problem);
}

Sample* decodeSample(const unsigned char* bytes, std::size_t size, SoundType type, SampleMode mode,
                     std::string* problem) {
    checkTurn();
    if (!layer.open) {
        setProblem(problem, "no sound output");
        return nullptr;
    }
    // SDL_mixer guesses a format from the first bytes and falls back to trying its tracker
    // decoders on anything it does not recognise; the check keeps all but ours away.
    const SoundHeader header =
        size > kMaxSoundFileBytes
            ? SoundHeader{false,
                          "is larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB"}
            : checkSoundHeader(bytes, size, type);
    if (!header.ok) {
        setProblem(problem, header.problem);
        return nullptr;
    }
    // Worked out before anything is decoded: a long effect at a low rate is small as a file
    // and many times larger at the output's rate. A loop is streamed and holds only its file.
    if (mode == SampleMode::oneShot && header.seconds > kMaxEffectSeconds) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "plays %.1f seconds; an effect may last %.0f at most",
                      header.seconds, kMaxEffectSeconds);
        setProblem(problem, reason);
        return nullptr;
    }
    std::string why;
    std::unique_ptr<Sample> sample =
        mode == SampleMode::loop ? openStream(bytes + header.start, header.length, type, why)
                                 : decodeWhole(bytes + header.start, header.length, mode, why);
    if (!sample) {
        setProblem(problem, why);
        return nullptr;
    }
    sample->next.reset(layer.samples);
    layer.samples = sample.release();
    return layer.samples;
}

int play(Sample* sample) {
    checkTurn();
    if (!layer.open || sample == nullptr) {
        return 0;
    }
    if (sample->music != nullptr) {
        // One stream at a time: a new loop replaces the one playing.
        if (Mix_PlayMusic(sample->music, -1) != 0) {
            return 0;
        }
        layer.musicPlay = nextPlayNumber();
        return layer.musicPlay;
    }
    const int loops = sample->mode == SampleMode::loop ? -1 : 0;
    const int channel = Mix_PlayChannel(-1, sample->chunk, loops);
    if (channel < 0 || channel >= layer.channelCount) {
        return 0;
    }
    const int number = nextPlayNumber();
    layer.playOnChannel[channel] = number;
    return number;
}

// Plays start only on this thread, so a channel cannot change hands between the lookup and
// what is done to it.
void stop(int channel) {
    checkTurn();
    if (isMusicPlay(channel)) {
        Mix_HaltMusic();
        layer.musicPlay = 0;
        return;
    }
    const int i = mixerChannelOf(channel);
    if (i >= 0) {
        Mix_HaltChannel(i);
        layer.playOnChannel[i] = 0;
    }
}

void pause(int channel) {
    checkTurn();
    if (isMusicPlay(channel)) {
        Mix_PauseMusic();
        return;
    }
    const int i = mixerChannelOf(channel);
    if (i >= 0) {
        Mix_Pause(i);
    }
}

void resume(int channel) {
    checkTurn();
    if (isMusicPlay(channel)) {
        Mix_ResumeMusic();
        return;
    }
    const int i = mixerChannelOf(channel);
    if (i >= 0) {
        Mix_Resume(i);
    }
}

void close() {
    checkTurn();
    if (!layer.open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    layer.musicPlay = 0;
    Mix_SetPostMix(nullptr, nullptr);
    std::unique_ptr<Sample> samples(layer.samples);
    layer.samples = nullptr;
    samples.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // lastPlay carries on, so a number kept from before the close never names a later play.
    layer.open = false;
    layer.nullOutput = false;
    layer.channelCount = 0;
}

bool outputIsNull() {
    return layer.open && layer.nullOutput;
}

void setMuted(bool on) {
    muted.store(on, std::memory_order_relaxed);
}

bool isMuted() {
    return muted.load(std::memory_order_relaxed);
}

void setMusicVolume(float share) {
    musicLevel = levelOf(share);
    if (layer.open) {
        applyLevels();
    }
}

void setEffectsVolume(float share) {
    effectsLevel = levelOf(share);
    if (layer.open) {
        applyLevels();
    }
}

}  // namespace SoundLayer

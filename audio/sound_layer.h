#pragma once

#include <cstddef>
#include <string>

// The game's small sound library, in the manner of the old FSOUND interfaces: one process-wide
// mixer, samples loaded from files, plays identified by a channel number. Built on SDL2_mixer,
// which decodes WAV and MP3. One thread at a time: the start-up thread opens the output and
// loads the samples while the main thread opens the window, and the main thread makes every
// call after it has waited for that work; each call that reaches SDL checks the turn first
// (LibraryTurn) and ends the process on a wrong one. All calls are safe during static
// initialisation and static destruction.
namespace SoundLayer {

// A loaded sample. The layer owns it; it lives until close().
struct Sample;

enum class SampleMode { oneShot, loop };

// The two kinds of sound file the game ships; nothing else reaches a decoder.
enum class SoundType { none, wav, mp3 };

// The type a sound path promises by its extension (".wav" or ".mp3", any case).
SoundType soundTypeOfPath(const char* path);

// Opens the sound output at mixRate Hz with up to maxChannels sounds at once (32 at most).
// Without a usable sound device it writes one line saying so and mixes into a null output,
// so samples still load and play, silently. Calling it while open does nothing.
void init(int mixRate, int maxChannels);

// A one-shot sample is decoded whole, and refused unread when its header says it plays
// longer than ten seconds. A loop is streamed from the layer's copy of the file while it
// plays, and only one loop sounds at a time: playing another replaces it. Null when the file
// cannot be read or decoded (for a loop: opened, and its length found), is not of the type its
// extension names, is too long, or the layer is closed; problem (if given) is then set to why.
Sample* loadSample(const char* path, SampleMode mode, std::string* problem = nullptr);

// The same for a sound file's bytes.
Sample* decodeSample(const unsigned char* bytes, std::size_t size, SoundType type, SampleMode mode,
                     std::string* problem = nullptr);

// Starts the sample anew on a free channel; earlier plays keep sounding. Returns the number
// of this play, never 0, or 0 when nothing was started (null sample, no free channel, closed).
int play(Sample* sample);

// Stops the play with that number if it is still sounding. A number whose play has ended
// stops nothing, even when its mixer channel now carries a newer sound; 0 stops nothing.
void stop(int channel);

// Holds the play with that number where it is, or lets a held one go on from there. Like stop,
// it leaves alone a play that has ended, and 0.
void pause(int channel);
void resume(int channel);

// Stops everything, frees every sample and closes the output. Safe to call when closed.
void close();

// True while the layer mixes into the null output because no sound device could be opened.
bool outputIsNull();

// Silences everything that reaches the output, or lets it through again. Plays go on as
// usual while muted, only unheard. The setting outlasts close() and init().
void setMuted(bool on);
bool isMuted();

// The levels of the music and of the effects, each a share of the full level from 0 to 1, as
// on a mixing desk's two faders; plays already sounding follow at once. Kept across close()
// and init(), like the mute.
void setMusicVolume(float share);
void setEffectsVolume(float share);

}  // namespace SoundLayer

/*
 * Renders the looped background tune from the chord and melody tables. Drums, accompaniment and
 * melody each turn bar and beat positions into seconds and mix their notes into one shared stereo
 * Loop, whose wrapping carries tails over the seam. The melody also goes into a second Loop that
 * feeds only the echo, so it has to be rendered before the echo is added. Offset removal,
 * interleaving and scaling come last, when the whole mix is known.
 */
#include "tools/sounds/tune.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/sounds/synth.h"

using namespace synth;

namespace {

constexpr int kBars = 16;
constexpr double kBeat = 0.5;  // seconds, 120 beats a minute
// The grid of the tune: an eighth lasts 0.25 s and a bar 2 s, so each bar holds eight eighths.
constexpr double kEighth = kBeat / 2.0;
constexpr double kBar = 4.0 * kBeat;

struct Chord {
    int bass;      // MIDI note of the bass root
    // Four-note chords have no terminator, so readers must also stop after four entries. The
    // glockenspiel part uses the first three without checking, so every chord needs at least three
    // notes.
    int tones[4];  // MIDI notes of the middle voicing; 0 ends the list
};

// C Am F G | C Am Dm G | F G Em Am | Dm G C G7
const Chord kChords[kBars] = {
    {48, {60, 64, 67, 0}}, {45, {60, 64, 69, 0}}, {41, {60, 65, 69, 0}}, {43, {59, 62, 67, 0}},
    {48, {60, 64, 67, 0}}, {45, {60, 64, 69, 0}}, {50, {62, 65, 69, 0}}, {43, {59, 62, 67, 0}},
    {41, {60, 65, 69, 0}}, {43, {59, 62, 67, 0}}, {40, {59, 64, 67, 0}}, {45, {60, 64, 69, 0}},
    {50, {62, 65, 69, 0}}, {43, {59, 62, 67, 0}}, {48, {60, 64, 67, 0}}, {43, {59, 65, 67, 71}},
};

// One bar per string: note names with their length in eighths; "r" is a rest.
const char* const kMelody[kBars] = {
    "E5/1 G5/1 C6/2 B5/1 G5/1 E5/2",
    "A5/1 G5/1 E5/2 C5/2 E5/2",
    "F5/1 A5/1 C6/2 A5/1 F5/1 A5/2",
    "G5/3 F5/1 E5/1 D5/1 B4/2",
    "E5/1 G5/1 C6/2 D6/1 C6/1 G5/2",
    "A5/1 C6/1 E6/2 D6/1 C6/1 A5/2",
    "F5/1 A5/1 D6/2 C6/1 A5/1 F5/1 D5/1",
    "G5/2 B5/2 D6/2 r/2",
    "A5/2 C6/1 A5/1 F5/2 A5/2",
    "B5/2 D6/1 B5/1 G5/2 B5/2",
    "G5/1 B5/1 E6/2 D6/1 B5/1 G5/2",
    "A5/1 C6/1 E6/2 C6/2 A5/2",
    "F5/1 E5/1 D5/1 F5/1 A5/2 D6/2",
    "B5/1 A5/1 G5/1 B5/1 D6/2 B5/2",
    "C6/3 G5/1 E5/2 G5/2",
    "G5/1 F5/1 E5/1 D5/1 B4/1 C5/1 D5/2",
};

// Expects a capital letter A to G, an optional # or b, then the octave number. Semitones count
// from C, where the octave changes: A4 gives 12 * (4 + 1) + 9 = 69, and C5 gives 72.
int parseNote(const std::string& name) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int pitch = kSteps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++pitch;
        ++at;
    } else if (name[at] == 'b') {
        --pitch;
        ++at;
    }
    return 12 * (std::atoi(name.c_str() + at) + 1) + pitch;
}

// A stereo loop that every voice adds into; writes past the end wrap to the start.
class Loop {
public:
    explicit Loop(int frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    void add(int frame, float value, float pan) {
        const int n = static_cast<int>(left.size());
        // The second modulo brings negative frames into range too: with n = 10, frame 12 lands on
        // 2 and frame -1 on 9. The loop must not be empty.
        const int at = ((frame % n) + n) % n;
        // Equal power: pan -1 is hard left, +1 hard right.
        const double angle = (pan + 1.0) * kPi / 4.0;
        left[at] += value * static_cast<float>(std::cos(angle));
        right[at] += value * static_cast<float>(std::sin(angle));
    }

    std::vector<float> left;
    std::vector<float> right;
};

// Each note gets its own filter and phase, so overlapping notes don't disturb each other. The
// extra 0.05 s is room for the gate's release.
void addBass(Loop& loop, double start, double length, int midi) {
    const double hz = noteHz(midi);
    LowPass filter(900.0);
    const int first = toSamples(start);
    const int n = toSamples(length + 0.05);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += hz / kRate;
        const float tone = filter.process(triangle(phase) + 0.3f * pulse(phase, 0.5, hz / kRate));
        // pluck shapes the attack and decay; gate, with no attack of its own, only brings the end
        // down to zero so that the cut makes no click.
        const float level = pluck(t, 0.004, 0.3) * gate(t, 0.0, length, 0.05);
        loop.add(first + i, 0.42f * tone * level, 0.0f);
    }
}

// The off-beat chord stabs of the accompaniment.
void addStab(Loop& loop, double start, int midi) {
    const double hz = noteHz(midi);
    LowPass filter(2200.0);
    const int first = toSamples(start);
    // Matches the gate below: 0.15 s held plus 0.05 s of release.
    const int n = toSamples(0.2);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += hz / kRate;
        const float level = pluck(t, 0.003, 0.06) * gate(t, 0.0, 0.15, 0.05);
        loop.add(first + i, 0.085f * filter.process(pulse(phase, 0.25, hz / kRate)) * level, 0.45f);
    }
}

void addLead(Loop& loop, Loop& echoSend, double start, double length, int midi) {
    const double hz = noteHz(midi);
    LowPass filter(2800.0);
    const int first = toSamples(start);
    // The gap separates repeated notes. A quarter is held for 0.425 s and has faded by 0.485 s,
    // before the next begins at 0.5 s; an eighth ends at 0.2725 s, so its release slightly
    // overlaps the next note.
    const double held = length * 0.85;
    const int n = toSamples(held + 0.06);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato waits 0.12 s, so short notes stay mostly plain, and its sine starts from 0 so
        // the pitch doesn't jump. It swings 0.4% either way, about 3.5 Hz on A5.
        const double vibrato = t > 0.12 ? 0.004 * std::sin(2.0 * kPi * 5.5 * (t - 0.12)) : 0.0;
        // The phase is accumulated because the frequency varies; multiplying the current frequency
        // by t would bend the pitch more and more as t grows.
        phase += hz * (1.0 + vibrato) / kRate;
        const float tone =
            0.65f * triangle(phase) + 0.35f * filter.process(pulse(phase, 0.5, hz / kRate));
        const float level =
            gate(t, 0.008, held, 0.06) * (0.75f + 0.25f * static_cast<float>(std::exp(-t / 0.08)));
        const float value = 0.28f * tone * level;
        loop.add(first + i, value, -0.3f);
        echoSend.add(first + i, value, -0.3f);
    }
}

void addGlock(Loop& loop, double start, int midi) {
    const double hz = noteHz(midi);
    const int first = toSamples(start);
    const int n = toSamples(1.2);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A fixed pitch allows the phase to be taken straight from t. The partial at three times
        // the pitch dies much faster, which leaves a bright strike and then a purer ring.
        const float tone = sine(hz * t) * pluck(t, 0.002, 0.35) +
                           0.25f * sine(hz * 3.0 * t) * pluck(t, 0.001, 0.08);
        loop.add(first + i, 0.06f * tone, 0.6f);
    }
}

void addKick(Loop& loop, double start) {
    const int first = toSamples(start);
    const int n = toSamples(0.3);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 138 Hz towards 48 Hz within a few hundredths of a second, which
        // gives the thump.
        phase += (48.0 + 90.0 * std::exp(-t / 0.03)) / kRate;
        loop.add(first + i, 0.45f * sine(phase) * pluck(t, 0.001, 0.09), 0.0f);
    }
}

void addSnare(Loop& loop, double start, float gain, Noise& noise) {
    const int first = toSamples(start);
    const int n = toSamples(0.25);
    LowPass rumble(1500.0);
    LowPass sizzle(5000.0);
    LowPass sizzle2(5000.0);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float white = noise.next();
        // Band-limited noise: a soft brushed snare rather than a hiss.
        const float band = sizzle2.process(sizzle.process(white - rumble.process(white)));
        const float rattle = 2.2f * band * pluck(t, 0.001, 0.06);
        const float body = sine(185.0 * t) * pluck(t, 0.001, 0.035);
        loop.add(first + i, gain * (0.5f * rattle + 0.35f * body), -0.1f);
    }
}

void addHat(Loop& loop, double start, float gain, Noise& noise) {
    const int first = toSamples(start);
    const int n = toSamples(0.08);
    float previous = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float white = noise.next();
        // Differencing neighbours cancels slow changes and strengthens fast ones: a steady input
        // gives 0, while one alternating between 1 and -1 gives swings of 2.
        const float hiss = white - previous;  // only the top of the spectrum
        previous = white;
        loop.add(first + i, gain * hiss * pluck(t, 0.0005, 0.018), 0.35f);
    }
}

// Feedback echo, run round the loop until it settles, so it too continues across the seam.
void addEcho(std::vector<float>& out, const std::vector<float>& send, double delay, float feedback,
             float level) {
    const int n = static_cast<int>(send.size());
    const int lag = toSamples(delay);
    std::vector<float> echo(n, 0.0f);
    // In the first pass the opening frames read echo values from the loop's end that are still
    // zero. With a 0.75 s lag, frame 0 reads frame 1378125, which is filled only later in that
    // pass. The next pass finds it filled, so the tail crosses the seam. Values are assigned, not
    // added, so extra passes don't build up loudness.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < n; ++i) {
            const int from = ((i - lag) % n + n) % n;
            echo[i] = send[from] + feedback * echo[from];
        }
    }
    for (int i = 0; i < n; ++i) {
        out[i] += level * echo[i];
    }
}

void addMelody(Loop& loop, Loop& echoSend) {
    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream tokens(kMelody[bar]);
        std::string token;
        int eighths = 0;
        while (tokens >> token) {
            const size_t slash = token.find('/');
            // For "E5/1" the slash is at index 2, which gives the name E5 and a length of 1. A
            // rest plays nothing but still moves eighths forward.
            const int length = std::atoi(token.c_str() + slash + 1);
            const std::string name = token.substr(0, slash);
            if (name != "r") {
                addLead(loop, echoSend, bar * kBar + eighths * kEighth, length * kEighth,
                        parseNote(name));
            }
            eighths += length;
        }
        // Notes are placed from the bar number, so a miscounted bar would leave a gap or overlap
        // the next one without shifting the rest. Such a table error ends the program before
        // bg.wav is written.
        if (eighths != 8) {
            std::fprintf(stderr, "Melody bar %d has %d eighths\n", bar + 1, eighths);
            std::exit(1);
        }
    }
}

void addAccompaniment(Loop& loop) {
    // Bass: root, fifth, root again, octave, fifth, in a bouncing pattern of eighths.
    const int bassSteps[5][3] = {{0, 0, 2}, {2, 7, 1}, {3, 0, 1}, {4, 12, 2}, {6, 7, 2}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar];
        const double barStart = bar * kBar;
        for (const auto& step : bassSteps) {
            // At 0.8 of its length an eighth sounds for 0.2 s, and the 0.05 s release ends it just
            // as the next step starts.
            addBass(loop, barStart + step[0] * kEighth, step[2] * kEighth * 0.8,
                    chord.bass + step[1]);
        }
        for (int beat = 0; beat < 4; ++beat) {
            for (int k = 0; k < 4 && chord.tones[k] != 0; ++k) {
                addStab(loop, barStart + beat * kBeat + kEighth, chord.tones[k]);
            }
        }
        // The second half adds a glockenspiel walking up and down the chord.
        if (bar >= 8) {
            // Indexes stop at 2 so that the 0 ending a three-note chord is never played as a note.
            const int order[4] = {0, 1, 2, 1};
            for (int beat = 0; beat < 4; ++beat) {
                addGlock(loop, barStart + beat * kBeat, chord.tones[order[beat]] + 12);
            }
        }
    }
}

void addDrums(Loop& loop) {
    // One generator runs through all the drums, so no two hits share the same noise. Adding,
    // removing or reordering snares or hats therefore changes the noise of every later hit.
    Noise noise(7);
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * kBar;
        addKick(loop, barStart);
        addKick(loop, barStart + 2.0 * kBeat);
        // Every fourth bar gets an extra kick an eighth after the second one, marking the end of
        // the phrase.
        if (bar % 4 == 3) {
            addKick(loop, barStart + 2.5 * kBeat);
        }
        addSnare(loop, barStart + kBeat, 1.0f, noise);
        if (bar == kBars - 1) {
            // A little fill leads back to the top of the loop.
            for (int k = 0; k < 4; ++k) {
                // Four sixteenths, 0.125 s apart, rise in gain from 0.55 through 0.70 and 0.85 to
                // 1.0.
                addSnare(loop, barStart + 3.0 * kBeat + k * kBeat / 4.0, 0.55f + 0.15f * k, noise);
            }
        } else {
            addSnare(loop, barStart + 3.0 * kBeat, 1.0f, noise);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Odd eighths fall between the beats and are played louder, for an off-beat lift.
            addHat(loop, barStart + eighth * kEighth, eighth % 2 == 1 ? 0.12f : 0.07f, noise);
        }
    }
}

}  // namespace

std::vector<float> backgroundTune() {
    const int frames = toSamples(kBars * kBar);
    Loop loop(frames);
    Loop echoSend(frames);
    addDrums(loop);
    addAccompaniment(loop);
    addMelody(loop, echoSend);
    // The echo repeats after 0.75 s on the left and 0.5 s on the right, so the repeats spread
    // across the stereo field.
    addEcho(loop.left, echoSend.left, 3.0 * kEighth, 0.3f, 0.22f);
    addEcho(loop.right, echoSend.right, 2.0 * kEighth, 0.3f, 0.22f);

    // Offsets go before the scaling below, because removing one afterwards would move the peak.
    // Both channels are then scaled together, which keeps the panning intact.
    removeDc(loop.left);
    removeDc(loop.right);
    std::vector<float> stereo(2 * static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const size_t at = 2 * static_cast<size_t>(i);
        stereo[at] = loop.left[i];
        stereo[at + 1] = loop.right[i];
    }
    // -16.5 dBFS (a little less once encoded): room for four effects at once over it, and a
    // few dB under them so that they stand out.
    normalise(stereo, 0.15f);
    return stereo;
}

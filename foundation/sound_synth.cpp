#include "foundation/sound_synth.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/audio/synth.h"

namespace Brimlark::SoundSynth {
namespace {

using namespace Engine::Synth;

Envelope Pluck(float decay, float release = 0.03f, float attack = 0.002f) { return {attack, 0, decay, 0, release}; }

// A soft button tap: a short high blip over a little body and a tick of noise.
Track Click() {
    Track t(0.07f);
    Note blip;
    blip.length = 0.02f;
    blip.hz = 1900;
    blip.hzEnd = 1250;
    blip.amp = 0.6f;
    blip.env = Pluck(0.012f, 0.012f, 0.0008f);
    t.AddNote(blip);
    Note body;
    body.length = 0.025f;
    body.hz = 620;
    body.wave = Wave::Triangle;
    body.amp = 0.3f;
    body.env = Pluck(0.015f, 0.015f, 0.001f);
    t.AddNote(body);
    t.AddNoise({0, 0.004f, 0.25f, Pluck(0.002f, 0.003f, 0.0005f), 2500, 9000, 11});
    t.NormalizePeak(0.42f);
    return t;
}

// The ability fires: an electric, buzzing rise that lands on a bright ding and a sparkle.
Track PowerUp() {
    Track t(1.5f);
    const Envelope sweepEnv{0.015f, 0, 0, 1, 0.18f};
    Note saw;
    saw.length = 0.72f;
    saw.hz = 170;
    saw.hzEnd = 1400;
    saw.glide = 0.7f;
    saw.wave = Wave::Saw;
    saw.amp = 0.32f;
    saw.env = sweepEnv;
    saw.vibratoHz = 15;
    saw.vibratoDepth = 0.35f;
    saw.lowpassHz = 3200;
    t.AddNote(saw);
    Note pulse = saw;
    pulse.hz = 340;
    pulse.hzEnd = 2800;
    pulse.wave = Wave::Square;
    pulse.pulseWidth = 0.25f;
    pulse.amp = 0.13f;
    pulse.lowpassHz = 4500;
    t.AddNote(pulse);
    t.AddNoise({0, 0.75f, 0.07f, {0.3f, 0, 0, 1, 0.15f}, 3000, 9500, 5});
    const float sparkle[] = {84, 88, 91, 96};  // C7 E7 G7 C8
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.start = 0.7f + 0.045f * static_cast<float>(i);
        n.length = 0.03f;
        n.hz = NoteHz(sparkle[i] - 12);
        n.amp = 0.14f;
        n.env = Pluck(0.06f, 0.05f);
        t.AddNote(n);
    }
    t.AddBell({0.7f, NoteHz(84), 0.28f, 0.13f, 2.0f, 1.2f, 0.002f});
    t.NormalizePeak(0.5f);
    return t;
}

// Half time: a two-tone "wee-woo" four times over.
Track Alarm() {
    Track t(1.75f);
    for (int i = 0; i < 8; ++i) {
        const bool high = i % 2 == 0;
        Note n;
        n.start = 0.2f * static_cast<float>(i);
        n.length = 0.18f;
        n.hz = high ? 960 : 720;
        n.wave = Wave::Square;
        n.amp = 0.3f;
        n.env = {0.012f, 0, 0, 1, 0.02f};
        n.lowpassHz = 2600;
        n.vibratoHz = 7;
        n.vibratoDepth = 0.08f;
        t.AddNote(n);
        Note body = n;
        body.hz /= 2;
        body.wave = Wave::Triangle;
        body.amp = 0.25f;
        body.lowpassHz = 0;
        t.AddNote(body);
    }
    t.NormalizePeak(0.34f);  // dense square waves sound loud at a low peak
    return t;
}

// One wood-block knock: two inharmonic partials that die within a few tens of milliseconds, and a click.
void Knock(Track& t, float at, float hz, float amp) {
    Note low;
    low.start = at;
    low.length = 0.01f;
    low.hz = hz;
    low.amp = amp;
    low.env = {0.0008f, 0, 0.018f, 0, 0.04f};
    t.AddNote(low);
    Note high = low;
    high.hz = hz * 2.71f;
    high.amp = amp * 0.35f;
    high.env = {0.0005f, 0, 0.008f, 0, 0.02f};
    t.AddNote(high);
    t.AddNoise({at, 0.003f, amp * 0.3f, {0.0005f, 0, 0.0015f, 0, 0.002f}, 1500, 8000, 3});
}

// The last ten seconds: tick on the second, tock on the half; one second that loops without a seam.
Track TickTock() {
    Track t(1.0f, true);
    Knock(t, 0.001f, 2100, 0.5f);
    Knock(t, 0.501f, 1350, 0.45f);
    t.NormalizePeak(0.4f);
    return t;
}

// A bright pluck that reads as a game-show fanfare note: a pulse wave softened with a low-pass, doubled by a triangle.
void Fanfare(Track& t, float at, float midi, float length, float amp) {
    Note lead;
    lead.start = at;
    lead.length = length;
    lead.hz = NoteHz(midi);
    lead.wave = Wave::Square;
    lead.pulseWidth = 0.3f;
    lead.lowpassHz = 3600;
    lead.amp = amp;
    lead.env = {0.004f, 0.02f, 0.35f, 0.55f, 0.14f};
    if (length > 0.4f) {
        lead.vibratoHz = 5.5f;
        lead.vibratoDepth = 0.12f;
    }
    t.AddNote(lead);
    Note body = lead;
    body.wave = Wave::Triangle;
    body.lowpassHz = 0;
    body.amp = amp * 0.8f;
    body.vibratoDepth = 0;
    t.AddNote(body);
}

// The local crowd made the podium: G4 C5 E5 G5, then a held C6 over a C major chord, crowned by a bell.
Track WinTune() {
    Track t(2.1f);
    const float run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) Fanfare(t, 0.11f * static_cast<float>(i), run[i], 0.1f, 0.28f);
    const float end = 0.46f;
    Fanfare(t, end, 84, 0.85f, 0.3f);
    for (float midi : {72.0f, 76.0f, 79.0f}) Fanfare(t, end, midi, 0.85f, 0.12f);
    t.AddBell({end, NoteHz(96), 0.12f, 0.25f, 2.0f, 0.8f, 0.002f});
    t.NormalizePeak(0.5f);
    return t;
}

// Finished lower: metallic bells falling through a diminished chord, the last one long, over a sinking hum.
Track LoseBells() {
    Track t(3.0f);
    const float run[] = {84, 81, 78, 75, 72};  // C6 A5 F#5 D#5 C5
    for (int i = 0; i < 5; ++i) {
        const bool last = i == 4;
        t.AddBell({0.17f * static_cast<float>(i), NoteHz(run[i]), last ? 0.4f : 0.33f, last ? 0.38f : 0.22f, 3.5f, 1.6f,
                   0.003f});
    }
    Note hum;
    hum.start = 0.65f;
    hum.length = 1.0f;
    hum.hz = NoteHz(48);
    hum.hzEnd = NoteHz(45);
    hum.wave = Wave::Triangle;
    hum.amp = 0.18f;
    hum.env = {0.15f, 0, 0.6f, 0.3f, 0.5f};
    t.AddNote(hum);
    t.NormalizePeak(0.45f);
    return t;
}

// A rank reward: rising harmonic bells (E major), a sprinkle of tiny high notes and a warm closing chord.
Track RankChime() {
    Track t(2.2f);
    const float run[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    for (int i = 0; i < 4; ++i)
        t.AddBell({0.08f * static_cast<float>(i), NoteHz(run[i] - 12), 0.3f, 0.3f, 2.0f, 1.1f, 0.002f});
    const float sprinkle[] = {100, 104, 107, 103, 108, 112, 105, 110, 101, 107};
    for (int i = 0; i < 10; ++i) {
        Note n;
        n.start = 0.32f + 0.075f * static_cast<float>(i);
        n.length = 0.02f;
        n.hz = NoteHz(sprinkle[i] - 12);
        n.amp = 0.06f;
        n.env = Pluck(0.05f, 0.04f);
        t.AddNote(n);
    }
    for (float midi : {76.0f, 83.0f, 88.0f}) {
        Note pad;
        pad.start = 0.32f;
        pad.length = 0.8f;
        pad.hz = NoteHz(midi - 12);
        pad.amp = 0.1f;
        pad.env = {0.08f, 0, 0.7f, 0.4f, 0.6f};
        t.AddNote(pad);
    }
    t.NormalizePeak(0.5f);
    return t;
}

// An ability-recharge pick-up: two quick beeps a fourth apart.
Track PickupBeep() {
    Track t(0.32f);
    const float notes[] = {83, 88};  // B5, E6
    for (int i = 0; i < 2; ++i) {
        Note n;
        n.start = 0.07f * static_cast<float>(i);
        n.length = i == 0 ? 0.055f : 0.12f;
        n.hz = NoteHz(notes[i]);
        n.wave = Wave::Square;
        n.lowpassHz = 5000;
        n.amp = 0.28f;
        n.env = {0.002f, 0, 0.08f, 0.45f, 0.05f};
        t.AddNote(n);
        Note shine = n;
        shine.hz *= 2;
        shine.wave = Wave::Sine;
        shine.lowpassHz = 0;
        shine.amp = 0.12f;
        t.AddNote(shine);
    }
    t.NormalizePeak(0.45f);
    return t;
}

// A lone leader taken: a deep thump, a burst of air, a rising pop and a glint.
Track PopKill() {
    Track t(0.5f);
    Note thump;
    thump.length = 0.12f;
    thump.hz = 220;
    thump.hzEnd = 55;
    thump.glide = 0.12f;
    thump.amp = 0.6f;
    thump.env = Pluck(0.07f, 0.08f);
    t.AddNote(thump);
    t.AddNoise({0, 0.06f, 0.4f, Pluck(0.03f, 0.05f, 0.001f), 600, 7000, 9});
    Note pop;
    pop.start = 0.01f;
    pop.length = 0.05f;
    pop.hz = 480;
    pop.hzEnd = 1500;
    pop.amp = 0.35f;
    pop.env = Pluck(0.03f, 0.03f);
    t.AddNote(pop);
    t.AddBell({0.03f, 1760, 0.12f, 0.07f, 2.76f, 1.0f, 0.002f});
    t.NormalizePeak(0.55f);
    return t;
}

// A unit changes hands: a small bubble pop, short and soft because it comes often.
Track PopSmall() {
    Track t(0.11f);
    Note pop;
    pop.length = 0.035f;
    pop.hz = 380;
    pop.hzEnd = 1100;
    pop.glide = 0.035f;
    pop.amp = 0.5f;
    pop.env = Pluck(0.02f, 0.025f, 0.0015f);
    t.AddNote(pop);
    t.AddNoise({0, 0.003f, 0.15f, Pluck(0.0015f, 0.002f, 0.0005f), 1500, 6000, 2});
    t.NormalizePeak(0.35f);
    return t;
}

// Coins flying to the balance: three little "ching"s.
Track Coins() {
    Track t(0.95f);
    const float pairs[][2] = {{95, 100}, {96, 101}, {95, 100}};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.12f * static_cast<float>(i);
        t.AddBell({at, NoteHz(pairs[i][0] - 12), 0.25f, 0.06f, 1.41f, 0.8f, 0.001f});
        t.AddBell({at + 0.05f, NoteHz(pairs[i][1] - 12), 0.3f, 0.1f, 1.41f, 0.8f, 0.001f});
    }
    t.NormalizePeak(0.4f);
    return t;
}

// Menu music: 8 bars at 120 beats a minute over C - Am - F - G, with bass, a soft pad, an arpeggio and light drums.
// Sixteen seconds that loop seamlessly.
Track MusicLoop() {
    constexpr float kBeat = 0.5f;
    constexpr int kBars = 8;
    Track t(kBeat * 4 * kBars, true);
    struct Chord {
        float root;      // MIDI of the bass root
        float tones[4];  // pad and arpeggio tones
    };
    const Chord chords[] = {
        {48, {60, 64, 67, 72}},  // C
        {45, {57, 60, 64, 69}},  // Am
        {41, {57, 60, 65, 69}},  // F
        {43, {59, 62, 67, 71}},  // G
    };
    const int arp[] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar / 2];
        const float barStart = kBeat * 4 * static_cast<float>(bar);
        if (bar % 2 == 0) {
            for (int i = 0; i < 3; ++i) {
                for (float detune : {1.0f, 1.003f}) {
                    Note pad;
                    pad.start = barStart;
                    pad.length = kBeat * 8 - 0.3f;
                    pad.hz = NoteHz(c.tones[i]) * detune;
                    pad.wave = detune == 1.0f ? Wave::Sine : Wave::Triangle;
                    pad.amp = 0.055f;
                    pad.env = {0.35f, 0, 0, 1, 0.5f};
                    t.AddNote(pad);
                }
            }
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + kBeat * static_cast<float>(beat);
            Note bass;
            bass.start = at;
            bass.length = kBeat * 0.8f;
            bass.hz = NoteHz(beat % 2 == 0 ? c.root : c.root + 7);
            bass.wave = Wave::Triangle;
            bass.amp = 0.32f;
            bass.env = {0.004f, 0.03f, 0.25f, 0.55f, 0.08f};
            bass.lowpassHz = 1400;
            t.AddNote(bass);
            if (beat % 2 == 0) {
                Note kick;
                kick.start = at;
                kick.length = 0.09f;
                kick.hz = 130;
                kick.hzEnd = 45;
                kick.glide = 0.08f;
                kick.amp = 0.45f;
                kick.env = Pluck(0.06f, 0.06f, 0.001f);
                t.AddNote(kick);
            } else {
                t.AddNoise({at, 0.07f, 0.12f, Pluck(0.035f, 0.04f, 0.001f), 1200, 5500,
                            static_cast<uint32_t>(100 + bar * 4 + beat)});
            }
            t.AddNoise({at + kBeat / 2, 0.015f, 0.06f, Pluck(0.008f, 0.01f, 0.0005f), 6500, 14000,
                        static_cast<uint32_t>(200 + bar * 4 + beat)});
        }
        for (int step = 0; step < 8; ++step) {
            Note n;
            n.start = barStart + kBeat / 2 * static_cast<float>(step);
            n.length = 0.16f;
            n.hz = NoteHz(c.tones[arp[step]] + 12);
            n.wave = Wave::Square;
            n.pulseWidth = 0.25f;
            n.lowpassHz = 2300;
            n.amp = 0.1f;
            n.env = {0.003f, 0, 0.12f, 0.2f, 0.06f};
            t.AddNote(n);
        }
    }
    t.NormalizePeak(0.6f);
    return t;
}

struct Recipe {
    Track (*make)();
    bool loop;
};

const std::map<std::string, Recipe>& Table() {
    static const std::map<std::string, Recipe> table = {
        {"click", {Click, false}},          {"power_up", {PowerUp, false}},
        {"alarm", {Alarm, false}},          {"tick_tock", {TickTock, true}},
        {"win_tune", {WinTune, false}},     {"lose_bells", {LoseBells, false}},
        {"rank_chime", {RankChime, false}}, {"pickup_beep", {PickupBeep, false}},
        {"pop_kill", {PopKill, false}},     {"pop_small", {PopSmall, false}},
        {"coins", {Coins, false}},          {"music_loop", {MusicLoop, true}},
    };
    return table;
}

}  // namespace

Engine::ClipPtr Make(const std::string& recipe, const std::string& clipName) {
    const auto& table = Table();
    const auto it = table.find(recipe);
    if (it == table.end()) return nullptr;
    Track track = it->second.make();
    // A one-shot always ends in silence, whatever its recipe left ringing; a loop runs on into its own start.
    if (!it->second.loop) track.FadeEdges(0, 0.005f);
    return track.ToClip(clipName);
}

bool Exists(const std::string& recipe) { return Table().count(recipe) != 0; }

std::vector<std::string> Recipes() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Table()) names.push_back(name);
    return names;
}

bool IsLoop(const std::string& recipe) {
    const auto it = Table().find(recipe);
    return it != Table().end() && it->second.loop;
}

}  // namespace Brimlark::SoundSynth

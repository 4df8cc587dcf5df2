/*
 * Plays a piece by summing voices that exist only while they sound. The constructor walks the
 * sounds once in part order, fixing each one's random generator, start frame and place in the
 * starting order. Read then cuts a request into chunks, and MakeChunk starts the due voices, mixes
 * them part by part, adds the room and applies the level and fades. The position at_ only moves
 * forward, so a piece plays once.
 */
#include "game/assets/SynthSongStream.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace yc {
namespace {

constexpr float kFadeInSeconds = 0.02f;
constexpr float kRoomSize = 0.82f, kRoomDamping = 0.45f;

}  // namespace

// The rooms and fade lengths read piece_, not the moved-from argument, which works because piece_
// is declared before them.
SynthSongStream::SynthSongStream(Piece piece)
    : piece_(std::move(piece)),
      leftRoom_(piece_.sampleRate, kRoomSize, kRoomDamping, 0),
      rightRoom_(piece_.sampleRate, kRoomSize, kRoomDamping, 1),
      fadeInFrames_(std::min(piece_.frames, static_cast<std::size_t>(kFadeInSeconds * piece_.sampleRate))),
      fadeOutFrames_(std::min(piece_.frames, static_cast<std::size_t>(piece_.fadeOutSeconds * piece_.sampleRate))) {
    // Every sound's random numbers are known before any is made: each starts where the one before it left off.
    SynthRandom random(piece_.seed);
    for (const Part& part : piece_.parts) {
        // Equal-power panning keeps a voice equally loud wherever it sits.
        const float angle = (part.pan + 1.0f) * 0.785398163f;
        // Pan 0 gives cos and sin of 0.785, both about 0.707; pan -1 gives 1 and 0.
        PartPlayer& player = players_.emplace_back(PartPlayer{
            .left = part.gain * std::cos(angle), .right = part.gain * std::sin(angle), .send = part.send * part.gain});
        std::vector<std::size_t> startFrames;
        for (const SynthVoice::Sound& sound : part.sounds) {
            // The copy is taken before the skip: after a noise of 480 frames, the next sound's
            // generator stands 480 numbers further on.
            player.randoms.push_back(random);
            random.Skip(SynthVoice::Draws(sound, piece_.sampleRate, piece_.frames));
            startFrames.push_back(SynthVoice::StartFrame(sound, piece_.sampleRate, piece_.frames));
        }
        player.byStart.resize(part.sounds.size());
        std::iota(player.byStart.begin(), player.byStart.end(), std::size_t{0});
        // Start frames 0, 900, 300 give the order 0, 2, 1, which lets StartVoices stop at the
        // first sound not yet due.
        std::stable_sort(player.byStart.begin(), player.byStart.end(),
                         [&](std::size_t a, std::size_t b) { return startFrames[a] < startFrames[b]; });
        player.startFrames = std::move(startFrames);
    }
}

// Returns frames, not floats, and 0 once the piece is over; a request for 1200 frames is made as
// 512, 512 and 176.
int SynthSongStream::Read(std::span<float> out) {
    const std::size_t wanted = std::min(out.size() / 2, piece_.frames - at_);
    for (std::size_t made = 0; made < wanted;) {
        const std::size_t frames = std::min(kChunkFrames, wanted - made);
        MakeChunk(out.subspan(2 * made, 2 * frames));
        made += frames;
    }
    return static_cast<int>(wanted);
}

void SynthSongStream::StartVoices(PartPlayer& player, const Part& part, std::size_t untilFrame) {
    for (; player.started < player.byStart.size(); ++player.started) {
        const std::size_t sound = player.byStart[player.started];
        if (player.startFrames[sound] >= untilFrame) return;
        SynthRandom random = player.randoms[sound];
        const auto at = std::upper_bound(player.playing.begin(), player.playing.end(), sound,
                                         [](std::size_t s, const Playing& p) { return s < p.sound; });
        player.playing.insert(at,
                              Playing{sound, SynthVoice(part.sounds[sound], piece_.sampleRate, piece_.frames, random)});
    }
}

void SynthSongStream::MakeChunk(std::span<float> stereo) {
    const std::size_t frames = stereo.size() / 2;
    const std::span<float> bus = std::span(bus_).first(frames), send = std::span(send_).first(frames);
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    std::fill(send.begin(), send.end(), 0.0f);
    for (std::size_t p = 0; p < players_.size(); ++p) {
        PartPlayer& player = players_[p];
        std::fill(bus.begin(), bus.end(), 0.0f);
        // Must come before AddTo: a voice started a chunk late would already be behind at_ and
        // trip its assertion.
        StartVoices(player, piece_.parts[p], at_ + frames);
        for (Playing& playing : player.playing) playing.voice.AddTo(bus, at_);
        std::erase_if(player.playing, [](const Playing& playing) { return playing.voice.done(); });
        for (std::size_t i = 0; i < frames; ++i) {
            stereo[2 * i] += player.left * bus[i];
            stereo[2 * i + 1] += player.right * bus[i];
            send[i] += player.send * bus[i];
        }
    }
    leftRoom_.Process(send, leftWet_);
    rightRoom_.Process(send, rightWet_);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t frame = at_ + i;
        float g = piece_.gain;
        if (frame < fadeInFrames_) g *= static_cast<float>(frame) / static_cast<float>(fadeInFrames_);
        // With 1000 frames and a fade of 200, frame 800 is still at full level, 801 gets 199/200
        // and the last gets 1/200. A fade of no frames never enters the branch, so nothing divides
        // by zero.
        if (frame + fadeOutFrames_ > piece_.frames)
            g *= static_cast<float>(piece_.frames - frame) / static_cast<float>(fadeOutFrames_);
        stereo[2 * i] = (stereo[2 * i] + leftWet_[i]) * g;
        stereo[2 * i + 1] = (stereo[2 * i + 1] + rightWet_[i]) * g;
    }
    at_ += frames;
}

}  // namespace yc

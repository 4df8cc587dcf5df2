#pragma once
// A small room: eight damped feedback combs in parallel, then four allpasses in series
// (the classic Schroeder-Moorer layout). Two of them with different `side` make a stereo pair.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace yc {

class SynthReverb {
public:
    // roomSize in [0, 1): longer tail when larger (0.8 is about 1.5 s). damping in [0, 1]:
    // how quickly the highs die in the tail. side 0 or 1 offsets the delays for the right ear.
    SynthReverb(int sampleRate, float roomSize, float damping, int side = 0);

    // The wet signal only, for the next input.size() samples; the caller mixes it with the dry one.
    // wet must be at least as long as input.
    void Process(std::span<const float> input, std::span<float> wet);

private:
    static constexpr std::size_t kCombs = 8;
    static constexpr std::size_t kAllpasses = 4;
    static constexpr std::size_t kLines = kCombs + kAllpasses;

    // All delay lines back to back in one block: line i starts at start_[i] and is length_[i] long.
    std::vector<float> memory_;
    std::array<std::size_t, kLines> start_{}, length_{}, index_{};
    std::array<float, kCombs> store_{};  // the damping low-pass inside each comb's loop
    float feedback_;
    float damping_;
};

}  // namespace yc

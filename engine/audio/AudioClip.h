#pragma once
// A sound held in memory as 32-bit float PCM, interleaved when it has two channels.
// A clip may be made lazily, so scenes that never play it never pay for it: a long clip (a
// music track) with its length known at once and its samples made on first use; a short one
// (a sound effect) made whole, length and all, the first time either is asked for.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace yc {

class AudioClip {
public:
    using Generator = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(channels > 0 ? static_cast<int>(samples.size()) / channels : 0),
          samples_(std::move(samples)) {}
    // A clip of `frames` frames whose samples come from generator when first asked for.
    AudioClip(std::string name, int sampleRate, int channels, int frames, Generator generator)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(frames),
          generator_(std::move(generator)) {}

    // A clip whose samples, and so its length, come from generator when first asked for.
    AudioClip(std::string name, int sampleRate, int channels, Generator generator)
        : AudioClip(std::move(name), sampleRate, channels, kLengthUnknown, std::move(generator)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Main thread only for a lazy clip: the first call makes the samples.
    const std::vector<float>& samples() const {
        if (generator_) {
            samples_ = generator_();
            if (frames_ == kLengthUnknown) frames_ = channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0;
            samples_.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_));
            generator_ = nullptr;
        }
        return samples_;
    }
    // Main thread only for a lazy clip of unknown length: the first call makes the samples.
    int frames() const {
        if (frames_ == kLengthUnknown) samples();
        return frames_;
    }
    // Length in seconds at pitch 1.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / sampleRate_ : 0.0f; }
    bool isLoaded() const { return !generator_; }
    // A copy of the maker of a lazy clip's samples (empty once they are made), so an output can make them
    // on another thread without touching the clip. Main thread only.
    Generator generator() const { return generator_; }

private:
    static constexpr int kLengthUnknown = -1;
    std::string name_;
    int sampleRate_;
    int channels_;
    mutable int frames_;
    mutable std::vector<float> samples_;
    mutable Generator generator_;
};

// Clips are shared: a source keeps its clip alive while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace yc

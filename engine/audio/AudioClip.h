#pragma once
// A sound as 32-bit float PCM, interleaved when it has two channels. A clip may be made lazily, so scenes
// that never play it never pay for it:
//  - a short one (a sound effect) is made whole, length and all, the first time either is asked for;
//  - a long one (a music track) knows its length at once and is made as a stream, a block at a time as it
//    plays, so no one waits for it and no copy of the whole clip is kept. Its whole samples can still be
//    asked for (tests, an output that uploads clips whole): they are then made at once and kept.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace yc {

class AudioClip {
public:
    using Generator = std::function<std::vector<float>()>;
    // Makes a new stream of the clip from its start; safe to call on any thread.
    using StreamMaker = std::function<std::unique_ptr<AudioStream>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(channels > 0 ? static_cast<int>(samples.size()) / channels : 0),
          samples_(std::move(samples)),
          made_(true) {}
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
    // A clip of `frames` frames made as a stream; streams shorter than that are padded with silence.
    AudioClip(std::string name, int sampleRate, int channels, int frames, StreamMaker streamMaker)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(frames),
          streamMaker_(std::move(streamMaker)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Main thread only for a lazy clip: the first call makes the samples (a stream clip's included).
    const std::vector<float>& samples() const;
    // Main thread only for a lazy clip of unknown length: the first call makes the samples.
    int frames() const {
        if (frames_ == kLengthUnknown) samples();
        return frames_;
    }
    // Length in seconds at pitch 1.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / sampleRate_ : 0.0f; }
    // The whole samples are in memory.
    bool isLoaded() const { return made_; }
    // Made as a stream when played.
    bool isStreamed() const { return static_cast<bool>(streamMaker_); }
    // A copy of the maker of a lazy clip's samples (empty for a clip given its samples), so an output can
    // make them on another thread without touching the clip. Main thread only.
    Generator generator() const { return generator_; }
    // For an output that has taken its own copy of the samples: a lazy clip lets go of its samples, so
    // they are kept once, and makes them again if they are asked for later; its length stays known.
    // A clip given its samples keeps them. Main thread only.
    void ReleaseSamples() const;
    // The maker of a stream clip's streams (empty for other clips). It never changes, so any thread may
    // call it while the clip lives.
    const StreamMaker& streamMaker() const { return streamMaker_; }

private:
    static constexpr int kLengthUnknown = -1;
    std::string name_;
    int sampleRate_;
    int channels_;
    mutable int frames_;
    mutable std::vector<float> samples_;
    Generator generator_;      // kept once the samples are made, to make them again after ReleaseSamples
    StreamMaker streamMaker_;  // set once, never changed, so any thread may call it
    mutable bool made_ = false;
};

// Clips are shared: a source keeps its clip alive while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace yc

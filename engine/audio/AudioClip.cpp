/*
 * Makes a lazy clip's samples when they are first needed and frees those a generator can make
 * again, with made_ telling whether they are there.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace yc {

const std::vector<float>& AudioClip::samples() const {
    if (made_) return samples_;
    if (generator_) {
        samples_ = generator_();
        // Whole frames only: 5 samples in 2 channels give 2 frames, and the resize below cuts the
        // fifth sample.
        if (frames_ == kLengthUnknown) frames_ = channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0;
    } else if (streamMaker_) {
        samples_.assign(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f);
        streamMaker_()->Read(samples_);  // a stream that ends early leaves silence after it
    }
    samples_.resize(static_cast<std::size_t>(std::max(frames_, 0)) * static_cast<std::size_t>(channels_));
    made_ = true;
    return samples_;
}

void AudioClip::ReleaseSamples() const {
    if (!generator_ || !made_) return;
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<float>().swap(samples_);
    made_ = false;
}

}  // namespace yc

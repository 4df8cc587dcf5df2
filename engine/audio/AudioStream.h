#pragma once
// The samples of a clip read in order, a block at a time, so a long clip (a music track) can be made as it
// plays instead of all at once. A stream is used by one thread at a time: made, read and destroyed on the
// streaming worker.
#include <span>

namespace yc {

class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Writes the next out.size() / channels frames into out, interleaved like the clip; returns how many
    // frames it wrote, fewer than asked only at the clip's end (and 0 from then on).
    virtual int Read(std::span<float> out) = 0;
};

}  // namespace yc

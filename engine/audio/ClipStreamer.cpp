#include "engine/audio/ClipStreamer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace yc {
namespace {

// Reads samples held in memory; keep holds whatever owns them.
class SamplesStream final : public AudioStream {
public:
    SamplesStream(std::shared_ptr<const void> keep, std::span<const float> samples, int channels)
        : keep_(std::move(keep)), samples_(samples), channels_(std::max(1, channels)) {}

    int Read(std::span<float> out) override {
        const std::size_t count = std::min(out.size() / static_cast<std::size_t>(channels_) * channels_,
                                           samples_.size() - std::min(at_, samples_.size()));
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at_), count, out.begin());
        at_ += count;
        return static_cast<int>(count) / channels_;
    }

private:
    std::shared_ptr<const void> keep_;
    std::span<const float> samples_;
    int channels_;
    std::size_t at_ = 0;
};

}  // namespace

std::int16_t ClipStreamer::ToPcm16(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

ClipStreamer::Stream::Stream(const AudioClip& clip, int blockFrames, bool loop, AudioClip::StreamMaker maker)
    : name_(clip.name()),
      channels_(clip.channels()),
      sampleRate_(clip.sampleRate()),
      frames_(std::max(0, clip.frames())),
      blockFrames_(std::max(1, blockFrames)),
      maker_(std::move(maker)),
      loop_(loop),
      atEnd_(frames_ == 0),
      scratch_(static_cast<std::size_t>(blockFrames_) * static_cast<std::size_t>(channels_)),
      pcm_(kBlocksAhead * scratch_.size()) {}

std::span<std::int16_t> ClipStreamer::Stream::SlotSamples(int slot) {
    return std::span(pcm_).subspan(static_cast<std::size_t>(slot) * scratch_.size(), scratch_.size());
}

bool ClipStreamer::Stream::Peek(Block& block) const {
    int slot = 0;
    {
        const std::lock_guard lock(owner_->mutex_);
        if (made_ == 0) return false;
        slot = first_;
    }
    // The worker leaves a made slot alone until it is popped, so it is read without the lock.
    const Slot& made = slots_[static_cast<std::size_t>(slot)];
    block.frames = made.frames;
    block.pass = made.pass;
    block.samples = std::span<const std::int16_t>(pcm_).subspan(static_cast<std::size_t>(slot) * scratch_.size(),
                                                                static_cast<std::size_t>(made.frames) * channels_);
    return true;
}

void ClipStreamer::Stream::Pop() {
    {
        const std::lock_guard lock(owner_->mutex_);
        if (made_ == 0) return;
        first_ = (first_ + 1) % kBlocksAhead;
        --made_;
    }
    owner_->wake_.notify_one();
}

void ClipStreamer::Stream::SetLoop(bool loop) {
    {
        const std::lock_guard lock(owner_->mutex_);
        loop_ = loop;
    }
    owner_->wake_.notify_one();
}

bool ClipStreamer::Stream::Drained() const {
    const std::lock_guard lock(owner_->mutex_);
    return made_ == 0 && atEnd_ && !loop_;
}

void ClipStreamer::Stream::WaitUntilAhead() const {
    std::unique_lock lock(owner_->mutex_);
    owner_->madeBlock_.wait(lock, [this] { return !NeedsWork(*this); });
}

ClipStreamer::ClipStreamer() : worker_([this] { Run(); }) {}

ClipStreamer::~ClipStreamer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

AudioClip::StreamMaker ClipStreamer::MakerFor(const AudioClipPtr& clip) {
    if (clip->isStreamed()) return clip->streamMaker();
    const int channels = clip->channels();
    if (clip->isLoaded()) {
        // Made samples never change again, so the worker may read them while the clip lives.
        const std::span<const float> samples = clip->samples();
        return [clip, samples, channels] { return std::make_unique<SamplesStream>(clip, samples, channels); };
    }
    // A lazy clip made whole is made on the worker from a copy of its maker, once per playing, so the clip
    // itself is never touched off the main thread and keeps no copy of a clip that is only ever streamed.
    return [generator = clip->generator(), channels] {
        auto made = std::make_shared<const std::vector<float>>(generator());
        return std::make_unique<SamplesStream>(made, *made, channels);
    };
}

std::shared_ptr<ClipStreamer::Stream> ClipStreamer::Open(const AudioClipPtr& clip, int blockFrames, bool loop) {
    auto stream = std::shared_ptr<Stream>(new Stream(*clip, blockFrames, loop, MakerFor(clip)));
    stream->owner_ = this;
    {
        const std::lock_guard lock(mutex_);
        streams_.push_back(stream);
    }
    wake_.notify_one();
    return stream;
}

void ClipStreamer::Close(const std::shared_ptr<Stream>& stream) {
    if (!stream) return;
    const std::lock_guard lock(mutex_);
    stream->closed_ = true;
    std::erase(streams_, stream);  // the worker keeps its own handle while it makes a block of it
}

bool ClipStreamer::NeedsWork(const Stream& stream) {
    return !stream.closed_ && stream.made_ < kBlocksAhead && (!stream.atEnd_ || stream.loop_);
}

// The stream with the fewest blocks ready is the nearest to running dry.
std::shared_ptr<ClipStreamer::Stream> ClipStreamer::MostBehind() const {
    std::shared_ptr<Stream> behind;
    for (const auto& stream : streams_)
        if (NeedsWork(*stream) && (!behind || stream->made_ < behind->made_)) behind = stream;
    return behind;
}

void ClipStreamer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || MostBehind(); });
        if (stopping_) return;
        const std::shared_ptr<Stream> stream = MostBehind();
        const int slot = (stream->first_ + stream->made_) % kBlocksAhead;
        const bool startPass = stream->atEnd_;  // and so looping
        stream->atEnd_ = false;
        lock.unlock();
        const Made made = MakeBlock(*stream, slot, startPass);
        lock.lock();
        stream->slots_[static_cast<std::size_t>(slot)] = {made.frames, stream->pass_};
        ++stream->made_;
        stream->atEnd_ = made.passEnded;
        madeBlock_.notify_all();
    }
}

ClipStreamer::Made ClipStreamer::MakeBlock(Stream& stream, int slot, bool startPass) {
    if (startPass) {
        ++stream.pass_;
        stream.passFrame_ = 0;
    }
    const int frames = std::min(stream.blockFrames_, stream.frames_ - stream.passFrame_);
    const std::span<float> block =
        std::span(stream.scratch_).first(static_cast<std::size_t>(frames) * stream.channels_);
    std::fill(block.begin(), block.end(), 0.0f);  // a source that ends early is followed by silence
    // A clip that cannot be made plays as silence instead of taking the worker, and the game, down.
    try {
        if (stream.passFrame_ == 0) stream.source_ = stream.maker_ ? stream.maker_() : nullptr;
        if (stream.source_) stream.source_->Read(block);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audio: clip \"%s\" could not be made (%s), playing silence instead\n",
                     stream.name_.c_str(), e.what());
        std::fill(block.begin(), block.end(), 0.0f);
        stream.source_.reset();
    }
    std::transform(block.begin(), block.end(), stream.SlotSamples(slot).begin(), ToPcm16);
    stream.passFrame_ += frames;
    const bool passEnded = stream.passFrame_ >= stream.frames_;
    if (passEnded) stream.source_.reset();  // a synthesiser's state is let go as soon as it is done
    return {frames, passEnded};
}

}  // namespace yc

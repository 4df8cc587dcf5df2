#include "engine/audio/ClipStreamer.h"

#include <algorithm>
#include <cmath>

namespace yc {

ClipStreamer::ClipStreamer() : worker_([this] { Run(); }) {}

ClipStreamer::~ClipStreamer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

std::shared_ptr<const ClipStreamer::Pcm> ClipStreamer::Request(const AudioClipPtr& clip) {
    if (auto it = cache_.find(clip.get()); it != cache_.end() && !it->second.clip.expired()) return it->second.pcm;
    std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = clip->channels();
    pcm->sampleRate = clip->sampleRate();
    pcm->frames = clip->frames();
    Job job{pcm, nullptr, {}};
    // A lazy clip is made on the worker from a copy of its maker, so the clip itself is never touched
    // off the main thread (and keeps no float copy of a track that is only ever streamed).
    if (clip->isLoaded())
        job.loaded = clip;
    else
        job.generator = clip->generator();
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    cache_[clip.get()] = Cached{clip, pcm};
    return pcm;
}

void ClipStreamer::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (job.loaded) {
            Convert(job.loaded->samples(), *job.pcm);
        } else if (job.generator) {
            Convert(job.generator(), *job.pcm);
        }
        job.pcm->ready.store(true, std::memory_order_release);
    }
}

void ClipStreamer::Convert(const std::vector<float>& samples, Pcm& pcm) {
    // As long as the clip says, whatever its maker gave: cut short or padded with silence.
    const std::size_t count = static_cast<std::size_t>(pcm.frames) * static_cast<std::size_t>(pcm.channels);
    pcm.samples.assign(count, 0);
    const std::size_t made = std::min(count, samples.size());
    for (std::size_t i = 0; i < made; ++i)
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
}

}  // namespace yc

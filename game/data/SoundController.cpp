/*
 * Plays the music as one endless loop over a shuffled track list and the sound effects through a
 * pool of sources. Start shuffles, begins a track and takes both volumes from the live IO record;
 * Update starts the next track once the current one has stopped. Volume changes go to the sources
 * and to IO's live fields together, and reach the disk only when IO saves.
 */
#include "game/data/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/ui/Slider.h"
#include "game/data/IO.h"
#include "game/match/GameController.h"

namespace yc {

Ref<SoundController> SoundController::data;

std::span<const MessageEntry> SoundController::Messages() const {
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(SoundController, PlayUIButton),         YC_MESSAGE(SoundController, PlayArrowShot),
        YC_MESSAGE(SoundController, PlayHitTarget),        YC_MESSAGE(SoundController, PlayHitBullsEye),
        YC_MESSAGE(SoundController, PlayBonusOpen),        YC_MESSAGE(SoundController, PlayNewRecord),
        YC_MESSAGE(SoundController, PlayGameOver),         YC_MESSAGE(SoundController, PlayApplauseSound),
        YC_MESSAGE(SoundController, PlayWonApplauseSound), YC_MESSAGE(SoundController, PlayErrorSound),
        YC_MESSAGE(SoundController, PlayRewardSound),      YC_MESSAGE(SoundController, PlayNextTrack),
    };
    return table;
}

void SoundController::Awake() { data = this; }

void SoundController::Start() {
    ShuffleTracks();
    PlayNextTrack();
    IO* io = IO::data.Get();
    const float music = io ? io->music_volume : 1.0f;
    const float sound = io ? io->sound_volume : 1.0f;
    if (AudioSource* m = musicSource.Get()) m->SetVolume(music);
    // Set without notifying, so placing the sliders doesn't run their change handlers.
    if (Slider* s = musicVolumeSlider.Get()) s->SetValueWithoutNotify(music);
    if (Slider* s = soundVolumeSlider.Get()) s->SetValueWithoutNotify(sound);
    SetSoundVolume(sound);
}

void SoundController::ShuffleTracks() {
    const int n = static_cast<int>(tracks.size());
    // Each slot swaps with itself or a later one: with 3 tracks, slot 0 draws from 0 to 2 and slot
    // 1 from 1 to 2. The upper bound n must be excluded, as it lies past the end.
    for (int i = 0; i < n; ++i) std::swap(tracks[i], tracks[Random::Range(i, n)]);
}

void SoundController::Update() {
    AudioSource* music = musicSource.Get();
    if (!music || music->isPlaying()) return;
    GameController* match = GameController::data.Get();
    // While a match exists but isn't playing, a finished track isn't followed by another; with no
    // match the music goes on.
    if (!match || match->isPlaying) PlayNextTrack();
}

void SoundController::PlayNextTrack() {
    AudioSource* music = musicSource.Get();
    // Without tracks there is simply no music.
    if (!music || tracks.empty()) return;
    track_id += 1;
    if (track_id >= static_cast<int>(tracks.size())) track_id = 0;
    music->clip = tracks[static_cast<std::size_t>(track_id)];
    music->Play();
}

void SoundController::SetMusicVolume(float newVolume) {
    if (IO* io = IO::data.Get()) io->music_volume = newVolume;
    if (AudioSource* m = musicSource.Get()) m->SetVolume(newVolume);
}

void SoundController::SetSoundVolume(float newVolume) {
    for (const Ref<AudioSource>& s : soundSources)
        if (AudioSource* source = s.Get()) source->SetVolume(newVolume);
    if (IO* io = IO::data.Get()) io->sound_volume = newVolume;
}

// The first idle source takes the clip; with all of them busy the sound is dropped.
void SoundController::PlaySound(const AudioClipPtr& clip) {
    if (!clip) return;
    for (const Ref<AudioSource>& s : soundSources) {
        AudioSource* source = s.Get();
        if (source && !source->isPlaying()) {
            source->PlayOneShot(clip, 1.0f);
            return;
        }
    }
}

// Null when there are no shots, which PlaySound ignores.
AudioClipPtr SoundController::RandomArrowShot() const {
    if (arrowShots.empty()) return nullptr;
    return arrowShots[static_cast<std::size_t>(Random::Range(0, static_cast<int>(arrowShots.size())))];
}

void SoundController::PlayArrowShot() { PlaySound(RandomArrowShot()); }

}  // namespace yc

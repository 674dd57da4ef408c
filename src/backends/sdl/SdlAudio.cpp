// SDL_mixer sources, or silent timed sources without a device; no streaming (SdlAudio.h).
#include "backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"
#include "platform/Log.h"
#include "platform/SharedLibrary.h"

// The SDL_mixer functions this file calls.
#define PUSHFOLD_MIXER_FUNCTIONS(X)                                                              \
    X(Mix_OpenAudio)                                                                             \
    X(Mix_Init) X(Mix_HaltChannel) X(Mix_FreeChunk) X(Mix_CloseAudio) X(Mix_Quit) X(Mix_LoadWAV) \
        X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_Volume) X(Mix_PlayChannel) X(Mix_Playing)

namespace pushfold {

namespace {

// SDL_mixer, loaded when the first sound source opens the device.
struct MixerLibrary {
// decltype only takes the function's type from the header, so the program needs no link to
// SDL_mixer.
#define PUSHFOLD_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    PUSHFOLD_MIXER_FUNCTIONS(PUSHFOLD_MIXER_MEMBER)
#undef PUSHFOLD_MIXER_MEMBER
};

// Null (and `error` set) when SDL_mixer cannot be loaded.
const MixerLibrary* LoadMixer(std::string& error) {
    static std::string failure;
    // Runs once per process, and a failure is remembered too: later callers get the same text
    // without another attempt. The table and the library are static so the bound pointers stay
    // usable after this returns.
    static const MixerLibrary* const loaded = []() -> const MixerLibrary* {
        static MixerLibrary table;
        static SharedLibrary library;
        bool ok = library.Open("libSDL2_mixer-2.0.so.0", "libsdl2-mixer-2.0-0");
// After the first failure the && skips the remaining binds, so Error() is read right after the
// step that failed.
#define PUSHFOLD_MIXER_BIND(name) ok = ok && library.Bind(#name, table.name);
        PUSHFOLD_MIXER_FUNCTIONS(PUSHFOLD_MIXER_BIND)
#undef PUSHFOLD_MIXER_BIND
        if (!ok) {
            failure = library.Error();
            return nullptr;
        }
        return &table;
    }();
    if (loaded == nullptr) {
        error = failure;
    }
    return loaded;
}

// Every call below runs only with the mixer open, so after it loaded.
const MixerLibrary& Mixer() {
    std::string ignored;
    return *LoadMixer(ignored);
}

int MixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64, and anything above 1 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Seconds of a WAV file, read without an audio device; 0 if unreadable.
double WavSeconds(const std::filesystem::path& file) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &wav, &buffer, &length) == nullptr) {
        return 0;
    }
    // Only the format and the byte count are needed, so the samples go at once. At 44100 Hz, two
    // channels and 16 bits a second is 176,400 bytes; a length of 352,800 gives 2 seconds.
    SDL_FreeWAV(buffer);
    const double bytesPerSecond =
        static_cast<double>(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    return bytesPerSecond > 0 ? length / bytesPerSecond : 0;
}

}  // namespace

void SdlAudio::Open() {
    if (opened_) {
        return;
    }
    // Set before trying, so a machine without a device is probed and warned about once.
    opened_ = true;
    std::string error;
    const MixerLibrary* mixer = LoadMixer(error);
    libraries_ = mixer != nullptr ? SdlLibraries::Acquire(SdlSubsystem::Audio, error) : nullptr;
    // The last argument is the buffer in sample frames: 1024 at 44100 Hz is about 23 ms of delay.
    if (libraries_ && mixer->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        mixerOpen_ = true;
        silent_ = false;
        Mixer().Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; OGG clips do
        return;
    }
    if (libraries_) {
        // Mix_GetError is a macro for SDL_GetError, so it is not in the function table. The text
        // is copied before the audio subsystem is let go, which could disturb it.
        error = Mix_GetError();
        libraries_.reset();
    }
    // Still needed for reading WAV headers.
    std::string ignored;
    libraries_ = SdlLibraries::Acquire(SdlSubsystem::None, ignored);
    Log::Warning(mixer != nullptr ? "audio: no output device (" + error + "); running silent_"
                                  : "audio: " + error + "; running silent_");
}

bool SdlAudio::IsSilent() {
    Open();
    return silent_;
}

SdlAudio::~SdlAudio() {
    if (mixerOpen_) {
        // Order matters: playback stops first, then the chunks are freed while the mixer is still
        // open, and the device closes last.
        Mixer().Mix_HaltChannel(-1);
    }
    for (auto& [name, clip] : clips_) {
        if (clip.chunk != nullptr) {
            Mixer().Mix_FreeChunk(clip.chunk);
        }
    }
    if (mixerOpen_) {
        Mixer().Mix_CloseAudio();
        Mixer().Mix_Quit();
    }
}

// Looks the name up or loads it, and stores the result even when loading failed, so a bad clip is
// logged once and not retried on each play. The map never moves its entries, so the returned
// reference outlives later loads.
const SdlAudio::Clip& SdlAudio::LoadClip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    Clip clip;
    try {
        const std::filesystem::path file = Resources::Global().Locate(name, ResourceType::AudioClip);
        if (!silent_) {
            clip.chunk = Mixer().Mix_LoadWAV(file.c_str());
            if (clip.chunk == nullptr) {
                Log::Warning("audio clip \"" + std::string(name) + "\": cannot load " + file.string() + ": " +
                             Mix_GetError());
            } else {
                int frequency = 0, channels = 0;
                Uint16 format = 0;
                // SDL_mixer converts a clip to the device's format while loading, so `alen` counts
                // device bytes and must be divided by the device's rate, not the file's.
                Mixer().Mix_QuerySpec(&frequency, &format, &channels);
                const double bytesPerSecond =
                    static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
                clip.seconds = bytesPerSecond > 0 ? clip.chunk->alen / bytesPerSecond : 0;
            }
        } else if (file.extension() == ".wav") {
            clip.seconds = WavSeconds(file);
        }
    } catch (const std::exception& e) {
        Log::Warning("audio clip \"" + std::string(name) + "\": " + e.what());
    }
    return clips_.emplace(std::string(name), clip).first->second;
}

// Takes the lowest free channel, or grows the pool by 16. With 16 in use, the index found is 16,
// the pool becomes 32 and channel 16 is handed out. The index is worked out before the resize,
// which invalidates the iterator.
int SdlAudio::TakeChannel() {
    auto free = std::find(channelInUse_.begin(), channelInUse_.end(), false);
    int channel = static_cast<int>(free - channelInUse_.begin());
    if (free == channelInUse_.end()) {
        channelInUse_.resize(channelInUse_.size() + 16, false);
        if (mixerOpen_) {
            Mixer().Mix_AllocateChannels(static_cast<int>(channelInUse_.size()));
        }
    }
    channelInUse_[static_cast<std::size_t>(channel)] = true;
    return channel;
}

AudioDevice::SourceId SdlAudio::CreateSource() {
    // Must come before TakeChannel: with the mixer still closed, the pool would grow without
    // SDL_mixer being told to allocate the channels.
    Open();
    const SourceId id = next_++;
    Source source;
    source.channel = TakeChannel();
    sources_.emplace(id, source);
    return id;
}

void SdlAudio::DestroySource(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) {
        return;
    }
    if (mixerOpen_) {
        // Halted before it is marked free; otherwise the next source given this channel would
        // report the old sound as its own.
        Mixer().Mix_HaltChannel(it->second.channel);
    }
    channelInUse_[static_cast<std::size_t>(it->second.channel)] = false;
    sources_.erase(it);
}

void SdlAudio::ApplyVolume(const Source& source) const {
    if (mixerOpen_) {
        // The channel holds the product of both volumes: source 0.5 and master 0.5 set 32 of 128.
        Mixer().Mix_Volume(source.channel, MixerVolume(source.volume * masterVolume_));
    }
}

void SdlAudio::Play(SourceId id, std::string_view name, float volume, Looping looping) {
    auto it = sources_.find(id);
    if (it == sources_.end()) {
        return;
    }
    Source& source = it->second;
    const Clip& clip = LoadClip(name);
    source.volume = volume;
    source.looping = looping;
    if (clip.chunk != nullptr) {
        // Set before the sound starts, so its beginning is not heard at the channel's previous
        // volume. For SDL_mixer, -1 loops without end and 0 plays once.
        ApplyVolume(source);
        Mixer().Mix_PlayChannel(source.channel, clip.chunk, looping == Looping::Loop ? -1 : 0);
        return;
    }
    // Silent, or a clip that could not load: time it like the sound would run.
    source.timer.Start(clip.seconds);
}

void SdlAudio::Stop(SourceId id) {
    if (auto it = sources_.find(id); it != sources_.end()) {
        if (mixerOpen_) {
            Mixer().Mix_HaltChannel(it->second.channel);
        }
        it->second.timer.Stop();
    }
}

void SdlAudio::SetVolume(SourceId id, float volume) {
    if (auto it = sources_.find(id); it != sources_.end()) {
        it->second.volume = volume;
        ApplyVolume(it->second);
    }
}

bool SdlAudio::IsPlaying(SourceId id) const {
    auto it = sources_.find(id);
    if (it == sources_.end()) {
        return false;
    }
    // A source is either timed or on a real channel, so both are asked.
    return it->second.timer.IsRunning() || (mixerOpen_ && Mixer().Mix_Playing(it->second.channel) != 0);
}

double SdlAudio::ClipLength(std::string_view clip) {
    return LoadClip(clip).seconds;
}

void SdlAudio::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    // Channels store the combined volume, so a new master value reaches sounds already playing
    // only by setting each channel again.
    for (const auto& [id, source] : sources_) {
        ApplyVolume(source);
    }
}

void SdlAudio::Update(double seconds) {
    for (auto& [id, source] : sources_) {
        // Only timed sources depend on this; SDL_mixer advances real channels by itself.
        source.timer.Advance(seconds, source.looping);
    }
}

}  // namespace pushfold

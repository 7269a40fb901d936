// Sound samples and streamed background music.
#pragma once

// One sound file: loaded whole for effects (LoadSample) or streamed by a worker
// thread for music (OpenMusic). Every operation is called from the main thread.
// All objects share one sound device, which lives while any object exists; without
// a device every load answers false and everything else does nothing.
class SoundSample {
public:
    SoundSample();
    ~SoundSample();
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;

    // A path containing ".ogg" is decoded as OGG Vorbis, any other as RIFF WAVE.
    bool LoadSample(const char* path, int volume, bool loop, short instances);
    void SetVolume(int percent);
    void Play();
    bool IsPlaying();
    void Stop();

    bool OpenMusic(const char* path);
    void PlayMusic(bool loop);

private:
    // The sound module fills in its fields here.
};

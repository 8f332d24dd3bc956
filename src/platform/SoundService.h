// The sound service the cues go through: stop whatever plays, start a file without waiting.
#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <string>

class QSoundEffect;

class TSoundService {
public:
    virtual ~TSoundService() = default;
    // Stops any sound that is playing.
    virtual void stopAll() = 0;
    // Starts playing the WAV file at path and returns at once. A file that is missing or
    // can't be played is silent and reports nothing.
    virtual void playAsync(const std::string& path) = 0;
    // Loads the file ahead of its first cue, so that even the first one starts at once.
    virtual void preload(const std::string& path) { (void)path; }
};

// Over QSoundEffect: each file is loaded once and kept, so that a cue starts with low latency.
class TQtSoundService final : public TSoundService {
public:
    TQtSoundService();
    ~TQtSoundService() override;

    void stopAll() override;
    void playAsync(const std::string& path) override;
    void preload(const std::string& path) override;

private:
    QSoundEffect* effectFor(const std::string& path);

    // The effects are Qt-parented to this holder, so they go when the service goes.
    std::unique_ptr<QObject> m_owner;
    std::map<std::string, QSoundEffect*> m_effects;
};

// The seven sound cues: stop what plays, then play w<n>.wav beside the program if sound is on.
#pragma once

#include "core/Session.h"

#include <cstdint>
#include <string>

class TSoundService;

class TSoundCues {
public:
    // ProgramDir ends with '/'; the session's SoundOn is read at every cue.
    TSoundCues(const TGameSession& session, TSoundService& sound, std::string ProgramDir);

    void PlayCue(int16_t n);
    // Loads the seven cue files ahead, so that no cue waits for its file, and with sound on
    // opens the way to the device, so that the first cue plays in full.
    void PreloadCues();

    // The file of cue n: ProgramDir + "w" + n + ".wav".
    std::string cuePath(int16_t n) const;

private:
    const TGameSession& m_session;
    TSoundService& m_sound;
    std::string m_programDir;
};

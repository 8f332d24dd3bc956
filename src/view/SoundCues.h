// The sound cues: stop what plays, then play w<n>.wav beside the program if sound is on.
#pragma once

#include "core/GameView.h"
#include "core/Session.h"

#include <cstdint>
#include <string>

class TSoundService;

// The file of cue number n, beside the program (and as the sound generator writes it).
inline std::string CueFileName(int n) { return "w" + std::to_string(n) + ".wav"; }

class TSoundCues {
public:
    // ProgramDir ends with '/'; the session's SoundOn is read at every cue.
    TSoundCues(const TGameSession& session, TSoundService& sound, std::string ProgramDir);

    void PlayCue(TSoundCue cue);
    // Loads every cue file ahead, so that no cue waits for its file, and with sound on
    // opens the way to the device, so that the first cue plays in full.
    void preloadCues();

    // The file of a cue: ProgramDir + its CueFileName.
    std::string cuePath(TSoundCue cue) const;

private:
    const TGameSession& m_session;
    TSoundService& m_sound;
    std::string m_programDir;
};

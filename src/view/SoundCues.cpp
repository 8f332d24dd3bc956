// Playing a cue: always stop first, play only with sound on.
#include "view/SoundCues.h"

#include "platform/SoundService.h"

#include <utility>

TSoundCues::TSoundCues(const TGameSession& session, TSoundService& sound, std::string ProgramDir)
    : m_session(session), m_sound(sound), m_programDir(std::move(ProgramDir))
{
}

std::string TSoundCues::cuePath(TSoundCue cue) const
{
    // The whole path, however long the folder: a cut path would name another file.
    return m_programDir + CueFileName(int(cue));
}

void TSoundCues::PlayCue(TSoundCue cue)
{
    m_sound.stopAll();
    if (!m_session.SoundOn)
        return;
    m_sound.playAsync(cuePath(cue));
}

void TSoundCues::preloadCues()
{
    for (int16_t n = 1; n <= SoundCueCount; ++n)
        m_sound.preload(cuePath(TSoundCue(n)));
    // With sound off nothing goes near the sound server until a cue is due.
    if (m_session.SoundOn)
        m_sound.warmUp();
}

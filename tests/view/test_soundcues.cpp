// Sound cues: always stop first, play w<n>.wav from the program folder only with sound on.
#include "platform/SoundService.h"
#include "support/RecordingSound.h"
#include "view/SoundCues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

TEST(SoundCues, StopFirstAndPlayOnlyWithSoundOnReadAtEveryCue)
{
    TGameSession session;
    RecordingSound sound;
    TSoundCues cues(session, sound, "/opt/morbix/");

    session.SoundOn = true;
    cues.PlayCue(1);
    cues.PlayCue(7);
    EXPECT_EQ(sound.calls, (Calls{"stop", "play /opt/morbix/w1.wav", "stop",
                                  "play /opt/morbix/w7.wav"}));

    sound.calls.clear();
    session.SoundOn = false; // switched in the options: the next cue still stops
    cues.PlayCue(6);
    EXPECT_EQ(sound.calls, (Calls{"stop"}));

    sound.calls.clear();
    session.SoundOn = true;
    cues.PlayCue(6);
    cues.PlayCue(6); // the kind already selected plays again
    EXPECT_EQ(sound.calls, (Calls{"stop", "play /opt/morbix/w6.wav", "stop",
                                  "play /opt/morbix/w6.wav"}));
}

TEST(SoundCues, LongProgramFolderIsKeptWhole)
{
    TGameSession session;
    RecordingSound sound;
    const std::string dir = "/home/" + std::string(300, 'x') + "/spiele/";
    TSoundCues cues(session, sound, dir);
    cues.PlayCue(5);
    ASSERT_EQ(sound.calls.size(), 2u);
    EXPECT_EQ(sound.calls[1], "play " + dir + "w5.wav");
}

} // namespace

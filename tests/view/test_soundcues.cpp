// Sound cues: always stop first, play w<n>.wav from the program folder only with sound on.
#include "platform/LoggedAudio.h"
#include "platform/SoundService.h"
#include "support/RecordingSound.h"
#include "view/SoundCues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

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
    cues.PlayCue(TSoundCue::Placed);
    cues.PlayCue(TSoundCue::WrongMove);
    EXPECT_EQ(sound.calls, (Calls{"stop", "play /opt/morbix/w1.wav", "stop",
                                  "play /opt/morbix/w7.wav"}));

    sound.calls.clear();
    session.SoundOn = false; // switched in the options: the next cue still stops
    cues.PlayCue(TSoundCue::KindChosen);
    EXPECT_EQ(sound.calls, (Calls{"stop"}));

    sound.calls.clear();
    session.SoundOn = true;
    cues.PlayCue(TSoundCue::KindChosen);
    cues.PlayCue(TSoundCue::KindChosen); // the kind already selected plays again
    EXPECT_EQ(sound.calls, (Calls{"stop", "play /opt/morbix/w6.wav", "stop",
                                  "play /opt/morbix/w6.wav"}));
}

TEST(SoundCues, LongProgramFolderIsKeptWhole)
{
    TGameSession session;
    RecordingSound sound;
    const std::string dir = "/home/" + std::string(300, 'x') + "/spiele/";
    TSoundCues cues(session, sound, dir);
    cues.PlayCue(TSoundCue::Solved);
    ASSERT_EQ(sound.calls.size(), 2u);
    EXPECT_EQ(sound.calls[1], "play " + dir + "w5.wav");
}

// On the real sound thread: sound off leaves the server alone, sound on connects ahead.
TEST(SoundCues, SoundOffSendsNothingAndWithSoundOnTheStreamOpensAhead)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("morbix-cues-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(MORBIX_SOURCE_DIR) / "assets/sounds/w1.wav", dir / "w1.wav");
    const size_t frames = (fs::file_size(dir / "w1.wav") - 44) / 2;
    ServerLog log;
    {
        TThreadedSoundService service(std::make_unique<LoggedAudio>(log));
        TGameSession session;
        session.SoundOn = false;
        TSoundCues cues(session, service, dir.string() + "/");
        cues.preloadCues();
        for (int16_t n = 1; n <= SoundCueCount; ++n)
            cues.PlayCue(TSoundCue(n));
        // Requests are taken in order: whatever sound off had sent would stand before this.
        session.SoundOn = true;
        cues.preloadCues();
        ASSERT_TRUE(log.waitFor([&] { return !log.events.empty(); }));
        EXPECT_EQ(log.events, (std::vector<std::string>{"open 22050/1"}));
        cues.PlayCue(TSoundCue::Placed);
        ASSERT_TRUE(log.waitFor([&] { return log.written.size() >= frames; }));
        EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "open 22050/1"), 1);
    }
    fs::remove_all(dir);
}

} // namespace

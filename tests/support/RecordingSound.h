// The sound service of the tests: silent, it logs "stop" and "play <path>" in order, and
// apart from them the cues read ahead and the connections opened ahead.
#pragma once

#include "platform/SoundService.h"

#include <string>
#include <vector>

class RecordingSound final : public TSoundService {
public:
    void stopAll() override { calls.push_back("stop"); }
    void playAsync(const std::string& path) override { calls.push_back("play " + path); }
    void preload(const std::string& path) override { preloaded.push_back(path); }
    void warmUp() override { ++warmUps; }
    std::vector<std::string> calls;
    std::vector<std::string> preloaded;
    int warmUps = 0;
};

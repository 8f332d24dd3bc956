// The sound service of the tests: silent, it logs "stop" and "play <path>" in order.
#pragma once

#include "platform/SoundService.h"

#include <string>
#include <vector>

class RecordingSound final : public TSoundService {
public:
    void stopAll() override { calls.push_back("stop"); }
    void playAsync(const std::string& path) override { calls.push_back("play " + path); }
    std::vector<std::string> calls;
};

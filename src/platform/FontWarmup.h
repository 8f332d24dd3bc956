// Reads the system's font configuration on a thread of its own while the windows are built.
#pragma once

#include <thread>

// The first text a window measures sets up the font configuration (its config files, caches and
// the list of fonts), some ten milliseconds on the start's path. Started first thing, this does
// the same work beside the window's construction; Qt then finds it done. Joined when destroyed.
class TFontWarmup {
public:
    TFontWarmup();
    ~TFontWarmup();
    TFontWarmup(const TFontWarmup&) = delete;
    TFontWarmup& operator=(const TFontWarmup&) = delete;

private:
    std::thread m_thread;
};

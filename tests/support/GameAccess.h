// Lets a test put the game into a position directly, where playing there would take long.
#pragma once

#include "core/Game.h"

struct GameTestAccess {
    static TGameSession& session(TGame& game) { return game.m_session; }
};

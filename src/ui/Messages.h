// The stored-data layers' messages (codes with their arguments) in the player's language.
#pragma once

#include "platform/ini/Message.h"

#include <QString>

QString MessageText(const TMessage& message);

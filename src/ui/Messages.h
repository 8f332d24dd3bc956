// The stored-data layers' messages (codes with their arguments) in the player's language.
#pragma once

#include "data/ErrorReporter.h" // TMessage

#include <QString>

QString MessageText(const TMessage& message);

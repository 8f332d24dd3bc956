// The texts the windows must show, one table for every language the tests run in: the German
// source text beside its English. test_ui runs once under LANGUAGE=de and once under
// LANGUAGE=en; the language is chosen at the start, as the game chooses it.
#pragma once

#include <QString>

#include <ostream>

// The text of the language under test for a German text of the table; a German text the
// table lacks fails the test and comes back as it is.
QString expected(const char* german);

// A failed comparison of texts shows them as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

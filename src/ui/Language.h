// The player's language: German, the game's own, or English; chosen from the user's
// interface languages at the start, and the texts, help files and board phrases of it.
#pragma once

#include <QString>
#include <QStringList>

enum class TLanguage { German, English };

// The first of the interface languages (as QLocale::uiLanguages gives them) that Morbix
// has: German or English; the C/POSIX locale stands for German; English where none fits.
TLanguage ChooseLanguage(const QStringList& uiLanguages);
// ChooseLanguage of the system locale's interface languages.
TLanguage SystemLanguage();

// Makes language the one of every text from now on: installs (or removes) the English
// translator on the application. Texts already shown keep theirs.
void UseLanguage(TLanguage language);
TLanguage CurrentLanguage();

// The help file of the current language: the German files keep their names, the English
// ones carry "_EN" before the extension (MORBIX.HLP, MORBIX_EN.HLP).
QString HelpFileName(const QString& germanName);

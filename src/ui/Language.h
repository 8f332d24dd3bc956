// The player's language, named by its code ("de", "en"): German, the game's own, and every
// translation beside it. A language is its files alone: its translation morbix_<code>.qm
// (embedded under :/i18n) and its help files, MORBIX_<CODE>.HLP beside MORBIX.HLP; a new one
// needs no code. Chosen from the user's interface languages at the start.
#pragma once

#include <QString>
#include <QStringList>

// The source language of every text; it needs no translation.
inline const QString GermanLanguage = QStringLiteral("de");
// Where the translations are looked for: the ones embedded in the program.
inline const QString TranslationFolder = QStringLiteral(":/i18n");

// German, then the code of every morbix_<code>.qm in folder, in the order of their names.
QStringList AvailableLanguages(const QString& folder = TranslationFolder);

// The first of the interface languages (as QLocale::uiLanguages gives them) that is
// available; the C/POSIX locale stands for German; English where none fits (German
// without an English translation).
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available = AvailableLanguages());
// ChooseLanguage of the system locale's interface languages.
QString SystemLanguage();

// Makes language the one of every text from now on: installs the translator of its .qm in
// folder on the application, or none for German or a translation that does not load, which
// leaves the German. Texts already shown keep theirs.
void UseLanguage(const QString& language, const QString& folder = TranslationFolder);
QString CurrentLanguage();

// The help files by their German names: the rules and the contact.
inline constexpr const char* RulesHelpFile = "MORBIX.HLP";
inline constexpr const char* ContactHelpFile = "TOLLWERK.HLP";

// The help file of the current language in folder: the German files keep their names, the
// others carry "_<CODE>" before the extension (MORBIX.HLP, MORBIX_EN.HLP); the German one
// where the language has none. folder ends with a slash, or is empty for the working folder.
QString HelpFilePath(const QString& folder, const QString& germanName);

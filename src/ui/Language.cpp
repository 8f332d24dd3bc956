// The choice of the language, its translator and its help files.
#include "ui/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// Finds the translations in a folder, picks one for the player and keeps the choice for the whole
// program. ChooseLanguage settles on a code, by default among those AvailableLanguages finds;
// UseLanguage loads its .qm and records the code in current, which CurrentLanguage and
// HelpFilePath read. current names a language other than German only while its translator is
// installed, so texts and help files agree. Until UseLanguage has succeeded, help paths are the
// German ones.
const QString TranslationPrefix = QStringLiteral("morbix_");
const QString TranslationSuffix = QStringLiteral(".qm");
const QString EnglishLanguage = QStringLiteral("en");

QString translationFile(const QString& folder, const QString& language)
{
    return folder + QLatin1Char('/') + TranslationPrefix + language + TranslationSuffix;
}

// NAME.HLP -> NAME_<CODE>.HLP
QString ofLanguage(const QString& name, const QString& language)
{
    // In MORBIX.HLP the dot is at 6: "MORBIX" + "_EN" + ".HLP". A name without a dot gets the
    // suffix at its end.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char('_') + language.toUpper();
    return dot < 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

QString current = GermanLanguage;
std::unique_ptr<QTranslator> translator;

} // namespace

QStringList AvailableLanguages(const QString& folder)
{
    QStringList languages{GermanLanguage};
    const QString pattern = TranslationPrefix + QLatin1Char('*') + TranslationSuffix;
    const QStringList files = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // For morbix_en.qm, 12 - 7 - 3 leaves 2 characters, "en". The bare morbix_.qm leaves none
        // and is skipped below.
        const qsizetype length = file.size() - TranslationPrefix.size() - TranslationSuffix.size();
        const QString code = file.mid(TranslationPrefix.size(), length).toLower();
        if (!code.isEmpty() && !languages.contains(code))
            languages.append(code);
    }
    return languages;
}

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available)
{
    for (const QString& name : uiLanguages) {
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return GermanLanguage;
        // Both "en-US" and "en_US" come down to "en", so a region never hides a translation.
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (available.contains(code))
            return code;
    }
    return available.contains(EnglishLanguage) ? EnglishLanguage : GermanLanguage;
}

QString SystemLanguage()
{
    return ChooseLanguage(QLocale::system().uiLanguages());
}

void UseLanguage(const QString& language, const QString& folder)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    // Set before the early returns: if the new translation fails to load, the old one is already
    // gone and German is what remains.
    current = GermanLanguage;
    if (language == GermanLanguage)
        return;
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(translationFile(folder, language)) || loaded->isEmpty())
        return;
    translator = std::move(loaded);
    // The application does not take ownership; the static pointer keeps the translator alive while
    // it is installed.
    QCoreApplication::installTranslator(translator.get());
    current = language;
}

QString CurrentLanguage()
{
    return current;
}

QString HelpFilePath(const QString& folder, const QString& germanName)
{
    const QString german = folder + germanName;
    if (current == GermanLanguage)
        return german;
    const QString own = folder + ofLanguage(germanName, current);
    return QFileInfo::exists(own) ? own : german;
}

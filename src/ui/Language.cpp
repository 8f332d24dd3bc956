// The choice of the language, its translator and its help files.
#include "ui/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// UseLanguage sets this; HelpFileName and CurrentLanguage read it. It starts as German because the
// texts in the source are German and show without a translator.
TLanguage current = TLanguage::German;

QTranslator& englishTranslator()
{
    static QTranslator translator;
    // A static initializer, so the file is loaded once, on the first call. A failed load leaves
    // the translator empty, which UseLanguage checks.
    static const bool loaded = translator.load(QStringLiteral(":/i18n/morbix_en.qm"));
    Q_UNUSED(loaded);
    return translator;
}

} // namespace

TLanguage ChooseLanguage(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return TLanguage::German;
        // Region and script are cut off at either separator: "de-AT" and "de_AT" both give "de".
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("de"))
            return TLanguage::German;
        if (code == QLatin1String("en"))
            return TLanguage::English;
    }
    return TLanguage::English;
}

TLanguage SystemLanguage()
{
    return ChooseLanguage(QLocale::system().uiLanguages());
}

void UseLanguage(TLanguage language)
{
    QTranslator& english = englishTranslator();
    if (language == TLanguage::English && !english.isEmpty())
        QCoreApplication::installTranslator(&english);
    else
        QCoreApplication::removeTranslator(&english);
    // Without loaded English texts this stays German, so the help files match the language on
    // screen.
    current = language == TLanguage::English && !english.isEmpty() ? TLanguage::English : TLanguage::German;
}

TLanguage CurrentLanguage()
{
    return current;
}

QString HelpFileName(const QString& germanName)
{
    if (current == TLanguage::German)
        return germanName;
    const qsizetype dot = germanName.lastIndexOf(QLatin1Char('.'));
    // "TOLLWERK.HLP" has its last dot at 8 and gives "TOLLWERK_EN.HLP"; a name without a dot gets
    // the suffix at its end.
    return dot < 0 ? germanName + QStringLiteral("_EN") : germanName.left(dot) + QStringLiteral("_EN") + germanName.mid(dot);
}

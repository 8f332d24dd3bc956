// Liberation Sans in the sizes and weights the windows ask for.
#include "platform/Fonts.h"

QFont arialFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont dialogFont(int pixelHeight, bool bold)
{
    QFont font = arialFont(pixelHeight, bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// The about box: logo, program name and version, contact block and four system figures.
#include "ui/InfoDialog.h"

#include <QCoreApplication>

#include "art/Art.h"
#include "platform/Fonts.h"
#include "ui/Language.h"
#include "ui/Version.h"

#include <QLocale>

TInfoDialog::TInfoDialog(QWidget* parent, const QImage& icon, FigureSource figures)
    : TModalDialog(parent), m_figures(std::move(figures))
{
    setClientSize(309, 384);
    setWindowTitle(QCoreApplication::translate("TInfoDialog", "Varnock - Info über ..."));

    Bevel1 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel1->setGeometry(4, 4, 301, 181);
    Bevel3 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel3->setGeometry(4, 188, 301, 77);
    Bevel2 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel2->setGeometry(4, 268, 301, 77);

    Image1 = new TImage(this);
    Image1->setGeometry(8, 8, 101, 77);
    Image1->setPicture(artPicture(QStringLiteral("logo")));

    progname = addLabel(112, 8, 189, 25, QStringLiteral("Morbix "));
    progname->setFont(arialFont(19, true));
    version = addLabel(112, 32, 189, 13, QStringLiteral("Version " MORBIX_VERSION));
    addLabel(112, 56, 189, 13, QCoreApplication::translate("TInfoDialog", "Ein Denkspiel aus dem Tollwerk"));

    Image4 = new TImage(this);
    Image4->setGeometry(36, 96, 37, 37);

    // The contact block: who made the game and under which licence beside the icon (the
    // licence's full text is a topic of the help), the project's address in the middle box.
    addLabel(84, 96, 209, 13, QCoreApplication::translate("TInfoDialog", "Ein Spiel von"));
    TLabel* makers = addLabel(84, 112, 209, 15, QCoreApplication::translate("TInfoDialog", "den Morbix-Entwicklern"));
    makers->setFont(dialogFont(11, true));
    addLabel(84, 130, 209, 13, QCoreApplication::translate("TInfoDialog", "Freie Software unter der MIT-Lizenz,"));
    addLabel(84, 146, 209, 13, QCoreApplication::translate("TInfoDialog", "ihr Wortlaut steht in der Hilfe."));
    addLabel(16, 160, 277, 13, QCoreApplication::translate("TInfoDialog", "Copyright © 2026 die Morbix-Entwickler"),
             Qt::AlignRight);

    auto* contact = new TImage(this);
    contact->setGeometry(20, 210, 32, 32);
    contact->setPicture(artPicture(QStringLiteral("contact")));
    addLabel(68, 208, 225, 13, QCoreApplication::translate("TInfoDialog", "Fragen, Lob und neue Level bitte an:"));
    address = addLabel(68, 228, 225, 13, ProjectAddress().remove(QStringLiteral("https://")));
    address->setFont(dialogFont(11, true));

    sysres = addLabel(40, 276, 65, 13, QString(), Qt::AlignRight);
    gdires = addLabel(40, 292, 65, 13, QString(), Qt::AlignRight);
    userres = addLabel(40, 308, 65, 13, QString(), Qt::AlignRight);
    // Today's machines have more free memory than the column was made for: the figure may
    // reach to the left margin, so that all its digits show.
    memres = addLabel(12, 324, 93, 13, QString(), Qt::AlignRight);
    addLabel(112, 276, 149, 13, QCoreApplication::translate("TInfoDialog", "freie Systemressourcen"));
    addLabel(112, 292, 149, 13, QCoreApplication::translate("TInfoDialog", "freie GDI-Ressourcen"));
    addLabel(112, 308, 149, 13, QCoreApplication::translate("TInfoDialog", "freie User-Ressourcen"));
    addLabel(112, 324, 149, 13, QCoreApplication::translate("TInfoDialog", "Byte freier Speicher"));

    OKBtn = new TBitBtn(this, TBitBtn::bkOK);
    OKBtn->setGeometry(112, 352, 77, 27);
    setFirstFocus(OKBtn);

    onActivate = [this] { FormActivate(); };
    FormCreate(icon);
}

QString ProjectAddress()
{
    return QStringLiteral(MORBIX_PROJECT_ADDRESS);
}

// The new label belongs to the dialog, which deletes it. Callers keep the pointer only where they
// change the font or the caption later.
TLabel* TInfoDialog::addLabel(int x, int y, int width, int height, const QString& text, Qt::Alignment alignment)
{
    auto* label = new TLabel(this);
    label->setGeometry(x, y, width, height);
    label->setAlignment(alignment);
    label->setCaption(text);
    return label;
}

void TInfoDialog::FormCreate(const QImage& icon)
{
    // A deep copy, so the picture shares no pixel data with the caller's image.
    Image4->setPicture(icon.copy());
}

void TInfoDialog::FormActivate()
{
    const TSystemFigures f = m_figures ? m_figures() : TSystemFigures{};
    sysres->setCaption(QString::number(f.sysPercent) + QLatin1Char('%'));
    gdires->setCaption(QString::number(f.gdiPercent) + QLatin1Char('%'));
    userres->setCaption(QString::number(f.userPercent) + QLatin1Char('%'));
    memres->setCaption(freeMemoryText(f.freeBytes));
}

QString TInfoDialog::freeMemoryText(uint64_t bytes)
{
    // The German box writes its digits ungrouped, as it always did; a translation groups
    // the figure as the player's locale groups numbers (as its language does where the
    // locale has no rule).
    if (CurrentLanguage() == GermanLanguage)
        return QString::number(bytes);
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(CurrentLanguage());
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qulonglong(bytes));
}

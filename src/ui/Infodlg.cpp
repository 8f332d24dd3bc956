// The about box: logo, program name and version, contact block and four system figures.
#include "ui/Infodlg.h"

#include "art/Art.h"
#include "platform/Fonts.h"
#include "platform/ini/Paths.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The share as a whole percentage, rounded down and capped at 100: 1 of 3 gives 33, 5 of 4 gives
// 100. A whole of zero gives 0 instead of dividing by it.
int percentOf(std::uint64_t part, std::uint64_t whole)
{
    if (whole == 0)
        return 0;
    // Wide enough for limits such as the handle maximum of 2^63 - 1.
    return int(std::min<unsigned __int128>(100, static_cast<unsigned __int128>(part) * 100 / whole));
}

// MemTotal and MemAvailable in bytes; zeros when /proc/meminfo can't be read.
void readMemory(std::uint64_t& total, std::uint64_t& available)
{
    // Cleared first, so that an unreadable file or a missing entry leaves zero.
    total = available = 0;
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        // Takes the name and the number from a line such as "MemTotal: 2048 kB"; a line without a
        // number in second place is skipped.
        if (!(s >> key >> kib))
            continue;
        // The colon is part of the key, because >> splits at white space only. The file counts in
        // units of 1024 bytes, so 2048 becomes 2097152.
        if (key == "MemTotal:")
            total = kib * 1024;
        else if (key == "MemAvailable:")
            available = kib * 1024;
    }
}

// The settings folder may not exist before the first close: ask its nearest existing parent.
int freeDiskPercent()
{
    std::filesystem::path folder = ConfigDir();
    std::error_code ec;
    // Climbs one level at a time until a folder exists. A failed check counts as not existing, and
    // ec keeps it from throwing. The root test ends the loop, as the root's parent is the root
    // itself.
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder != folder.root_path())
        folder = folder.parent_path();
    // A relative path with no existing part climbs to an empty one; the root then stands in.
    if (folder.empty())
        folder = "/";
    struct statvfs fs {};
    if (statvfs(folder.c_str(), &fs) != 0)
        return 0;
    // Counts the blocks open to unprivileged users against all blocks. Both are in the same unit,
    // so the block size cancels out.
    return percentOf(std::uint64_t(fs.f_bavail), std::uint64_t(fs.f_blocks));
}

// /proc/sys/fs/file-nr: allocated, unused, maximum.
int freeHandlePercent()
{
    std::ifstream in("/proc/sys/fs/file-nr");
    std::uint64_t allocated = 0, unused = 0, maximum = 0;
    // An unreadable or incomplete line gives 0 percent, as a failed disk query does.
    if (!(in >> allocated >> unused >> maximum) || maximum == 0)
        return 0;
    // The comparison keeps the unsigned subtraction from wrapping round. With 5000 allocated, 1000
    // unused and a maximum of 10000, 4000 are in use and 60 percent are free.
    const std::uint64_t inUse = allocated >= unused ? allocated - unused : 0;
    return percentOf(maximum > inUse ? maximum - inUse : 0, maximum);
}

} // namespace

// Gathers the figures anew at each call. What the fields hold differs from their names: sysPercent
// is available memory, gdiPercent disk space where the settings folder lies, userPercent file
// handles. A source that can't be read shows as 0.
TSystemFigures readSystemFigures()
{
    TSystemFigures f;
    std::uint64_t total = 0, available = 0;
    readMemory(total, available);
    f.sysPercent = percentOf(available, total);
    f.gdiPercent = freeDiskPercent();
    f.userPercent = freeHandlePercent();
    f.freeBytes = available;
    return f;
}

// The figure labels must exist before FormActivate runs, and Image4 before FormCreate is called at
// the end. The figure source is only stored here, not called.
TInfoDialog::TInfoDialog(QWidget* parent, const QImage& icon, FigureSource figures)
    : TModalDialog(parent), m_figures(std::move(figures))
{
    setClientSize(309, 384);
    setWindowTitle(QStringLiteral("Varnock - Info über ..."));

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
    version = addLabel(112, 32, 189, 13, QStringLiteral("Version 2.0"));
    addLabel(112, 56, 189, 13, QStringLiteral("Ein Denkspiel aus dem Tollwerk"));

    Image4 = new TImage(this);
    Image4->setGeometry(36, 96, 37, 37);

    // The contact block: the studio beside the icon, the way to reach it in the middle box.
    addLabel(84, 96, 209, 13, QStringLiteral("Ein Spiel von"));
    TLabel* studio = addLabel(84, 112, 209, 15, QStringLiteral("Varnock Spielesoftware"));
    studio->setFont(dialogFont(11, true));
    addLabel(84, 130, 209, 13, QStringLiteral("Lindenallee 17"));
    addLabel(84, 146, 209, 13, QStringLiteral("D-99999 Kleinwalden"));
    addLabel(16, 160, 277, 13, QStringLiteral("Copyright \u00a9 Varnock. Alle Rechte vorbehalten."),
             Qt::AlignRight);

    auto* contact = new TImage(this);
    contact->setGeometry(20, 210, 32, 32);
    contact->setPicture(artPicture(QStringLiteral("contact")));
    addLabel(68, 208, 225, 13, QStringLiteral("Fragen, Lob und neue Level bitte an:"));
    TLabel* mail = addLabel(68, 228, 225, 13, QStringLiteral("post@varnock.example"));
    mail->setFont(dialogFont(11, true));

    // Left empty here; FormActivate writes the numbers.
    sysres = addLabel(40, 276, 65, 13, QString(), Qt::AlignRight);
    gdires = addLabel(40, 292, 65, 13, QString(), Qt::AlignRight);
    userres = addLabel(40, 308, 65, 13, QString(), Qt::AlignRight);
    memres = addLabel(40, 324, 65, 13, QString(), Qt::AlignRight);
    addLabel(112, 276, 149, 13, QStringLiteral("freie Systemressourcen"));
    addLabel(112, 292, 149, 13, QStringLiteral("freie GDI-Ressourcen"));
    addLabel(112, 308, 149, 13, QStringLiteral("freie User-Ressourcen"));
    addLabel(112, 324, 149, 13, QStringLiteral("Byte freier Speicher"));

    OKBtn = new TBitBtn(this, TBitBtn::bkOK);
    OKBtn->setGeometry(112, 352, 77, 27);
    setFirstFocus(OKBtn);

    onActivate = [this] { FormActivate(); };
    FormCreate(icon);
}

// Makes the label a child of the dialog, so it needs no delete, and returns it for callers that
// set a font or update the text.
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
    // Detaches the picture from the caller's image data.
    Image4->setPicture(icon.copy());
}

// Reads the source once and spreads that one reading over the four labels; without a source a
// default set is shown.
void TInfoDialog::FormActivate()
{
    const TSystemFigures f = m_figures ? m_figures() : TSystemFigures{};
    sysres->setCaption(QString::number(f.sysPercent) + QLatin1Char('%'));
    gdires->setCaption(QString::number(f.gdiPercent) + QLatin1Char('%'));
    userres->setCaption(QString::number(f.userPercent) + QLatin1Char('%'));
    memres->setCaption(QString::number(f.freeBytes));
}

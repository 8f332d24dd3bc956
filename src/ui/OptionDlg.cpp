// The options dialog, drawn on its canvas the way the old form drew: thumbnails at each
// showing, frames at once on a click.
#include "ui/OptionDlg.h"

#include <QCoreApplication>

#include "art/Art.h"
#include "platform/Fonts.h"
#include "ui/GridCursor.h"
#include "ui/EditDlg.h"
#include "ui/Version.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtMath>

namespace {

// The levels' thumbnails, a square grid of GridSide rows of GridSide, level 1 at the top left
// and level by level along the rows.
constexpr int GridSide = 10;
static_assert(GridSide * GridSide == LevelCount);
constexpr int GridOrigin = 24;
constexpr int ThumbPitch = 30;
constexpr int FrameSize = 29; // right and bottom exclusive

// The options' flags, a check box each, in their tab order: its name, caption and place,
// and the flag of TGameOptions it shows.
struct FlagBox {
    const char* name;
    const char* caption;
    QRect place;
    bool TGameOptions::*flag;
};
const FlagBox FlagBoxes[] = {
    {"sndBox", QT_TRANSLATE_NOOP("TOptionDlg", "Geräusche"), {20, 348, 97, 17}, &TGameOptions::SoundOn},
    {"timebox", QT_TRANSLATE_NOOP("TOptionDlg", "Spiel gegen die Zeit"), {124, 348, 173, 17}, &TGameOptions::TimedMode},
};

void setPixels(QImage& img, const QRect& r, QRgb color)
{
    const QRect clipped = r.intersected(img.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            line[x] = color;
    }
}

} // namespace

TOptionDlg::TOptionDlg(TLevelCollection& levels, QWidget* parent)
    : TModalDialog(parent), m_levels(levels)
{
    setClientSize(350, 418);
    setFont(dialogFont(11, true));

    Bevel1 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(12, 12, 325, 321);

    box = new TPaintBox(QSize(350, 337), this, buttonFace().rgb());
    box->setFlushAtOnce(false);
    box->setObjectName(QStringLiteral("box"));
    box->move(0, 0);
    box->onMouseDown = [this](Qt::MouseButton b, QPoint pos) { FormMouseDown(b, pos.x(), pos.y()); };
    // The paint box paints nothing of its own: the bevel stays visible above it.
    Bevel1->raise();

    Bevel2 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setGeometry(12, 340, 325, 33);

    for (const FlagBox& f : FlagBoxes) {
        auto* check = new QCheckBox(QCoreApplication::translate("TOptionDlg", f.caption), this);
        check->setObjectName(QString::fromLatin1(f.name));
        check->setGeometry(f.place);
        m_flagBoxes.push_back(check);
    }
    sndBox = m_flagBoxes[0];
    timebox = m_flagBoxes[1];

    EditBtn = new TBitBtn(this);
    EditBtn->setObjectName(QStringLiteral("EditBtn"));
    EditBtn->setText(QCoreApplication::translate("TOptionDlg", "Edit"));
    EditBtn->setGeometry(96, 383, 77, 27);
    EditBtn->setGlyph(artPicture(QStringLiteral("glyph_edit")), 2);
    EditBtn->onClick = [this] { EditBtnClick(); };

    OKBtn = new TBitBtn(this, TBitBtn::bkOK);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(180, 383, 77, 27);
    OKBtn->onClick = [this] { OKBtnClick(); };

    CancelBtn = new TBitBtn(this, TBitBtn::bkCancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(264, 384, 77, 27);

    setTabOrder(CancelBtn, OKBtn);
    QWidget* previous = OKBtn;
    for (QCheckBox* check : m_flagBoxes) {
        setTabOrder(previous, check);
        previous = check;
    }
    setTabOrder(previous, EditBtn);
    // The same keys do the same at every opening: the thumbnails have the focus, the
    // arrows move the frame and Enter takes it, as OK does.
    setFocusAtEachShowing(box);
    for (QWidget* control : std::initializer_list<QWidget*>{CancelBtn, OKBtn, EditBtn})
        control->installEventFilter(this);
    for (QCheckBox* check : m_flagBoxes)
        check->installEventFilter(this);
    // The thumbnails take the focus from the arrow keys only: a click leaves it where it is,
    // and Tab passes them by.
    box->setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);

    onActivate = [this] {
        FormActivate();
        // The window's background is erased before its paint handler runs.
        box->surface().fill(buttonFace());
        FormPaint();
        box->flush(box->rect());
    };
}

QColor TOptionDlg::windowText() const
{
    return palette().color(QPalette::WindowText);
}

QColor TOptionDlg::buttonFace() const
{
    return palette().color(QPalette::Window);
}

const QImage& TOptionDlg::surface() const
{
    return box->surface();
}

QPoint TOptionDlg::thumbnailOrigin(int k)
{
    return QPoint(GridOrigin + ThumbPitch * ((k - 1) % GridSide), GridOrigin + ThumbPitch * ((k - 1) / GridSide));
}

void TOptionDlg::FormActivate()
{
    setWindowTitle(QLatin1String(ProgramTitle));
    SelectedLevel = choice.LevelNo;
    for (size_t i = 0; i < m_flagBoxes.size(); ++i)
        m_flagBoxes[i]->setChecked(choice.*FlagBoxes[i].flag);
}

void TOptionDlg::FormPaint()
{
    for (int k = 1; k <= LevelCount; ++k) {
        drawFrame(k, k == SelectedLevel ? windowText() : buttonFace());
        DrawThumbnail(k);
    }
}

void TOptionDlg::drawFrame(int k, const QColor& color)
{
    // A level outside 1..100 has no thumbnail, so it has no frame to draw or erase.
    if (!TLevelCollection::IsValidLevel(k))
        return;
    const QPoint o = thumbnailOrigin(k);
    const QRgb rgb = color.rgb();
    QImage& s = box->surface();
    setPixels(s, QRect(o.x(), o.y(), FrameSize, 1), rgb);
    setPixels(s, QRect(o.x(), o.y() + FrameSize - 1, FrameSize, 1), rgb);
    setPixels(s, QRect(o.x(), o.y(), 1, FrameSize), rgb);
    setPixels(s, QRect(o.x() + FrameSize - 1, o.y(), 1, FrameSize), rgb);
    box->flush(QRect(o, QSize(FrameSize, FrameSize)));
}

void TOptionDlg::DrawThumbnail(int k)
{
    if (!TLevelCollection::IsValidLevel(k))
        return;
    const QPoint o = thumbnailOrigin(k);
    const TLevelPattern& pattern = m_levels.Pattern(k);
    const QRgb on = windowText().rgb();
    const QRgb off = buttonFace().rgb();
    QImage& s = box->surface();
    for (int c = 1; c <= FieldSize; ++c)
        for (int r = 1; r <= FieldSize; ++r)
            setPixels(s, QRect(o.x() + 3 * c, o.y() + 3 * r, 2, 2), pattern.IsOn(c, r) ? on : off);
    box->flush(QRect(o, QSize(FrameSize, FrameSize)));
}

void TOptionDlg::FormMouseDown(Qt::MouseButton, int X, int Y)
{
    if (X < GridOrigin || Y < GridOrigin)
        return;
    const int col = (X - GridOrigin) / ThumbPitch;
    const int row = (Y - GridOrigin) / ThumbPitch;
    if (col >= GridSide || row >= GridSide)
        return;
    selectLevel(row * GridSide + col + 1);
}

void TOptionDlg::selectLevel(int k)
{
    drawFrame(SelectedLevel, buttonFace());
    const int from = SelectedLevel;
    SelectedLevel = int16_t(k);
    drawFrame(SelectedLevel, windowText());
    emit levelFramed(from, k);
}

bool TOptionDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // Enter on the thumbnails takes the framed one, as OK does.
        if (watched == box && plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            OKBtn->click();
            return true;
        }
        if (isCursorKey(key->key()) && plain) {
            // The thumbnails hold the focus while they take the keys, so Enter is theirs.
            box->setFocus(Qt::OtherFocusReason);
            // With no thumbnail framed, the first key frames the first.
            if (!TLevelCollection::IsValidLevel(SelectedLevel)) {
                selectLevel(1);
                return true;
            }
            const QPoint at((SelectedLevel - 1) % GridSide + 1, (SelectedLevel - 1) / GridSide + 1);
            const QPoint to = cursorStep(at, key->key(), GridSide);
            selectLevel((to.y() - 1) * GridSide + to.x());
            return true;
        }
    }
    return TModalDialog::eventFilter(watched, e);
}

void TOptionDlg::mousePressEvent(QMouseEvent* e)
{
    // Presses on the form outside the paint box take the same way; none of them is live.
    FormMouseDown(e->button(), qFloor(e->position().x()), qFloor(e->position().y()));
    e->accept();
}

void TOptionDlg::OKBtnClick()
{
    choice.LevelNo = SelectedLevel;
    for (size_t i = 0; i < m_flagBoxes.size(); ++i)
        choice.*FlagBoxes[i].flag = m_flagBoxes[i]->isChecked();
}

void TOptionDlg::EditBtnClick()
{
    // With no thumbnail framed there is no pattern to edit.
    if (!m_editor || !TLevelCollection::IsValidLevel(SelectedLevel))
        return;
    m_editor->EditPattern = m_levels.Pattern(SelectedLevel);
    if (m_editor->ShowModal() == mrOk) {
        m_levels.Pattern(SelectedLevel) = m_editor->EditPattern;
        DrawThumbnail(SelectedLevel);
    }
}

// The high-score dialog: the table's thirty labels, the entry mode's red edit box, OK saving.
#include "ui/HighscoreDlg.h"

#include <QCoreApplication>

#include "art/Art.h"
#include "data/ErrorReporter.h"
#include "platform/Fonts.h"
#include "ui/ErrorBox.h"
#include "ui/Version.h"

#include <QAccessible>
#include <QCheckBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {

// Refuses, as they are typed or pasted, the characters the table's file cannot hold: what
// the field shows is what is kept.
class TStorableName : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (THighScoreStore::CanStoreName(input.toStdString()))
            return Acceptable;
        refused.clear();
        for (const char32_t c : input.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            if (!THighScoreStore::CanStoreName(one.toStdString())) {
                refused = one;
                break;
            }
        }
        return Invalid;
    }

    // The first character of the last input refused that the table cannot keep.
    mutable QString refused;
};

const char* const ClearedName = DefaultPlayerName;

int rowTop(int row)
{
    return 20 + 21 * row;
}

} // namespace

THighscoreDlg::THighscoreDlg(const QIcon& icon, TSettingsFile& settings,
                             const TEntryScrambler& scrambler, TErrorReporter& reporter,
                             QWidget* parent)
    : TModalDialog(parent), m_reporter(reporter), m_store(settings, scrambler)
{
    setClientSize(362, 334);
    setFont(dialogFont(11));

    Bevel4 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel4->setGeometry(124, 240, 229, 29);
    Bevel1 = new TBevel(TBevel::bsFrame, TBevel::bsLowered, this);
    Bevel1->setGeometry(8, 8, 345, 225);

    Image1 = new QLabel(this);
    Image1->setGeometry(12, 244, 101, 77);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QImage deco = artPicture(QStringLiteral("hsdeco"));
    if (!deco.isNull())
        Image1->setPixmap(QPixmap::fromImage(deco));

    Bevel2 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel2->setGeometry(8, 240, 109, 85);
    Bevel3 = new TBevel(TBevel::bsBox, TBevel::bsLowered, this);
    Bevel3->setGeometry(124, 286, 40, 40);

    Image2 = new QLabel(this);
    Image2->setGeometry(128, 290, 32, 32);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ClearBox = new QCheckBox(QCoreApplication::translate("THighscoreDlg", "Bestenliste löschen"), this);
    ClearBox->setGeometry(131, 246, 142, 19);

    OKBtn = new TBitBtn(this);
    OKBtn->setText(QCoreApplication::translate("THighscoreDlg", "OK"));
    OKBtn->setGeometry(276, 300, 77, 27);
    OKBtn->setDefault(true);
    OKBtn->setModalResult(mrOk);
    OKBtn->setGlyph(artPicture(QStringLiteral("glyph_podium")));
    OKBtn->setMargin(6);
    OKBtn->setSpacing(-1);
    OKBtn->onClick = [this] { okClick(); };

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(56, 152, 121, 20);
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Edit1->setFrame(false);
    Edit1->setFont(dialogFont(11));
    Edit1->setMaxLength(int(HighScoreTextLimit));
    auto* storable = new TStorableName(Edit1);
    Edit1->setValidator(storable);
    connect(Edit1, &QLineEdit::inputRejected, this, [this, storable] {
        if (!storable->refused.isEmpty())
            tellRefused(storable->refused);
    });
    QPalette editPalette = Edit1->palette();
    editPalette.setColor(QPalette::Base, QColor(192, 192, 192));
    editPalette.setColor(QPalette::Text, QColor(255, 0, 0));
    Edit1->setPalette(editPalette);
    Edit1->setTextMargins(0, 0, 0, 0);
    Edit1->setText(QStringLiteral("Edit1"));
    Edit1->setVisible(false);

    Rows = new TScoreRows(this);
    Rows->setGeometry(20, rowTop(0), 320, rowTop(HighScoreRows) - rowTop(0));
    // Tab order: the name, the rows, the check box, OK.
    setTabOrder(Rows, ClearBox);

    RefusedNote = new QLabel(this);
    RefusedNote->setTextFormat(Qt::PlainText);
    RefusedNote->setAutoFillBackground(true);
    RefusedNote->setFrameStyle(QFrame::Box | QFrame::Plain);
    RefusedNote->setMargin(1);
    QPalette notePalette = RefusedNote->palette();
    notePalette.setColor(QPalette::Window, QColor(255, 255, 225));
    notePalette.setColor(QPalette::WindowText, Qt::black);
    RefusedNote->setPalette(notePalette);
    RefusedNote->setVisible(false);
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(RefusedNoteMs);
    connect(&m_noteTimer, &QTimer::timeout, this, &THighscoreDlg::hideRefusedNote);
    connect(this, &QDialog::finished, this, &THighscoreDlg::hideRefusedNote);

    const std::pair<QObject*, const char*> names[] = {
        {Bevel4, "Bevel4"}, {Bevel1, "Bevel1"}, {Image1, "Image1"}, {Bevel2, "Bevel2"},
        {Bevel3, "Bevel3"}, {Image2, "Image2"}, {ClearBox, "ClearBox"}, {OKBtn, "OKBtn"},
        {Edit1, "Edit1"}, {RefusedNote, "RefusedNote"}, {Rows, "Rows"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));

    setTabOrder(ClearBox, OKBtn);
    // No control is named to take the focus first, so the first in tab order gets it.
    setFirstFocus(ClearBox);

    Create(icon);
}

void THighscoreDlg::Create(const QIcon& icon)
{
    if (!icon.isNull())
        Image2->setPixmap(icon.pixmap(32, 32));
    setWindowTitle(QCoreApplication::translate("THighscoreDlg", "%1 - Bestenliste").arg(QLatin1String(ProgramTitle)));

    m_store.Load(m_reporter);

    Edit1->setText(QString::fromStdString(m_store.PlayerName()));

    struct Column {
        const char* prefix;
        int left, width;
        Qt::Alignment alignment;
    };
    const Column columns[TableColumns] = {
        {"num", 20, 40, Qt::AlignRight},
        {"pla", 60, 190, Qt::AlignLeft},
        {"sco", 250, 90, Qt::AlignRight},
    };
    for (int column = 0; column < TableColumns; ++column)
        for (int i = 0; i < HighScoreRows; ++i) {
            auto* l = new TLabel(this);
            l->setObjectName(QLatin1String(columns[column].prefix) + QString::number(i));
            l->setGeometry(columns[column].left, rowTop(i), columns[column].width, 21);
            l->setAlignment(columns[column].alignment);
            l->show();
            m_table[i][column] = l;
        }
    for (int i = 0; i < HighScoreRows; ++i)
        m_table[i][RankColumn]->setCaption(QString::number(i + 1) + QStringLiteral(".   "));
    showTable();
    // The edit box is a window of its own over the labels, as it always was.
    Edit1->raise();
}

TLabel* THighscoreDlg::tableLabel(int row, int column) const
{
    if (row < 0 || row >= HighScoreRows || column < 0 || column >= TableColumns)
        return nullptr;
    return m_table[row][column];
}

void THighscoreDlg::showTable()
{
    for (int i = 0; i < HighScoreRows; ++i) {
        const THighScoreRow row = m_store.Row(i);
        m_table[i][NameColumn]->setCaption(QString::fromStdString(row.Name));
        m_table[i][ScoreColumn]->setCaption(QString::number(row.Score));
    }
}

void THighscoreDlg::ShowModal(int32_t Score, int16_t Mode)
{
    ClearBox->setChecked(false);
    Rows->setFocusPolicy(QAccessible::isActive() ? Qt::TabFocus : Qt::NoFocus);
    Rows->setRow(0);
    if (Mode == 0) {
        TModalDialog::ShowModal();
        return;
    }
    const int row = m_store.Place(Score);
    if (row == -1)
        return;
    Rows->setRow(row);
    showTable();
    Edit1->setGeometry(60, rowTop(row), 190, 15);
    // A reader hears what the name is for: the place and the score it goes in with.
    m_fieldName = QCoreApplication::translate("THighscoreDlg", "Name für Platz %1 mit %2 Punkten").arg(row + 1).arg(Score);
    Edit1->setAccessibleName(m_fieldName);
    Edit1->setVisible(true);
    Edit1->setEnabled(true);
    Edit1->setText(QString::fromStdString(m_store.PlayerName()));
    // The player can type the name at once; Enter then presses OK.
    QTimer::singleShot(0, Edit1, [this] {
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
    });
    TModalDialog::ShowModal();
}

void THighscoreDlg::tellRefused(const QString& character)
{
    const QString text = QCoreApplication::translate("THighscoreDlg", "„%1“ kann in der Bestenliste nicht stehen.").arg(character);
    RefusedNote->setText(text);
    RefusedNote->adjustSize();
    // Under the edit box, or over it on the last row; within the table's frame.
    const QRect field = Edit1->geometry();
    const int width = std::min(RefusedNote->width(), Bevel1->geometry().right() - 2 - field.left());
    const int top = field.bottom() + 2 + RefusedNote->height() < Bevel1->geometry().bottom()
                        ? field.bottom() + 2
                        : field.top() - 2 - RefusedNote->height();
    RefusedNote->setGeometry(field.left(), top, width, RefusedNote->height());
    RefusedNote->show();
    RefusedNote->raise();
    // Heard where the player types: the focused field's description says it, and its name
    // leads with it while the note shows, for a reader that hears the field afresh.
    Edit1->setAccessibleDescription(text);
    Edit1->setAccessibleName(text + QLatin1Char(' ') + m_fieldName);
    m_noteTimer.start();
    emit refusalTold();
}

void THighscoreDlg::hideRefusedNote()
{
    m_noteTimer.stop();
    RefusedNote->hide();
    Edit1->setAccessibleDescription(QString());
    Edit1->setAccessibleName(m_fieldName);
}

TScoreRows::TScoreRows(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TScoreRows::keyPressEvent(QKeyEvent* e)
{
    const int to = e->key() == Qt::Key_Up     ? m_row - 1
                   : e->key() == Qt::Key_Down ? m_row + 1
                   : e->key() == Qt::Key_Home ? 0
                   : e->key() == Qt::Key_End  ? HighScoreRows - 1
                                              : -1;
    if (e->modifiers() != Qt::NoModifier || to == -1) {
        QWidget::keyPressEvent(e);
        return;
    }
    m_row = std::clamp(to, 0, HighScoreRows - 1);
    emit rowReached();
}

void TScoreRows::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // After the focus the rows take as a whole, which Qt tells once this returns.
    QMetaObject::invokeMethod(this, [this] {
        if (hasFocus())
            emit rowReached();
    }, Qt::QueuedConnection);
}

void THighscoreDlg::okClick()
{
    const THighScoreConfirm confirm{ClearBox->isChecked(), Edit1->text().toStdString()};
    if (confirm.Clear)
        Edit1->setText(QLatin1String(ClearedName));
    // The field goes without handing the focus on: the window closes, and a reader must not
    // hear "Bestenliste löschen" on the way out.
    if (Edit1->hasFocus())
        Edit1->clearFocus();
    Edit1->setVisible(false);
    const THighScoreSaveResult saved = m_store.Save(confirm);
    // The rows as written: with another copy's results of the meantime among them.
    showTable();
    // The dialog closes as usual and the table stays in memory.
    ReportSaveResult(m_reporter, saved);
}

void THighscoreDlg::ConfirmOpenEntry()
{
    if (m_store.PendingRow() < 0 || !Edit1->isVisible())
        return;
    const std::string typed = Edit1->text().toStdString();
    // The field stays as it is: the display may be gone.
    m_store.Confirm({false, typed.empty() ? m_store.PlayerName() : typed});
}

void THighscoreDlg::EnterOnEnding(int32_t score)
{
    if (m_store.Place(score) >= 0)
        m_store.Confirm({false, m_store.PlayerName()});
}

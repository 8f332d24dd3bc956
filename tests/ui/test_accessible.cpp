// What a screen reader finds and does: the board as a table of cells it can press, the
// palette's six choices, the cursor's cell focused, the notices as alerts, the high-score
// table, the options' level list and the editor's grid. What is announced, and when, is
// heard on the real accessibility bus (tests/scripts/xvfb_screenreader.sh).
#include "ui/MainFixture.h"
#include "ExpectedTexts.h"

#include "ui/Accessible.h"
#include "ui/EndGameDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/GiveUpDlg.h"
#include "ui/HighscoreDlg.h"
#include "ui/InfoDialog.h"
#include "ui/EditDlg.h"
#include "ui/NoLineDlg.h"
#include "ui/OptionDlg.h"
#include "ui/DoneDlg.h"
#include "ui/FaultDlg.h"
#include "view/BoardDrawing.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <QTimer>

namespace {

QAccessibleInterface* iface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// The child of parent with this name; null when there is none.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name)
{
    // A null child is skipped, names must match exactly, and the first match wins.
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && c->text(QAccessible::Name) == name)
            return c;
    return nullptr;
}

// Runs an action the way a reader does, through the action interface, after checking that the item
// offers it. A failed ASSERT returns from this helper only, so the calling test goes on to its own
// expectations.
void doPress(QAccessibleInterface* item, const QString& action = QAccessibleActionInterface::pressAction())
{
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->actionInterface());
    ASSERT_TRUE(item->actionInterface()->actionNames().contains(action));
    item->actionInterface()->doAction(action);
    // The action runs once the reader's call is answered.
    QCoreApplication::processEvents();
}

class Accessible : public MainFormTest {
protected:
    void SetUp() override
    {
        // Comes first, so that the game's own interfaces are in place before a test's window is
        // asked for one: Qt keeps the interface it has once made for an object.
        installGameAccessibility();
        MainFormTest::SetUp();
    }

    bool startPlaying()
    {
        if (!start(false))
            return false;
        activate();
        QCoreApplication::processEvents();
        return !HasFatalFailure();
    }
    // A board of the test's own, drawn, with kind 1 chosen.
    void arrange(std::initializer_list<std::tuple<int, int, TCellCode>> cells)
    {
        TGameSession& s = position();
        s.Board = TBoard{};
        for (auto [c, r, code] : cells)
            s.Board(c, r) = code;
        s.StartBoard = s.Board;
        s.SelectedKind = 1;
        // Told as the game's writers tell a change of the cells.
        m_form->board().PositionChanged(TPositionChange::Cell);
        m_form->board().RepaintBoard();
        QCoreApplication::processEvents();
    }

    QAccessibleInterface* board() { return iface(&m_form->boardBox()); }
    QAccessibleInterface* cell(int c, int r) { return board()->tableInterface()->cellAt(r - 1, c - 1); }
    QAccessibleInterface* palette() { return childNamed(iface(m_form.get()), expected("Figuren")); }
    void key(int k) { QTest::keyClick(m_form->windowHandle(), Qt::Key(k)); }
};

TEST_F(Accessible, TheBoardIsATableOfCellsNamedByPlaceAndContentAndPressingOnePlaysIt)
{
    ASSERT_TRUE(startPlaying());
    arrange({{1, 1, 3}, {3, 1, 5 + PlacedOffset}, {8, 8, 4}});
    QAccessibleInterface* table = board();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), expected("Spielfeld"));
    EXPECT_TRUE(table->state().focusable);
    ASSERT_TRUE(table->tableInterface());
    EXPECT_EQ(table->tableInterface()->rowCount(), 8);
    EXPECT_EQ(table->tableInterface()->columnCount(), 8);
    EXPECT_EQ(table->childCount(), 64);
    struct Case {
        int c, r;
        const char* name;
    };
    for (const Case& k : {Case{1, 1, "Spalte 1, Reihe 1: grünes Dreieck"}, Case{2, 1, "Spalte 2, Reihe 1: leer"},
                          Case{3, 1, "Spalte 3, Reihe 1: gesetzter gelber Rahmen"},
                          Case{8, 8, "Spalte 8, Reihe 8: magentafarbenes Dreieck"}}) {
        QAccessibleInterface* item = cell(k.c, k.r);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->role(), QAccessible::Cell);
        EXPECT_EQ(item->text(QAccessible::Name), expected(k.name));
        EXPECT_EQ(item->parent(), table);
        EXPECT_EQ(table->indexOfChild(item), (k.r - 1) * 8 + k.c - 1);
        ASSERT_TRUE(item->tableCellInterface());
        EXPECT_EQ(item->tableCellInterface()->columnIndex(), k.c - 1);
        EXPECT_EQ(item->tableCellInterface()->rowIndex(), k.r - 1);
        EXPECT_EQ(item->rect(), QRect(m_form->boardBox().mapToGlobal(cellOrigin(k.c, k.r)), QSize(40, 40)));
    }

    // The palette: six choices after the window's controls, the chosen one checked.
    QAccessibleInterface* choices = palette();
    ASSERT_TRUE(choices);
    ASSERT_EQ(choices->childCount(), 6);
    const char* kinds[] = {"rotes Band", "blaues Band", "grünes Dreieck", "magentafarbenes Dreieck",
                           "gelber Rahmen", "türkiser Rahmen"};
    for (int k = 1; k <= 6; ++k) {
        QAccessibleInterface* choice = choices->child(k - 1);
        EXPECT_EQ(choice->role(), QAccessible::RadioButton);
        EXPECT_EQ(choice->text(QAccessible::Name), expected(kinds[k - 1]));
        EXPECT_TRUE(choice->state().checkable);
        EXPECT_EQ(bool(choice->state().checked), k == 1) << k;
    }

    // Magenta, then the green triangle: it dissolves, as after two clicks.
    doPress(choices->child(3));
    EXPECT_EQ(m_form->session().SelectedKind, 4);
    EXPECT_TRUE(choices->child(3)->state().checked);
    EXPECT_FALSE(choices->child(0)->state().checked);
    doPress(cell(1, 1));
    EXPECT_EQ(m_form->session().Board(1, 1), 0);
    EXPECT_EQ(cell(1, 1)->text(QAccessible::Name), expected("Spalte 1, Reihe 1: leer"));
    // A placed object takes no press, as it takes no click.
    doPress(cell(3, 1));
    EXPECT_EQ(m_form->session().Board(3, 1), 5 + PlacedOffset);
    // Nor does anything behind a modal window, where no click reaches.
    {
        QDialog notice(m_form.get());
        notice.setModal(true);
        notice.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &notice);
        doPress(choices->child(2));
        doPress(cell(8, 8));
        EXPECT_EQ(m_form->session().SelectedKind, 4);
        EXPECT_EQ(m_form->session().Board(8, 8), 4);
    }

    // While paused the objects are hidden from a reader too; a press only resumes.
    m_form->PauseBtnClick();
    EXPECT_EQ(cell(8, 8)->text(QAccessible::Name), expected("Spalte 8, Reihe 8"));
    doPress(cell(8, 8));
    EXPECT_EQ(m_form->session().State, gsPlaying);
    EXPECT_EQ(m_form->session().Board(8, 8), 4);
}

TEST_F(Accessible, TheCursorsCellHasTheFocus)
{
    ASSERT_TRUE(startPlaying());
    arrange({{2, 1, 5}});
    // Collects all focused cells, not just the first, so a cell that wrongly kept the focus shows
    // as a longer list. Index 0 is (1, 1) and index 1 is (2, 1).
    auto focused = [this] {
        std::vector<int> cells;
        for (int i = 0; i < 64; ++i)
            if (board()->child(i)->state().focused)
                cells.push_back(i);
        return cells;
    };
    EXPECT_TRUE(focused().empty()) << "no cursor, no focused cell";
    key(Qt::Key_Right); // shows the cursor where it stands
    EXPECT_EQ(focused(), std::vector<int>{0});
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), std::vector<int>{1});
    EXPECT_TRUE(cell(2, 1)->state().focusable);
    // A press hides the cursor, and the focus with it.
    press(400, 10);
    EXPECT_TRUE(focused().empty());
}

TEST_F(Accessible, EveryNoticeIsAnAlertWithItsText)
{
    const QImage icon(32, 32, QImage::Format_RGB32);
    TFaultDlg fault(nullptr, icon);
    TGameOverDlg gameOver(nullptr, icon);
    TDoneDlg done(nullptr, icon);
    TGiveUpDlg giveUp(nullptr, icon);
    TEndGameDlg endGame(nullptr, icon);
    TNoLineDlg noLine(nullptr, icon);
    for (TNoticeDlg* notice : std::initializer_list<TNoticeDlg*>{&fault, &gameOver, &done, &giveUp, &endGame, &noLine}) {
        SCOPED_TRACE(notice->metaObject()->className());
        QAccessibleInterface* alert = iface(notice);
        EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
        // Named by its text, not by the title every notice shares, so that a reader says it
        // once: its description and label say the same.
        EXPECT_EQ(alert->text(QAccessible::Name), notice->Label1->caption().simplified());
        EXPECT_EQ(alert->text(QAccessible::Description), alert->text(QAccessible::Name));
        QAccessibleInterface* label = iface(notice->Label1);
        EXPECT_EQ(label->role(), QAccessible::StaticText);
        // Read without the spaces that break its lines.
        EXPECT_EQ(label->text(QAccessible::Name), notice->Label1->caption().simplified());
        ASSERT_TRUE(label->textInterface());
        EXPECT_EQ(label->textInterface()->text(0, label->textInterface()->characterCount()), notice->Label1->caption());
        EXPECT_EQ(alert->indexOfChild(label) >= 0, true);
    }
    EXPECT_EQ(iface(endGame.Label1)->text(QAccessible::Name), expected("Willst Du das Spiel wirklich beenden?"));
}

TEST_F(Accessible, TheHighScoresAreATableOfRankNameAndScore)
{
    InitHighScoreScrambler();
    TSettingsFile settings(settingsPath().string());
    THighscoreDlg dialog(QIcon(), settings, HighScoreScrambler(), m_errors);
    QAccessibleInterface* window = iface(&dialog);
    QAccessibleInterface* table = nullptr;
    for (int i = 0; i < window->childCount(); ++i) {
        EXPECT_FALSE(qobject_cast<TLabel*>(window->child(i)->object()))
            << "the table's labels are read as the table: " << window->child(i)->text(QAccessible::Name).toStdString();
        if (window->child(i)->role() == QAccessible::Table)
            table = window->child(i);
    }
    ASSERT_TRUE(table);
    EXPECT_EQ(table->object(), dialog.Rows);
    QAccessibleTableInterface* rows = table->tableInterface();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 10);
    ASSERT_EQ(rows->columnCount(), 3);
    EXPECT_EQ(rows->columnDescription(0), expected("Platz"));
    EXPECT_EQ(rows->columnDescription(1), expected("Name"));
    EXPECT_EQ(rows->columnDescription(2), expected("Punkte"));
    EXPECT_EQ(rows->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1."));
    EXPECT_EQ(rows->cellAt(9, 0)->text(QAccessible::Name), QStringLiteral("10."));
    EXPECT_EQ(rows->cellAt(4, 1)->text(QAccessible::Name), QStringLiteral("Mr. Tazmo"));
    EXPECT_EQ(rows->cellAt(4, 2)->text(QAccessible::Name), QStringLiteral("0"));
    EXPECT_EQ(rows->cellAt(4, 2)->tableCellInterface()->rowIndex(), 4);

    // Without a reader the rows take no focus: the dialog's keys are as they always were.
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_EQ(dialog.Rows->focusPolicy(), Qt::NoFocus);
        dialog.reject();
    });
    dialog.ShowModal(0, 0);
    // With one (the Orca check has a real one) they are a stop of the tab order, and Up and
    // Down go from row to row: the first cell of the reader's row has the focus.
    dialog.Rows->setFocusPolicy(Qt::TabFocus);
    dialog.show();
    dialog.Rows->setFocus();
    QTest::keyClick(dialog.Rows, Qt::Key_Down);
    QTest::keyClick(dialog.Rows, Qt::Key_Down);
    EXPECT_EQ(dialog.Rows->row(), 2);
    EXPECT_TRUE(rows->cellAt(2, 0)->state().focused);
    EXPECT_FALSE(rows->cellAt(0, 0)->state().focused);
    QTest::keyClick(dialog.Rows, Qt::Key_End);
    EXPECT_TRUE(rows->cellAt(9, 0)->state().focused);
    dialog.hide();
}

TEST_F(Accessible, TheOptionsListTheLevelsWithTheFramedOneSelectedAndTheEditorsCellsAreCheckable)
{
    TLevelCollection levels;
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r)
            levels.Pattern(7)(c, r) = 1;
    TOptionDlg options(levels);
    options.choice.LevelNo = 7;
    options.show(); // frames the level of the choice
    // Named for what it is for, not by the program's title.
    EXPECT_EQ(iface(&options)->text(QAccessible::Name), expected("Einstellungen"));
    QAccessibleInterface* list = iface(options.box);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 100);
    // Each level by its number and its size.
    EXPECT_EQ(list->child(6)->text(QAccessible::Name), expected("Level 7: 12 Figuren"));
    EXPECT_EQ(list->child(7)->text(QAccessible::Name), expected("Level 8: 0 Figuren"));
    EXPECT_TRUE(list->child(6)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
    doPress(list->child(41));
    EXPECT_EQ(options.SelectedLevel, 42);
    EXPECT_TRUE(list->child(41)->state().selected);
    EXPECT_FALSE(list->child(6)->state().selected);

    TEditDlg editor;
    editor.show();
    editor.EditPattern = TLevelPattern{};
    editor.EditPattern(3, 2) = 1;
    QAccessibleInterface* grid = iface(editor.PaintBox1);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    ASSERT_TRUE(grid->tableInterface());
    QAccessibleInterface* on = grid->tableInterface()->cellAt(1, 2);
    EXPECT_EQ(on->text(QAccessible::Name), expected("Spalte 3, Reihe 2"));
    EXPECT_TRUE(on->state().checkable);
    EXPECT_TRUE(on->state().checked);
    QAccessibleInterface* off = grid->tableInterface()->cellAt(7, 7);
    EXPECT_FALSE(off->state().checked);
    doPress(off, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(editor.EditPattern(8, 8), 1);
    EXPECT_TRUE(off->state().checked);
}

} // namespace

TEST_F(Accessible, TheAboutBoxIsReadAsOneTextWithItsFiguresAndAddress)
{
    TInfoDialog about(nullptr, QImage(32, 32, QImage::Format_RGB32), [] { return TSystemFigures{64, 50, 40, 123456}; });
    about.show(); // takes the figures
    QAccessibleInterface* box = iface(&about);
    EXPECT_EQ(box->role(), QAccessible::Dialog);
    const QString read = box->text(QAccessible::Description);
    // Each figure with its caption, the address after its lead-in, in the order they stand.
    for (const QString& part : {QStringLiteral("Morbix. Version "), QStringLiteral("64% ") + expected("freie Systemressourcen"),
                                QStringLiteral("40% ") + expected("freie User-Ressourcen"),
                                expected("Fragen, Lob und neue Level bitte an:") + QLatin1Char(' ')
                                    + ProjectAddress().remove(QStringLiteral("https://"))})
        EXPECT_TRUE(read.contains(part)) << read.toStdString() << " lacks " << part.toStdString();
    EXPECT_LT(read.indexOf(expected("freie Systemressourcen")), read.indexOf(expected("freie GDI-Ressourcen")));
    // The labels are in that text, and no child of their own.
    for (int i = 0; i < box->childCount(); ++i)
        EXPECT_FALSE(qobject_cast<TLabel*>(box->child(i)->object()));
    about.hide();
}

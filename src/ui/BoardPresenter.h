// The board area of the main window: the game's board view (drawing, animations, cues), the
// presses and keys that play on the board, the keyboard's cell cursor and the hint.
#pragma once

#include "core/Game.h"
#include "core/GameView.h"
#include "ui/Hint.h"
#include "ui/MainKeys.h"
#include "view/CellAnimations.h"
#include "view/Pictures.h"

#include <QObject>
#include <QPoint>

#include <chrono>
#include <memory>
#include <string>

class TBoardDrawing;
class TCellOverlay;
class TPaintBox;
class TSoundCues;
class TSoundService;
class TTickSource;

// The board area's presenter lives as long as the paint box it draws on: it is the box's
// child, and whoever knows the box finds it there.
class TBoardPresenter : public QObject, public TBoardView {
    Q_OBJECT
public:
    // Draws on box, whose child it becomes; what the game asks outside the board area goes
    // to window.
    TBoardPresenter(TPaintBox& box, TGameWindow& window, TRandomSource& random, const TLevelCollection& levels,
                    TSolveFunction solve);
    ~TBoardPresenter() override;

    TGame& game() { return m_game; }
    const TGameSession& session() const { return m_game.session(); }
    TPaintBox& box() const { return m_box; }

    // The start, once the random source is seeded: the pictures, the cues, the dissolve
    // order and the cell buffer. The caller then sets up the first board.
    void prepare(TBoardPictures pictures, TSoundService& sound, TTickSource& ticks, const std::string& dataDir);
    bool prepared() const { return m_drawing != nullptr; }
    // Loads the cues ahead; with sound on it opens the way to the sound server.
    void preloadCues();
    // Play has begun: the hint may be asked for.
    void beginPlay();
    // The window closes: the hint stops, and the cell buffer goes.
    void shutDown();

    // A press on the board area or on the pause notice, in the board area's pixels.
    void press(QPoint p);
    // A board key (isBoardKey) other than the pause: a kind, a cursor step, the cell under
    // the cursor, the hint.
    void boardKey(const TMainKey& key);

    // The keyboard's cell cursor: where it stands, and whether it is shown.
    QPoint cursorCell() const { return m_cursor; }
    bool cursorShown() const;
    // The frames over the board area, and the hint's search and blink, for the tests.
    TCellOverlay& overlay() { return *m_overlay; }
    const THintSearch& hintSearch() const { return *m_hintSearch; }
    const THintBlink& hintBlink() const { return *m_hintBlink; }

    static constexpr int CursorSlot = 0;
    static constexpr int HintIconSlot = 1;
    static constexpr int HintCellSlot = 2;
    // The hint's solver thinks for at most this long.
    static constexpr std::chrono::milliseconds HintBudget{1000};

    // TBoardView
    void DrawCell(int16_t c, int16_t r) override;
    void DrawPaletteIcon(int16_t k) override;
    void RepaintBoard() override;
    void AnimatePlace(int16_t c, int16_t r) override;
    void AnimateDissolve(int16_t c, int16_t r) override;
    void AnimateRevert(int16_t c, int16_t r) override;
    void PlayCue(TSoundCue cue) override;
    // A search for the old position is cancelled, a blink stops and the cursor follows; a
    // new board starts without the cursor.
    void PositionChanged(TPositionChange what) override;

signals:
    // What the board area shows may have changed: its cells, the palette's choice, the
    // cursor. Told after every drawing and every step of the cursor.
    void shownChanged();
    // The hint found no line: proven, or the search ran out of time.
    void noLineFound(bool proven);
    // The clock cannot pay for a hint: it is refused, and costs nothing.
    void hintRefused();

private:
    // Shows or hides the cell cursor as the game and the player's last input ask, and
    // tells a screen reader what lies under it.
    void syncCursor();
    void hintKeyPress();
    void hintAnswered(const TSolution& line);

    TPaintBox& m_box;
    TRandomSource& m_random;
    TGame m_game;
    TDissolveOrder m_dissolveOrder;
    std::unique_ptr<TBoardDrawing> m_drawing;
    std::unique_ptr<TCellAnimations> m_animations;
    std::unique_ptr<TSoundCues> m_cues;
    TCellOverlay* m_overlay;
    std::unique_ptr<THintSearch> m_hintSearch;
    std::unique_ptr<THintBlink> m_hintBlink;
    bool m_playBegun = false;
    bool m_closed = false;
    QPoint m_cursor{1, 1};
    // Set by a cursor key, cleared by a press on the board area and by a new board.
    bool m_cursorWanted = false;
};

// The options dialog: the level picked from 100 thumbnails, sound, timed mode, and the way
// into the level editor.
#pragma once

#include "core/Board.h"
#include "core/Session.h"
#include "platform/Buttons.h"
#include "platform/Frames.h"
#include "platform/ModalDialog.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class TPaintBox;
class TEditDlg;

class TOptionDlg : public TModalDialog {
    Q_OBJECT
public:
    // Edits the patterns of levels in place; levels must outlive the dialog.
    explicit TOptionDlg(TLevelCollection& levels, QWidget* parent = nullptr);

    // The editor "Edit" opens. It is created after this dialog, so it is handed in later;
    // without one "Edit" does nothing.
    void setEditor(TEditDlg* editor) { m_editor = editor; }

    // The choices shown when the window opens; OK stores the player's here.
    TGameOptions choice;

    // The level whose thumbnail is framed, 1..100.
    int16_t SelectedLevel = 1;

    TBevel* Bevel1 = nullptr;
    TPaintBox* box = nullptr;
    TBevel* Bevel2 = nullptr;
    QCheckBox* sndBox = nullptr;
    QCheckBox* timebox = nullptr;
    TBitBtn* EditBtn = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;

    void FormActivate();
    void FormPaint();
    void DrawThumbnail(int k);
    void FormMouseDown(Qt::MouseButton button, int X, int Y);
    void OKBtnClick();
    void EditBtnClick();

    // The pixels of the thumbnail area as drawn so far.
    const QImage& surface() const;

    // Where thumbnail k (1..100) has its top-left corner.
    static QPoint thumbnailOrigin(int k);
    // The thumbnails, drawn on one paint box.
    TPaintBox& levelList() const { return *box; }

signals:
    // The frame moved from level from to level to.
    void levelFramed(int from, int to);

protected:
    void mousePressEvent(QMouseEvent*) override;
    // The cursor keys move the frame, wherever the focus is.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void drawFrame(int k, const QColor& color);
    // Moves the frame to level k, as a click on its thumbnail does.
    void selectLevel(int k);
    QColor windowText() const;
    QColor buttonFace() const;

    TLevelCollection& m_levels;
    TEditDlg* m_editor = nullptr;
    // The check boxes of the options' flags, sndBox and timebox among them.
    std::vector<QCheckBox*> m_flagBoxes;
};

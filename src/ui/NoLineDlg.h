// The notice of a hint that finds no line.
#pragma once

#include "ui/NoticeDlg.h"

class TNoLineDlg : public TNoticeDlg {
    Q_OBJECT
public:
    TNoLineDlg(QWidget* parent, const QImage& icon);

    // The text for a board proven to have no line left, or for a search that ran out of
    // time before it found one.
    void setProven(bool proven);
    // The text for a hint refused because the clock cannot pay it.
    void setRefused();
};

// The notice of a solved board.
#pragma once

#include "ui/NoticeDlg.h"

class TDoneDlg : public TNoticeDlg {
    Q_OBJECT
public:
    TDoneDlg(QWidget* parent, const QImage& icon);
};

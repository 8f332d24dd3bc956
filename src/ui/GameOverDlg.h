// The notice of a lost game.
#pragma once

#include "ui/NoticeDlg.h"

class TGameOverDlg : public TNoticeDlg {
    Q_OBJECT
public:
    TGameOverDlg(QWidget* parent, const QImage& icon);
};

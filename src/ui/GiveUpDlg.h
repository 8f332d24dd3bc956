// The question before a running game is given up.
#pragma once

#include "ui/NoticeDlg.h"

class TGiveUpDlg : public TNoticeDlg {
    Q_OBJECT
public:
    TGiveUpDlg(QWidget* parent, const QImage& icon);
};

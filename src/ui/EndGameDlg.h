// The question before the program is quit.
#pragma once

#include "ui/NoticeDlg.h"

class TEndGameDlg : public TNoticeDlg {
    Q_OBJECT
public:
    TEndGameDlg(QWidget* parent, const QImage& icon);
};

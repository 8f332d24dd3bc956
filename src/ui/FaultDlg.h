// The wrong-move notice.
#pragma once

#include "ui/NoticeDlg.h"

// A TNoticeDlg that differs from its base only in construction.
class TFaultDlg : public TNoticeDlg {
    Q_OBJECT
public:
    TFaultDlg(QWidget* parent, const QImage& icon);
};

// The about box: logo, program name and version, contact block and four system figures.
#pragma once

#include "platform/Buttons.h"
#include "platform/Frames.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ModalDialog.h"
#include "platform/SystemFigures.h"
#include "ui/NoticeDlg.h"

#include <cstdint>
#include <functional>

// The project's public address (dist/project-address), where questions and new levels go.
QString ProjectAddress();

class TInfoDialog : public TModalDialog {
    Q_OBJECT
public:
    using FigureSource = std::function<TSystemFigures()>;
    TInfoDialog(QWidget* parent, const QImage& icon, FigureSource figures = readSystemFigures);

    TBevel* Bevel1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TBevel* Bevel3 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image4 = nullptr;
    TLabel* progname = nullptr;
    TLabel* version = nullptr;
    TLabel* sysres = nullptr;
    TLabel* gdires = nullptr;
    TLabel* userres = nullptr;
    TLabel* memres = nullptr;
    TLabel* address = nullptr; // the project's, without its scheme
    TBitBtn* OKBtn = nullptr;

    void FormCreate(const QImage& icon);
    // Fresh figures at every showing, before the box is painted.
    void FormActivate();
    // The free-memory figure in the language of the run.
    static QString freeMemoryText(uint64_t bytes);

private:
    TLabel* addLabel(int x, int y, int width, int height, const QString& text,
                     Qt::Alignment alignment = Qt::AlignLeft);

    FigureSource m_figures;
};

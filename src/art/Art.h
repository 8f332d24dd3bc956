// The pictures that belong to the windows, compiled into the program.
#pragma once

#include <QImage>
#include <QString>

// Loads a picture of the resources (":/art/<name>.bmp") as it is; a null image if missing.
QImage artPicture(const QString& name);

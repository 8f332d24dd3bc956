// The pictures that belong to the windows: CMake compiles them in under :/art/.
#include "art/Art.h"

QImage artPicture(const QString& name)
{
    return QImage(QStringLiteral(":/art/") + name + QStringLiteral(".bmp"));
}

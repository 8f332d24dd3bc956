// The pictures that belong to the windows: CMake compiles them in under :/art/.
#include "art/Art.h"

#include "art/BmpReader.h"

QImage artPicture(const QString& name)
{
    return readPicture(QStringLiteral(":/art/") + name + QStringLiteral(".bmp"));
}

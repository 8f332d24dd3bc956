// Our own pictures' BMP files read straight into images, without Qt's image plugins.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// An uncompressed 1, 4 or 8-bit BMP (the only kinds our generators write) as an indexed image,
// exactly as Qt's own reader makes it; a null image for anything else or a damaged file.
QImage decodeIndexedBmp(const QByteArray& bytes);

// The picture at path (a file or a resource): decoded directly when it is one of ours, through
// Qt's readers otherwise.
QImage readPicture(const QString& path);

// The picture at the lower right of the main window: a trip computer, drawn rather than shipped.
#pragma once

#include <QPixmap>
#include <QSize>

namespace tc {

QPixmap DrawDevicePicture(QSize size, qreal devicePixelRatio = 1.0);

} // namespace tc

// The 320 x 240 drawing surface on which device screens are previewed.
#pragma once

#include <QImage>

namespace tc {

class TPreviewCanvas {
public:
    static constexpr int Width = 320;
    static constexpr int Height = 240;
    TPreviewCanvas() : Image(Width, Height, QImage::Format_RGB888) { Image.fill(Qt::black); }

    QImage Image;
};

} // namespace tc

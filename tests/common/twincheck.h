#pragma once

#include <QImage>
#include <QString>

namespace ionora::test {

// What is wrong with a picture's twin drawn at twice the resolution, or nothing when it
// is sound: the twin is twice the picture's size each way, holds the same ink in the same
// places at that scale, and is drawn at its own resolution, not the picture enlarged
// pixel by pixel or smoothly.
QString twinFault(const QImage& picture, const QImage& twin);

} // namespace ionora::test

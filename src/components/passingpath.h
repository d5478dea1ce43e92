#pragma once

#include <Qt>

class QBrush;
class QPainter;
class QPainterPath;
class QPen;

// A view keeps its outlines for as long as it lives, and a painter that draws a path leaves
// beside it a conversion of it for as long as the path lives: some 3 KB, however short the path.
// On a page of thousands of views those conversions would outweigh the views. A view draws its
// own outlines through these instead: each draws a passing copy, whose conversion goes with it,
// and the pixels are those the outline itself draws.
namespace PassingPath {

void fill(QPainter *painter, const QPainterPath &path, const QBrush &brush);
void stroke(QPainter *painter, const QPainterPath &path, const QPen &pen);
void clip(QPainter *painter, const QPainterPath &path, Qt::ClipOperation operation);

} // namespace PassingPath

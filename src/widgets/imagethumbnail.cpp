/*
 * Turns a stored picture reference into a small decoded preview and shows it in a widget. load
 * resolves the reference to a local regular file and checks a shared cache keyed on path,
 * modification time, byte size and target bounds. On a miss it decodes the file through decode at
 * the fitted size and caches the result, weighted by its pixel bytes. ImageThumbnailView asks load
 * for bounds in device pixels, computed from its width and maximum height, and keeps the Result.
 * It sizes and paints itself in device-independent pixels by fitting the stored natural size with
 * fittedSize, and reloads when its width changes, because the bounds and so the cache key change.
 */
#include "widgets/imagethumbnail.h"

#include "model/pathresolver.h"
#include "model/regularfile.h"

#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace ImageThumbnail {

namespace {

// Previews are small; a few dozen of them cost a few megabytes at most.
constexpr int cacheKilobytes = 16 * 1024;

// A function-local static, so every view shares one cache, built on first use. Its cost unit is
// the kilobyte, matching the cost load passes to insert.
QCache<QString, Result> &cache()
{
    static QCache<QString, Result> entries(cacheKilobytes);
    return entries;
}

// The key holds modification time and size, so a file whose time or size changes misses the cache
// and is decoded again. It holds the bounds because the decoded image depends on them. Newlines
// separate the parts; for example bounds 400 by 120 end the key in "400x120".
QString cacheKey(const QFileInfo &info, const QSize &bounds)
{
    return info.absoluteFilePath() + u'\n' +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + u'\n' +
           QString::number(info.size()) + u'\n' + QString::number(bounds.width()) + u'x' +
           QString::number(bounds.height());
}

// Any failure returns invalid with an empty natural size and image; success returns the upright
// natural size and the image at the fitted size.
Result decode(QFile &file, const QSize &bounds)
{
    Result invalid{State::invalid, {}, {}};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // The header size is as stored, before orientation. The product is taken in qint64 so large
    // sides cannot overflow int, and it counts 4 bytes per pixel.
    const QSize stored = reader.size();
    // Refused from the header, before anything is allocated for the pixels.
    if (!stored.isValid() || stored.isEmpty() ||
        qint64(stored.width()) * stored.height() * 4 > PathResolver::maxImageBytes)
        return invalid;
    // The scaled size applies before the orientation is: a picture turned a quarter is decoded
    // at the transposed size.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    // Example: stored 3000x4000 with a quarter turn gives natural 4000x3000.
    const QSize natural = turned ? stored.transposed() : stored;
    QSize shown = fittedSize(natural, bounds);
    // Only empty bounds give an empty size here, because fittedSize otherwise returns at least 1
    // by 1.
    if (shown.isEmpty())
        return invalid;
    // The cap keeps decode from enlarging a small picture. The view may still draw it larger,
    // because imageRect fits the natural size without this cap.
    if (shown.width() > natural.width() || shown.height() > natural.height())
        shown = natural;
    // Continuing the example, bounds 400x120 fit 4000x3000 to 160x120, so the reader is asked for
    // 120x160, which the auto-transform then turns upright.
    reader.setScaledSize(turned ? shown.transposed() : shown);
    QImage image;
    if (!reader.read(&image) || image.width() <= 0 || image.height() <= 0)
        return invalid;
    return {State::image, natural, image};
}

} // namespace

// Takes the smaller of the two axis ratios so both bounds hold, rounds each side and keeps it at
// least 1. Example: 1000x500 into 300x300 gives ratios 0.3 and 0.6, so the scale is 0.3 and the
// result is 300x150.
QSize fittedSize(const QSize &natural, const QSize &bounds)
{
    if (natural.isEmpty() || bounds.isEmpty())
        return {};
    const double scale = std::min(double(bounds.width()) / natural.width(),
                                  double(bounds.height()) / natural.height());
    return {std::max(1, int(std::lround(natural.width() * scale))),
            std::max(1, int(std::lround(natural.height() * scale)))};
}

// An empty reference, one that does not resolve, or a path that is missing or not a regular file
// gives a default Result, which is notFound. None of these is cached, so the next call checks
// again.
Result load(const QString &reference, const QSize &bounds)
{
    if (reference.isEmpty())
        return {};
    // A folder, FIFO or device at the path counts as no file.
    const auto access = PathResolver::resolveWithAccess(reference);
    if (!access)
        return {};
    const QString path = access->url.toLocalFile();
    const QFileInfo info(path);
    if (!info.exists() || !RegularFile::isRegularFile(path))
        return {};

    // A hit returns a copy of the cached Result without opening the file.
    const QString key = cacheKey(info, bounds);
    if (const Result *cached = cache().object(key))
        return *cached;

    // Starts as Other, so an open failure that leaves it unchanged counts as invalid.
    RegularFile::Failure failure = RegularFile::Failure::Other;
    const auto file = RegularFile::open(path, nullptr, &failure);
    Result result;
    if (!file) {
        result.state =
            failure == RegularFile::Failure::NotFound || failure == RegularFile::Failure::NotRegular
                ? State::notFound
                : State::invalid;
        // Gone or changed meanwhile: nothing worth keeping.
        return result;
    }
    // Decoded results are cached whether or not they are invalid, so a broken file is not decoded
    // again until its time or size changes.
    result = decode(*file, bounds);
    const qint64 bytes = result.image.sizeInBytes();
    // QCache owns the new copy and may evict it. An empty image costs 1; a 160x120 image at 4
    // bytes per pixel is 76,800 bytes, which costs 75.
    cache().insert(key, new Result(result), std::max(1, int(bytes / 1024)));
    return result;
}

// Drops every entry, so the next load of any reference decodes again.
void clearCache()
{
    cache().clear();
}

} // namespace ImageThumbnail

// The height-for-width policy lets layouts ask heightForWidth, so the view's height follows the
// picture's aspect ratio at the width it is given.
ImageThumbnailView::ImageThumbnailView(int maximumHeight, QWidget *parent)
    : QWidget(parent), m_maximumHeight(maximumHeight)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Reloads even when the reference is the same, so a file whose time or size changed misses the
// cache and is read again.
void ImageThumbnailView::setReference(const QString &reference)
{
    m_reference = reference;
    reload();
}

// At least 1, so a view not yet laid out still asks load for non-empty bounds rather than getting
// invalid.
int ImageThumbnailView::boundsWidth() const
{
    return std::max(1, width());
}

// The bounds are in device pixels and rounded up; for example width 250 at ratio 1.5 gives 375.
// updateGeometry runs only when the natural size changes, because heightForWidth depends only on
// that. stateChanged is emitted only when the state differs.
void ImageThumbnailView::reload()
{
    const ImageThumbnail::State before = m_result.state;
    const QSize oldNatural = m_result.naturalSize;
    const double ratio = devicePixelRatioF();
    const QSize bounds(int(std::ceil(boundsWidth() * ratio)),
                       int(std::ceil(m_maximumHeight * ratio)));
    m_result = ImageThumbnail::load(m_reference, bounds);
    if (m_result.naturalSize != oldNatural)
        updateGeometry();
    update();
    if (m_result.state != before)
        emit stateChanged();
}

// Anchored at the top left and sized from width(), not boundsWidth, so a zero-width view draws
// nothing.
QRect ImageThumbnailView::imageRect() const
{
    if (m_result.state != ImageThumbnail::State::image)
        return {};
    return QRect(QPoint(0, 0),
                 ImageThumbnail::fittedSize(m_result.naturalSize, QSize(width(), m_maximumHeight)));
}

// A view without a picture takes no height. Example: natural 800x600, width 200 and maximum height
// 120 give a scale of min(0.25, 0.2), so the height is 120.
int ImageThumbnailView::heightForWidth(int width) const
{
    if (m_result.state != ImageThumbnail::State::image)
        return 0;
    return ImageThumbnail::fittedSize(m_result.naturalSize, QSize(width, m_maximumHeight)).height();
}

QSize ImageThumbnailView::sizeHint() const
{
    const int width = 200;
    return {width, heightForWidth(width)};
}

// Only the width feeds the bounds, so height changes do not reload. An empty reference is skipped,
// because load would return notFound anyway.
void ImageThumbnailView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != event->size().width() && !m_reference.isEmpty())
        reload();
}

void ImageThumbnailView::paintEvent(QPaintEvent *)
{
    const QRect target = imageRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    // The image is in device pixels and the target rectangle in logical ones, so it is scaled
    // while drawing; smooth transform keeps that scaling from looking jagged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_result.image);
    QColor outline(Qt::gray);
    outline.setAlphaF(0.3);
    painter.setPen(QPen(outline, 1));
    // The half-pixel inset puts the 1-pixel pen on pixel centres inside the target, so the outline
    // stays crisp and does not spill past the image.
    painter.drawRect(QRectF(target).adjusted(0.5, 0.5, -0.5, -0.5));
}

/*
 * Keeps one process-wide table of converted or scaled copies, keyed by the source's cacheKey and
 * the target size. of() looks a copy up or fills the table, and each keyed SharedPicture is one
 * more holder of the entry's implicitly shared pixels. release() runs from the destructor and from
 * both assignments: it drops the holder's image, then erases the entry once the table's QImage is
 * detached, meaning no picture shares it any longer.
 */
#include "components/sharedpicture.h"

#include <QHash>

#include <utility>

namespace {

using CopyKey = std::pair<qint64, std::pair<int, int>>;

// The copies in use, by source and size; each entry is one more holder of its pixels.
QHash<CopyKey, QImage> &sharedCopies()
{
    static QHash<CopyKey, QImage> copies;
    return copies;
}

CopyKey copyKey(qint64 source, QSize size)
{
    return {source, {size.width(), size.height()}};
}

// The formats the raster painter draws and scales without converting each time.
bool isDrawnAsItStands(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

SharedPicture::SharedPicture(QImage image, std::optional<Key> key)
    : m_image(std::move(image)), m_key(key)
{}

SharedPicture SharedPicture::of(const QImage &source, QSize size)
{
    // A source already at the size and in a drawable format is returned as it is, with no key, so
    // it never enters the table.
    if (size == source.size() && isDrawnAsItStands(source.format()))
        return SharedPicture(source, std::nullopt);
    const Key key{source.cacheKey(), size};
    QHash<CopyKey, QImage> &copies = sharedCopies();
    const CopyKey at = copyKey(key.source, size);
    if (const auto found = copies.constFind(at); found != copies.constEnd())
        return SharedPicture(*found, key);
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage copy = size == source.size()
                      ? source.convertToFormat(format)
                      : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A scaled copy may come back in another format; converting here keeps every stored copy in
    // one of the two drawable formats.
    if (!isDrawnAsItStands(copy.format()))
        copy.convertTo(format);
    copies.insert(at, copy);
    return SharedPicture(std::move(copy), key);
}

SharedPicture::SharedPicture(SharedPicture &&other) noexcept
    : m_image(std::move(other.m_image)), m_key(std::exchange(other.m_key, std::nullopt))
{}

SharedPicture &SharedPicture::operator=(const SharedPicture &other)
{
    if (this != &other) {
        release();
        m_image = other.m_image;
        m_key = other.m_key;
    }
    return *this;
}

SharedPicture &SharedPicture::operator=(SharedPicture &&other) noexcept
{
    if (this != &other) {
        release();
        m_image = std::move(other.m_image);
        m_key = std::exchange(other.m_key, std::nullopt);
    }
    return *this;
}

SharedPicture::~SharedPicture()
{
    release();
}

void SharedPicture::release()
{
    // The image is cleared before the lookup so this holder no longer shares the entry's pixels.
    // Otherwise isDetached would stay false while this picture lives, and the entry would never be
    // erased.
    m_image = QImage();
    if (!m_key)
        return;
    QHash<CopyKey, QImage> &copies = sharedCopies();
    const auto found = copies.find(copyKey(m_key->source, m_key->size));
    m_key.reset();
    // The entry alone holds the pixels now.
    if (found != copies.end() && found->isDetached())
        copies.erase(found);
}

qsizetype SharedPicture::copiesKept()
{
    return sharedCopies().size();
}

#pragma once

#include <QImage>
#include <QSize>

#include <optional>

// A picture at one size that every view asking the same of the same source shares: the views
// of one file built in one pass share their decoding, and through it their copies at the size
// they keep and at the size they are shown at. A copy is made once and forgotten as soon as the
// last view holding it lets it go. Main thread only.
class SharedPicture
{
public:
    SharedPicture() = default;
    // `source` itself when it has that size and a format drawn as it stands; otherwise a copy
    // smoothly scaled to `size`, in such a format. `source` must not be null.
    static SharedPicture of(const QImage &source, QSize size);

    SharedPicture(const SharedPicture &other) = default;
    SharedPicture(SharedPicture &&other) noexcept;
    SharedPicture &operator=(const SharedPicture &other);
    SharedPicture &operator=(SharedPicture &&other) noexcept;
    ~SharedPicture();

    const QImage &image() const { return m_image; }
    bool isNull() const { return m_image.isNull(); }
    QSize size() const { return m_image.size(); }

    // How many copies are shared at present, for tests.
    static qsizetype copiesKept();

private:
    struct Key
    {
        qint64 source = 0;
        QSize size;
    };
    SharedPicture(QImage image, std::optional<Key> key);
    // Lets the picture go; a copy that nobody else holds is forgotten.
    void release();

    QImage m_image;
    // Set for a copy kept among the shared ones.
    std::optional<Key> m_key;
};

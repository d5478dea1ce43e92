#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

// A stored picture reference read for a small preview. Only what is shown is decoded (at the
// preview's size, not the picture's), and the result is kept per file, modification time, file
// size and preview size, so redrawing the form reads nothing again.
namespace ImageThumbnail {

enum class State
{
    image,    // decoded
    notFound, // nothing readable as a file there: missing, a folder, a FIFO, a device
    invalid,  // a regular file that holds no picture Qt can decode within the allocation limit
};

struct Result
{
    State state = State::notFound;
    // The picture's own size, upright (EXIF orientation applied); empty unless `image`.
    QSize naturalSize;
    // The picture decoded to fit `bounds`, never larger than its own size.
    QImage image;
};

// `reference` as stored in a component (bookmark, URL or path), decoded to fit within `bounds`
// device pixels.
Result load(const QString &reference, const QSize &bounds);
// The size `natural` takes when fitted into `bounds`, aspect ratio kept (scaled up or down).
QSize fittedSize(const QSize &natural, const QSize &bounds);
void clearCache();

} // namespace ImageThumbnail

// The preview of a picture reference: the picture fitted into the width it is given, at most
// `maximumHeight` high, leading-aligned, with a thin gray outline.
class ImageThumbnailView : public QWidget
{
    Q_OBJECT

public:
    explicit ImageThumbnailView(int maximumHeight, QWidget *parent = nullptr);

    // Reads the reference again (a changed file on disk shows at once).
    void setReference(const QString &reference);
    QString reference() const { return m_reference; }
    ImageThumbnail::State state() const { return m_result.state; }
    // What is drawn, in device-independent pixels.
    QRect imageRect() const;
    const QImage &image() const { return m_result.image; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    // The file's state changed while the preview was re-read for a new width.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reload();
    int boundsWidth() const;

    int m_maximumHeight;
    QString m_reference;
    ImageThumbnail::Result m_result;
};

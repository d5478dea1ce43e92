#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>

// Turns files the user chose into the references a project stores ("bookmark://" keys into the
// user defaults), and stored references back into paths, readable file URLs and images.
// Stored reference forms, by their beginning: "bookmark://" + key, "file://" URL, "/" absolute
// path, "./" or "~/" or anything else: taken from the home folder.
// Nothing here reports failure to the caller: failures are logged and give a fallback path or
// none, and callers show their own placeholders.
class PathResolver
{
public:
    // An open access to one file, held exactly as long as the file is read. Releasing the last
    // reference ends the access if one was started.
    class SecurityScopedResourceAccess
    {
    public:
        ~SecurityScopedResourceAccess();
        SecurityScopedResourceAccess(const SecurityScopedResourceAccess &) = delete;
        SecurityScopedResourceAccess &operator=(const SecurityScopedResourceAccess &) = delete;

        const QUrl url;
        const bool isSecurityScoped;

    private:
        friend class PathResolver;
        SecurityScopedResourceAccess(const QUrl &url, bool isSecurityScoped);
    };

    PathResolver() = delete;

    // The reference to store for a chosen or dropped file: a new "bookmark://" reference each
    // time, or the file's standardised path when no bookmark can be made.
    static QString createBookmark(const QUrl &fileUrl);

    // The file-system path a reference stands for. An unresolvable reference comes back
    // unchanged (empty, or 4096 characters and longer) or as a path under the home folder.
    static QString resolvePath(const QString &reference);

    // Access to the referenced file, or none when the reference is empty, its bookmark cannot be
    // used, or it names something that exists but is not a regular file.
    static std::shared_ptr<SecurityScopedResourceAccess>
    resolveWithAccess(const QString &reference);

    // Decoding a larger picture would take more memory than any kiosk screen can use.
    static constexpr qint64 maxImageBytes = qint64(256) * 1024 * 1024;

    // The referenced image, or a null image when there is none or it cannot be read. While an
    // ImagePass is open, a reference read before in it gives the same image again, shared.
    static QImage loadImage(const QString &reference);

    // Views of one picture built together share its decoding: while a pass is open (passes
    // nest), loadImage() reads each reference once and hands out the image it read, implicitly
    // shared, failures included. Closing the outermost pass forgets them all, so that content
    // built after it reads each file again, as it now is. A pass covers the reads of the thread
    // that opened it.
    class ImagePass
    {
    public:
        // What a pass read, by reference.
        using Reads = QHash<QString, QImage>;

        ImagePass();
        // One build made in several passes (a page built a slice at a time) shares one decoding
        // of each picture: the outermost pass starts from the reads in `carried`, and leaves
        // its own there as it closes. Nested in another pass, it is that pass's.
        explicit ImagePass(Reads &carried);
        ~ImagePass();
        ImagePass(const ImagePass &) = delete;
        ImagePass &operator=(const ImagePass &) = delete;
    };
};

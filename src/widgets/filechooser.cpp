/*
 * Keeps one shared chooser that forms ask for files, created on first use as a DialogFileChooser
 * unless another has been installed, and builds name filters from Qt's readable image formats and
 * the MIME database's video types. The dialog chooser opens a self-deleting Qt file dialog without
 * blocking. When the dialog finishes, it turns the answer into an absolute path, or an empty one
 * when cancelled, and remembers the chosen folder.
 */
#include "widgets/filechooser.h"

#include "platform/l10n.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPointer>

namespace {

std::shared_ptr<FileChooser> &installed()
{
    static std::shared_ptr<FileChooser> chooser;
    return chooser;
}

} // namespace

FileChooser::~FileChooser() = default;

FileChooser &FileChooser::current()
{
    // After setCurrent(nullptr) the slot is empty, so the next call recreates the standard
    // chooser.
    if (!installed())
        installed() = std::make_shared<DialogFileChooser>();
    return *installed();
}

void FileChooser::setCurrent(std::shared_ptr<FileChooser> chooser)
{
    installed() = std::move(chooser);
}

QStringList FileChooser::imageNameFilters()
{
    QStringList patterns;
    // A format such as png becomes "*.png"; all patterns are joined by spaces into a single
    // "Images (...)" filter.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return {L10n::tr("Images") + QStringLiteral(" (") + patterns.join(u' ') + u')'};
}

QStringList FileChooser::videoNameFilters()
{
    QStringList patterns;
    const QList<QMimeType> types = QMimeDatabase().allMimeTypes();
    for (const QMimeType &type : types) {
        if (!type.name().startsWith(u"video/"))
            continue;
        for (const QString &pattern : type.globPatterns()) {
            // Several video types can share a glob pattern, so each pattern is kept once and the
            // list sorted.
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    }
    patterns.sort();
    return {L10n::tr("Videos") + QStringLiteral(" (") + patterns.join(u' ') + u')'};
}

void DialogFileChooser::chooseFile(QWidget *parent, const FileChooserRequest &request,
                                   Completion completion)
{
    auto *dialog = new QFileDialog(parent, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(request.nameFilters);
    dialog->setDirectory(DialogFolders::startFolder(request.dialog, request.documentPath));
    if (!request.acceptLabel.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    // The QPointer turns null if the parent is destroyed before the dialog finishes.
    const QPointer<QWidget> owner(parent);
    QObject::connect(
        dialog, &QDialog::finished, dialog,
        [dialog, owner, asking = request.dialog, completion = std::move(completion)](int result) {
            QString path;
            // A cancel, or an accept with no selection, leaves the path empty; the folder is
            // remembered only for a real choice.
            if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
                const QFileInfo chosen(dialog->selectedFiles().constFirst());
                path = chosen.absoluteFilePath();
                DialogFolders::remember(asking, chosen.absolutePath());
            }
            if (owner)
                completion(path);
        });
    // open() returns at once; the answer arrives only through the finished handler.
    dialog->open();
}

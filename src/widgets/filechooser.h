#pragma once

#include "platform/dialogfolders.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// What a form asks of a file chooser: one existing file, picked without blocking.
struct FileChooserRequest
{
    QString title;
    QString acceptLabel;
    QStringList nameFilters;
    // Which dialog asks, and the file of the document it asks for (empty while untitled): the
    // dialog starts beside the document, or where the user last chose a file in it.
    DialogFolders::Dialog dialog = DialogFolders::Dialog::image;
    QString documentPath;
};

// Forms pick media files through this seam so that tests can answer without a dialog.
class FileChooser
{
public:
    // Called once: with the chosen file's absolute path, or with an empty text when cancelled.
    using Completion = std::function<void(const QString &path)>;

    virtual ~FileChooser();
    virtual void chooseFile(QWidget *parent, const FileChooserRequest &request,
                            Completion completion) = 0;

    // The chooser forms use; tests install their own and restore the standard one with null.
    static FileChooser &current();
    static void setCurrent(std::shared_ptr<FileChooser> chooser);

    // Name filters for every image format Qt can read, and for every video type known to the
    // MIME database.
    static QStringList imageNameFilters();
    static QStringList videoNameFilters();
};

// A Qt file dialog (never the platform's, so the accept label shows everywhere), opened with
// open() in the request's start folder (see DialogFolders), which remembers the folder of a
// chosen file. The form that asked may be rebuilt while it is up, so the completion runs only
// while the parent lives.
class DialogFileChooser : public FileChooser
{
public:
    void chooseFile(QWidget *parent, const FileChooserRequest &request,
                    Completion completion) override;
};

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The questions document handling asks the user. Each one is a modal dialog; tests put answers
// in their place by overriding.
class DocumentDialogs
{
public:
    enum class SaveChoice
    {
        save,
        dontSave,
        cancel
    };
    enum class ChangedFileChoice
    {
        saveAnyway,
        revert,
        cancel
    };

    virtual ~DocumentDialogs();

    // The project files to open; empty when the user cancels.
    virtual QStringList chooseFilesToOpen(QWidget *parent);
    // Where to save, starting from `suggestedPath`; empty when the user cancels.
    virtual QString chooseSaveLocation(QWidget *parent, const QString &suggestedPath);
    // `message` says what failed, `details` why; both are shown as plain text.
    virtual void showError(QWidget *parent, const QString &message, const QString &details);
    // Asked before an edited document closes.
    virtual SaveChoice askToSaveChanges(QWidget *parent, const QString &documentName);
    // Asked, window-modal, before a save would overwrite the document's file that another
    // program has changed since the document was read from it or saved to it.
    virtual ChangedFileChoice askAboutChangedFile(QWidget *parent, const QString &documentName);
};

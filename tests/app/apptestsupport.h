#pragma once

#include "app/documentcontroller.h"
#include "app/documentdialogs.h"
#include "app/documentwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QStringList>

// Answers the document dialogs from queues filled by the test and records what was asked.
class FakeDialogs : public DocumentDialogs
{
public:
    struct Error
    {
        QString message;
        QString details;
    };

    QStringList filesToOpen;
    QStringList saveLocations;                   // taken in order; empty or exhausted: cancelled
    QList<SaveChoice> saveChoices;               // taken in order; exhausted: cancel
    QStringList suggestedPaths;                  // what Save As suggested
    QStringList savePrompts;                     // the document names asked about
    QList<ChangedFileChoice> changedFileChoices; // taken in order; exhausted: cancel
    QStringList changedFilePrompts;              // the document names asked about
    QList<Error> errors;

    QStringList chooseFilesToOpen(QWidget *) override { return filesToOpen; }
    QString chooseSaveLocation(QWidget *, const QString &suggestedPath) override
    {
        suggestedPaths << suggestedPath;
        return saveLocations.isEmpty() ? QString() : saveLocations.takeFirst();
    }
    void showError(QWidget *, const QString &message, const QString &details) override
    {
        errors.append({message, details});
    }
    SaveChoice askToSaveChanges(QWidget *, const QString &documentName) override
    {
        savePrompts << documentName;
        return saveChoices.isEmpty() ? SaveChoice::cancel : saveChoices.takeFirst();
    }
    ChangedFileChoice askAboutChangedFile(QWidget *, const QString &documentName) override
    {
        changedFilePrompts << documentName;
        return changedFileChoices.isEmpty() ? ChangedFileChoice::cancel
                                            : changedFileChoices.takeFirst();
    }

    // Puts a fake in the controller's place and returns it; it lives as long as the controller.
    static FakeDialogs &install(DocumentController &controller)
    {
        auto *fake = new FakeDialogs;
        controller.setDialogs(std::unique_ptr<DocumentDialogs>(fake));
        return *fake;
    }
};

// Closed windows delete themselves on the event loop's next turn.
inline void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void renameProject(DocumentWindow *window, const QString &name)
{
    window->binding().modify(
        [&](StalloraDocument &document) { document.project.metadata.name = name; });
}

// The project with `modified` taken from `other`: the writer stamps the copy it stores.
inline KioskProject withModifiedOf(KioskProject project, const KioskProject &other)
{
    project.metadata.modified = other.metadata.modified;
    return project;
}

#pragma once

#include "model/kioskproject.h"
#include "preview/jobprogresssheet.h"

#include <functional>

class KioskDeployManager;

// The deploy sheet: tells what deployment makes, asks for a destination folder, deploys the
// project it was given there and follows the job's progress and log, then shows the outcome
// and, after a success, offers to reveal the folder that holds the bundle.
//
// Each sheet has its own manager, so every opening starts afresh. Closing the sheet does not
// stop a deployment: the job writes all its files, and its reports go nowhere.
class KioskDeployView : public JobProgressSheet
{
    Q_OBJECT

public:
    // Asks the user for a folder, starting in `startFolder`; empty when none was chosen.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &startFolder)>;
    // Shows a folder in the file manager.
    using FolderRevealer = std::function<void(const QString &folder)>;

    // Without a chooser or a revealer the sheet uses the file dialog and the desktop's file
    // manager.
    explicit KioskDeployView(const KioskProject &project, QWidget *parent = nullptr,
                             FolderChooser chooseFolder = {}, FolderRevealer revealFolder = {});
    ~KioskDeployView() override;

    KioskDeployManager *deployManager() const { return m_manager; }

    // The file the project was saved in, empty while untitled: the folder panel starts beside it
    // (see DialogFolders).
    void setDocumentPath(const QString &path) { m_documentPath = path; }

    // "Generate Content...": asks for a folder and starts deploying into it.
    void generateContent();
    // "Reveal Folder": shows the folder the last bundle was written to.
    void revealFolder();

    QLabel *titleLabel() const { return m_title; }
    QWidget *instructions() const { return m_instructions; }
    QLabel *bundleNameLine() const { return m_bundleNameLine; }
    // The success or failure text, shown while the outcome is known.
    QLabel *outcomeLabel() const { return statusText(); }
    QPushButton *actionButton() const { return action(); }

private:
    QWidget *makeInstructions();
    void refresh();
    void runAction();

    const KioskProject m_project;
    QString m_documentPath;
    KioskDeployManager *m_manager;
    FolderChooser m_chooseFolder;
    FolderRevealer m_revealFolder;

    QLabel *m_title;
    QWidget *m_instructions;
    QLabel *m_bundleNameLine;
};

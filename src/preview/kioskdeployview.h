#pragma once

#include "model/kioskproject.h"

#include <QDialog>

#include <functional>

class KioskDeployManager;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The deploy sheet: tells what deployment makes, asks for a destination folder, deploys the
// project it was given there and follows the job's progress and log, then shows the outcome
// and, after a success, offers to reveal the folder that holds the bundle.
//
// Each sheet has its own manager, so every opening starts afresh. Closing the sheet does not
// stop a deployment: the job writes all its files, and its reports go nowhere.
class KioskDeployView : public QDialog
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

    // The whole percent shown for a progress from 0 to 1, cut towards zero.
    static qint64 percentage(double progress) { return qint64(progress * 100); }

    KioskDeployManager *deployManager() const { return m_manager; }

    // The file the project was saved in, empty while untitled: the folder panel starts beside it
    // (see DialogFolders).
    void setDocumentPath(const QString &path) { m_documentPath = path; }

    // "Generate Content...": asks for a folder and starts deploying into it.
    void generateContent();
    // "Reveal Folder": shows the folder the last bundle was written to.
    void revealFolder();

    QLabel *titleLabel() const { return m_title; }
    QWidget *progressArea() const { return m_progressArea; }
    QWidget *outcomeArea() const { return m_outcomeArea; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *percentageLabel() const { return m_percentage; }
    QListWidget *logList() const { return m_log; }
    QWidget *instructions() const { return m_instructions; }
    QLabel *bundleNameLine() const { return m_bundleNameLine; }
    // The success or failure text, shown while the outcome is known.
    QLabel *outcomeLabel() const { return m_outcomeText; }
    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    void refresh();
    void refreshLog();
    void runAction();

    const KioskProject m_project;
    QString m_documentPath;
    KioskDeployManager *m_manager;
    FolderChooser m_chooseFolder;
    FolderRevealer m_revealFolder;

    QLabel *m_title;
    QStackedWidget *m_middle;
    QWidget *m_progressArea;
    QProgressBar *m_progressBar;
    QLabel *m_percentage;
    QListWidget *m_log;
    QWidget *m_outcomeArea;
    QWidget *m_instructions;
    QLabel *m_bundleNameLine;
    QWidget *m_outcome;
    QLabel *m_outcomeSymbol;
    QLabel *m_outcomeText;
    QPushButton *m_actionButton;
    QPushButton *m_closeButton;
};

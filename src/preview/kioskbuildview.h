#pragma once

#include "model/kioskproject.h"

#include <QDialog>

class KioskBuildManager;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The build sheet: checks the project it was given and follows the build's progress and log,
// then shows the outcome. Each sheet has its own manager, so every opening starts idle.
class KioskBuildView : public QDialog
{
    Q_OBJECT

public:
    explicit KioskBuildView(const KioskProject &project, QWidget *parent = nullptr);
    ~KioskBuildView() override;

    KioskBuildManager *buildManager() const { return m_manager; }

    // "Build Application": builds the project from the event loop, once control returns to it.
    void startBuild();

    QWidget *progressArea() const { return m_progressArea; }
    QWidget *outcomeArea() const { return m_outcomeArea; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *percentageLabel() const { return m_percentage; }
    QListWidget *logList() const { return m_log; }
    // The line that tells the build's state: ready, succeeded or failed.
    QLabel *statusLabel() const { return m_statusText; }
    QPushButton *buildButton() const { return m_buildButton; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    void refresh();
    void refreshLog();

    const KioskProject m_project;
    KioskBuildManager *m_manager;

    QStackedWidget *m_middle;
    QWidget *m_progressArea;
    QProgressBar *m_progressBar;
    QLabel *m_percentage;
    QListWidget *m_log;
    QWidget *m_outcomeArea;
    QWidget *m_status;
    QLabel *m_statusSymbol;
    QLabel *m_statusText;
    QPushButton *m_buildButton;
    QPushButton *m_closeButton;
};

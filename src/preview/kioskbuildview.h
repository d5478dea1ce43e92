#pragma once

#include "model/kioskproject.h"
#include "preview/jobprogresssheet.h"

class KioskBuildManager;

// The build sheet: checks the project it was given and follows the build's progress and log,
// then shows the outcome. Each sheet has its own manager, so every opening starts idle.
class KioskBuildView : public JobProgressSheet
{
    Q_OBJECT

public:
    explicit KioskBuildView(const KioskProject &project, QWidget *parent = nullptr);
    ~KioskBuildView() override;

    KioskBuildManager *buildManager() const { return m_manager; }

    // "Build Application": builds the project from the event loop, once control returns to it.
    void startBuild();

    // The line that tells the build's state: ready, succeeded or failed.
    QLabel *statusLabel() const { return statusText(); }
    QPushButton *buildButton() const { return action(); }

private:
    void refresh();

    const KioskProject m_project;
    KioskBuildManager *m_manager;
};

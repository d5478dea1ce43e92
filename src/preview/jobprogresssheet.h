#pragma once

#include "deploy/jobstatus.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// What the build and the deploy sheets share: a middle that shows, while the job runs, the
// progress area (the bar, the percentage and the log) and otherwise the outcome area (the line
// that tells the job's state, above the action button); and the "Close" button. Each sheet lays
// out its own column around them, gives the texts and decides what the action does.
class JobProgressSheet : public QDialog
{
    Q_OBJECT

public:
    // The whole percent shown for a progress from 0 to 1, cut towards zero.
    static qint64 percentage(double progress) { return qint64(progress * 100); }

    QWidget *progressArea() const { return m_progressArea; }
    QWidget *outcomeArea() const { return m_outcomeArea; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *percentageLabel() const { return m_percentage; }
    QListWidget *logList() const { return m_log; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    // The texts of the state line: `idle` for a sheet whose job has not run (none when empty),
    // `success` after a success, and `failurePrefix` before a failure's message.
    struct StatusTexts
    {
        QString idle;
        QString success;
        QString failurePrefix;
    };

    // Both sheets are this wide, with this inset on every side.
    static constexpr int sheetWidth = 500;
    static constexpr int sheetInset = 40;
    static constexpr int contentWidth = sheetWidth - 2 * sheetInset;

    explicit JobProgressSheet(QWidget *parent);

    // The stack of the two areas, for the sheet's column.
    QStackedWidget *middle() const { return m_middle; }
    QLabel *statusText() const { return m_statusText; }
    QPushButton *action() const { return m_actionButton; }

    // Puts `widget` in the outcome area, above the state line.
    void addAboveStatus(QWidget *widget);

    // Shows the progress area while `running`, otherwise the outcome area; sets the bar to
    // `progress` and the percentage line to `percentageText`.
    void showProgress(bool running, double progress, const QString &percentageText);
    // Sets the state line for `status`: the idle text in the secondary colour, the success text
    // in green behind a check mark, the failure in red behind a cross; nothing while running.
    void showStatus(const JobStatus &status, const StatusTexts &texts);
    // Shows the lines of `log`, which only grows until a new job empties it.
    void showLog(const QStringList &log);

private:
    void makeProgressArea();
    void makeOutcomeArea();

    QStackedWidget *m_middle;
    QWidget *m_progressArea;
    QProgressBar *m_progressBar;
    QLabel *m_percentage;
    QListWidget *m_log;
    QWidget *m_outcomeArea;
    QWidget *m_status;
    QLabel *m_statusSymbol;
    QLabel *m_statusText;
    QPushButton *m_actionButton;
    QPushButton *m_closeButton;
};

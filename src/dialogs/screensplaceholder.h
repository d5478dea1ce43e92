#pragma once

#include <QWidget>

class QLabel;

// The screens palette's empty states: a large symbol, a title and a message, centred.
class ScreensPlaceholder : public QWidget
{
    Q_OBJECT

public:
    ScreensPlaceholder(const QString &title, const QString &message, QWidget *parent = nullptr);

    QString title() const;

private:
    QLabel *m_title;
};

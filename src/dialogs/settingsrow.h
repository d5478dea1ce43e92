#pragma once

#include <QWidget>

class QLabel;

// One row of a settings form: the title in a column of fixed width beside any control, which
// takes the rest of the row from its left edge and lines up with the top of the title. The
// title is shown as given (callers pass translated text); a long one wraps in its column.
class SettingsRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int titleWidth = 120;

    // Takes `content` as a child.
    SettingsRow(const QString &title, QWidget *content, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QWidget *content() const { return m_content; }

    // The title label of a settings form: plain text, wrapped, subheadline, medium weight.
    static QLabel *makeTitle(const QString &title, QWidget *parent);

private:
    QLabel *m_title;
    QWidget *m_content;
};

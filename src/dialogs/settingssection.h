#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;

// A titled card of a settings form: a symbol in its colour beside the heading, above a faintly
// tinted box with rounded corners that holds the rows. The title is shown as given.
class SettingsSection : public QWidget
{
    Q_OBJECT

public:
    SettingsSection(const QString &title, const QString &icon, const QColor &iconColor,
                    QWidget *parent = nullptr);

    // Where the caller puts the rows, 16 apart.
    QVBoxLayout *contentLayout() const { return m_content; }

private:
    QVBoxLayout *m_content;
};

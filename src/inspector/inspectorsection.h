#pragma once

#include <QWidget>

class QVBoxLayout;

// The titled card around every inspector section: a header row with the symbol in the accent
// colour and the title, then the content, on the control background with rounded corners.
// The title is shown as given (callers pass translated text).
class InspectorSection : public QWidget
{
    Q_OBJECT

public:
    InspectorSection(const QString &title, const QString &icon, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString icon() const { return m_icon; }
    // Where the caller puts the card's content.
    QVBoxLayout *contentLayout() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_icon;
    QVBoxLayout *m_content;
};

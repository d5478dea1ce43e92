#pragma once

#include <QWidget>

class QLabel;

// The header of the component and screen inspectors: a symbol in the accent colour, a title
// and a detail line, both shown verbatim, on an accent tint with rounded corners.
class InspectorContextHeader : public QWidget
{
    Q_OBJECT

public:
    InspectorContextHeader(const QString &icon, const QString &title, const QString &detail,
                           QWidget *parent = nullptr);

    void setContent(const QString &icon, const QString &title, const QString &detail);
    QString icon() const { return m_icon; }
    QString title() const;
    QString detail() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateSymbol();

    QString m_icon;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_detail;
};

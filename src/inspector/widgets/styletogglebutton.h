#pragma once

#include <QAbstractButton>

// A 28 × 28 toggle that keeps no state of its own: the caller sets isActive from its data and
// changes the data on clicked(); the next refresh shows the new state.
class StyleToggleButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit StyleToggleButton(const QString &title, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active = false;
};

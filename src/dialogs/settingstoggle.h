#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

// A settings form row of a title and a switch without text of its own, centred on the title's
// height. Only the user's clicks are reported; setOn() is silent.
class SettingsToggle : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsToggle(const QString &title, QWidget *parent = nullptr);

    bool isOn() const;
    void setOn(bool on);

    QLabel *titleLabel() const { return m_title; }
    QCheckBox *checkBox() const { return m_checkBox; }

signals:
    void toggled(bool on);

private:
    QLabel *m_title;
    QCheckBox *m_checkBox;
};

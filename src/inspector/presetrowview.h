#pragma once

#include "state/componentstylepreset.h"

#include <QLocale>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// One saved preset in the presets sheet: its name and day of saving, with Apply and Delete.
class PresetRowView : public QWidget
{
    Q_OBJECT

public:
    PresetRowView(const ComponentStylePreset &preset, std::function<void()> onApply,
                  std::function<void()> onDelete, QWidget *parent = nullptr);

    const ComponentStylePreset &preset() const { return m_preset; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *dateLabel() const { return m_date; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *deleteButton() const { return m_delete; }

    // The locale's long date without the weekday ("MMMM d, yyyy" in US English).
    static QString dateFormat(const QLocale &locale);
    // "Created " and the day of `date` in the local time zone; no day for a date too far off
    // to be one.
    static QString createdText(const Instant &date, const QLocale &locale = QLocale());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ComponentStylePreset m_preset;
    QLabel *m_name;
    QLabel *m_date;
    QPushButton *m_apply;
    QPushButton *m_delete;
};

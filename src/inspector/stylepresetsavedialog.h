#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the name of a new style preset. The name belongs to whoever opened the dialog: every
// edit is handed back at once, so a cancelled name shows again next time.
class StylePresetSaveDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StylePresetSaveDialog(const QString &name, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void nameEdited(const QString &name);
    // Save was chosen; the dialog closes right after.
    void saveRequested();

private:
    QLineEdit *m_name;
    QPushButton *m_cancel;
    QPushButton *m_save;
};

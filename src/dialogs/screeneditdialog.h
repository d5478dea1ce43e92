#pragma once

#include "model/kioskscreen.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The sheet in which a screen gets a new name. It reads the screen through `read` and, on
// "Save Changes", writes it back with the new name through `write`; every other way out writes
// nothing. The name is stored as typed; only a blank one cannot be saved.
class ScreenEditDialog : public QDialog
{
    Q_OBJECT

public:
    struct Binding
    {
        std::function<KioskScreen()> read;
        std::function<void(const KioskScreen &)> write;
    };

    explicit ScreenEditDialog(Binding binding, QWidget *parent = nullptr);

    // Cuts the dialog off from its screen: closing it afterwards writes nothing.
    void detach();

    QLineEdit *nameField() const { return m_name; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *sizeLabel() const { return m_size; }
    QLabel *countBadge() const { return m_count; }

private:
    void save();
    void updateSaveButton();

    Binding m_binding;
    QLineEdit *m_name;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QLabel *m_size;
    QLabel *m_count;
};

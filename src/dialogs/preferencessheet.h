#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The application's preferences: six values on the "General" tab, each stored in the standard
// user defaults as soon as its control reports a change (the name on every keystroke, pickers
// and the toggle when chosen, the interval when its edit is committed), and the "Editor" and
// "Export" tabs, whose toggles show fixed states and store nothing. Every show reads the stored
// values, showing a default for a key that holds nothing usable without writing it.
//
// A fixed-size window-modal dialog; the caller opens it. "Close" and Escape close it; no button
// answers Return.
class PreferencesSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize tabSize{600, 400};

    explicit PreferencesSheet(QWidget *parent = nullptr);
    ~PreferencesSheet() override;

    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *projectNameField() const { return m_projectName; }
    QComboBox *resolutionPicker() const { return m_resolution; }
    QLineEdit *intervalField() const { return m_interval; }
    QCheckBox *welcomeScreenToggle() const { return m_welcomeScreen; }
    QComboBox *themePicker() const { return m_theme; }
    QComboBox *libraryLocationPicker() const { return m_libraryLocation; }
    QPushButton *closeButton() const { return m_closeButton; }

    // Closing by Escape keeps an interval typed but not committed out of the store.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *makeGeneralTab();
    QWidget *makeEditorTab();
    QWidget *makeExportTab();

    // Shows the stored values.
    void refresh();
    void showInterval();
    void commitInterval();

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_projectName = nullptr;
    QComboBox *m_resolution = nullptr;
    QLineEdit *m_interval = nullptr;
    QCheckBox *m_welcomeScreen = nullptr;
    QComboBox *m_theme = nullptr;
    QComboBox *m_libraryLocation = nullptr;
    QPushButton *m_closeButton = nullptr;
    bool m_closing = false;
};

/*
 * Builds a window-modal dialog with a heading, a prompt, a name field seeded with the given name,
 * and Cancel and Save buttons. Typing is forwarded as nameEdited. Save emits saveRequested and
 * then accepts; Cancel rejects.
 */
#include "inspector/stylepresetsavedialog.h"

#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StylePresetSaveDialog::StylePresetSaveDialog(const QString &name, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(L10n::tr("Save Style Preset"));
    setWindowModality(Qt::WindowModal);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(8);
    QLabel *title = WidgetStyle::label(L10n::tr("Save Style Preset"), this);
    title->setFont(WidgetStyle::headlineFont(title->font()));
    column->addWidget(title);
    column->addWidget(WidgetStyle::label(L10n::tr("Enter a name for this style preset"), this));

    m_name = new QLineEdit(name, this);
    m_name->setPlaceholderText(L10n::tr("Preset Name"));
    m_name->setMinimumWidth(260);
    column->addWidget(m_name);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(L10n::tr("Cancel"), this);
    // With auto-default off on Cancel, pressing Enter in the name field triggers Save, the default
    // button.
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(L10n::tr("Save"), this);
    m_save->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addSpacing(4);
    column->addLayout(buttons);

    // textEdited fires only for user edits, not for the text the field was created with, so
    // seeding the name sends nothing back.
    connect(m_name, &QLineEdit::textEdited, this, &StylePresetSaveDialog::nameEdited);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Receivers run before accept() closes the dialog.
        emit saveRequested();
        accept();
    });
}

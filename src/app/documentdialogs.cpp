/*
 * Puts up the modal dialogs of document handling: file pickers for opening and saving, an error
 * box, and two questions whose buttons map to the header's choice enums. Each message box uses
 * plain-text format, so names inside the text are shown literally. The open and save pickers share
 * one name filter built from the project extension. Every method runs its dialog with exec() and
 * returns only once the user has answered; nothing is kept between calls.
 */
#include "app/documentdialogs.h"

#include "model/stalloradocument.h"
#include "platform/l10n.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Built on each call, so the filter uses whatever translation is installed at that moment.
QString projectFilter()
{
    return L10n::tr("Stallora Projects (*.%1)").arg(StalloraDocument::fileExtension);
}

} // namespace

DocumentDialogs::~DocumentDialogs() = default;

QStringList DocumentDialogs::chooseFilesToOpen(QWidget *parent)
{
    // An empty starting directory lets the dialog choose its own folder. A cancelled dialog gives
    // the empty list the header promises.
    return QFileDialog::getOpenFileNames(parent, L10n::tr("Open"), QString(), projectFilter());
}

QString DocumentDialogs::chooseSaveLocation(QWidget *parent, const QString &suggestedPath)
{
    // A dialog object rather than the static helper, so that a default suffix can be set on it.
    QFileDialog dialog(parent, L10n::tr("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(projectFilter());
    // The dialog adds the extension before it asks about replacing a file, so the question is
    // about the file that will really be written.
    dialog.setDefaultSuffix(StalloraDocument::fileExtension);
    dialog.selectFile(suggestedPath);
    // A cancelled dialog and an accepted one with no selection both return an empty string, which
    // callers read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void DocumentDialogs::showError(QWidget *parent, const QString &message, const QString &details)
{
    // One plain-text label: the informative label of QMessageBox would guess at rich text, and
    // file names and project data may contain markup.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    details.isEmpty() ? message : message + QStringLiteral("\n\n") + details,
                    QMessageBox::Ok, parent);
    // Details go below the message after a blank line; with no details, only the message is shown.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

DocumentDialogs::SaveChoice DocumentDialogs::askToSaveChanges(QWidget *parent,
                                                              const QString &documentName)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    L10n::tr("Do you want to save the changes made to the document \u201C%1\u201D?")
                            .arg(documentName) +
                        QStringLiteral("\n\n") +
                        L10n::tr("Your changes will be lost if you don\u2019t save them."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    // Only the label changes: the button keeps its Discard role, so exec() still returns
    // QMessageBox::Discard when it is clicked.
    box.button(QMessageBox::Discard)->setText(L10n::tr("Don\u2019t Save"));
    // Return saves and Escape cancels.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::save;
    case QMessageBox::Discard:
        return SaveChoice::dontSave;
    default:
        // Cancel, and any other way the box is closed, come back as cancel.
        return SaveChoice::cancel;
    }
}

DocumentDialogs::ChangedFileChoice DocumentDialogs::askAboutChangedFile(QWidget *parent,
                                                                        const QString &documentName)
{
    QMessageBox box(
        QMessageBox::Warning, QCoreApplication::applicationName(),
        L10n::tr("The file of the document \u201C%1\u201D has been changed by another application "
                 "since it was opened or saved.")
                .arg(documentName) +
            QStringLiteral("\n\n") +
            L10n::tr("Saving replaces the other application\u2019s changes. Reverting replaces "
                     "the changes made here with the file as it now is."),
        QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::WindowModal);
    QPushButton *saveAnyway = box.addButton(L10n::tr("Save Anyway"), QMessageBox::AcceptRole);
    QPushButton *revert = box.addButton(L10n::tr("Revert"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(L10n::tr("Cancel"), QMessageBox::RejectRole);
    // Nothing is overwritten or thrown away by a stray Return.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // For custom buttons, exec() returns no usable button code, so the answer is read from
    // clickedButton() instead.
    box.exec();
    if (box.clickedButton() == saveAnyway)
        return ChangedFileChoice::saveAnyway;
    if (box.clickedButton() == revert)
        return ChangedFileChoice::revert;
    // Anything other than the two named buttons counts as cancel.
    return ChangedFileChoice::cancel;
}

/*
 * Builds the modal "Update Available" sheet from the UpdateInfo it keeps: a large bold title, the
 * offered version, a scrolling block of release notes when there are any, and Cancel and Download
 * buttons. Cancel rejects the dialog. Download first checks the address with UpdateChecker, opens
 * it only if the check passes, and then accepts the dialog.
 */
#include "app/updateview.h"

#include "platform/l10n.h"
#include "platform/linkopener.h"
#include "platform/updatechecker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

UpdateView::UpdateView(UpdateInfo info, QWidget *parent) : QDialog(parent), m_info(std::move(info))
{
    setObjectName(QStringLiteral("updateView"));
    setWindowTitle(L10n::tr("Update Available"));
    // Window modality blocks only the parent window's hierarchy, so the application's other
    // windows stay usable.
    setWindowModality(Qt::WindowModal);
    setFixedSize(fixedSize);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    // This stretch and the one added after the buttons share the spare height equally, which
    // centres the content vertically in the fixed 400×300 size.
    layout->addStretch(1);

    auto *title = new QLabel(L10n::tr("Update Available"));
    QFont titleFont = font();
    // The title is 1.6 times the dialog's font size, so a 13-point font gives 20.8 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The version and the notes come from the network: shown as plain text, never as markup.
    auto *version = new QLabel(L10n::tr("Version %1").arg(m_info.version));
    version->setObjectName(QStringLiteral("version"));
    version->setTextFormat(Qt::PlainText);
    version->setAlignment(Qt::AlignCenter);
    QFont headline = font();
    headline.setBold(true);
    version->setFont(headline);
    version->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(version);

    // The notes are optional. Without them there is no scroll area, and the two stretches take up
    // the freed height.
    if (m_info.releaseNotes) {
        auto *notes = new QLabel(*m_info.releaseNotes);
        notes->setObjectName(QStringLiteral("releaseNotes"));
        notes->setTextFormat(Qt::PlainText);
        notes->setWordWrap(true);
        notes->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *scroll = new QScrollArea;
        scroll->setWidget(notes);
        // A resizable widget keeps the label as wide as the viewport, so word wrap works while the
        // horizontal scroll bar is off.
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The 200-pixel cap keeps long notes from pushing the buttons out of the 300-pixel-high
        // sheet.
        scroll->setMaximumHeight(200);
        layout->addWidget(scroll);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    auto *cancel = new QPushButton(L10n::tr("Cancel"));
    auto *downloadButton = new QPushButton(L10n::tr("Download"));
    downloadButton->setObjectName(QStringLiteral("download"));
    // As the default button, Download is triggered by Return.
    downloadButton->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(downloadButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(downloadButton, &QPushButton::clicked, this, &UpdateView::download);
}

void UpdateView::download()
{
    // The file names any address it likes; only a real https page is handed to the browser.
    if (UpdateChecker::isSafeDownloadAddress(m_info.downloadURL))
        LinkOpener::open(QUrl(m_info.downloadURL, QUrl::StrictMode));
    // The dialog is accepted whether or not the address passed the check, so Download always
    // closes the sheet.
    accept();
}

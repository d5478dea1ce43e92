/*
 * Builds the shared dialog for editing a text area's rich text: a toolbar row above the edit on
 * the text background, and a Cancel and Save row below. The text is not read when the sheet is
 * built but the first time it is shown, from whatever the subclass's sourceComponent() returns
 * then, and a timer marks the end of that load 300 ms later. Save calls the subclass's
 * saveRichText() and then accepts, and every change in the edit goes to textChanged().
 * withEditedText() turns the edited document back into the stored "text" and "richTextData"
 * properties.
 */
#include "components/richtextsheet.h"

#include "components/richtextedit.h"
#include "components/richtexttoolbar.h"
#include "model/componentproperties.h"
#include "platform/l10n.h"
#include "platform/richtext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

// Stored text, never translated.
const QString RichTextSheet::placeholderText = QStringLiteral("Type here...");

namespace {

// How long after a sheet appears its text counts as still loading.
constexpr std::chrono::milliseconds loadingTime(300);

} // namespace

RichTextSheet::RichTextSheet(QWidget *parent) : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setMinimumSize(800, 600);

    m_editor = new RichTextEdit(this);
    // The edit is made first because the toolbar connects to its signals and reads its format as
    // soon as it is built.
    m_toolbar = new RichTextToolbar(m_editor, this);
    m_cancel = new QPushButton(L10n::tr("Cancel"), this);
    m_save = new QPushButton(L10n::tr("Save"), this);
    m_save->setDefault(true);

    // One padding, the style's own layout margin, is used on each side. The outer column has none,
    // so the text background reaches the dialog's edges.
    const int padding = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *toolbarRow = new QHBoxLayout;
    toolbarRow->setContentsMargins(padding, padding, padding, 0);
    toolbarRow->addWidget(m_toolbar);
    column->addLayout(toolbarRow);

    // The text on the text background, padded from the sheet's edges.
    auto *textArea = new QWidget(this);
    textArea->setBackgroundRole(QPalette::Base);
    textArea->setAutoFillBackground(true);
    auto *textRow = new QVBoxLayout(textArea);
    textRow->setContentsMargins(padding, padding, padding, padding);
    textRow->addWidget(m_editor);
    // A stretch factor of 1 gives the text every bit of height the toolbar and button rows leave.
    column->addWidget(textArea, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(padding, padding, padding, padding);
    buttonRow->addWidget(m_cancel);
    buttonRow->addStretch();
    buttonRow->addWidget(m_save);
    column->addLayout(buttonRow);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // saveRichText() runs before accept(), so the edited text has been handed back by the time the
    // dialog reports that it was accepted.
    connect(m_save, &QPushButton::clicked, this, [this] {
        saveRichText();
        accept();
    });
    connect(m_editor, &QTextEdit::textChanged, this, [this] { textChanged(); });
}

RichTextSheet::~RichTextSheet() = default;

void RichTextSheet::loadText()
{
    // Passing the placeholder means a component with no stored text opens showing it.
    m_editor->setTextDocument(
        *RichText::documentForProperties(sourceComponent().properties, placeholderText));
}

void RichTextSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // std::exchange returns the old value, so only the first show loads text. Later shows, for
    // example after a hide, keep what was typed.
    if (std::exchange(m_hasAppeared, true))
        return;
    // The component may have changed since the sheet was built.
    loadText();
    // The sheet is the timer's context, so the flag is never set on a sheet that has already been
    // destroyed.
    QTimer::singleShot(loadingTime, this, [this] { m_hasLoadedInitialText = true; });
}

PlacedComponent RichTextSheet::withEditedText(PlacedComponent base) const
{
    // textDocument() returns a copy with the margins scaled back from the edit's resolution to the
    // stored measures.
    const std::unique_ptr<QTextDocument> edited = m_editor->textDocument();
    const QTextDocument &document = *edited;
    base.properties.insert(PropertyKeys::text, RichText::plainText(document));
    // An empty result removes the old "richTextData", so the new plain "text" is not hidden behind
    // stale rich text.
    if (const auto rich = RichText::encodeRichTextData(document))
        base.properties.insert(PropertyKeys::richTextData, *rich);
    else
        base.properties.remove(PropertyKeys::richTextData);
    return base;
}

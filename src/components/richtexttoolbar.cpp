/*
 * Builds the formatting toolbar for a RichTextEdit: family and size boxes, checkable bold, italic,
 * underline, strikethrough and superscript actions, a text colour picker, an exclusive alignment
 * group, and indent steps. User actions flow to the edit through merge(), setAlignment() or
 * changeIndent(), and each one hands focus back to the edit. In the other direction, the edit's
 * currentCharFormatChanged and cursorPositionChanged signals drive showFormat() and
 * showAlignment(), which set the controls to match the text at the cursor. The constructor uses
 * the edit at once, so it must be given a built edit.
 */
#include "components/richtexttoolbar.h"

#include "components/richtextedit.h"
#include "platform/l10n.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// The widest indent the stored form reads back.
constexpr int maxIndentSteps = 44;
// The smallest size the stored form keeps.
constexpr double minPointSize = 2;
// Typed sizes outside 2 to 1638 points are clamped into that range rather than rejected.
constexpr double maxPointSize = 1638;

// Draws a black "A" above a 14 by 4 bar of `colour` along the bottom of a transparent 16 by 16
// pixmap. This is the text colour action's icon.
QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRectF(1, 11, 14, 4), colour);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, -1, 16, 13), Qt::AlignCenter, QStringLiteral("A"));
    painter.end();
    return QIcon(pixmap);
}

// Uses up to six significant digits with no trailing zeros, so 12 shows as "12" and 10.5 as
// "10.5".
QString sizeText(double size)
{
    return QString::number(size, 'g', 6);
}

} // namespace

RichTextToolbar::RichTextToolbar(RichTextEdit *edit, QWidget *parent)
    : QToolBar(parent), m_edit(edit)
{
    setMovable(false);
    setFloatable(false);

    m_family = new QFontComboBox(this);
    m_family->setToolTip(L10n::tr("Font"));
    addWidget(m_family);
    // textActivated comes only from the user. When showFormat() sets the box to match the cursor,
    // it never writes a family back into the text.
    connect(m_family, &QComboBox::textActivated, this, [this](const QString &family) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        merge(format);
    });

    m_size = new QComboBox(this);
    m_size->setEditable(true);
    m_size->setToolTip(L10n::tr("Size"));
    // standardSizes() gives whole sizes only. Because the box is editable, any other size can be
    // typed in.
    for (const int size : QFontDatabase::standardSizes())
        m_size->addItem(QString::number(size));
    addWidget(m_size);
    connect(m_size, &QComboBox::textActivated, this, [this](const QString &text) {
        bool ok = false;
        const double size = text.toDouble(&ok);
        // Text that is not a number, or is infinite or NaN, changes nothing. "1e9", for example,
        // parses and is clamped to 1638.
        if (!ok || !std::isfinite(size))
            return;
        QTextCharFormat format;
        format.setFontPointSize(std::clamp(size, minPointSize, maxPointSize));
        merge(format);
    });

    addSeparator();
    m_bold = addFormatAction(L10n::tr("Bold"), QStringLiteral("B"), QKeySequence::Bold);
    m_italic = addFormatAction(L10n::tr("Italic"), QStringLiteral("I"), QKeySequence::Italic);
    m_underline =
        addFormatAction(L10n::tr("Underline"), QStringLiteral("U"), QKeySequence::Underline);
    m_strikeOut = addFormatAction(L10n::tr("Strikethrough"), QStringLiteral("S"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    // Each action's font shows its own effect wherever the action draws its text rather than an
    // icon.
    QFont font = m_bold->font();
    font.setBold(true);
    m_bold->setFont(font);
    font = m_italic->font();
    font.setItalic(true);
    m_italic->setFont(font);
    font = m_underline->font();
    font.setUnderline(true);
    m_underline->setFont(font);
    font = m_strikeOut->font();
    font.setStrikeOut(true);
    m_strikeOut->setFont(font);
    // triggered carries the new checked state. Turning bold off sets Normal weight explicitly,
    // which overrides bold inherited by a merge.
    connect(m_bold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        merge(format);
    });
    connect(m_italic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        merge(format);
    });
    connect(m_underline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        merge(format);
    });
    connect(m_strikeOut, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontStrikeOut(on);
        merge(format);
    });

    m_colour = addAction(L10n::tr("Text Color"));
    connect(m_colour, &QAction::triggered, this, &RichTextToolbar::chooseColour);

    addSeparator();
    m_alignment = new QActionGroup(this);
    // These strings are untranslated keys, passed through L10n::tr when each action is built.
    const struct
    {
        const char *text;
        const char *iconText;
        const char *icon;
        Qt::Alignment alignment;
    } alignments[] = {
        {"Align Left", "Left", "format-justify-left", Qt::AlignLeft},
        {"Align Center", "Center", "format-justify-center", Qt::AlignHCenter},
        {"Align Right", "Right", "format-justify-right", Qt::AlignRight},
        {"Justify", "Justify", "format-justify-fill", Qt::AlignJustify},
    };
    for (const auto &a : alignments) {
        QAction *action =
            addAction(QIcon::fromTheme(QString::fromLatin1(a.icon)), L10n::tr(a.text));
        // Shown where the theme has no icon.
        action->setIconText(L10n::tr(a.iconText));
        action->setCheckable(true);
        // showAlignment() compares this stored value with the alignment at the cursor.
        action->setData(int(a.alignment));
        // The group is exclusive by default, so checking one alignment unchecks the others.
        m_alignment->addAction(action);
        const Qt::Alignment alignment = a.alignment;
        // The alignment is captured by value because `a` refers to a local array that is gone once
        // the constructor returns.
        connect(action, &QAction::triggered, this, [this, alignment] {
            m_edit->setAlignment(alignment);
            m_edit->setFocus();
        });
    }

    addSeparator();
    m_outdent = addAction(QIcon::fromTheme(QStringLiteral("format-indent-less")),
                          L10n::tr("Decrease Indent"));
    m_indent = addAction(QIcon::fromTheme(QStringLiteral("format-indent-more")),
                         L10n::tr("Increase Indent"));
    connect(m_outdent, &QAction::triggered, this, [this] { changeIndent(-1); });
    connect(m_indent, &QAction::triggered, this, [this] { changeIndent(1); });
    // Shown where the theme has no icon.
    m_outdent->setIconText(QStringLiteral("⇤"));
    m_indent->setIconText(QStringLiteral("⇥"));

    // An empty key sequence makes addFormatAction() skip the shortcut and the shortcut tooltip.
    m_superscript = addFormatAction(L10n::tr("Superscript"), QStringLiteral("x²"), {});
    connect(m_superscript, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript
                                       : QTextCharFormat::AlignNormal);
        merge(format);
    });

    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &RichTextToolbar::showFormat);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &RichTextToolbar::showAlignment);
    // Called once here so the controls match the starting document before any cursor move or
    // format change.
    showFormat(m_edit->currentCharFormat());
    showAlignment();
}

QAction *RichTextToolbar::addFormatAction(const QString &text, const QString &iconText,
                                          const QKeySequence &keys)
{
    QAction *action = addAction(text);
    action->setIconText(iconText);
    action->setCheckable(true);
    // Only actions that have keys are added to the edit. That is what makes their shortcuts fire
    // while focus is in the edit.
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setToolTip(text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
        // Also while the keyboard is in the edit, not only in the toolbar.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_edit->addAction(action);
    }
    return action;
}

QList<QAction *> RichTextToolbar::alignmentActions() const
{
    return m_alignment->actions();
}

void RichTextToolbar::merge(const QTextCharFormat &format)
{
    // With a selection, only the properties set in `format` change across it. Without one, they
    // change the format that typing at the cursor will use.
    m_edit->mergeCurrentCharFormat(format);
    // Focus goes back to the edit, so typing continues right after a toolbar click.
    m_edit->setFocus();
}

void RichTextToolbar::applyColour(const QColor &colour)
{
    // A cancelled or invalid colour changes nothing.
    if (!colour.isValid())
        return;
    QTextCharFormat format;
    // The stored form keeps opaque colours.
    format.setForeground(QColor(colour.red(), colour.green(), colour.blue()));
    merge(format);
}

void RichTextToolbar::chooseColour()
{
    // open() does not block. The chosen colour arrives through colorSelected, and WA_DeleteOnClose
    // frees the dialog once it closes.
    auto *dialog = new QColorDialog(m_edit->textColor(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, &RichTextToolbar::applyColour);
    dialog->open();
}

void RichTextToolbar::changeIndent(int steps)
{
    QTextCursor cursor = m_edit->textCursor();
    QTextDocument *document = m_edit->document();
    // With no selection, both ends fall in the cursor's block, so only that paragraph changes.
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // A single edit block makes the whole indent change undo in one step.
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Read back, an indent may come as levels plus a margin; it goes out as a margin alone.
        const double indent = format.indent() * document->indentWidth() + format.leftMargin();
        const double step = RichTextEdit::indentStep * m_edit->marginScale();
        // The margin is rounded to the nearest whole step. At a margin scale of 1.25 a step is 45,
        // so a margin of 90 counts as 2 steps; Increase Indent makes it 3, giving 135.
        const int current = int(std::round(indent / step));
        // Levels are cleared so they no longer add to the margin that now holds the whole indent.
        format.setIndent(0);
        // The result is kept between 0 and 44 steps, so Decrease Indent at zero and Increase
        // Indent at the widest change nothing.
        format.setLeftMargin(std::clamp(current + steps, 0, maxIndentSteps) * step);
        QTextCursor(block).setBlockFormat(format);
        // Stopping at the selection's last block leaves the paragraphs after it untouched.
        if (block == last)
            break;
    }
    cursor.endEditBlock();
    m_edit->setFocus();
}

void RichTextToolbar::showFormat(const QTextCharFormat &format)
{
    // resolve() fills in whatever the format leaves unset from the document's default font, which
    // is the edit's font, so text that sets no font shows that font's values.
    const QFont font = format.font().resolve(m_edit->document()->defaultFont());
    const QStringList families = format.fontFamilies().toStringList();
    // A family named by the format comes first. Otherwise the first family of the resolved font is
    // used, falling back to family().
    const QString family =
        families.isEmpty() ? font.families().value(0, font.family()) : families.first();
    m_family->setCurrentFont(QFont(family));
    // A family that is not installed selects the font drawn in its place; the box still names
    // the family that is typed and saved.
    m_family->setEditText(family);
    // A font sized in pixels has no point size, and in that case the size box is left empty.
    m_size->setEditText(font.pointSizeF() > 0 ? sizeText(font.pointSizeF()) : QString());
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    m_strikeOut->setChecked(font.strikeOut());
    m_superscript->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    // Text with no foreground of its own shows the edit palette's text colour in the swatch.
    m_colour->setIcon(swatch(format.foreground().style() == Qt::NoBrush
                                 ? m_edit->palette().color(QPalette::Text)
                                 : format.foreground().color()));
}

void RichTextToolbar::showAlignment()
{
    // Only the horizontal bits are kept, without AlignAbsolute, so the result can equal one of the
    // four values stored in the actions' data.
    const Qt::Alignment current =
        m_edit->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    for (QAction *action : m_alignment->actions())
        action->setChecked(Qt::Alignment(action->data().toInt()) == current);
}

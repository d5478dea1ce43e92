/*
 * Tests the text area editor sheet, its rich text toolbar and the rich text edit. The tests cover
 * which content the sheet opens on, which font typing takes, what save and cancel hand back, how
 * every toolbar format survives a save and a read-back through the RTF codec, and what pasting and
 * resource loading let into the edit. The helpers in the anonymous namespace do four jobs: build a
 * text area component, encode a bold sample as richTextData, decode a saved richTextData property
 * back into an RtfDocument, and read the character format at a position. Tests that click or type
 * show the sheet and wait for it before sending events.
 */
#include "componenttestsupport.h"

#include "common/testsupport.h"

#include "components/richtextedit.h"
#include "components/richtexttoolbar.h"
#include "components/textareaeditorsheet.h"
#include "platform/richtext.h"
#include "platform/rtfcodec.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// The edit's protected paste entry point, as a drop or the clipboard reach it.
struct PasteProbe : RichTextEdit
{
    using RichTextEdit::insertFromMimeData;
};

// Every sheet here edits a 300 by 200 text area carrying only the given properties.
PlacedComponent textArea(StringMap properties)
{
    return componentOf(ComponentType::textArea, {300, 200}, std::move(properties));
}

// Writes the text in bold into a fresh document and encodes it as a richTextData value. The bold
// gives the content a format that plain text could not carry.
QString richTextOf(const QString &text)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(text, bold);
    return RichText::encodeRichTextData(document).value();
}

// Undoes the save path in two steps: a strict base64 decode of richTextData, then the RTF reader.
// Both results are unwrapped with value(), so a caller expects the property to be present and
// readable.
RtfDocument storedRichText(const PlacedComponent &component)
{
    const auto bytes =
        RichText::decodeBase64Strictly(component.properties.value("richTextData")).value();
    return Rtf::read(bytes).value();
}

// Selects characters [from, to) of the edit's text.
void select(QTextEdit &edit, int from, int to)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// A cursor's charFormat is the format of the character before it, so moving to position + 1 reads
// the character at position. For example, formatAt(document, 0) reads the first character. The
// const_cast exists only because QTextCursor takes a non-const document; the cursor only reads.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

// The cases run from highest to lowest precedence. Readable rich text wins over text. Rich text
// that fails the strict base64 decode falls back to text. With neither usable, the placeholder
// shows.
TEST(TextAreaEditorSheet, OpensOnRichTextThenTextThenThePlaceholder)
{
    const struct
    {
        const char *name;
        StringMap properties;
        QString shown;
    } cases[] = {
        {"rich text", {{"richTextData", richTextOf("Rich")}, {"text", "Plain"}}, "Rich"},
        {"rich text that is no base64",
         {{"richTextData", "Rich text!"}, {"text", "Plain"}},
         "Plain"},
        {"unreadable and no text", {{"richTextData", "e1xydGYx"}}, "Type here..."},
        {"nothing", {}, "Type here..."},
    };
    for (const auto &c : cases) {
        // No save happens here, so the save callback is left empty.
        TextAreaEditorSheet sheet(textArea(c.properties), {});
        EXPECT_EQ(RichText::plainText(*sheet.editor()->document()), c.shown) << c.name;
    }
}

// The heading sets its own Courier 18, so it checks that a font written in the text wins over the
// Helvetica 12 default.
TEST(TextAreaEditorSheet, TypingTakesHelvetica12OnlyWhereTheTextSetsNoFont)
{
    RtfDocument heading;
    RtfCharFormat large;
    large.fontFamily = "Courier";
    large.pointSize = 18;
    heading.paragraphs.first().runs.append(RtfRun{"Opening hours", large});
    const QString headingData = *RichText::encodeRichTextData(*RichText::toTextDocument(heading));
    const struct
    {
        const char *name;
        StringMap properties;
        QString family;
        double size;
    } cases[] = {
        {"nothing", {}, "Helvetica", 12},
        {"plain text", {{"text", "Hours"}}, "Helvetica", 12},
        {"a heading", {{"richTextData", headingData}}, "Courier", 18},
    };
    for (const auto &c : cases) {
        TextAreaEditorSheet sheet(textArea(c.properties), {});
        sheet.show();
        // The current format can leave family and size unset. Resolving it against the document's
        // default font fills them in, so the check covers the format and the document default
        // together.
        const QFont typing = sheet.editor()->currentCharFormat().font().resolve(
            sheet.editor()->document()->defaultFont());
        EXPECT_EQ(typing.families().value(0), c.family) << c.name;
        EXPECT_EQ(typing.pointSizeF(), c.size) << c.name;
    }
}

// The toolbar's font, the font typed and the font saved are one, through every way back into
// the sheet: a new text area without rich text, and a heading in a font of its own.
TEST(TextAreaEditorSheet, FontShownIsTypedAndSavedThroughTheRoundTrip)
{
    RtfDocument heading;
    RtfCharFormat large;
    large.fontFamily = "Courier";
    large.pointSize = 18;
    heading.paragraphs.first().runs.append(RtfRun{"Opening hours", large});
    const struct
    {
        const char *name;
        StringMap properties;
        QString family;
        double size;
    } cases[] = {
        {"new text area",
         {{"text", "This is a sample text area with multiple lines of content."}},
         "Helvetica",
         12},
        {"heading",
         {{"richTextData", *RichText::encodeRichTextData(*RichText::toTextDocument(heading))}},
         "Courier",
         18},
    };
    for (const auto &c : cases) {
        PlacedComponent component = textArea(c.properties);
        // Twice: the second time the sheet reads what the first one saved.
        for (int round = 1; round <= 2; ++round) {
            const std::string where = std::string(c.name) + ", round " + std::to_string(round);
            // Stays empty unless the sheet calls the save callback; each round asserts on it after
            // Save.
            std::optional<PlacedComponent> saved;
            TextAreaEditorSheet sheet(component, [&](const PlacedComponent &s) { saved = s; });
            sheet.show();
            // The mouse click below needs a shown, laid-out viewport to land on text.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            RichTextEdit &edit = *sheet.editor();
            const auto expectShown = [&](const char *when) {
                EXPECT_EQ(sheet.toolbar()->familyBox()->currentText(), c.family)
                    << where << ", " << when;
                EXPECT_EQ(sheet.toolbar()->sizeBox()->currentText(), QString::number(c.size))
                    << where << ", " << when;
                const QTextCharFormat typing = edit.currentCharFormat();
                EXPECT_EQ(typing.font().resolve(edit.document()->defaultFont()).pointSizeF(),
                          c.size)
                    << where << ", " << when;
            };
            expectShown("opened");
            // The cursor rectangle at position 0 marks the first line. Clicking 30 pixels right of
            // its centre lands inside the text, and the assertion confirms the cursor moved past
            // the start.
            const QRect firstLine = edit.cursorRect(QTextCursor(edit.document()));
            QTest::mouseClick(edit.viewport(), Qt::LeftButton, {},
                              firstLine.center() + QPoint(30, 0));
            ASSERT_GT(edit.textCursor().position(), 0) << where;
            expectShown("clicked into the text");
            // Ctrl+A selects everything, and typing replaces it. The typed "Bye" must still take
            // the font the toolbar showed.
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(&edit, "Bye");
            expectShown("typed over everything");
            sheet.saveButton()->click();

            ASSERT_TRUE(saved) << where;
            EXPECT_EQ(saved->properties.value("text"), "Bye") << where;
            const RtfDocument rich = storedRichText(*saved);
            // One paragraph with one run means the whole of "Bye" was saved in a single format.
            ASSERT_EQ(rich.paragraphs.size(), 1) << where;
            ASSERT_EQ(rich.paragraphs[0].runs.size(), 1) << where;
            EXPECT_EQ(rich.paragraphs[0].runs[0].format.fontFamily, c.family) << where;
            EXPECT_EQ(rich.paragraphs[0].runs[0].format.pointSize, c.size) << where;
            // What the canvas draws from the stored text.
            const auto drawn = RichText::documentForProperties(saved->properties);
            // Position 0 is the "B" of "Bye", read from the document built for drawing, not from
            // the edit.
            const QFont font = formatAt(*drawn, 0).font().resolve(drawn->defaultFont());
            EXPECT_EQ(font.families().value(0), c.family) << where;
            EXPECT_EQ(font.pointSizeF(), c.size) << where;
            // The next round opens the sheet on what this round saved.
            component = *saved;
        }
    }
}

// Save must keep the component's id and unrelated properties, and store both the plain text and
// the formats.
TEST(TextAreaEditorSheet, SaveHandsBackTheCopyWithTextAndRichText)
{
    const PlacedComponent original = textArea({{"text", "Old"}, {"backgroundColor", "#FF0000"}});
    std::optional<PlacedComponent> saved;
    TextAreaEditorSheet sheet(original, [&](const PlacedComponent &c) { saved = c; });
    sheet.editor()->setPlainText("First\nSecond");
    // Characters 0 to 5 are "First", so only the first paragraph turns bold.
    select(*sheet.editor(), 0, 5);
    sheet.toolbar()->boldAction()->trigger();
    sheet.saveButton()->click();

    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, original.id);
    EXPECT_EQ(saved->properties.value("backgroundColor"), "#FF0000");
    EXPECT_EQ(saved->properties.value("text"), "First\nSecond");
    const RtfDocument rich = storedRichText(*saved);
    ASSERT_EQ(rich.paragraphs.size(), 2);
    EXPECT_EQ(rich.paragraphs[0].runs.value(0).text, "First");
    EXPECT_TRUE(rich.paragraphs[0].runs.value(0).format.bold);
    EXPECT_FALSE(rich.paragraphs[1].runs.value(0).format.bold);
    // Saving also closes the dialog as accepted.
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

// Cancel must not call the save callback. Saving an untouched new sheet stores the placeholder
// both as text and as rich text.
TEST(TextAreaEditorSheet, SavingWithoutTypingStoresThePlaceholderAndCancelHandsNothingBack)
{
    std::optional<PlacedComponent> saved;
    {
        TextAreaEditorSheet sheet(textArea({}), [&](const PlacedComponent &c) { saved = c; });
        sheet.cancelButton()->click();
        EXPECT_FALSE(saved);
    }
    TextAreaEditorSheet sheet(textArea({}), [&](const PlacedComponent &c) { saved = c; });
    sheet.saveButton()->click();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->properties.value("text"), "Type here...");
    EXPECT_EQ(storedRichText(*saved).paragraphs.value(0).runs.value(0).text, "Type here...");
}

TEST(TextAreaEditorSheet, DropsRichTextTheWriterRefusesSoTheNewTextShows)
{
    std::optional<PlacedComponent> saved;
    TextAreaEditorSheet sheet(textArea({{"richTextData", richTextOf("Old")}}),
                              [&](const PlacedComponent &c) { saved = c; });
    // Written as "\uN?" escapes, this is more RTF than the codec handles.
    QString line(999, QChar(0x4E2D));
    line += '\n';
    // Each line is 999 characters plus a newline, so 1000 characters; 2200 lines give the
    // 2,200,000 characters checked below.
    sheet.editor()->document()->setPlainText(line.repeated(2200));
    sheet.saveButton()->click();
    ASSERT_TRUE(saved);
    // The old "Old" rich text is removed rather than kept, so only the new plain text remains to
    // be drawn.
    EXPECT_FALSE(saved->properties.contains("richTextData"));
    EXPECT_EQ(saved->properties.value("text").size(), 2200 * 1000);
}

// Each step selects a range of the sample text and applies one toolbar command. The positions
// match the words: "bold" 0–4, "italic" 5–11, "under" 12–17, "strike" 18–24, "up" 25–27, "red"
// 28–31 and "big" 32–35. The newline sits at 35, so "right" starts at 36 and "indented" at 42.
TEST(RichTextToolbar, EveryFormatSurvivesSaveAndReadBack)
{
    std::optional<PlacedComponent> saved;
    TextAreaEditorSheet sheet(textArea({}), [&](const PlacedComponent &c) { saved = c; });
    RichTextEdit &edit = *sheet.editor();
    RichTextToolbar &toolbar = *sheet.toolbar();
    edit.setPlainText("bold italic under strike up red big\nright\nindented");
    const struct
    {
        int from, to;
        // An empty range, such as 36 to 36, leaves the cursor in a paragraph for commands that act
        // on whole blocks.
        std::function<void()> apply;
    } steps[] = {
        {0, 4, [&] { toolbar.boldAction()->trigger(); }},
        {5, 11, [&] { toolbar.italicAction()->trigger(); }},
        {12, 17, [&] { toolbar.underlineAction()->trigger(); }},
        {18, 24, [&] { toolbar.strikeOutAction()->trigger(); }},
        {25, 27, [&] { toolbar.superscriptAction()->trigger(); }},
        {28, 31, [&] { toolbar.applyColour(QColor(255, 0, 0, 128)); }},
        {32, 35, [&] { emit toolbar.sizeBox()->textActivated("20"); }},
        {36, 36, [&] { toolbar.alignmentActions().at(2)->trigger(); }},
        {42, 42,
         [&] {
             // Three indents then one outdent leave two steps, which the check reads as 72 points,
             // so one step is 36.
             toolbar.indentAction()->trigger();
             toolbar.indentAction()->trigger();
             toolbar.indentAction()->trigger();
             toolbar.outdentAction()->trigger();
         }},
    };
    for (const auto &step : steps) {
        select(edit, step.from, step.to);
        step.apply();
    }
    sheet.saveButton()->click();
    ASSERT_TRUE(saved);

    const RtfDocument rich = storedRichText(*saved);
    ASSERT_EQ(rich.paragraphs.size(), 3);
    QMap<QString, RtfCharFormat> formats;
    // Runs are keyed by their trimmed text, so spaces carried inside a run do not change its key.
    for (const RtfRun &run : rich.paragraphs[0].runs)
        formats[run.text.trimmed()] = run.format;
    EXPECT_TRUE(formats["bold"].bold);
    EXPECT_TRUE(formats["italic"].italic);
    EXPECT_TRUE(formats["under"].underline);
    EXPECT_TRUE(formats["strike"].strikeOut);
    EXPECT_TRUE(formats["up"].superscript);
    EXPECT_EQ(formats["red"].colour, qRgb(255, 0, 0));
    EXPECT_EQ(formats["big"].pointSize, 20);
    // Sizing "big" must not carry over the bold applied to "bold" in the same paragraph.
    EXPECT_FALSE(formats["big"].bold);
    EXPECT_EQ(rich.paragraphs[1].alignment, RtfAlignment::right);
    EXPECT_EQ(rich.paragraphs[2].leftIndent, 72);
    // The indent keeps going up and down in whole steps on the text read back.
    TextAreaEditorSheet again(*saved, {});
    select(*again.editor(), 42, 42);
    again.toolbar()->outdentAction()->trigger();
    EXPECT_EQ(RichText::fromTextDocument(*again.editor()->textDocument()).paragraphs[2].leftIndent,
              36);
}

// The window is made active and the edit focused so the key presses reach the sheet's shortcuts
// while typing. Each case selects "Shor" (0–4), then expects the format on "h" at position 1 but
// not on "c" at position 5, outside the selection.
TEST(RichTextToolbar, ShortcutsWorkWhileTypingInTheText)
{
    TextAreaEditorSheet sheet(textArea({{"text", "Shortcut"}}), {});
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    RichTextEdit &edit = *sheet.editor();
    edit.setFocus();
    const struct
    {
        QKeyCombination keys;
        std::function<bool(const QTextCharFormat &)> has;
    } cases[] = {
        {Qt::CTRL | Qt::Key_B, [](const auto &f) { return f.fontWeight() == QFont::Bold; }},
        {Qt::CTRL | Qt::Key_I, [](const auto &f) { return f.fontItalic(); }},
        {Qt::CTRL | Qt::Key_U, [](const auto &f) { return f.fontUnderline(); }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_X, [](const auto &f) { return f.fontStrikeOut(); }},
    };
    for (const auto &c : cases) {
        select(edit, 0, 4);
        // QTest::keyClick takes the key and the modifiers separately, so the combination is split.
        QTest::keyClick(&edit, c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_TRUE(c.has(formatAt(*edit.document(), 1))) << c.keys.toCombined();
        EXPECT_FALSE(c.has(formatAt(*edit.document(), 5))) << c.keys.toCombined();
    }
}

TEST(RichTextEdit, PastedMarkupKeepsOnlyCharactersAndToolbarFormats)
{
    QTemporaryDir dir;
    // Were the style sheet read, the bold word would turn green.
    ASSERT_TRUE(writeFile(dir.filePath("style.css"), "b { color: #00FF00 }"));
    // The markup mixes a linked style sheet, a paragraph background, a link, an image, a styled
    // span, a subscript, a list and a table. The checks below show which of these the paste keeps.
    const QString html =
        QString("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body>"
                "<p style=\"background-color: yellow\"><b>Bold</b> <a href=\"https://example.com\">"
                "link</a><img src=\"%2\"> <span style=\"font-size: 20pt; color: #FF0000; "
                "background-color: #00FF00; font-family: Courier\">red</span><sub>low</sub></p>"
                "<ul><li>item</li></ul><table><tr><td>cell</td></tr></table></body></html>")
            .arg(QUrl::fromLocalFile(dir.filePath("style.css")).toString(),
                 QUrl::fromLocalFile(dir.filePath("picture.png")).toString());
    PasteProbe edit;
    QTextCharFormat typing;
    typing.setFontFamilies({"Helvetica"});
    typing.setFontPointSize(12);
    // A typing font of Helvetica 12 is set first, so text with no font of its own, like the link,
    // takes Helvetica.
    edit.mergeCurrentCharFormat(typing);
    QMimeData data;
    data.setHtml(html);
    edit.insertFromMimeData(&data);

    const QTextDocument &document = *edit.document();
    // Only characters remain: the image leaves nothing, and the list item and table cell become
    // plain paragraphs.
    EXPECT_EQ(RichText::plainText(document), "Bold link redlow\nitem\ncell");
    // U+FFFC is the object replacement character that an inline object would leave in the raw
    // text.
    EXPECT_FALSE(document.toRawText().contains(QChar(0xFFFC)));
    const QTextCharFormat bold = formatAt(document, 0);
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    EXPECT_EQ(bold.foreground().style(), Qt::NoBrush);
    // Position 5 is the "l" of "link": the anchor is dropped and the typing font applies.
    const QTextCharFormat link = formatAt(document, 5);
    EXPECT_FALSE(link.isAnchor());
    EXPECT_EQ(link.fontFamilies().toStringList(), QStringList{"Helvetica"});
    // Position 10 is the "r" of "red". Its colour, size and family are kept, but its highlight is
    // not.
    const QTextCharFormat red = formatAt(document, 10);
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(red.fontPointSize(), 20);
    EXPECT_EQ(red.fontFamilies().toStringList(), QStringList{"Courier"});
    EXPECT_EQ(red.background().style(), Qt::NoBrush);
    // Position 13 is the "l" of the subscript "low", which comes back at normal height.
    EXPECT_EQ(formatAt(document, 13).verticalAlignment(), QTextCharFormat::AlignNormal);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.textList(), nullptr) << block.text().toStdString();
        EXPECT_EQ(block.blockFormat().background().style(), Qt::NoBrush);
    }
    EXPECT_EQ(QTextCursor(document.lastBlock()).currentTable(), nullptr);
}

// The pasted plain text takes the bold set at the cursor. Its CRLF becomes one paragraph break,
// and the object replacement character is dropped.
TEST(RichTextEdit, PastedPlainTextTakesTheFormatsAtTheCursor)
{
    PasteProbe edit;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    edit.mergeCurrentCharFormat(bold);
    QMimeData data;
    data.setText(QString("one\r\ntwo") + QChar(0xFFFC) + "three");
    edit.insertFromMimeData(&data);
    EXPECT_EQ(RichText::plainText(*edit.document()), "one\ntwothree");
    // In "one\ntwothree", position 5 is the "w" of "two", inside the pasted text.
    EXPECT_EQ(formatAt(*edit.document(), 5).fontWeight(), QFont::Bold);
}

TEST(RichTextEdit, LoadsNoResource)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    // The file exists and is not empty, so an empty result shows the edit refusing the load, not a
    // missing file.
    ASSERT_TRUE(writeFile(path, "not empty"));
    const QUrl url = QUrl::fromLocalFile(path);
    RichTextEdit edit;
    EXPECT_TRUE(edit.loadResource(QTextDocument::ImageResource, url).isNull());
    EXPECT_TRUE(
        edit.document()->resource(QTextDocument::ImageResource, url).toByteArray().isEmpty());
    // Also in the documents the edit is given.
    edit.setTextDocument(*RichText::documentForProperties({{"text", "x"}}));
    EXPECT_TRUE(
        edit.document()->resource(QTextDocument::ImageResource, url).toByteArray().isEmpty());
    EXPECT_TRUE(
        edit.document()->resource(QTextDocument::StyleSheetResource, url).toByteArray().isEmpty());
}

// Checks that paragraph indents are drawn at the screen's scale beside the text and come back
// unchanged in points.
TEST(RichTextEdit, IndentsKeepTheirSizeBesideTheTextAndComeBackInPoints)
{
    RtfDocument rtf;
    rtf.paragraphs.clear();
    // The first paragraph too: the edit takes it into a paragraph of its own.
    for (const double indent : {0.0, 36.05, 72.0}) {
        RtfParagraph paragraph;
        paragraph.leftIndent = indent;
        paragraph.firstLineIndent = indent == 36.05 ? -18 : 0;
        RtfCharFormat format;
        format.pointSize = 12;
        paragraph.runs.append(RtfRun{"Text", format});
        rtf.paragraphs.append(paragraph);
    }
    RichTextEdit edit;
    edit.resize(400, 200);
    edit.setTextDocument(*RichText::toTextDocument(rtf));
    QTextDocument &shown = *edit.document();
    // Asking for the size lays the document out, so the line positions read below are set.
    shown.size();

    // The screen draws a 12-point font this much larger than the canvas; the indent follows.
    const double scale = edit.marginScale();
    QTextCursor cursor(&shown);
    EXPECT_NEAR(QFontInfo(cursor.charFormat().font()).pixelSize(), 12 * scale, 1);
    const auto lineStart = [&](int block) {
        return shown.findBlockByNumber(block).layout()->lineAt(0).x();
    };
    // The middle paragraph's first line starts at its left indent plus its first-line indent:
    // 36.05 − 18 = 18.05 points, times the scale.
    EXPECT_NEAR(lineStart(1) - lineStart(0), (36.05 - 18) * scale, 0.5);
    EXPECT_NEAR(lineStart(2) - lineStart(0), 72 * scale, 0.5);

    // The first paragraph keeps its own formats in the edit.
    rtf.paragraphs.first().alignment = RtfAlignment::right;
    rtf.paragraphs.first().leftIndent = 18;
    edit.setTextDocument(*RichText::toTextDocument(rtf));
    const RtfParagraph first = RichText::fromTextDocument(*edit.textDocument()).paragraphs.value(0);
    EXPECT_EQ(first.alignment, RtfAlignment::right);
    EXPECT_EQ(first.leftIndent, 18);

    // The indents come back exactly as written, 36.05 and −18, not rounded by the screen scale.
    const RtfParagraph back = RichText::fromTextDocument(*edit.textDocument()).paragraphs.value(1);
    EXPECT_EQ(back.leftIndent, 36.05);
    EXPECT_EQ(back.firstLineIndent, -18);
}

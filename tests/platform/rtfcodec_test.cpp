/*
 * Tests the RTF codec: Rtf::read turns bytes into an RtfDocument of paragraphs holding formatted
 * runs, or refuses them with std::nullopt, and Rtf::write turns a document back into bytes or
 * refuses it. Table-driven cases compare the flattened text of what is read. Other tests check
 * paragraph and character attributes, clamped values, files from other writers, and a
 * write-then-read round trip. Both directions share the limits Rtf::maxBytes and
 * Rtf::maxGroupDepth: input exactly at a cap is read, and input one byte or one group past it is
 * refused.
 */
#include "common/testsupport.h"

#include "platform/rtfcodec.h"

#include <gtest/gtest.h>

namespace {

// The characters of a read document, paragraphs joined by '\n'.
QString textOf(const RtfDocument &document)
{
    // Each paragraph becomes one line. Because the lines are joined, not ended, an empty last
    // paragraph shows as a trailing '\n': "one\par two\par " gives three paragraphs and reads as
    // "one\ntwo\n".
    QStringList paragraphs;
    for (const RtfParagraph &paragraph : document.paragraphs) {
        QString text;
        for (const RtfRun &run : paragraph.runs)
            text += run.text;
        paragraphs.append(text);
    }
    return paragraphs.join(u'\n');
}

// Keeps refusal apart from an empty document: refused input gives std::nullopt, while accepted
// input with no characters gives an empty string.
std::optional<QString> readText(const QByteArray &rtf)
{
    const std::optional<RtfDocument> document = Rtf::read(rtf);
    if (!document)
        return std::nullopt;
    return textOf(*document);
}

RtfDocument readFixture(const char *name)
{
    const QByteArray bytes = readFile(QStringLiteral(STALLORA_TEST_DATA_DIR "/rtf/") + name);
    // EXPECT rather than ASSERT lets the test go on. A missing or refused file then yields a
    // default RtfDocument, so the later size assertions fail cleanly instead of indexing past the
    // end.
    EXPECT_FALSE(bytes.isEmpty()) << name;
    return Rtf::read(bytes).value_or(RtfDocument{});
}

} // namespace

TEST(RtfReader, ReadsCharactersAndEscapes)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"literal braces and backslash", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        {"control word delimiter space is no text", R"({\rtf1 \b  x})", " x"},
        {"line ends in the source are no text", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"paragraphs", R"({\rtf1 one\par two\par })", "one\ntwo\n"},
        {"backslash before a line end is a paragraph", "{\\rtf1 one\\\ntwo}", "one\ntwo"},
        {"line break, tab, special spaces", R"({\rtf1 a\line b\tab c\~d\-e\_f})",
         QString("a") + QChar(0x2028) + "b\tc" + QChar(0xA0) + "d" + QChar(0xAD) + "e" +
             QChar(0x2011) + "f"},
        {"named punctuation", R"({\rtf1 \lquote x\rquote  \endash\emdash})",
         QString(QChar(0x2018)) + "x" + QChar(0x2019) + " " + QChar(0x2013) + QChar(0x2014)},
        {"hex escapes through Windows-1252", R"({\rtf1 caf\'e9 \'80\'9f\'81})",
         QString("caf") + QChar(0xE9) + " " + QChar(0x20AC) + QChar(0x0178) + QChar(0xFFFD)},
        {"code page declared elsewhere still reads as 1252", R"({\rtf1\ansicpg1251 \'e9})",
         QString(QChar(0xE9))},
        {"unicode with its default single fallback", R"({\rtf1 \u233?t\u233?})",
         QString(QChar(0xE9)) + "t" + QChar(0xE9)},
        {"fallback as a hex escape counts once", R"({\rtf1 \u8364\'80x})",
         QString(QChar(0x20AC)) + "x"},
        {"uc0 has no fallback", R"({\rtf1\uc0 \u8364 3})", QString(QChar(0x20AC)) + "3"},
        {"uc2 skips two", R"({\rtf1\uc2 \u8364 EUx})", QString(QChar(0x20AC)) + "x"},
        {"a group end stops the fallback", R"({\rtf1 {\uc3 \u8364 ?}x})",
         QString(QChar(0x20AC)) + "x"},
        {"negative unicode above 32767", R"({\rtf1 \u-3913?})", QString(QChar(0xF0B7))},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", QString::fromUtf8("😀")},
        {"unpaired surrogates become replacement characters",
         R"({\rtf1 \u-10179?x\u-8704?\u-10179?})",
         QString(QChar(0xFFFD)) + "x" + QChar(0xFFFD) + QChar(0xFFFD)},
        {"field result kept, instruction dropped",
         R"({\rtf1 see {\field{\*\fldinst HYPERLINK "file:///etc/passwd"}{\fldrslt here}}.})",
         "see here."},
        {"picture, object and binary data skipped",
         "{\\rtf1 a{\\pict\\pngblip 89504e47{\\x}}b{\\object{\\*\\objdata 0102}}c\\bin3 }}}d}",
         "abcd"},
        {"ignorable and known metadata destinations skipped",
         R"({\rtf1{\info{\title T}{\author A}}{\*\unknownthing x}{\stylesheet{ Normal;}}a})", "a"},
        {"unknown control words ignored", R"({\rtf1 \madeup12 a\zzz b})", "ab"},
        {"platform words ignored",
         R"({\rtf1\cocoartf2709 {\*\expandedcolortbl;;}\pard\partightenfactor0 a})", "a"},
        {"what follows the document's end is ignored", "{\\rtf1 a}}} trailing {\\b x}\0", "a"},
    };
    // Each case uses EXPECT and carries its name, so every failing case is reported in one run.
    for (const Case &c : cases)
        EXPECT_EQ(readText(c.rtf), std::optional(c.text)) << c.name;
}

TEST(RtfReader, ReadsCharacterAndParagraphAttributes)
{
    // \deff1 gives Times to text that names no \f. \li and \fi are in twips, so 1440 and -360
    // become 72 and -18 points. \fs is in half-points, so \fs36 is 18 points and \fs48 is 24. \cf1
    // is the red entry after the empty first \colortbl entry.
    const std::optional<RtfDocument> document = Rtf::read(
        R"({\rtf1\deff1{\fonttbl{\f0\fswiss Helvetica;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;})"
        R"(\pard\qc\li1440\fi-360 plain )"
        R"({\f0\fs36\b\i\ul\strike\super\cf1 all}\par )"
        R"(\pard\qr {\b0 right\b x}\par )"
        R"(\qj\fs48 })");
    ASSERT_TRUE(document);
    // The source ends with \par followed only by \qj\fs48, which still opens a third, empty
    // paragraph.
    ASSERT_EQ(document->paragraphs.size(), 3);

    const RtfParagraph &first = document->paragraphs[0];
    EXPECT_EQ(first.alignment, RtfAlignment::center);
    EXPECT_EQ(first.leftIndent, 72);
    EXPECT_EQ(first.firstLineIndent, -18);
    ASSERT_EQ(first.runs.size(), 2);
    // \deff names the font of text that chooses none.
    EXPECT_EQ(first.runs[0].format, RtfCharFormat{.fontFamily = "Times"});
    EXPECT_EQ(first.runs[1].format, (RtfCharFormat{.fontFamily = "Helvetica",
                                                   .pointSize = 18,
                                                   .bold = true,
                                                   .italic = true,
                                                   .underline = true,
                                                   .strikeOut = true,
                                                   .superscript = true,
                                                   .colour = qRgb(255, 0, 0)}));
    // Attributes end with their group.
    EXPECT_EQ(first.markFormat, RtfCharFormat{.fontFamily = "Times"});

    // \pard resets the paragraph; paragraph attributes otherwise carry on after \par.
    const RtfParagraph &second = document->paragraphs[1];
    EXPECT_EQ(second.alignment, RtfAlignment::right);
    // The 72-point indent of the first paragraph is gone, because \pard reset it.
    EXPECT_EQ(second.leftIndent, 0);
    // The \b inside the group changes bold mid-text, which splits "right" and "x" into separate
    // runs.
    ASSERT_EQ(second.runs.size(), 2);
    EXPECT_EQ(second.runs[0].text, "right");
    EXPECT_EQ(second.runs[1].text, "x");
    EXPECT_TRUE(second.runs[1].format.bold);

    // The last paragraph is empty and keeps the size its line is drawn in.
    const RtfParagraph &third = document->paragraphs[2];
    EXPECT_EQ(third.alignment, RtfAlignment::justified);
    EXPECT_TRUE(third.runs.isEmpty());
    EXPECT_EQ(third.markFormat.pointSize, 24);
}

// Only selected runs are checked. QList::value returns a default run for a missing index, so a
// short fixture fails the comparison instead of crashing.
TEST(RtfReader, ReadsDocumentsInOtherWritersStyles)
{
    const RtfDocument cocoa = readFixture("cocoa-style.rtf");
    EXPECT_EQ(textOf(cocoa), QString("Opening hours\nMonday to Friday: 9") + QChar(0x2013) +
                                 "17\nCaf" + QChar(0xE9) + " " + QChar(0x20AC) + "3 daily");
    ASSERT_EQ(cocoa.paragraphs.size(), 3);
    EXPECT_EQ(cocoa.paragraphs[0].alignment, RtfAlignment::center);
    EXPECT_EQ(cocoa.paragraphs[0].runs.value(0).format,
              (RtfCharFormat{.fontFamily = "Helvetica",
                             .pointSize = 18,
                             .bold = true,
                             .colour = qRgb(0, 128, 255)}));
    EXPECT_EQ(cocoa.paragraphs[1].runs.value(0).format, RtfCharFormat{.fontFamily = "Helvetica"});
    EXPECT_EQ(cocoa.paragraphs[2].leftIndent, 36);
    EXPECT_EQ(cocoa.paragraphs[2].runs.value(0).format.fontFamily, "Menlo-Regular");
    EXPECT_TRUE(cocoa.paragraphs[2].runs.value(1).format.italic);

    const RtfDocument office = readFixture("office-style.rtf");
    // The doubled '\n' is an empty second paragraph and the trailing '\n' an empty fourth, which
    // makes four in all.
    EXPECT_EQ(textOf(office), QString("Visit our site today.\n\nStra") + QChar(0xDF) + "e " +
                                  QChar(0x4E2D) + QChar(0x6587) + " " + QString::fromUtf8("😀") +
                                  " and 2 done\n");
    ASSERT_EQ(office.paragraphs.size(), 4);
    const RtfRun &link = office.paragraphs[0].runs.value(1);
    EXPECT_EQ(link.text, "our site");
    EXPECT_EQ(link.format, (RtfCharFormat{.fontFamily = "Calibri",
                                          .pointSize = 11,
                                          .underline = true,
                                          .colour = qRgb(192, 0, 0)}));
    EXPECT_EQ(office.paragraphs[2].alignment, RtfAlignment::justified);
    // The alternative name group inside the font's entry is no part of its name.
    EXPECT_EQ(office.paragraphs[2].runs.value(0).format.fontFamily, "Times New Roman");
    EXPECT_TRUE(office.paragraphs[2].runs.value(1).format.superscript);
}

// Every input is either refused or read without harm; values out of range are clamped.
TEST(RtfReader, RefusesOrContainsHostileInput)
{
    // One brace fewer than Rtf::maxGroupDepth, so with the outer document group the nesting
    // reaches exactly the cap; one more group around "x" passes it.
    const QByteArray deepOpen = QByteArray(Rtf::maxGroupDepth - 1, '{');
    const QByteArray deepClose = QByteArray(Rtf::maxGroupDepth - 1, '}');
    // atCap is exactly Rtf::maxBytes long: the 7-byte header, maxBytes - 8 letters and the closing
    // brace. Appending a space makes it one byte over.
    QByteArray atCap = "{\\rtf1 ";
    atCap += QByteArray(Rtf::maxBytes - atCap.size() - 1, 'a') + '}';

    struct Case
    {
        const char *name;
        QByteArray rtf;
        std::optional<QString> text; // none: refused
    };
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"plain text", "hello", std::nullopt},
        {"leading space", " {\\rtf1 a}", std::nullopt},
        {"other format", "{\\rtx1 a}", std::nullopt},
        {"upper case", "{\\RTF1 a}", std::nullopt},
        {"truncated", "{\\rtf1 abc", std::nullopt},
        {"truncated after a backslash", "{\\rtf1 abc\\", std::nullopt},
        {"inner group left open", "{\\rtf1 {\\b abc}", std::nullopt},
        {"groups as deep as allowed", "{\\rtf1 " + deepOpen + "x" + deepClose + "}", "x"},
        {"groups past the depth cap", "{\\rtf1 " + deepOpen + "{x}" + deepClose + "}",
         std::nullopt},
        {"binary data longer than the input", "{\\rtf1 a\\bin999999999999 b}", std::nullopt},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"bad hex escape", "{\\rtf1 a\\'zzb\\'4}", "azzb"},
        {"hex escape at the end", "{\\rtf1 a}\\'", "a"},
        {"unicode out of range", "{\\rtf1 \\u99999?\\u-99999?\\u2147483647?x}",
         QString(3, QChar(0xFFFD)) + "x"},
        {"huge fallback count", "{\\rtf1\\uc2147483647 \\u233 abcdefghijklmnopqrst}",
         QString(QChar(0xE9)) + "qrst"},
        {"negative fallback count", "{\\rtf1\\uc-5 \\u233 ab}", QString(QChar(0xE9)) + "ab"},
        {"control characters dropped", "{\\rtf1\\uc0 a\\u0 \\u1 \\'07\x01 b\\u9 c}", "a b\tc"},
        {"frame markers dropped", "{\\rtf1\\uc0 a\\u-560 \\u-559 b}", "ab"},
        {"escaped paragraph separators break paragraphs", "{\\rtf1\\uc0 a\\u8233 b\\u10 c\\'0dd}",
         "a\nb\nc\nd"},
        {"picture with garbage and binary braces",
         "{\\rtf1 a{\\pict\\'zz\\bin2 }{ \\\\ {{}}\\u-10179 }b}", "ab"},
        {"unknown font and colour indices", "{\\rtf1\\deff-7 \\f99\\cf-1\\cf99 a}", "a"},
        {"a control word of many letters",
         "{\\rtf1 \\" + QByteArray(100000, 'x') + "123456789012345678901234567890 a}", "a"},
        {"at the size cap", atCap, QString::fromLatin1(atCap.sliced(7, atCap.size() - 8))},
        {"over the size cap", atCap + ' ', std::nullopt},
    };
    // The results are compared as optionals, so refusing where text was expected, or reading where
    // refusal was expected, fails too.
    for (const Case &c : cases)
        EXPECT_EQ(readText(c.rtf), c.text) << c.name;

    // Out-of-range numbers are clamped, not refused. \red999 and \green-5 become 255 and 0, and
    // \li-720 becomes 0. \fi-99999999999 and \li99999999 stop at -1584 and 1584 points, and
    // \fs-100 and \fs99999999999 give 2 and 1638 points.
    const std::optional<RtfDocument> clamped =
        Rtf::read("{\\rtf1{\\colortbl;\\red999\\green-5\\blue128;}"
                  "\\li-720\\fi-99999999999 {\\fs-100 a}{\\fs99999999999 b}\\cf1 c\\par "
                  "\\li99999999 d}");
    ASSERT_TRUE(clamped);
    ASSERT_EQ(clamped->paragraphs.size(), 2);
    const RtfParagraph &first = clamped->paragraphs[0];
    EXPECT_EQ(first.leftIndent, 0);
    EXPECT_EQ(first.firstLineIndent, -1584);
    // Not less: Qt sizes superscript as two thirds of the whole points, which must not be 0.
    EXPECT_EQ(first.runs.value(0).format.pointSize, 2);
    EXPECT_EQ(first.runs.value(1).format.pointSize, 1638);
    // \cf1 stays set after the groups close, so "c" takes the clamped colour.
    EXPECT_EQ(first.runs.value(2).format.colour, qRgb(255, 0, 128));
    EXPECT_EQ(clamped->paragraphs[1].leftIndent, 1584);
}

TEST(RtfWriter, WritesPlainAsciiThatReadsBackTheSame)
{
    const RtfCharFormat helvetica{.fontFamily = "Helvetica"};
    RtfDocument document;
    document.paragraphs = {
        RtfParagraph{
            .alignment = RtfAlignment::center,
            .leftIndent = 36,
            .firstLineIndent = -18,
            .runs = {RtfRun{"Plain {braces} \\ and\ttab", helvetica},
                     RtfRun{"bold", RtfCharFormat{.fontFamily = "Helvetica", .bold = true}},
                     RtfRun{"every attribute", RtfCharFormat{.fontFamily = "Times; New",
                                                             .pointSize = 10.5,
                                                             .bold = true,
                                                             .italic = true,
                                                             .underline = true,
                                                             .strikeOut = true,
                                                             .superscript = true,
                                                             .colour = qRgb(18, 52, 86)}}},
            .markFormat = helvetica},
        // An empty paragraph keeps the size of its line.
        RtfParagraph{.alignment = RtfAlignment::right,
                     .markFormat = RtfCharFormat{.fontFamily = "Helvetica", .pointSize = 48}},
        RtfParagraph{
            .alignment = RtfAlignment::justified,
            .leftIndent = 108.5,
            .runs = {RtfRun{QString::fromUtf8("é ß € 中文 😀") + QChar(0xA0) + QChar(0x2028) + "x",
                            RtfCharFormat{.fontFamily = QString::fromUtf8("微软雅黑"),
                                          .colour = qRgb(255, 255, 255)}},
                     // No family: whatever displays the text chooses.
                     RtfRun{"default", RtfCharFormat{}}},
            .markFormat = RtfCharFormat{}},
    };
    // The document covers every attribute, a family containing ';', non-ASCII text beyond the BMP,
    // fractional sizes and indents, and an empty paragraph.
    const std::optional<QByteArray> rtf = Rtf::write(document);
    ASSERT_TRUE(rtf);
    EXPECT_TRUE(rtf->startsWith("{\\rtf1"));
    // The output must be 7-bit only, so every other character has to be written as an escape.
    EXPECT_TRUE(std::all_of(rtf->begin(), rtf->end(), [](char c) { return uchar(c) < 0x80; }));
    // The 36-point indent is written in twips: 36 * 20 = 720.
    EXPECT_TRUE(rtf->contains("\\li720"));
    // The emoji beyond the BMP is written as a signed UTF-16 surrogate pair, each half with a
    // one-character '?' fallback.
    EXPECT_TRUE(rtf->contains("\\u-10179?\\u-8704?"));
    EXPECT_TRUE(rtf->contains("{\\f0\\fnil Helvetica;}"));
    // Whole-document equality shows that 10.5 points, the 108.5-point indent and "Times; New" all
    // survive the round trip.
    EXPECT_EQ(Rtf::read(*rtf), std::optional(document));
}

TEST(RtfWriter, RefusesOutputTheReaderWouldRefuse)
{
    // Rtf::maxBytes letters plus the header cannot fit, so write must refuse them. 100 letters
    // fewer leaves room, and the reader must accept the result.
    const QString text = QString::fromLatin1(QByteArray(Rtf::maxBytes, 'a'));
    RtfDocument document;
    // Indexing paragraphs[0] relies on a default RtfDocument already holding one paragraph.
    document.paragraphs[0].runs = {RtfRun{text, RtfCharFormat{}}};
    EXPECT_FALSE(Rtf::write(document));

    document.paragraphs[0].runs = {RtfRun{text.first(Rtf::maxBytes - 100), RtfCharFormat{}}};
    const std::optional<QByteArray> rtf = Rtf::write(document);
    ASSERT_TRUE(rtf);
    EXPECT_TRUE(Rtf::read(*rtf));
}

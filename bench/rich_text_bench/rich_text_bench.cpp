// Reads a text area's stored rich text (base64, RTF reader, document builder) and lays it out at
// the width of a typical text area, against Qt reading the same text as HTML and laying it out
// the same way. Also times the writer. Prints medians; never a test.
#include "benchproject.h"
#include "platform/richtext.h"
#include "platform/rtfcodec.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <random>

namespace {

// Every timed read lays out at this same width, so the RTF path and the HTML path do the same
// layout work.
constexpr double layoutWidth = 250;
// sampleDocument keeps adding paragraphs until the written RTF reaches 50 KiB (51,200 bytes), so
// the sample is sized by its stored form, not by a paragraph count.
constexpr qsizetype targetRtfBytes = 50 * 1024;
// Timed runs per median; medianMicros makes one more untimed call before them.
constexpr int runs = 30;

// Paragraphs in a few fonts and sizes with every attribute of the editing toolbar on some of
// their words, and accented, CJK and emoji text among them; the same every time.
std::unique_ptr<QTextDocument> sampleDocument()
{
    const QStringList words = {
        "Welcome", "to",  "the",  "museum", "café",     "Straße", "opening",
        "hours",   "€12", "中文", "展览",   "😀",        "naïve",  "façade",
        "tickets", "and", "of",   "garden", "Ελληνικά", "open",   "daily",
    };
    const QStringList families = {"Helvetica", "Times"};
    const double sizes[] = {12, 12, 14, 18, 24};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                        Qt::AlignJustify};
    const QColor colours[] = {QColor(0xC0, 0x20, 0x40), QColor(0x20, 0x60, 0xC0)};
    // A fixed seed gives the same sample on each run; pick returns 0 to count - 1, so pick(4)
    // chooses one of the four alignments.
    std::mt19937 random(7);
    auto pick = [&random](qsizetype count) { return qsizetype(random() % quint32(count)); };

    auto document = std::make_unique<QTextDocument>();
    document->setIndentWidth(36);
    QTextCursor cursor(document.get());
    // The document is written to RTF again before each paragraph, so the loop stops at the first
    // paragraph that brings the RTF to at least targetRtfBytes; the empty document is checked
    // first.
    for (int paragraph = 0;
         Rtf::write(RichText::fromTextDocument(*document)).value().size() < targetRtfBytes;
         ++paragraph) {
        QTextBlockFormat block;
        block.setAlignment(alignments[pick(4)]);
        block.setIndent(int(pick(3)));
        QTextCharFormat base;
        base.setFontFamilies({families[pick(families.size())]});
        base.setFontPointSize(sizes[pick(std::size(sizes))]);
        // A new document already holds one empty block, so the first paragraph formats that block;
        // inserting one would leave an empty paragraph at the top.
        if (paragraph == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(base);
        } else {
            cursor.insertBlock(block, base);
        }
        // Between 20 and 59 words per paragraph.
        const int wordCount = 20 + int(pick(40));
        for (int w = 0; w < wordCount; ++w) {
            QTextCharFormat format = base;
            // Cases 0 to 6 add attributes and 7 to 11 add none, so about 7 words in 12 carry
            // something beyond the paragraph's base format.
            switch (pick(12)) {
            case 0:
                format.setFontWeight(QFont::Bold);
                break;
            case 1:
                format.setFontItalic(true);
                break;
            case 2:
                format.setFontUnderline(true);
                break;
            case 3:
                format.setFontStrikeOut(true);
                break;
            case 4:
                format.setForeground(colours[pick(2)]);
                break;
            case 5:
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                break;
            case 6:
                format.setFontWeight(QFont::Bold);
                format.setFontItalic(true);
                format.setFontUnderline(true);
                break;
            default:
                break;
            }
            cursor.insertText(words[pick(words.size())], format);
            // The space between words takes the paragraph's base format, so no word's attributes
            // run on into the gap after it.
            cursor.insertText(QStringLiteral(" "), base);
        }
    }
    return document;
}

double medianMicros(const std::function<void()> &work)
{
    work(); // warms Qt's font caches
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(BenchProject::microsSince(start));
    }
    return BenchProject::median(times);
}

// Lays out the whole document at the text area's width and checks that it did.
void layOut(QTextDocument &document)
{
    // Setting the width lays the document out; a positive height and lines in the last block show
    // the layout reached the end, and anything else aborts rather than timing an unfinished
    // layout.
    document.setTextWidth(layoutWidth);
    if (document.size().height() <= 0 || document.lastBlock().layout()->lineCount() == 0)
        std::abort();
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform, so the bench runs without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::unique_ptr<QTextDocument> source = sampleDocument();
    const QString stored = RichText::encodeRichTextData(*source).value();
    const QString html = source->toHtml();
    // The stored text under the richTextData key, the way documentForProperties reads it in the
    // timed run.
    const StringMap properties{{QStringLiteral("richTextData"), stored}};

    const double write = medianMicros([&] {
        if (!RichText::encodeRichTextData(*source))
            std::abort();
    });
    const double readRtf = medianMicros([&] {
        // documentForProperties reports through this which stored form the document came from;
        // anything but richTextData aborts, so the time is never that of another path.
        RichText::Source from{};
        const std::unique_ptr<QTextDocument> document =
            RichText::documentForProperties(properties, {}, &from);
        if (from != RichText::Source::richTextData)
            std::abort();
        layOut(*document);
    });
    const double readHtml = medianMicros([&] {
        QTextDocument document;
        RichText::useSceneUnits(document);
        document.setHtml(html);
        layOut(document);
    });

    // The RTF size is the decoded base64, while the base64 size is counted in characters of the
    // stored string.
    std::printf("sample: %d paragraphs, %lld characters, RTF %lld bytes, base64 %lld, HTML %lld\n",
                source->blockCount(), qlonglong(source->characterCount()),
                qlonglong(QByteArray::fromBase64(stored.toLatin1()).size()),
                qlonglong(stored.size()), qlonglong(html.size()));
    // Above 1 means the stored rich text is slower; 900 us against 450 us prints 2.00x, right at
    // the target.
    std::printf(
        "stored rich text + layout / HTML + layout  %6.2fx (target <= 2) [%.0f us vs %.0f us]\n",
        readRtf / readHtml, readRtf, readHtml);
    std::printf("writer (document to base64 RTF)            %8.0f us\n", write);
    return 0;
}

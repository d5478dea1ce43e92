#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// A rich text as the RTF codec reads and writes it: paragraphs of runs, each run one stretch of
// characters with one set of attributes. Only what the text area's editing toolbar can set is
// kept; everything else RTF can say is dropped on reading.

struct RtfCharFormat
{
    // Empty: the family of whatever displays the text.
    QString fontFamily;
    // RTF sizes fonts in half points, so that is the precision that survives writing.
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool superscript = false;
    // Opaque colour; none: the display's default text colour.
    std::optional<QRgb> colour;

    bool operator==(const RtfCharFormat &) const = default;
};

struct RtfRun
{
    // Never empty; holds no paragraph breaks (a line break is U+2028).
    QString text;
    RtfCharFormat format;

    bool operator==(const RtfRun &) const = default;
};

enum class RtfAlignment
{
    left,
    center,
    right,
    justified
};

struct RtfParagraph
{
    RtfAlignment alignment = RtfAlignment::left;
    // Points. RTF stores twips, so twentieths of a point survive writing.
    double leftIndent = 0;
    // Points, relative to leftIndent; negative for a hanging first line.
    double firstLineIndent = 0;
    // Adjacent runs always differ in format.
    QList<RtfRun> runs;
    // The format at the paragraph's end: what an empty paragraph's line is sized by.
    RtfCharFormat markFormat;

    bool operator==(const RtfParagraph &) const = default;
};

struct RtfDocument
{
    // At least one paragraph; an empty text is one empty paragraph.
    QList<RtfParagraph> paragraphs{RtfParagraph{}};

    bool operator==(const RtfDocument &) const = default;
};

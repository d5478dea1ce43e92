#pragma once

#include "model/modeltext.h"
#include "platform/rtfdocument.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QTextDocument;

// A text area's formatted text, between its stored form and QTextDocument.
//
// The stored form is two properties written together: "richTextData", the RTF of the whole text
// in standard base64 on one line, and "text", its characters alone.
//
// Font sizes and indents are points, and points are scene units: a document laid out for display
// has to measure at 72 dpi (useSceneUnits), or 12-point text takes 16 units at the usual 96 dpi
// of a screen instead of 12.
namespace RichText {

// The builder between the codec's value and Qt's document.
// Every run gets its family, size and flags set explicitly; a colour only where it has one.
// Indents become a left margin alone: Qt scales indent levels with the device's resolution but
// not margins, so only a margin measures its points in scene units beside the text. The
// document's indent width stays 36 points for editors that indent by levels. The document
// measures in scene units. Main thread only.
std::unique_ptr<QTextDocument> toTextDocument(const RtfDocument &document);
// Each run's effective attributes: what its format sets, the rest from the document's default
// font. Families are taken as set, not as resolved to an installed font; sizes and indents are
// rounded to what RTF keeps, half points and twentieths of a point.
RtfDocument fromTextDocument(const QTextDocument &document);

// Where the text of documentForProperties came from.
enum class Source
{
    richTextData,
    text,
    fallback
};

// The reading rule of a text area: "richTextData" when it is strict base64 of RTF that reads;
// otherwise "text" as plain text; otherwise `fallbackText`, also plain. The document measures in
// scene units and indents in 36-point steps, whichever the source. Main thread only.
std::unique_ptr<QTextDocument> documentForProperties(const StringMap &properties,
                                                     const QString &fallbackText = {},
                                                     Source *source = nullptr);

// "richTextData" for `document`, or none when the RTF cannot be written (too large). Callers then
// remove "richTextData" rather than keep one that no longer matches "text".
std::optional<QString> encodeRichTextData(const QTextDocument &document);
// "text" for `document`: its characters, paragraph and line separators as "\n". No-break spaces
// and other special spaces stay as they are.
QString plainText(const QTextDocument &document);

// Base64 in the standard alphabet with '=' padding only at the end and a length that is a
// multiple of 4; anything else, a space or line break included, is none. Refuses text that
// would decode to more than the RTF reader accepts.
std::optional<QByteArray> decodeBase64Strictly(QStringView text);

// Makes `document` measure and lay out at 72 dpi, so that a point is one scene unit; text already
// laid out is laid out again. Main thread only.
void useSceneUnits(QTextDocument &document);

} // namespace RichText

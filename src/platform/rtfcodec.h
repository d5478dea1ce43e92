#pragma once

#include "platform/rtfdocument.h"

#include <QByteArray>

#include <optional>

// A small RTF 1.x codec for text areas' stored text. It never opens files or addresses that a
// document names, and it reads untrusted bytes: anything it cannot make sense of is skipped or
// refused, never trusted.
namespace Rtf {

// The largest RTF either direction handles. Text areas hold screens of text, not books.
inline constexpr qsizetype maxBytes = 16 * 1024 * 1024;
// The deepest nesting of groups the reader follows.
inline constexpr int maxGroupDepth = 256;

// Reads a document that starts with "{\rtf". None for anything else, for more than maxBytes,
// for groups nested deeper than maxGroupDepth and for a document whose outermost group does
// not close; what follows that group's end is ignored.
// Pictures, objects, binary data, fields' instructions and other destinations are skipped,
// fields' shown results kept, and unknown control words ignored. "\'hh" is read as Windows-1252
// whatever code page the document declares.
std::optional<RtfDocument> read(const QByteArray &bytes);

// Plain ASCII RTF: a font and a colour table, then each paragraph's alignment and indents and
// each run's attributes where they change, non-ASCII characters as "\uN?". None when the result
// would be larger than read() accepts.
std::optional<QByteArray> write(const RtfDocument &document);

} // namespace Rtf

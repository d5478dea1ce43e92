// Feeds arbitrary bytes to the RTF reader. Whatever it accepts must build a text document that
// lays out, and once the document has been through the writer, reading and writing again must
// give the same document and the same bytes.
#include "platform/richtext.h"
#include "platform/rtfcodec.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

// Fontconfig keeps the patterns that Qt's font database looks up for as long as the process runs,
// in a form the leak checker cannot follow; each new family a document names would otherwise
// count as a leak of that input.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need the application; it lives as long as the process.
    static int appArgc = 1;
    static char *appArgv[] = {(*argc > 0 ? (*argv)[0] : nullptr), nullptr};
    new QGuiApplication(appArgc, appArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RtfDocument> read = Rtf::read(bytes);
    if (!read)
        return 0;
    const std::unique_ptr<QTextDocument> document = RichText::toTextDocument(*read);
    document->setTextWidth(250);
    document->size();

    const RtfDocument first = RichText::fromTextDocument(*document);
    const std::optional<QByteArray> written = Rtf::write(first);
    if (!written)
        std::abort();
    const std::optional<RtfDocument> reread = Rtf::read(*written);
    if (!reread || !(*reread == first) || Rtf::write(*reread) != written)
        std::abort();
    return 0;
}

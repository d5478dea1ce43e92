// Feeds arbitrary bytes to the document reader. Every input must either be refused with the
// application's error or read into a project that survives a write and a second read unchanged.
#include "model/localizederror.h"
#include "model/projectjson.h"
#include "model/stalloradocument.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Refusals are logged; thousands of them per second would drown the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("com.quintrel.stallora.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    StalloraDocument document;
    try {
        document = StalloraDocument::read(std::optional(bytes));
    } catch (const LocalizedError &) {
        return 0;
    }
    const QByteArray written = ProjectJson::encode(document.project);
    const KioskProject reread = ProjectJson::decode<KioskProject>(written);
    if (!(reread == document.project) || ProjectJson::encode(reread) != written)
        std::abort();
    return 0;
}

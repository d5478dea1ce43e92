// Feeds arbitrary bytes to the deployed data file's reader. It must never crash, hang or expand an
// entity without bound, and a text it reads without complaint reads the same a second time.
#include "deploy/deployeddatafilereader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const DeployedDataFile first = readDeployedDataFile(bytes);
    if (first.error)
        return 0;
    const DeployedDataFile second = readDeployedDataFile(bytes);
    if (second.error || second.project.metadata.name != first.project.metadata.name ||
        second.project.metadata.version != first.project.metadata.version ||
        second.project.settings.deployPassword != first.project.settings.deployPassword) {
        std::abort();
    }
    return 0;
}

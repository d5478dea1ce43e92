/*
 * Builds deploy refusals and the texts the deploy sheet shows; the size refusal carries its
 * megabyte count as its detail.
 */
#include "deploy/deployerror.h"

#include "deploy/deploymentdatafile.h"

namespace {

constexpr qint64 megabyte = 1024 * 1024;

} // namespace

// For example, 3 MB plus one byte gives (3145729 + 1048575) / 1048576 = 4.
DeployError DeployError::dataFileTooLarge(qint64 bytes)
{
    // Rounded up, so that a file just over the bound never reads as the bound itself.
    return DeployError(Code::dataFileTooLarge, QString::number((bytes + megabyte - 1) / megabyte));
}

QString DeployError::description() const
{
    switch (m_code) {
    case Code::missingResource:
        return u"Resource not found: " + m_detail;
    case Code::invalidProjectName:
        return QStringLiteral("Project name is invalid or empty");
    case Code::missingPassword:
        return QStringLiteral("Deploy password is required");
    case Code::noScreens:
        return QStringLiteral("Project must have at least one screen");
    case Code::dataFileTooLarge:
        return u"Project data too large to deploy: " + m_detail + u" MB, at most " +
               QString::number(maxDeployedDataFileBytes / megabyte) + u" MB";
    }
    // Reached only for a value outside the enumerators, and then gives an empty text.
    return {};
}

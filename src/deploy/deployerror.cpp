#include "deploy/deployerror.h"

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
    }
    return {};
}

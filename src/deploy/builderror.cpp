/*
 * Maps each build refusal code to the text shown for it.
 */
#include "deploy/builderror.h"

QString BuildError::errorDescription() const
{
    switch (m_code) {
    case Code::noScreens:
        return QStringLiteral("Project must have at least one screen");
    }
    return {};
}

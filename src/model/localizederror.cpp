/*
 * Caches the UTF-8 description on the first call, so the returned pointer stays valid while the
 * error lives.
 */
#include "model/localizederror.h"

const char *LocalizedError::what() const noexcept
{
    if (m_what.isEmpty())
        m_what = errorDescription().toUtf8();
    return m_what.constData();
}

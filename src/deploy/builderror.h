#pragma once

#include "model/localizederror.h"

#include <QHashFunctions>

// Why a build refused a project.
class BuildError : public LocalizedError
{
public:
    enum class Code
    {
        noScreens,
    };

    explicit BuildError(Code code) : m_code(code) {}

    Code code() const { return m_code; }
    // Also the message of the failed build status.
    QString errorDescription() const override;

    friend bool operator==(const BuildError &a, const BuildError &b)
    {
        return a.m_code == b.m_code;
    }
    friend size_t qHash(const BuildError &error, size_t seed = 0)
    {
        return qHash(int(error.m_code), seed);
    }

private:
    Code m_code;
};

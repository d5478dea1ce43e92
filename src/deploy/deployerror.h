#pragma once

#include <QString>

// Why a deployment refused a project: before writing anything, or, for a data file too large to
// be read, before publishing anything.
class DeployError
{
public:
    enum class Code
    {
        missingResource,
        invalidProjectName,
        missingPassword,
        noScreens,
        dataFileTooLarge,
    };

    static DeployError missingResource(const QString &referenceDescription)
    {
        return DeployError(Code::missingResource, referenceDescription);
    }
    static DeployError dataFileTooLarge(qint64 bytes);
    explicit DeployError(Code code, QString detail = {}) : m_code(code), m_detail(std::move(detail))
    {}

    Code code() const { return m_code; }
    // The text the deploy sheet shows.
    QString description() const;

private:
    Code m_code;
    QString m_detail;
};

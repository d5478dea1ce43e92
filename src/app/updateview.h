#pragma once

#include "platform/updateinfo.h"

#include <QDialog>

// The "Update Available" sheet: the offered version, its release notes when there are any, and
// "Cancel" and "Download". Download opens the update's address only when it is a safe https
// address; either button closes the sheet.
class UpdateView : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize fixedSize{400, 300};

    explicit UpdateView(UpdateInfo info, QWidget *parent = nullptr);

    const UpdateInfo &info() const { return m_info; }

    void download();

private:
    UpdateInfo m_info;
};

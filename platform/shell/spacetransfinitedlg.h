#pragma once

#include "widgets/litecontentdlg.h"

/// Who ran out of space, and doing what.
struct SpaceTransfiniteDlgInfo
{
    quint64 companyId = 0;
    QString scene;
    QString position;
    QString action;
    QString fileName;
    QString folder;
    QString fileId;
    int fileCount = 0;
    bool isFolder = false;
};

/// Tells a member that the company's space is full, and leads to the page on which to apply for more.
/// It deletes itself when closed.
class KSpaceTransfiniteDlg : public KLiteContentDlg
{
    Q_OBJECT

public:
    explicit KSpaceTransfiniteDlg(QWidget *parent = nullptr);

    void reload(const SpaceTransfiniteDlgInfo &info);
    void moveToScrenCenter();

private:
    void openApplicationPage() const;

    SpaceTransfiniteDlgInfo m_info;
};

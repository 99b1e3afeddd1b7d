#pragma once

#include "controls/limitguide.h"
#include "messages/ipc.h"
#include "shell/clouditemdata.h"
#include "widgets/litewidget.h"

#include <QPointer>

class KLiteButton;
class KLiteClickableContentLabel;
class KLiteClickableLabel;

namespace knubodlg {

class KBaseTabDetailPane;
class TabStatusDelegate;

/// The strip at the foot of a detail pane that offers the way out when an upload has hit a limit: to clear space, to
/// buy more, or to try again once the limit has grown.
class LimitGuidePane : public KLiteWidget
{
    Q_OBJECT

public:
    LimitGuidePane(QWidget *parent, KBaseTabDetailPane *owner);

    /// The look of the 2024 pane. To be set before `initUi`.
    void setNewStyle(const bool &newStyle) { m_newStyle = newStyle; }
    /// Makes the strip's frame; its controls come with the first limit.
    void initUi();
    /// May show the strip. Hiding it is the owner's business.
    void onCustomDataChanged(const QList<QString> &changedKeys);
    void updateLimitGuide(const QString &errorText, UploadFailHandleType kind);
    UploadError errorCode() const;

private slots:
    void onRetryUploadTask(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    /// Null unless the owner is bound and stands in its panel.
    TabStatusDelegate *delegate() const;

    // limitguidepane.cpp
    void makeOptions();
    QWidget *createLimitRow();
    QWidget *createEnterpriseGroup();
    bool updateUploadButton();
    bool updateExpandButton();
    QString expandText() const;
    void updateEnterpriseTexts();

    // limitguidepane_actions.cpp
    void onManageStorageClicked();
    void onEnterpriseSubClicked();
    void onUpgradeAndExpandClicked();
    void onUpgradeAndUploadClicked();
    void expandCompanySpace();
    void upgradePersonalAccount();
    void tryToReupload();
    void openSpaceTransfiniteDlg(const QString &filePath);
    /// What every report about the limit says, and the button that was clicked, if any.
    QMap<QString, QString> limitFields(const QString &button = {}) const;
    static void reportEnterpriseBanner(const QString &operation);

    QPointer<KBaseTabDetailPane> m_owner;
    QWidget *m_parentWidget;
    QWidget *m_optionWidget = nullptr;
    KLiteClickableContentLabel *m_manageStorageLink = nullptr; ///< null where the product has none
    KLiteButton *m_uploadButton = nullptr;
    QWidget *m_enterpriseGroup = nullptr;
    KLiteClickableLabel *m_enterpriseSubLink = nullptr;
    KLiteButton *m_expandButton = nullptr;
    UploadFailHandleType m_kind = UploadFailHandleType::None;
    bool m_newStyle = false;
    // Whether a button reads "retry now". More space does not help a file that is too large, so each has its own.
    bool m_uploadRetries = false;
    bool m_expandRetries = false;
};

} // namespace knubodlg

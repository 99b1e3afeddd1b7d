#pragma once

#include "widgets/dralvexdata.h"

#include <QJsonArray>
#include <QMap>
#include <QObject>

/// The configuration centre's switches and texts for the detail panes and for sharing.
class KNubodlgDvxMgr : public QObject
{
    Q_OBJECT

public:
    // The keys of `textValue`.
    static constexpr char kShareText[] = "share_text";
    static constexpr char kBackupText[] = "backup_text";
    static constexpr char kConvertWebText[] = "convert_web_text";
    static constexpr char kBackedUpText[] = "backuped_text";
    static constexpr char kBackedUpViewText[] = "backuped_view_text";
    static constexpr char kVersionCommentText[] = "version_comment_text";

    static KNubodlgDvxMgr *instance();

    /// Loads the panes' switches and texts, and follows their changes until `unInit`.
    void init();
    void unInit();

    bool isNewDetailPaneEnabled() const { return m_useNewDetalPane; }
    bool isBackupToCloudDriveEnabled() const { return m_enableBackupToCloudDrive; }
    bool isTabPanel2024Enabled() const { return m_enableTabPanel2024; }

    /// Read once per process.
    static bool isShareUnifiedTooltipEnabled();
    /// Whether the configuration says in so many words that unified sharing is off. Read once per process.
    static bool isShareUnifiedTurnedOff();

    /// The configured text in the user's language, or `defaultText`.
    QString textValue(const QString &key, const QString &defaultText) const;

    /// Empty when none is configured. Read anew on every call.
    QString shareTooltipText() const;

    /// A value of the sharing item, read anew on every call.
    QJsonValue jsonValue(const QString &key, const QJsonValue &defaultValue) const;

    /// From a JSON object of texts by language code, the one in the user's best language; empty when there is none.
    static QString pickLanguageText(const QString &json);

    /// The JSON forms of the centre's values. Objects and arrays leave their null entries out.
    static QJsonValue valueToJson(const KDralvexValue &value);
    static QJsonObject valueMapToJson(const KDralvexValueMap &values);
    static QJsonArray valueListToJson(const KDralvexValueList &values);

private slots:
    void onWatchDvxNotify(qint64 project, qint64 item);

private:
    KNubodlgDvxMgr() = default;

    void loadDetailPaneSwitch();
    void loadSwitchesAndTexts();
    void applyTextItem(const QString &key, const KDralvexValuePtr &value);
    static bool readShareUnifiedTooltip();
    static bool readShareUnifiedTurnedOff();

    bool m_useNewDetalPane = true;
    bool m_enableBackupToCloudDrive = false;
    bool m_enableTabPanel2024 = false;
    QMap<QString, QString> m_texts;
};

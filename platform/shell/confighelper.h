#pragma once

#include <QSharedPointer>
#include <QString>

/// A link that the suite's operator wants shown somewhere.
class KxGroundInfo
{
public:
    KxGroundInfo(QString text, QString url)
        : m_text(std::move(text))
        , m_url(std::move(url))
    {
    }

    bool isValid() const { return !m_text.isEmpty() && !m_url.isEmpty(); }
    QString text() const { return m_text; }
    QString url() const { return m_url; }

private:
    QString m_text;
    QString m_url;
};

/// Serves those links from the online parameters: a group with "text" and "url" for each key.
class KxConfigHelper
{
public:
    static KxConfigHelper *instance();

    /// False in an edition that takes no configuration from outside.
    bool isEnable() const;
    /// False, with `info` untouched, when there is no such link.
    bool queryConfigInfo(QSharedPointer<KxGroundInfo> &info, const QString &key) const;
};

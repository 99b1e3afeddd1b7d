#pragma once

#include "widgets/litewidget.h"

#include <QUrl>

class KLiteLabel;

/// What stands where the suite would show a web page: a plain page with a title and the address.
class KLiteWebWidget : public KLiteWidget
{
    Q_OBJECT

public:
    explicit KLiteWebWidget(QWidget *parent = nullptr);

    void load(const QUrl &url);
    QUrl url() const { return m_url; }
    /// The heading; without one the page shows the address's host.
    void setTitle(const QString &title);

signals:
    /// Follows load() from the event loop; false for an invalid address.
    void loadFinished(bool ok);

private:
    void refresh();

    KLiteLabel *m_heading;
    KLiteLabel *m_address;
    QUrl m_url;
    QString m_title;
};

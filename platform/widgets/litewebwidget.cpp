/*
 * Shows an icon, a heading and an address in a centred column, and fetches nothing. load() and
 * setTitle() store their value and let refresh() fill both labels, so they may come in either
 * order.
 */
#include "widgets/litewebwidget.h"

#include "widgets/liteiconview.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QTimer>
#include <QVBoxLayout>

KLiteWebWidget::KLiteWebWidget(QWidget *parent)
    : KLiteWidget(parent)
    , m_heading(new KLiteLabel(this))
    , m_address(new KLiteLabel(this))
{
    auto *icon = new KLiteIconView(this);
    icon->setIcon(KDrawHelper::loadIcon("web-page"));
    icon->setIconSize(KLiteStyle::dpiScaledSize(48, 48));
    m_heading->applyThemeClass("KLiteWebWidget::Heading");
    m_address->applyThemeClass("KLiteWebWidget::Address");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(48, 24, 48, 24));
    layout->setSpacing(KLiteStyle::px(12));
    // This stretch and the one at the end share the spare height, which centres the column.
    layout->addStretch();
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    for (KLiteLabel *label : {m_heading, m_address}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
}

void KLiteWebWidget::load(const QUrl &url)
{
    m_url = url;
    refresh();
    // The result is taken now, as a later load() may replace m_url before the signal goes out.
    QTimer::singleShot(0, this, [this, ok = url.isValid()] { emit loadFinished(ok); });
}

void KLiteWebWidget::setTitle(const QString &title)
{
    m_title = title;
    refresh();
}

void KLiteWebWidget::refresh()
{
    m_heading->setText(m_title.isEmpty() ? m_url.host() : m_title);
    // toDisplayString() leaves out a password in the address.
    m_address->setText(m_url.toDisplayString());
}

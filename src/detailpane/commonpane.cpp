/*
 * Shows the icon and the title of a page in a single label and leaves everything else out.
 * updateState() pulls the values from the current delegate and does nothing without one;
 * resetContent() empties the label, so that nothing of one page is left for the next.
 */
#include "detailpane/commonpane.h"

#include "detailpane/panecontent.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QHBoxLayout>

namespace knubodlg {

CommonTabDetailPane::CommonTabDetailPane(QWidget *parent)
    : KBaseTabDetailPane(parent)
    , m_titleLabel(new KLiteContentLabel(this))
{
    setUpTitleLabel(m_titleLabel, 3, 6);
    m_titleLabel->applyThemeClass("TabDetailPane::TitleLabel");
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleLabel->setMinimumHeight(KLiteStyle::px(22));
    m_titleLabel->setMaximumHeight(KLiteStyle::px(44));
    m_titleLabel->textLabel()->setTextAutoElide(true);
    m_titleLabel->textLabel()->setMultiLinesTextAutoElide(true);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(13, 13, 13, 13));
    layout->addWidget(m_titleLabel);
}

void CommonTabDetailPane::resetContent()
{
    m_titleLabel->setIconLoading(false);
    m_titleLabel->setText({});
    m_titleLabel->setIcon({});
}

void CommonTabDetailPane::updateState(const QList<QString> &changedKeys)
{
    if (!delegate())
        return;
    // An empty title is passed over, so the last one stays until resetContent().
    if (const QString title = itemValue(itemkey::kTitle); !title.isEmpty())
        m_titleLabel->setText(title);
    // Title and loading state are read at every call; the icon only when its key has changed.
    m_titleLabel->setIconLoading(itemValue(itemkey::kIsLoading).toInt() != 0);
    if (changedKeys.contains(itemkey::kTitleIcon)) {
        m_titleLabel->setIcon(delegate()->tabIcon());
        m_titleLabel->update();
    }
}

} // namespace knubodlg

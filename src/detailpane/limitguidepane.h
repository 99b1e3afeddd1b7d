#pragma once

#include "controls/limitguide.h"
#include "messages/ipc.h"
#include "widgets/litewidget.h"

#include <QPointer>

namespace knubodlg {

class KBaseTabDetailPane;

/// The strip at the foot of a detail pane that offers the way out when an upload has hit a limit: to clear space, to
/// buy more, or to try again once the limit has grown.
class LimitGuidePane : public KLiteWidget
{
    Q_OBJECT

public:
    LimitGuidePane(QWidget *parent, KBaseTabDetailPane *owner);

    /// The look of the 2024 pane. To be set before `initUi`.
    void setNewStyle(const bool &newStyle);
    void initUi();
    /// May show the strip. Hiding it is the owner's business.
    void onCustomDataChanged(const QList<QString> &changedKeys);
};

} // namespace knubodlg

#pragma once

#include "core/itabstatuspane.h"
#include "tabpane/delayshowwidget.h"

namespace knubodlg {

/// A delayed pop-up that is bound to one tab at a time and hangs under it.
class KZephTabStatusPane : public KDelayShowWidget, public IZephTabStatusPane
{
    Q_OBJECT

public:
    explicit KZephTabStatusPane(QWidget *parent = nullptr);
    ~KZephTabStatusPane() override;

    void showPane(KZephTab *tab) override;
    void showPaneNow(KZephTab *tab) override;
    void hidePane() override;
    QPointer<KZephTab> getTab() override;

protected slots:
    void onContentChanged();
    virtual void onTabWannaHideForClose();
    void onAfterSaveHideTimer();

protected:
    /// Makes `tab` the bound one, and answers whether the pane is to be shown for it.
    virtual bool bindTab(KZephTab *tab);

    bool isCursorInside() override;
    void adjustPosition() override;

    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    /// The room for the shadow around the visible card.
    int popupMargin() const { return m_margin; }

private:
    void fitContent();

    QPointer<KZephTab> m_tab;
    const int m_margin;
    bool m_relayoutPending = false;
    QTimer m_afterSaveHideTimer;
};

} // namespace knubodlg

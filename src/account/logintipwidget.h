#pragma once

#include "account/logintipbase.h"

#include "widgets/litebutton.h"

class QLayout;

/// The close button of the small login tip.
class KZephIconButton : public KLiteButton
{
    Q_OBJECT

public:
    using KLiteButton::KLiteButton;
};

/// The small login-failure tip, which offers to repair. Closing only hides it.
class KZephLoginTipWidget : public KZephLoginTipBase
{
    Q_OBJECT

public:
    explicit KZephLoginTipWidget(QWidget *parent);

    void showTip(LoginTipPlacement placement, QWidget *anchor);
    void closeTip();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onCloseBtnClicked();
    void onRepairBtnClicked();
    void onLoginStatusChanged() override;
    void on_centralArea_pageChanged(KZephPage *page) override;
    void onMainWinStackedWidgetChanged(QWidget *widget) override;

private:
    QLayout *createTitleRow();
    QLayout *createAdvice();
    void reportAndClose(const QString &item);
};

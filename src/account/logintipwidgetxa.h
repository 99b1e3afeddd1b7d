#pragma once

#include "account/logintipbase.h"

#include <QList>

class QLabel;
class QLayout;

/// The large login-failure tip, with four hints. It is deleted when it closes.
class KZephLoginTipWidgetXa : public KZephLoginTipBase
{
    Q_OBJECT

public:
    explicit KZephLoginTipWidgetXa(QWidget *anchor);

    void showTip(LoginTipPlacement placement);
    void closeTip();

signals:
    void sigLoginTipDlgShow(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onCloseBtnClicked();
    void onDownloadBtnClick();
    void onConnectLinkActivated(const QString &link);
    void onDiagnoseToolClick();
    void onLoginStatusChanged() override;
    void on_centralArea_pageChanged(KZephPage *page) override;
    void onStartNuboCheck();
    void onMainWinStackedWidgetChanged(QWidget *widget) override;
    void onSkinChanged();

private:
    void initUi();
    QLayout *createTitleRow();
    QLabel *createText(const QString &text, int width, int minimumHeight, int pixelSize);
    QLabel *addHint(int spaceAbove, const QString &text);

    QList<QLabel *> m_texts;
    QList<QLabel *> m_bullets;
    bool m_closed = false;
};

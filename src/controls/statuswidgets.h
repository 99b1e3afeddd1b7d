#pragma once

#include "widgets/litewidget.h"

#include <QLabel>

class KLiteClickableLabel;
class KLiteLabel;

namespace knubodlg {

/// An info icon that tells when the pointer comes and goes.
class KCloudFileInfoIconLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void sigEnterEvent();
    void sigLeaveEvent();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

/// The pop-up under an info icon that explains how a document is synchronised.
class KCloudFileTipInfoWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KCloudFileTipInfoWidget(QWidget *parent = nullptr);

    /// The first three make up one line, in which `title` is a link.
    void setTexts(const QString &leadIn, const QString &title, const QString &middle, const QString &body);
    /// Hides the tip in a moment, unless the pointer is then on it or on its icon.
    void delayHide();

signals:
    void sigSyncClicked();

protected:
    void initUi() override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onHideTimeout();
    void onSyncClicked();
    void onSkinChanged();

private:
    void fitTexts();

    const int m_margin;
    KLiteLabel *m_leadIn;
    KLiteClickableLabel *m_title;
    KLiteLabel *m_middle;
    KLiteLabel *m_body;
};

/// The line that shows an upload's progress.
class KDriveDataProgressingWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KDriveDataProgressingWidget(QWidget *parent = nullptr);

    void setText(const QString &text);

protected:
    void initUi() override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onSkinChanged();

private:
    QLabel *m_icon;
    QLabel *m_text;
};

/// The red panel behind a failure's text. Its owner lays out what is on it.
class KErrorTipWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KErrorTipWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace knubodlg

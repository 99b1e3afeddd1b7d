#pragma once

#include "account/agreements.h"

#include "widgets/litewidget.h"

#include <QDialog>

class KLiteButton;
class KLiteMaskWidget;
class KThinScrollBarStyle;
class QLabel;

/// The style of the agreement text's scroll bar.
using KLoginProtocolScrollBarStyle = KThinScrollBarStyle;

/// Shows what has changed in one user agreement, and asks the user to accept it. It is built at its first show, from
/// the record and the skin of that moment, and deletes itself when it closes.
class KNuboLoginProtocolDlg : public KLiteUiDelayInit<QDialog>
{
    Q_OBJECT

public:
    explicit KNuboLoginProtocolDlg(QWidget *parent);

    /// The agreement's "name", "id", "displayname", "diff", "content" (its address) and "is_affect".
    void setProtocolInfo(const QVariantMap &record) { m_record = record; }
    QVariantMap protocolInfo() const { return m_record; }

    ProtocolType getProtocolType() const;
    /// Whether the user has to agree, rather than just take note.
    bool isAffect() const;
    /// False when the user has put this very version off before.
    bool isFirstRemind() const;

protected:
    void initUi() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onLinkClicked();
    void onOKButtonClicked();
    void onCancelButtonClicked();
    void onCancelDlgFinished(int result);

private:
    QString field(const char *key) const { return m_record.value(key).toString(); }
    bool offersNoMoreReminders() const;
    void showWarmTips();
    void postShowEvent(const QString &page) const;
    void postClickEvent(const QString &button) const;

    // loginprotocoldlg_layout.cpp
    QColor bySkin(const QColor &light, const QColor &dark) const { return m_dark ? dark : light; }
    QColor cardColor() const;
    QLabel *createLabel(const QString &text, const char *themeSuffix, int pointSize) const;
    QLayout *createTitleRow() const;
    QLayout *createTextRow();
    QLayout *createLinkRow();
    QLayout *createButtonRow();
    static QRect cardRect(const QRect &window);

    QVariantMap m_record;
    KLiteMaskWidget *m_mask = nullptr;
    bool m_dark = false;
};

#pragma once

#include "widgets/litewidget.h"

class KEasyFlatButton;
class QLabel;

namespace knubodlg {

class KErrorTipWidget;

/// An error notice of two lines with a button below it.
class KBigErrorTipWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KBigErrorTipWidget(QWidget *parent = nullptr);

    void setText(const QString &text, const QString &buttonText);
    void setButtonVisible(bool visible);

signals:
    void buttonClick();

protected:
    void initUi() override;

private slots:
    void onSkinChanged();

private:
    KErrorTipWidget *m_panel;
    QLabel *m_icon;
    QLabel *m_text;
    KEasyFlatButton *m_button;
};

} // namespace knubodlg

#pragma once

#include <QWidget>

namespace knubodlg {

/// The tags row of the classic detail pane. It shows no tags, and its buttons are hidden.
class LabelTagsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LabelTagsWidget(QWidget *parent = nullptr);

signals:
    void addClicked();
};

} // namespace knubodlg

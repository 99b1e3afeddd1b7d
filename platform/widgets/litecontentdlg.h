#pragma once

#include "widgets/litewidget.h"

#include <QDialog>

#include <array>

class KLiteButton;
class KLiteIconView;
class KLiteLabel;
class QVBoxLayout;

/// The suite's dialog: a title, a plain text, custom content and up to three buttons. The accepting and the
/// rejecting button show at first; a text shows a button and an empty text hides it.
class KLiteContentDlg : public KLiteThemed<QDialog>
{
    Q_OBJECT

public:
    enum class IconType { None = 0, Question = 1, Warning = 2, Error = 3, Information = 4 };
    enum ButtonType { NoButton = -1, AcceptButton = 0, MiddleButton = 1, RejectButton = 2 };
    /// What exec() returns unless setCloseButtonResult() says otherwise.
    enum Result { RejectResult = 0, AcceptResult = 1, CloseResult = 2, MiddleResult = 3 };
    enum class FrameSize { Small = 0, Medium = 1, Large = 2 };

    explicit KLiteContentDlg(QWidget *parent = nullptr, IconType iconType = IconType::None);

    void setTitle(const QString &title);
    void setTitleIcon(IconType iconType, bool shown = true);
    void setTitleBarVisible(bool visible);
    /// Whether the dialog can be dragged by its title.
    void setTitleHitTest(bool draggable) { m_draggable = draggable; }

    void setContent(const QString &text);
    /// Puts `widget` below the text, at `index` among the custom widgets (-1: last).
    void setCustomContentWidget(QWidget *widget, int index = -1, Qt::Alignment alignment = {});
    void setCustomContentMargins(const QMargins &margins);

    void setFrameSize(FrameSize size);
    /// The dialog's width and its least height: it still grows where a text would be cut off.
    void setCustomFrameSize(const QSize &size);
    /// Whether the text takes only the height that it needs (at first), or all that the frame has to spare.
    void setAdaptiveContentHeight(bool adaptive);

    void setButtonText(ButtonType type, const QString &text);
    void setButtonEnable(ButtonType type, bool enabled);
    void setButtonVisible(ButtonType type, bool visible);
    void setOnlyButton(ButtonType type);
    void setCloseButtonResult(int result) { m_closeResult = result; }
    KLiteButton *button(ButtonType type) const;
    /// The button that ended the dialog; NoButton when it was closed.
    ButtonType gainDoneBtnType() const { return m_doneButton; }

    void setVisible(bool visible) override;

public slots:
    /// Ends the dialog as its accepting button does.
    void onLeftButtonClicked();
    /// Ends the dialog as its rejecting button does.
    void onRightButtonClicked();
    /// Ends the dialog as its close button does.
    void reject() override;

protected:
    void themeChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *createTitleBar();
    QLayout *createButtonRow();
    void finishWith(ButtonType type);

    QWidget *m_titleBar = nullptr;
    KLiteIconView *m_icon = nullptr;
    KLiteLabel *m_title = nullptr;
    KLiteLabel *m_content = nullptr;
    QVBoxLayout *m_customLayout = nullptr;
    std::array<KLiteButton *, 3> m_buttons{};
    std::array<int, 3> m_results{AcceptResult, MiddleResult, RejectResult};
    int m_closeResult = CloseResult;
    ButtonType m_doneButton = NoButton;
    bool m_draggable = true;
};

/// The content dialog that the suite uses for its messages and questions.
class KZephMessageContentDlg : public KLiteContentDlg
{
    Q_OBJECT

public:
    using KLiteContentDlg::KLiteContentDlg;
};

#pragma once

#include <QDialog>

class QStackedWidget;

/// Introduces the feature that keeps the user's open documents in the cloud, and asks whether to use it: Accepted
/// stands for the automatic roaming mode. Only its two buttons close it.
class KZephRoamingModeNoticeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KZephRoamingModeNoticeDlg(QWidget *parent);

    void done(int result) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onOkButtonClicked();
    void onCancelButtonClicked();
    void onViewCloudBackupDetail();
    void onReturnToIntro();
    void onViewCloudBackupFolder();
    void onPrivacyAgreement();
    void onOnlineServiceAgreements();
    // This notice has no check box.
    void onCheckerToggled(bool) {}

private:
    void closeWith(DialogCode result);
    void showPanel(QWidget *panel);
    /// Adds the notice's method to the items.
    static void reportCollectInfo(QStringList items);
    static void report(const QString &action);
    static void openAgreement(const QString &path, const QString &action);

    // roamingnoticedlg_layout.cpp
    void initUi();
    QLayout *createTopBar();
    QWidget *createIntroPanel();
    QLayout *createIntroText();
    QLayout *createButtonRow();
    QLayout *createAgreementRow();
    QWidget *createDetailPanel();
    QRect cardRect() const;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_introPanel = nullptr;
    QWidget *m_detailPanel = nullptr;
    QWidget *m_returnButton = nullptr;
    bool m_allowClose = false;
};

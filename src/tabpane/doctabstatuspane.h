#pragma once

#include "os/mousehook.h"
#include "tabpane/tabstatuspane.h"

class KZephTyxSubPage;

namespace knubodlg {

class KZephTabFilePane;

/// The classic status pane: the card under a document's tab. It decides when to show and hide, and feeds the file
/// pane, which is its whole content.
class KZephDocTabStatusPane : public KZephTabStatusPane
{
    Q_OBJECT

public:
    static constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

    explicit KZephDocTabStatusPane(QWidget *parent = nullptr);
    ~KZephDocTabStatusPane() override;

    void officeSpaceNotify(const QMap<QString, QString> &notice) override;
    void setShowMode(const QString &mode) override;
    void setWidgetType(int type) override;
    void setAutoShow(bool autoShow) override;
    bool isUploading() override;
    QWidget *widget() override { return this; }
    bool isRenameSupported() override;
    void updateData(QObject *receiver, const char *member) override;

    /// Does not hide during a rename.
    void setVisible(bool visible) override;

    /// The document of the bound tab; null when it shows none.
    KZephTyxSubPage *tabPage();

protected:
    bool bindTab(KZephTab *tab) override;
    void doShow() override;
    void initUI() final;
    bool initData() override;
    void onTabWannaHideForClose() override;

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onItemFileSizeCalculateFinished(const QString &path, const QMap<QString, QString> &itemData);
    void onHookeMouseMsg(int code, WPARAM message, LPARAM data);
    void onHidePane();
    void onOpenFilesFinished();
    void onDocInfoUpdated(const QMap<QString, QString> &info);
    void onInitData();
    void onTryFinishRename();

private:
    /// Whether a rename keeps the pane on its document.
    bool isHeld() const;
    void bindPage(KZephTyxSubPage *page);
    bool refresh(bool resetPage);
    void showWithoutItemData(const KZephTyxSubPage &page);
    /// False when there is no scheduler to do it.
    bool measureFile(const QString &path, const QMap<QString, QString> &itemData);

    KZephTabFilePane *m_filePane = nullptr;
    QString m_showMode;
    bool m_localDocumentShown = false; ///< from then on the pane appears only over an active window
};

} // namespace knubodlg

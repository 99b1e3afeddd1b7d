#pragma once

#include "e2e/fixture/desktop.h"
#include "shell/addin.h"
#include "shell/webpage.h"
#include "support/dralvex.h"
#include "support/paneview.h"
#include "widgets/litestyle.h"

namespace test {

/// The status panel in the whole product: the add-in is loaded, the sync process is real, and the pointer moves.
class PanelTest : public testing::Test, public PaneView
{
protected:
    enum class Layout { Panel2024, Classic };

    explicit PanelTest(Layout layout = Layout::Panel2024, int desktopOptions = 0)
        : desktop(Desktop::NoAddin | Desktop::SampleSettings | desktopOptions)
        , m_layout(layout)
    {
        if (layout == Layout::Classic)
            setConfigItem("60/59369", {{"enable_tabpanel2024", false}});
        desktop.loadAddin();
        desktop.roundTrip();
    }

    KZephTyxSubPage *openLocal(const QString &name = "Notes.docx", const QByteArray &content = "Notes") const
    {
        KZephOpenRequest request;
        request.filePath = writeFile(homePath("Documents/" + name), content);
        return openDocument(request);
    }

    /// A document that has never been saved.
    KZephTyxSubPage *openNew() const
    {
        KZephOpenRequest request;
        request.widgetType = KZephPluginWidget::Writer;
        return openDocument(request);
    }

    /// The suffix chooses the page: "vpage" for an online document, "flow" for a diagram.
    KZephSubPage *openOnline(const cloud::File &file) const
    {
        KZephCloudFileInfo info;
        info.fileId = file.id;
        info.groupId = file.groupId();
        info.fileName = file.name();
        KZephWebPage::openOnlineFile(desktop.window()->centralArea(), info);
        settle();
        return desktop.window()->tabBar()->currentTab()->subPage();
    }

    static void pointAt(const QWidget *target)
    {
        QCursor::setPos(target->mapToGlobal(target->rect().center()));
        settle();
    }

    void pointAway() const
    {
        const bool wasOnPanel = isVisible() && widget()->geometry().contains(QCursor::pos());
        QCursor::setPos(desktop.window()->mapToGlobal(farCorner()));
        // The offscreen platform gives the pointer to the panel's shadow, although that is transparent for input.
        QEvent leave(QEvent::Leave);
        if (wasOnPanel)
            QCoreApplication::sendEvent(widget(), &leave);
        settle();
    }

    /// Rests the pointer on the tab until the panel stands under it, with what the sync process has to say.
    void hover(const KZephSubPage *document)
    {
        settle();
        pointAway();
        ASSERT_TRUE(comesToHide());
        desktop.window()->activateWindow();
        pointAt(document->getTab());
        ASSERT_TRUE(waitUntil(isVisible));
        desktop.roundTrip();
        advance(250ms);
    }

    void clickOutside() const
    {
        pointAway();
        QTest::mouseClick(desktop.window(), Qt::LeftButton, {}, farCorner());
        settle();
    }

    [[nodiscard]] static bool comesToHide()
    {
        return waitUntil([] { return !isVisible(); });
    }

    [[nodiscard]] static bool comesToMention(const QString &part)
    {
        return waitUntil([&] { return mentions(part); });
    }

    /// Pictures of both skins. A test whose name begins with "Looks" also takes them at scale 2.
    void screenshot(const QString &state) const
    {
        advance(20ms);
        EXPECT_GE(widget()->height(), widget()->heightForWidth(widget()->width()))
            << qPrintable(state) << " is squeezed";
        const QString layout = m_layout == Layout::Classic ? "panel-classic-" : "panel-2024-";
        screenshotSkins(widget(), layout + state);
    }

    Desktop desktop;
    NuboDlgAddin &addin = NuboDlgAddin::instance();

private:
    QPoint farCorner() const { return desktop.window()->rect().bottomRight() - QPoint(5, 5); }

    KZephTyxSubPage *openDocument(const KZephOpenRequest &request) const
    {
        KZephTyxSubPage *document = desktop.window()->centralArea()->addDocument(request);
        EXPECT_TRUE(document->load());
        return document;
    }

    Layout m_layout;
};

} // namespace test

/*
 * Ties a window's header to its document and a pop-up to that header through guarded pointers, so
 * neither keeps the other alive.
 */
#include "shell/standalonewindow.h"

#include "shell/tyxsubpage.h"

KZephStandaloneWindowHeaderbar::KZephStandaloneWindowHeaderbar(KZephTyxSubPage *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
}

KZephTyxSubPage *KZephStandaloneWindowHeaderbar::getTyxSubPage() const
{
    // The guarded pointer turns null when the document is destroyed, and qobject_cast passes null
    // on, so callers check the result.
    return qobject_cast<KZephTyxSubPage *>(m_document);
}

void KZephStandaloneWindowHeaderbar::bringDocumentToFront()
{
    if (KZephTyxSubPage *document = getTyxSubPage())
        document->bringToFront();
}

knubodlg::KZephDocStandaloneInfoPane::KZephDocStandaloneInfoPane(KZephStandaloneWindowHeaderbar *headerBar,
                                                                 QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_headerBar(headerBar)
{
}

#pragma once

#include <QPointer>
#include <QWidget>

class KZephTyxSubPage;

/// The header of a window that shows one document, without tabs.
class KZephStandaloneWindowHeaderbar : public QWidget
{
    Q_OBJECT

public:
    explicit KZephStandaloneWindowHeaderbar(KZephTyxSubPage *document, QWidget *parent = nullptr);

    /// Null once the document has been closed.
    KZephTyxSubPage *getTyxSubPage() const;
    void bringDocumentToFront();

private:
    QPointer<QObject> m_document;
};

namespace knubodlg {

/// The pop-up under such a header. Its child shows the document's cloud state.
class KZephDocStandaloneInfoPane : public QWidget
{
    Q_OBJECT

public:
    explicit KZephDocStandaloneInfoPane(KZephStandaloneWindowHeaderbar *headerBar, QWidget *parent = nullptr);

    /// Null once it is gone.
    KZephStandaloneWindowHeaderbar *headerBar() const { return m_headerBar; }

private:
    QPointer<KZephStandaloneWindowHeaderbar> m_headerBar;
};

} // namespace knubodlg

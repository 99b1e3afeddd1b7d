// Reading mode, which the add-in makes known to other processes under the document's path.

#include "shell/tyxsubpage.h"

#include "shell/addin.h"
#include "shell/documentview.h"

void KZephTyxSubPage::setCloudFileOnReadingMode(bool readingMode)
{
    m_readingMode = readingMode;
    view()->setReadOnly(m_readOnly || m_readingMode);
    moveReadingModeTag(m_readingMode ? m_docPath : QString());
}

void KZephTyxSubPage::moveReadingModeTag(const QString &path)
{
    if (path == m_taggedPath)
        return;

    const NuboDlgAddin &addin = NuboDlgAddin::instance();
    if (!m_taggedPath.isEmpty()) {
        // Switched off first, for a process that is still attached to the tag.
        addin.writeReadingModeTag({{"filePath", m_taggedPath}, {"readingMode", "false"}});
        addin.clearReadingModeTag({{"filePath", m_taggedPath}});
    }
    m_taggedPath = path;
    if (!path.isEmpty())
        addin.writeReadingModeTag({{"filePath", path}, {"readingMode", "true"}});
}

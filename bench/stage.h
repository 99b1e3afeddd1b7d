#pragma once

#include "e2e/fixture/desktop.h"

namespace bench {

enum class Pane { Panel2024, ClassicPanel, ClassicPane };

/// The whole product with the sample configuration, and what a person does with it.
class Stage : public test::Desktop
{
public:
    explicit Stage(Pane pane = Pane::Panel2024);

    /// A small file that is in the cloud only, under a new name.
    cloud::File newFile();
    KZephTyxSubPage *openAndWait(const cloud::File &file);
    /// Shows the pane without its delay, and lets it get its answers and come to rest.
    void hover(const KZephSubPage *document);
    void leave();
    void rename(const KZephSubPage *document);
    static void close(KZephSubPage *document);

private:
    int m_names = 0;
};

} // namespace bench

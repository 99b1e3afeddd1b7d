#pragma once

#include "e2e/fixture/desktop.h"

namespace bench {

enum class Pane { Panel2024, ClassicPanel, ClassicPane };

/// Takes away the cloud and the cache that a stage before it in this process left in the data folder, so that each
/// stage starts over an empty cloud as it does in a process of its own, and finds the names it adds free.
struct FreshCloud
{
    FreshCloud();
};

/// The whole product with the sample configuration, and what a person does with it.
class Stage : private FreshCloud, public test::Desktop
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

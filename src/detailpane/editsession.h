#pragma once

namespace knubodlg {

class KBaseTabDetailPane;

/// While a name is edited, the panel around the pane is modal and watches only the application's own clicks.
class EditSession
{
public:
    explicit EditSession(KBaseTabDetailPane *pane)
        : m_pane(pane)
    {
    }

    /// True until `end`, even when the panel has been hidden meanwhile.
    bool isOpen() const { return m_open; }
    void begin() { setOpen(true); }
    void end() { setOpen(false); }

private:
    void setOpen(bool open);

    KBaseTabDetailPane *m_pane;
    bool m_open = false;
};

} // namespace knubodlg

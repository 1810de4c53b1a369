#pragma once
// The window that shows a configuration document, as the service object sees it: the few
// things a service routine must have done on the screen. The main window implements it; a
// document nobody shows (the conversion center's, a test's) has none, and every routine that
// would reach the window then does only its own part.
#include <cstdint>
#include <string>

class TCfgView {
public:
    virtual ~TCfgView() = default;

    /// Whether there is a page tree to load (the tree builder composes nothing without one).
    virtual bool HasPageTree() const = 0;
    /// Before the tree text is composed: remembers the selected node and shows the tree.
    virtual void BeginPageTree() = 0;
    /// Loads the page tree from the composed text (empty for an unknown device type) with
    /// change tracking off, selects the node that was selected before and turns change
    /// tracking on; when no page is open, the selected node's page opens.
    virtual void LoadPageTree(const std::string& treeText) = 0;
    /// The open line page fills itself again after record defaults rewrote its lines.
    virtual void ReloadLinePage() = 0;
    /// Main buttons and top menus on or off around device connections.
    virtual void EnableMainControls(bool enable) = 0;
    /// The lock panel, the lock menus and status panel 1 after the view-only flag (0 or 1;
    /// another value leaves the status panel as it is).
    virtual void ShowViewOnlyState(std::uint32_t viewOnly) = 0;
    virtual void UpdateServiceCenterMenu(bool helpEnabled, bool restrictActivate) = 0;
    /// Closes every page, resets the caption, disables the configuration menus, hides the tree.
    virtual void CloseCfgView() = 0;
    /// The page tree's nodes are drawn in red from now on.
    virtual void SetPageTreeFontRed() = 0;
    /// The serial number text of status panel 4.
    virtual void ShowSerialNumber(const std::string& text) = 0;
    /// The text of the selected helpdesk node; "" without one.
    virtual std::string SelectedHlpDskText() const = 0;
    /// Shows the announcement group with the announcement's name.
    virtual void ShowAnsagePlayer(const std::string& name) = 0;
    /// Whether the announcement group shows, and hiding it.
    virtual bool AnsagePlayerShown() const = 0;
    virtual void HideAnsagePlayer() = 0;
    /// Kind 0 switches output `port` on (off 0) or off; kind 2 sets the device clock from
    /// "hh:mm:ss dd.mm.yyyy"; sent only over a connection that is logged in.
    virtual void SendSwitchOrClock(std::uint8_t port, int off, int kind, const std::string& dateTime) = 0;
};

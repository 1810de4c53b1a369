// Page controls as QTabWidget; each tab sheet's widget is a page of it. Sheets whose tab is
// hidden are taken out of the tab widget (and kept hidden), so Qt's own switching can never
// land on them.
#include "vcl/PageControl.h"
#include "vcl/qt/QtPeer.h"

#include <QIcon>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <map>
#include <vector>

namespace vclqt {

namespace {
class PageControlPeer;
class TabSheetPeer;

/// A sheet's page: the widgets of the sheet's controls are made as it first shows, however Qt
/// comes to show it (the user's click on a tab, the current page going).
class SheetWidget : public QWidget {
public:
    explicit SheetWidget(QWidget* parent) : QWidget(parent) {}
    TabSheetPeer* peer = nullptr;
    void setVisible(bool visible) override;
};

class TabWidget : public QTabWidget {
public:
    TabWidget(PageControlPeer& peer, QWidget* parent) : QTabWidget(parent), peer_(peer) {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PageControlPeer& peer_;
};

class PageControlPeer : public QtPeer {
public:
    explicit PageControlPeer(TPageControl& pc) : QtPeer(pc, new TabWidget(*this, ParentWidget(pc))), pc_(pc) {
        QObject::connect(Tabs(), &QTabWidget::currentChanged, [this](int index) {
            if (InUpdate()) return;
            if (TTabSheet* sheet = SheetOf(Tabs()->widget(index))) pc_.UserSelectTab(sheet);
            Changed(Prop::ItemIndex); // a refused switch goes back
        });
        PushAll();
    }

    QTabWidget* Tabs() const { return static_cast<QTabWidget*>(Widget()); }
    /// Only the active sheet is visible: the others' widgets are the tabs to choose from.
    bool HiddenChildrenWait() const override { return false; }

    /// A sheet's peer tells its widget as it is made (before the sheet knows its peer) and
    /// takes it back as it goes.
    void Attach(const TTabSheet* sheet, QWidget* page) {
        pages_[sheet] = page;
        Sync();
    }
    void Detach(const TTabSheet* sheet) {
        auto it = pages_.find(sheet);
        if (it == pages_.end()) return;
        if (!Widget()) {
            pages_.erase(it);
            return;
        }
        // Qt would pick another current tab as the page goes; that is no user's switch, and
        // no showing of that sheet (the sheets go one by one as the page control goes).
        UpdateGuard guard(*this);
        ++syncing_;
        if (const int index = Tabs()->indexOf(it->second); index >= 0) Tabs()->removeTab(index);
        --syncing_;
        pages_.erase(it);
    }

    /// While the tabs are put in again or one goes, the sheets in turn are the tab widget's
    /// current page for a moment: that is no showing.
    bool Syncing() const { return syncing_ > 0; }

    /// Puts the tab-visible sheets that have widgets into the tab widget, in page order.
    void Sync() {
        if (!Widget()) return;
        UpdateGuard guard(*this);
        ++syncing_;
        QTabWidget* tabs = Tabs();
        std::vector<TTabSheet*> shown;
        for (int i = 0; i < pc_.PageCount(); ++i) {
            TTabSheet* sheet = pc_.Pages(i);
            if (sheet->TabVisible() && WidgetOfSheet(sheet)) shown.push_back(sheet);
        }
        bool same = tabs->count() == static_cast<int>(shown.size());
        for (int i = 0; same && i < tabs->count(); ++i)
            same = tabs->widget(i) == WidgetOfSheet(shown[static_cast<std::size_t>(i)]);
        if (!same) {
            while (tabs->count() > 0)
                tabs->removeTab(0);
            for (TTabSheet* sheet : shown)
                tabs->addTab(WidgetOfSheet(sheet), QString());
        }
        for (int i = 0; i < tabs->count(); ++i) {
            const TTabSheet* sheet = shown[static_cast<std::size_t>(i)];
            tabs->setTabText(i, QString::fromStdString(sheet->Caption()));
            tabs->setTabIcon(i, IconFor(pc_.Images(), sheet->ImageIndex()));
        }
        --syncing_;
        SyncCurrent();
    }

    /// Shows the active page. One whose tab is hidden is laid over the page area, as the
    /// platform shows an active page without a tab.
    void SyncCurrent() {
        if (!Widget()) return;
        UpdateGuard guard(*this);
        QTabWidget* tabs = Tabs();
        TTabSheet* active = pc_.ActivePage();
        for (int i = 0; i < pc_.PageCount(); ++i) {
            TTabSheet* sheet = pc_.Pages(i);
            if (QWidget* page = WidgetOfSheet(sheet); page && sheet != active && tabs->indexOf(page) < 0)
                page->hide();
        }
        QWidget* w = active ? WidgetOfSheet(active) : nullptr;
        if (!w) return;
        if (QtPeer* sheet = Of(*active)) sheet->MakeDeferredChildren();
        if (tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
            return;
        }
        if (auto* stack = tabs->findChild<QStackedWidget*>()) {
            if (w->parentWidget() != tabs) w->setParent(tabs);
            w->setGeometry(stack->geometry());
            w->show();
            w->raise();
        }
    }

    /// The sheet a page widget belongs to.
    TTabSheet* SheetOf(QWidget* page) const {
        if (!page) return nullptr;
        for (int i = 0; i < pc_.PageCount(); ++i)
            if (WidgetOfSheet(pc_.Pages(i)) == page) return pc_.Pages(i);
        return nullptr;
    }

protected:
    void ChangedOwn(Prop what) override {
        switch (what) {
        case Prop::Items:
        case Prop::Image:
            Sync();
            break;
        case Prop::ItemIndex:
            SyncCurrent();
            break;
        default:
            break;
        }
    }

private:
    QWidget* WidgetOfSheet(const TTabSheet* sheet) const {
        auto it = pages_.find(sheet);
        return it == pages_.end() ? nullptr : it->second;
    }
    TPageControl& pc_;
    std::map<const TTabSheet*, QWidget*> pages_;
    int syncing_ = 0;
};

void TabWidget::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    peer_.SyncCurrent();
}

class TabSheetPeer : public QtPeer {
public:
    explicit TabSheetPeer(TTabSheet& sheet)
        : QtPeer(sheet, new SheetWidget(ParentWidget(sheet))), sheet_(sheet) {
        PushAll();
        if (PageControlPeer* pc = Owner()) pc->Attach(&sheet_, Widget());
        static_cast<SheetWidget*>(Widget())->peer = this;
    }
    ~TabSheetPeer() override {
        if (QWidget* w = Widget()) static_cast<SheetWidget*>(w)->peer = nullptr;
        if (PageControlPeer* pc = Owner()) pc->Detach(&sheet_);
    }

protected:
    bool ManagedPosition() const override { return true; }
    /// A sheet behind the active one is one most users never open: its controls' widgets
    /// wait. With no active page Qt shows the first sheet, so all are made.
    bool WaitsToBeShown() const override {
        const TPageControl* pc = dynamic_cast<const TPageControl*>(sheet_.Parent());
        return pc && pc->ActivePage() && pc->ActivePage() != &sheet_;
    }
    void ChangedOwn(Prop what) override {
        if (what == Prop::Text)
            if (PageControlPeer* pc = Owner()) pc->Sync();
    }

private:
    PageControlPeer* Owner() const {
        return sheet_.Parent() ? dynamic_cast<PageControlPeer*>(Of(*sheet_.Parent())) : nullptr;
    }
    TTabSheet& sheet_;

public:
    void Showing() {
        if (PageControlPeer* pc = Owner(); pc && pc->Syncing()) return;
        MakeDeferredChildren();
    }
};

void SheetWidget::setVisible(bool visible) {
    if (visible && peer) peer->Showing();
    QWidget::setVisible(visible);
}
} // namespace

std::unique_ptr<TControlPeer> MakePageControlPeer(TControl& control) {
    auto* pc = dynamic_cast<TPageControl*>(&control);
    if (!pc) return nullptr;
    return std::make_unique<PageControlPeer>(*pc);
}

std::unique_ptr<TControlPeer> MakeTabSheetPeer(TControl& control) {
    auto* sheet = dynamic_cast<TTabSheet*>(&control);
    // A sheet elsewhere is a plain container. (The page control takes the sheet in after its
    // widget exists, so ask the parent.)
    if (!sheet || !dynamic_cast<TPageControl*>(sheet->Parent())) return nullptr;
    return std::make_unique<TabSheetPeer>(*sheet);
}

} // namespace vclqt

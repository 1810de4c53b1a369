// Menus: a form's main menu as a QMenuBar and popup menus as QMenu. The bars are built from
// the items each time the menu changes, and take an item's new enabled and checked marks in
// place; a triggered action calls the item's user entry point.
#include "vcl/Form.h"
#include "vcl/ImageList.h"
#include "vcl/Menus.h"
#include "vcl/qt/QtPeer.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>
#include <utility>
#include <vector>

namespace vclqt {

namespace {
QKeySequence KeySequenceOf(TShortCut shortCut) {
    const WORD key = shortCut & 0xFF;
    int qtKey = 0;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        qtKey = key; // Qt's letter and digit keys have the same codes
    else if (key >= VK_F1 && key < VK_F1 + 12)
        qtKey = Qt::Key_F1 + (key - VK_F1);
    else {
        static const std::pair<WORD, int> keys[] = {
            {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
            {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space},   {VK_PRIOR, Qt::Key_PageUp},
            {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},       {VK_HOME, Qt::Key_Home},
            {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},         {VK_RIGHT, Qt::Key_Right},
            {VK_DOWN, Qt::Key_Down},      {VK_INSERT, Qt::Key_Insert}, {VK_DELETE, Qt::Key_Delete}};
        for (const auto& [vk, qt] : keys)
            if (vk == key) qtKey = qt;
    }
    if (!qtKey) return {};
    int mods = 0;
    if (shortCut & scShift) mods |= Qt::ShiftModifier;
    if (shortCut & scCtrl) mods |= Qt::ControlModifier;
    if (shortCut & scAlt) mods |= Qt::AltModifier;
    return QKeySequence(qtKey | mods);
}

/// The actions of one built menu and the items they stand for. It lives as a child of the
/// menu (bar) it was built for, so it goes with it.
class MenuBinding : public QObject {
public:
    using Choose = std::function<void(TMenuItem*)>;
    MenuBinding(QObject* parent, Choose choose) : QObject(parent), choose_(std::move(choose)) {}

    /// Adds the visible items below `item` to `menu` (a QMenu or a QMenuBar).
    void Fill(QWidget* menu, const TMenuItem* item, const TImageList* images) {
        std::map<int, QActionGroup*> groups;
        for (int i = 0; i < item->Count(); ++i) {
            TMenuItem* child = item->Items(i);
            if (!child->Visible()) continue;
            if (child->IsLine()) {
                auto* separator = new QAction(menu);
                separator->setSeparator(true);
                menu->addAction(separator);
                continue;
            }
            const QString caption = QString::fromStdString(child->Caption());
            if (child->Count() > 0) {
                auto* sub = new QMenu(caption, menu);
                sub->setEnabled(child->Enabled());
                menus_.emplace_back(sub, child);
                if (QIcon icon = IconFor(images, child->ImageIndex()); !icon.isNull()) sub->setIcon(icon);
                Fill(sub, child, images);
                menu->addAction(sub->menuAction());
                continue;
            }
            auto* action = new QAction(caption, menu);
            action->setEnabled(child->Enabled());
            action->setStatusTip(QString::fromStdString(child->Hint()));
            action->setShortcut(KeySequenceOf(child->ShortCut()));
            if (QIcon icon = IconFor(images, child->ImageIndex()); !icon.isNull()) action->setIcon(icon);
            if (child->Default()) {
                QFont font = action->font();
                font.setBold(true);
                action->setFont(font);
            }
            if (child->Checked() || child->AutoCheck() || child->RadioItem()) {
                action->setCheckable(true);
                action->setChecked(child->Checked());
            }
            if (child->RadioItem()) {
                // An exclusive group draws radio marks; the control keeps the group's state.
                QActionGroup*& group = groups[child->GroupIndex()];
                if (!group) {
                    group = new QActionGroup(menu);
                    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                group->addAction(action);
            }
            menu->addAction(action);
            bound_.emplace_back(action, child);
            QObject::connect(action, &QAction::triggered, action, [this, child] {
                // Qt has toggled the marks already; the control decides what is checked.
                SyncMarks();
                choose_(child);
            });
        }
    }

    /// The items' enabled and checked marks, as the controls have them now.
    void SyncMarks() {
        for (auto& [sub, item] : menus_)
            sub->setEnabled(item->Enabled());
        for (auto& [action, item] : bound_) {
            action->setEnabled(item->Enabled());
            action->setCheckable(item->Checked() || item->AutoCheck() || item->RadioItem());
            if (action->isCheckable()) action->setChecked(item->Checked());
        }
    }

private:
    Choose choose_;
    std::vector<std::pair<QAction*, TMenuItem*>> bound_;
    std::vector<std::pair<QMenu*, TMenuItem*>> menus_;
};

/// Shows popup menus as QMenu at their position; a choice calls the menu's UserChoose.
class PopupPresenter {
public:
    PopupPresenter() {
        presenter_.Show = [this](TPopupMenu& menu) { Show(menu); };
        presenter_.Hide = [this](TPopupMenu& menu) { Hide(menu); };
        SetPopupPresenter(&presenter_);
    }
    ~PopupPresenter() { SetPopupPresenter(nullptr); }
    PopupPresenter(const PopupPresenter&) = delete;
    PopupPresenter& operator=(const PopupPresenter&) = delete;

private:
    QMenu* Open(const TPopupMenu* menu) const {
        auto it = open_.find(menu);
        return it == open_.end() ? nullptr : it->second.data();
    }
    void Show(TPopupMenu& menu) {
        TPopupMenu* popup = &menu;
        Discard(popup);
        auto* qmenu = new QMenu();
        auto* binding = new MenuBinding(qmenu, [popup](TMenuItem* item) { popup->UserChoose(item); });
        binding->Fill(qmenu, menu.Items(), menu.Images);
        open_[popup] = qmenu;
        // Qt hides the menu before it triggers the chosen action: the close waits until the
        // choice has been made, and only applies while this QMenu is still the menu's (the
        // popup menu may be gone by then).
        QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [this, popup, qmenu] {
            QMetaObject::invokeMethod(
                qmenu,
                [this, popup, qmenu] {
                    if (Open(popup) != qmenu) return;
                    Discard(popup);
                    popup->UserClose();
                },
                Qt::QueuedConnection);
        });
        qmenu->popup(QPoint(menu.PopupX(), menu.PopupY()));
    }
    void Hide(TPopupMenu& menu) { Discard(&menu); }
    void Discard(const TPopupMenu* menu) {
        auto it = open_.find(menu);
        if (it == open_.end()) return;
        QPointer<QMenu> qmenu = it->second;
        open_.erase(it);
        if (!qmenu) return;
        qmenu->hide();
        qmenu->deleteLater();
    }
    TPopupPresenter presenter_;
    std::map<const TPopupMenu*, QPointer<QMenu>> open_;
};

// Menus do not pass through the peers, so the presenter is attached with this file.
PopupPresenter popupPresenter;
} // namespace

QWidget* MakeMenuBar(TCustomForm& form, QWidget* window) {
    if (!form.Menu) return nullptr;
    auto* bar = new QMenuBar(window);
    auto* binding = new MenuBinding(bar, [](TMenuItem* item) { item->UserClick(); });
    binding->Fill(bar, form.Menu->Items(), form.Menu->Images);
    return bar;
}

void SyncMenuBarMarks(QWidget* bar) {
    for (QObject* child : bar->children())
        if (auto* binding = dynamic_cast<MenuBinding*>(child)) binding->SyncMarks();
}

} // namespace vclqt

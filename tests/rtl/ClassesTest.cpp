/*
 * Checks ownership and lookup by name among components, and line splitting and change reports in
 * the string list. Components log their names as they are destroyed, so the order of deletion can
 * be read from one shared vector, which must outlive them.
 */
#include "rtl/Classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tracked : TComponent {
    Tracked(TComponent* owner, std::vector<std::string>& log, std::string name)
        : TComponent(owner), log_(log) {
        SetName(std::move(name));
    }
    ~Tracked() override { log_.push_back(Name()); }
    std::vector<std::string>& log_;
};

TEST(Components, OwnerDeletesWhatItOwnsLastFirstAndAChildLeavesItsOwnerWhenDeleted) {
    std::vector<std::string> log;
    auto* owner = new Tracked(nullptr, log, "Owner");
    auto* a = new Tracked(owner, log, "EditGrün");
    new Tracked(owner, log, "B");
    EXPECT_EQ(owner->FindComponent("EDITGRÜN"), a); // names compare without regard to case
    a->SetName("Ändern");
    EXPECT_EQ(owner->FindComponent("äNDERN"), a); // found under its new name only
    EXPECT_EQ(owner->FindComponent("EditGrün"), nullptr);
    a->SetName("EditGrün");
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->FindComponent("EditGrün"), nullptr);
    delete owner;
    // "EditGrün" was deleted by hand. The owner's own destructor body then logs before its base
    // class deletes the remaining "B", which is why "Owner" comes ahead of it.
    EXPECT_EQ(log, (std::vector<std::string>{"EditGrün", "Owner", "B"}));
}

TEST(Strings, TextSplitsEveryLineEndAndChangesAreReportedOncePerUpdate) {
    TStrings list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.SetText("München\r\nBerlin\nHamburg\rKöln");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"München", "Berlin", "Hamburg", "Köln"}));
    EXPECT_EQ(list.Text(), "München\r\nBerlin\r\nHamburg\r\nKöln\r\n");
    EXPECT_EQ(list.IndexOf("MÜNCHEN"), 0);
    EXPECT_EQ(list.IndexOf("Paris"), -1);
    list.BeginUpdate();
    list.Add("a");
    list.Delete(0);
    list.EndUpdate();
    // SetText counts as one change, and the Add and Delete between BeginUpdate and EndUpdate
    // together as the second.
    EXPECT_EQ(changes, 2);
    list.Add("Typ=3");
    EXPECT_EQ(list.Values("typ"), "3");
}

} // namespace

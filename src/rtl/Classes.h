#pragma once
// The object model under every control: objects, components with an owner that deletes
// them and a name to find them by, notify events, and string lists.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
    /// The class name as the program's code knows it ("TEdit"), for messages and the widgetset.
    virtual const char* ClassName() const { return "TObject"; }
};

/// An event handler: an ordinary member function that code may also call, with any Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// Binds a member function as a handler: `Edit1->OnChange = Bind(this, &TFrame1::Edit1Change);`
template <class C, class... Args> auto Bind(C* self, void (C::*method)(Args...)) {
    return [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
}

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    const char* ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    /// The owned component of that name (case-insensitive, as the platform compares names).
    TComponent* FindComponent(const std::string& name) const;
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }

    std::intptr_t Tag = 0;

    /// Owner changes are rare (re-parenting does not change the owner).
    void InsertComponent(TComponent* child);
    void RemoveComponent(TComponent* child);

protected:
    /// True while the destructor of this component runs, so that children skip notifications.
    bool Destroying() const { return destroying_; }
    /// Called on the owner just before an owned component is deleted.
    virtual void Notification(TComponent* component, bool removing);
    /// Subclasses call this first in their destructor to delete owned components while the
    /// subclass is still whole.
    void DestroyComponents();

private:
    TComponent* owner_ = nullptr;
    std::string name_;
    /// The name's folded hash: a search of a form's hundreds of components compares names
    /// only where it matches.
    std::uint32_t nameKey_;
    std::vector<TComponent*> components_;
    bool destroying_ = false;
};

/// A list of strings with an object pointer per entry and a change notification, as the
/// items of list, combo and memo controls use.
class TStrings {
public:
    virtual ~TStrings() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)).text; }
    const std::string& Strings(int index) const { return (*this)[index]; }
    void SetString(int index, const std::string& text);
    void* Objects(int index) const { return items_.at(static_cast<std::size_t>(index)).object; }
    void SetObject(int index, void* object);

    int Add(const std::string& text, void* object = nullptr);
    void Insert(int index, const std::string& text, void* object = nullptr);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Assign(const TStrings& other);
    void Assign(const std::vector<std::string>& lines);
    /// Case-insensitive, as the platform's list compares; -1 when absent.
    int IndexOf(const std::string& text) const;
    std::vector<std::string> ToVector() const;

    /// All lines joined with CRLF, each line ended (as the platform's Text).
    std::string Text() const;
    /// Splits at CR, LF or CRLF.
    void SetText(const std::string& text);
    /// "name=value" access.
    std::string Values(const std::string& name) const;
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    /// Runs after every change (not during BeginUpdate/EndUpdate; once at the end).
    std::function<void()> OnChange;

protected:
    void Changed();

private:
    struct Item {
        std::string text;
        void* object = nullptr;
    };
    std::vector<Item> items_;
    int updating_ = 0;
    bool pending_ = false;
};

using TStringList = TStrings;

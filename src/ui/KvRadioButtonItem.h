#pragma once

#include <memory>

namespace Zandrel {

class KvRadioButtonGroup;
class Transform;

enum class RadioButtonItemState { None = 0, Selected = 1, UnSelect = 2 };

// One choice of a KvRadioButtonGroup: a tap on its element selects it. It puts a CommonButton
// without fade on the element (or takes the one there). Subclasses show the item's look in
// OnSelected and OnUnSelected and call the base.
class KvRadioButtonItem {
public:
    explicit KvRadioButtonItem(Transform* transform);
    virtual ~KvRadioButtonItem() = default;
    KvRadioButtonItem(const KvRadioButtonItem&) = delete;
    KvRadioButtonItem& operator=(const KvRadioButtonItem&) = delete;

    virtual void OnSelected() { State = RadioButtonItemState::Selected; }
    virtual void OnUnSelected() { State = RadioButtonItemState::UnSelect; }
    // Asks the group to select this item.
    void OnClick();

    KvRadioButtonGroup* Group = nullptr;
    // Its place in the group; -1 until added.
    int index = -1;
    Transform* transform = nullptr;
    RadioButtonItemState State = RadioButtonItemState::None;

private:
    // The button's listener outlives nothing: it checks this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Zandrel

#pragma once

#include <functional>
#include <vector>

namespace Zandrel {

class IShouldFeedback;

// The listeners that react when the player touches an item asking for feedback; each is
// removed again by the id it was added with.
class ShouldFeedbackEnter {
public:
    using Handler = std::function<void(IShouldFeedback* item)>;

    int Add(Handler handler);
    void Remove(int id);
    bool Empty() const { return m_handlers.empty(); }
    // In the order they were added; a handler may remove itself.
    void Invoke(IShouldFeedback* item) const;

private:
    struct Entry {
        int Id;
        Handler Call;
    };

    std::vector<Entry> m_handlers;
    int m_nextId = 1;
};

}  // namespace Zandrel

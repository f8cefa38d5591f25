#pragma once

#include <functional>
#include <memory>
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
    bool Empty() const;
    // In the order they were added; a handler may remove itself or others, which are not
    // called after, and one added meanwhile waits for the next touch.
    void Invoke(IShouldFeedback* item);

private:
    struct Entry {
        int Id;  // 0 once removed during an Invoke
        // Shared so that a handler added meanwhile cannot move the one running.
        std::shared_ptr<Handler> Call;
    };

    std::vector<Entry> m_handlers;
    int m_nextId = 1;
    int m_invoking = 0;
};

}  // namespace Zandrel

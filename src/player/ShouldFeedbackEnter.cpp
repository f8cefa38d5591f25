#include "player/ShouldFeedbackEnter.h"

#include <algorithm>

namespace Zandrel {

int ShouldFeedbackEnter::Add(Handler handler) {
    int id = m_nextId++;
    m_handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
}

// Marked during an Invoke, so the list it walks keeps its places; dropped once it ends.
void ShouldFeedbackEnter::Remove(int id) {
    for (Entry& entry : m_handlers) {
        if (entry.Id == id) {
            entry.Id = 0;
        }
    }
    if (m_invoking == 0) {
        std::erase_if(m_handlers, [](const Entry& entry) { return entry.Id == 0; });
    }
}

bool ShouldFeedbackEnter::Empty() const {
    return std::none_of(m_handlers.begin(), m_handlers.end(),
                        [](const Entry& entry) { return entry.Id != 0; });
}

// Walks the handlers by place, without a copy of the list: the player touches items often.
void ShouldFeedbackEnter::Invoke(IShouldFeedback* item) {
    ++m_invoking;
    const size_t count = m_handlers.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_handlers[i].Id != 0) {
            const std::shared_ptr<Handler> call = m_handlers[i].Call;
            (*call)(item);
        }
    }
    if (--m_invoking == 0) {
        std::erase_if(m_handlers, [](const Entry& entry) { return entry.Id == 0; });
    }
}

}  // namespace Zandrel

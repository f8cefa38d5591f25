#include "player/ShouldFeedbackEnter.h"

#include <algorithm>

namespace Zandrel {

int ShouldFeedbackEnter::Add(Handler handler) {
    int id = m_nextId++;
    m_handlers.push_back({id, std::move(handler)});
    return id;
}

void ShouldFeedbackEnter::Remove(int id) {
    std::erase_if(m_handlers, [id](const Entry& entry) { return entry.Id == id; });
}

void ShouldFeedbackEnter::Invoke(IShouldFeedback* item) const {
    std::vector<Entry> handlers = m_handlers;
    for (const Entry& entry : handlers) {
        entry.Call(item);
    }
}

}  // namespace Zandrel

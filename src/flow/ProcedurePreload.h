#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "platform/framework/ProcedureBase.h"

namespace Zandrel {

// Loads the game's content on entry and, when all of it loaded, adds the form groups and
// hands over to the next procedure on its first update. A failed load is logged and the
// procedure stays, so a front end can stop with Error(). The text font is loaded too; without
// it the game goes on, its texts drawn with the bitmap font, and the log says why.
class ProcedurePreload final : public ProcedureBase {
public:
    static constexpr std::string_view FontName = "LiberationSans SDF";

    // next: the procedure that plays the game, e.g. typeid(ProcedureMain).
    explicit ProcedurePreload(std::type_index next) : m_next(next) {}

    bool Failed() const { return m_failed; }
    // Names the file that failed; empty unless Failed().
    const std::string& Error() const { return m_error; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::type_index m_next;
    bool m_failed = false;
    std::string m_error;
};

}  // namespace Zandrel

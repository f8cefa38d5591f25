// The page's program: starts the game once the page has mounted its storage and loaded what it
// ships, then lets the browser call one frame per animation frame.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/web/WebFrontEnd.h"

namespace {

std::unique_ptr<Zandrel::WebFrontEnd> Page;

// clang-format off
EM_JS(void, ReportFrame, (double milliseconds), {
    if (Module.onZandrelFrame) {
        Module.onZandrelFrame(milliseconds);
    }
});
// clang-format on

void OneFrame() {
    // One animation frame; the order within it is the engine's (see Engine::Tick).
    if (!Page->Frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (Page->Played()) {
        ReportFrame(Page->LastFrameMilliseconds());
    }
}

}  // namespace

// For the page's tests (see index.html); kept from the optimiser by name.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zandrel_open_forms() {
    static std::string forms;
    forms = Page ? Page->OpenForms() : "[]";
    return forms.c_str();
}

EMSCRIPTEN_KEEPALIVE void zandrel_set_autoplay(int on) {
    if (Page) {
        Page->SetAutoplay(on != 0);
    }
}
}

int main() {
    Page = std::make_unique<Zandrel::WebFrontEnd>(EM_ASM_INT({ return Module.zandrelSeed || 1; }));
    std::string error;
    if (!Page->Start(error)) {
        return 1;
    }
    EM_ASM({
        if (Module.onZandrelStarted) {
            Module.onZandrelStarted();
        }
    });
    emscripten_set_main_loop(OneFrame, 0, false);
    return 0;
}

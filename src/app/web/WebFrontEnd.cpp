#include "app/web/WebFrontEnd.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/FormReport.h"
#include "app/desktop/Letterbox.h"
#include "app/render/BitmapFont.h"
#include "app/render/Camera.h"
#include "app/render/PausedPanel.h"
#include "app/web/PictureSize.h"
#include "app/web/WebAudioDevice.h"
#include "core/GameEntry.h"
#include "flow/Game.h"
#include "flow/GameBase.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingStore.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Zandrel {

namespace {

// A stall (a tab brought back, a debugger) must not throw the game forward by seconds.
constexpr double MaxFrameSeconds = 0.1;

// Shows the picture, packed R, G, B, A, in the page's canvas, whose store of pixels is made the
// picture's size (the page scales it to the canvas's box). The picture's view of the memory is
// kept while the memory and the size stay as they are, so a frame makes no garbage.
// clang-format off
EM_JS(void, zandrel_present, (const uint32_t* pixels, int width, int height), {
    let shown = Module.zandrelShown;
    if (!shown || shown.buffer !== HEAPU8.buffer || shown.pixels !== pixels ||
        shown.image.width !== width || shown.image.height !== height) {
        const canvas = Module.canvas;
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        shown = Module.zandrelShown = {
            buffer : HEAPU8.buffer,
            pixels : pixels,
            image : new ImageData(bytes, width, height),
            context : canvas.getContext('2d', {alpha : false}),
        };
    }
    shown.context.putImageData(shown.image, 0, 0);
});
// clang-format on

// Makes what the saved game's folder holds durable in the browser's storage. A flush asked for
// while one runs follows it, so the last write always reaches storage.
// clang-format off
EM_JS(void, zandrel_flush_storage, (), {
    const flush = () => {
        Module.zandrelFlushing = true;
        Module.zandrelFlushAgain = false;
        FS.syncfs(
            false, error => {
                Module.zandrelFlushing = false;
                if (error) {
                    console.error('The saved game could not be kept in the browser storage: ' +
                                  error);
                }
                if (Module.zandrelFlushAgain) {
                    flush();
                }
            });
    };
    if (Module.zandrelFlushing) {
        Module.zandrelFlushAgain = true;
    } else {
        flush();
    }
});
// clang-format on

bool LevelReady() {
    GameBase* mode = Game::GetInstance()->CurrentGame();
    return mode && mode->Player() && UIExtension::HasUIForm(UIFormId::GameForm);
}

GameSession::Setup PageSetup(uint64_t seed, PluginBackend& plugins) {
    GameSession::Setup setup;
    setup.assetsDir = WebFrontEnd::AssetsDir;
    setup.dataDir = WebFrontEnd::DataDir;
    setup.seed = seed;
    setup.plugins = &plugins;
    return setup;
}

}  // namespace

WebFrontEnd::WebFrontEnd(uint64_t seed)
    : m_session(PageSetup(seed, m_plugins)),
      m_frame(Letterbox::LogicalWidth, Letterbox::LogicalHeight),
      m_paused(Letterbox::LogicalWidth, Letterbox::LogicalHeight),
      m_autoplay(seed) {}

bool WebFrontEnd::Start(std::string& error) {
    if (!m_session.Start(error)) {
        ShowFailure("cannot start: " + error);
        return false;
    }
    m_session.SetAudioDevice(std::make_unique<WebAudioDevice>());
    m_input = std::make_unique<WebInput>(m_session.GetEngine());
    m_frame.Clear(m_session.GetEngine().RenderSettings().FogColor);
    // A broken saved game set aside at the start is kept in storage too.
    zandrel_flush_storage();
    m_writesFlushed = GameEntry::Setting().Writes();
    m_lastTime = emscripten_get_now();
    return true;
}

bool WebFrontEnd::Frame() {
    double start = emscripten_get_now();
    double seconds = std::min((start - m_lastTime) / 1000, MaxFrameSeconds);
    m_lastTime = start;
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    m_input->SetLetterbox(Letterbox::Fit(static_cast<int>(width), static_cast<int>(height)));
    FitPicture(PictureSize::ForCanvas(width, height, emscripten_get_device_pixel_ratio()));
    m_played = !m_input->Paused();
    if (!m_played) {
        // Drawn once: nothing changes the picture until the game plays on.
        if (!m_pauseShown) {
            m_paused = m_frame;
            DrawPausedPanel(m_paused, "TAP TO PLAY ON");
            Present(m_paused);
            m_pauseShown = true;
        }
        return true;
    }
    m_pauseShown = false;
    Play();
    m_session.Frame(static_cast<float>(seconds));
    if (auto failure = m_session.Error()) {
        ShowFailure("cannot go on: " + *failure);
        return false;
    }
    FlushIfSaved();
    Engine& engine = m_session.GetEngine();
    m_renderer.Draw(engine, Camera::FromRig(engine, m_frame.Width(), m_frame.Height()), m_frame);
    m_overlay.Draw(m_plugins.Screen(), m_frame);
    Present(m_frame);
    m_lastFrameMilliseconds = emscripten_get_now() - start;
    return true;
}

void WebFrontEnd::FitPicture(PictureSize size) {
    if (size.Width == m_frame.Width() && size.Height == m_frame.Height()) {
        return;
    }
    // Until the game draws again (it may be paused) the picture is blank.
    m_frame = Framebuffer(size.Width, size.Height);
    m_frame.Clear(m_session.GetEngine().RenderSettings().FogColor);
    m_pauseShown = false;
}

void WebFrontEnd::Play() {
    if (!m_autoplayOn) {
        return;
    }
    Engine& engine = m_session.GetEngine();
    if (!m_autoplayPlaying && LevelReady()) {
        m_autoplay.Reset(engine);
        m_autoplayPlaying = true;
    }
    if (m_autoplayPlaying) {
        m_autoplay.Frame(engine);
    }
}

void WebFrontEnd::SetAutoplay(bool on) {
    if (m_autoplayPlaying && !on) {
        m_autoplay.Reset(m_session.GetEngine());
        m_autoplayPlaying = false;
    }
    m_autoplayOn = on;
}

std::string WebFrontEnd::OpenForms() {
    Json forms = Json::array();
    for (Json& form : DescribeOpenForms(m_session.GetEngine())) {
        forms.push_back(std::move(form));
    }
    return DumpJson(forms);
}

void WebFrontEnd::Present(const Framebuffer& frame) {
    zandrel_present(frame.Row(0), frame.Width(), frame.Height());
}

void WebFrontEnd::FlushIfSaved() {
    uint64_t writes = GameEntry::Setting().Writes();
    if (writes != m_writesFlushed) {
        m_writesFlushed = writes;
        zandrel_flush_storage();
    }
}

void WebFrontEnd::ShowFailure(const std::string& message) {
    Log::Error("zandrel: {0}", message);
    m_frame.Clear({0.1f, 0.05f, 0.05f, 1});
    BitmapFont::Draw(m_frame, "THE GAME CANNOT GO ON", m_frame.Scaled(40), m_frame.Scaled(600),
                     m_frame.Scaled(4), Color::White());
    Present(m_frame);
}

}  // namespace Zandrel
